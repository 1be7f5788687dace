#pragma once
// The check-for-update dialog's page when the running client is up to date: OK closes.
// GUI thread only.

#include "desktop/update/CheckUpdateStateBase.h"

class NoNewVersionState : public CheckUpdateStateBase
{
    Q_OBJECT
public:
    explicit NoNewVersionState(CheckUpdateController *controller) : CheckUpdateStateBase(controller) {}

    QWidget *GetContentForm(QWidget *parent) override;
    QList<BOTTOM_BUTTON_ID> GetSupportedButtonTypes() override;
};
