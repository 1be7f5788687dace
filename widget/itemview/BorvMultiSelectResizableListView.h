#pragma once
// A multi-select list of card rows whose row heights depend on its width: every resize lays the
// rows out again, so that their size hints are asked for anew. GUI thread only.

#include "widget/itemview/BorvMultiSelectListView.h"

class BorvMultiSelectResizableListView : public BorvMultiSelectListView
{
    Q_OBJECT
public:
    explicit BorvMultiSelectResizableListView(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
