#pragma once
// The wizard's "Recording" step: it moves on while the archive range is valid; an invalid range is said in a message box and the wizard stays. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class ArchivingRecordingPage;
class ArchivingPageMgr;

class ArchivingRecordingWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ArchivingRecordingWizardPage(QWidget *parent, ArchivingPageMgr *mgr);

    int NextId() override { return 5; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    ArchivingRecordingPage *m_page = nullptr;
};
