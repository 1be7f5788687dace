#pragma once
// The batch-add wizard's schedule step (page id 7): the full editor's schedule page as the
// wizard page's content. Next goes to the wizard's intercom step (8) for a model whose
// capability describes an intercom, else the step is the last one (-1); Next is never refused.
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;
class ScheduleEdit;

class CamScheduleEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CamScheduleEditPage(FullCameraEdit *editor);

    int NextId() override;
    ScheduleEdit *GetScheduleEdit() const { return m_scheduleEdit; }

private:
    FullCameraEdit *m_editor = nullptr;
    ScheduleEdit *m_scheduleEdit = nullptr;
};
