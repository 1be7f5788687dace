#pragma once
// The full path's "Schedule" page of the add-camera wizard (id 6): the full editor's schedule
// page. Next goes to the intercom page (7) when the chosen model is an intercom; otherwise this
// is the last editing page and Next asks the wizard to add the camera (SigAddCam, then
// VALIDATE_PENDING: the wizard moves to the complete page on success). GUI thread only.

#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;
class ScheduleEdit;

class ScheduleEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ScheduleEditPage(FullCameraEdit *editor);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

signals:
    void SigAddCam();

private:
    FullCameraEdit *m_editor = nullptr;
    ScheduleEdit *m_scheduleEdit = nullptr;
};
