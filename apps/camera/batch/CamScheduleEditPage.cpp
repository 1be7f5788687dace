/*
 * Shows the full camera editor's schedule widget as a wizard step and picks the following step
 * from that editor's capability data.
 */
#include "apps/camera/batch/CamScheduleEditPage.h"

#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "strings/StrTable.h"

namespace CamScheduleEditPageFile {

constexpr int kIntercomPageId = 8;

}  // namespace CamScheduleEditPageFile

CamScheduleEditPage::CamScheduleEditPage(FullCameraEdit *editor)
    : BorvWizardPage(nullptr), m_editor(editor), m_scheduleEdit(editor ? editor->GetScheduleEdit() : nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_schedule));
    if (m_scheduleEdit)
        SetPageContent(m_scheduleEdit);
}

int CamScheduleEditPage::NextId()
{
    // Worked out on each call, so a changed capability counts at once. A null editor, capability
    // or intercom part gives -1, as does an intercomCap that is false.
    CameraCapInfo *cap = m_editor ? m_editor->GetCapInfo() : nullptr;
    CamIntercomCap *intercom = cap ? cap->GetCamIntercomCap() : nullptr;
    return intercom && intercom->intercomCap ? CamScheduleEditPageFile::kIntercomPageId : -1;
}
