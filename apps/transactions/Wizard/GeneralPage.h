#pragma once
// The add wizard's "Display" step, its last: hosts the paired camera and display page of the new
// POS device. Its camera choices start with the server it is made for and follow the wizard
// field "crv_id" when the server step publishes it. Finish validates the page (the refused field
// focused and named by the frame) and publishes its keys as wizard fields. GUI thread only.

#include <QString>
#include <QVariant>

#include "widget/window/BorvWizardPage.h"

class TransWizardGeneralPage;

class GeneralPage : public BorvWizardPage
{
    Q_OBJECT
public:
    // crvId: the server whose cameras the page starts with (0 the signed-in one).
    explicit GeneralPage(int crvId, QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    TransWizardGeneralPage *GetContent() const { return m_page; }

public slots:
    void SlotUpdateCrvToLoadCam(const QString &strField, QVariant Value);

private:
    TransWizardGeneralPage *m_page = nullptr;
};
