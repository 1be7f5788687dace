#pragma once
// The check-for-update dialog's page after a failed query: the query's text; OK closes.
// GUI thread only.

#include "desktop/update/CheckUpdateStateBase.h"

class QueryFailedState : public CheckUpdateStateBase
{
    Q_OBJECT
public:
    explicit QueryFailedState(CheckUpdateController *controller) : CheckUpdateStateBase(controller) {}

    QWidget *GetContentForm(QWidget *parent) override;
    QList<BOTTOM_BUTTON_ID> GetSupportedButtonTypes() override;
};
