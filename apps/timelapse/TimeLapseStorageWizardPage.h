#pragma once
// The wizard's last step: the storage page of a new task. Entering it shows the rows of the task
// type chosen on the first step; Finish refuses a locked page. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class TimeLapsePageMgr;
class TimeLapseStoragePage;

class TimeLapseStorageWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    TimeLapseStorageWizardPage(QWidget *parent, TimeLapsePageMgr *mgr);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    TimeLapseStoragePage *GetStoragePage() const { return m_page; }

private:
    TimeLapseStoragePage *m_page = nullptr;
};
