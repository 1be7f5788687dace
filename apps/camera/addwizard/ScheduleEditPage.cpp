/*
 * Wraps the full editor's schedule widget as a wizard page and uses one decision, NextId, both to
 * route the wizard and to tell whether Next has to add the camera.
 */
#include "apps/camera/addwizard/ScheduleEditPage.h"

#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"

ScheduleEditPage::ScheduleEditPage(FullCameraEdit *editor)
    : BorvWizardPage(nullptr), m_editor(editor), m_scheduleEdit(editor ? editor->GetScheduleEdit() : nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_schedule));
    if (!m_scheduleEdit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "full camera edit is null");
        return;
    }
    SetPageContent(m_scheduleEdit);
}

int ScheduleEditPage::NextId()
{
    // Read again on each call, so a model changed on an earlier page changes the route; with no
    // editor or no intercom capability the result is 8.
    CameraCapInfo *cap = m_editor ? m_editor->GetCapInfo() : nullptr;
    const CamIntercomCap *intercom = cap ? cap->GetCamIntercomCap() : nullptr;
    return intercom && intercom->intercomCap ? 7 : 8;
}

WIZARD_VALIDATE_RESULT ScheduleEditPage::ValidatePage()
{
    if (NextId() != 8)
        return VALIDATE_PASS;
    emit SigAddCam();
    return VALIDATE_PENDING;
}
