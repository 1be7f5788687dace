#pragma once
// The tile of an add-on (every group but Update): icon, name, status and the quick action in a
// fixed 250 x 124 card; the central-management add-on gets AppCntrCmsItemLiteWidget. GUI thread.

#include "apps/appcenter/AppCntrItemWidgetBase.h"

class AppCntrItemLiteWidget : public AppCntrItemWidgetBase
{
    Q_OBJECT
public:
    AppCntrItemLiteWidget(QWidget *parent, AppCntrItemStatus &record);

    // An AppCntrCmsItemLiteWidget for the central-management add-on (10), else a tile.
    static AppCntrItemWidgetBase *CreateItem(QWidget *parent, AppCntrItemStatus &record);

protected:
    void InitUi() override;
};
