#pragma once
// A BorvTable exactly as high as its rows (plus its horizontal header while that is shown), for
// the fixed information tables of settings pages. Both headers start hidden and fixed.

#include "widget/itemview/BorvTable.h"

class BorvFitContentHeightTable : public BorvTable
{
    Q_OBJECT
public:
    explicit BorvFitContentHeightTable(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    int GetTableHeight() const;
};
