#pragma once
// The check-for-update dialog's page for a newer offer: names the offered version; OK opens the
// update dialog with the offer (over the main dialog) and closes this one. GUI thread only.

#include "desktop/update/CheckUpdateStateBase.h"

class HasNewVersionState : public CheckUpdateStateBase
{
    Q_OBJECT
public:
    explicit HasNewVersionState(CheckUpdateController *controller) : CheckUpdateStateBase(controller) {}

    QWidget *GetContentForm(QWidget *parent) override;
    QList<BOTTOM_BUTTON_ID> GetSupportedButtonTypes() override;

public slots:
    void SlotOk() override;
};
