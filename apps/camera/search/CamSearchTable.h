#pragma once
// The table of one camera search tab: a kit table whose sorting proxy is the camera search
// filter (brand, model, IP address and port in columns 0 to 3). GUI thread only.

#include "widget/itemview/BorvTable.h"

class CamSearchTable : public BorvTable
{
    Q_OBJECT
public:
    explicit CamSearchTable(QWidget *parent);

protected:
    QSortFilterProxyModel *CreateProxyModel() override;
};
