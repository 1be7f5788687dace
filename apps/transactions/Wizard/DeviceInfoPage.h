#pragma once
// The add wizard's "Information" step: hosts the connection page of the new POS device, bound on
// every visit to the server that the wizard field "crv_id" names (0, the signed-in server, when
// the field is unset), so that its names taken are that server's. A device connected through the
// server's web API skips the data definition step. Next validates the page (the first refused
// field focused and named by the frame) and publishes the page's keys as wizard fields.
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class TransWizardInfoPage;

class DeviceInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit DeviceInfoPage(QWidget *parent = nullptr);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    TransWizardInfoPage *GetContent() const { return m_page; }

private:
    TransWizardInfoPage *m_page = nullptr;
};
