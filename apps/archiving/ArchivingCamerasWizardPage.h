#pragma once
// The wizard's "Cameras" step: it moves on once a camera (or "All Cameras") is ticked, else says so. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class ArchivingCamerasPage;
class ArchivingPageMgr;

class ArchivingCamerasWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    ArchivingCamerasWizardPage(QWidget *parent, ArchivingPageMgr *mgr);

    int NextId() override { return 4; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

private:
    ArchivingCamerasPage *m_page = nullptr;
};
