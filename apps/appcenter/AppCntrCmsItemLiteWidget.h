#pragma once
// The central-management add-on's tile: once a run or stop of it has finished, an application
// centre of a recording server reached through a central-management host closes (that server's
// role has changed); the signed-in server's own window stays. GUI thread.

#include "apps/appcenter/AppCntrItemLiteWidget.h"

class AppCntrCmsItemLiteWidget : public AppCntrItemLiteWidget
{
    Q_OBJECT
public:
    AppCntrCmsItemLiteWidget(QWidget *parent, AppCntrItemStatus &record);

    void EnabledCallback() override;
};
