/*
 * Wraps the full editor's video widget as a wizard page; without an editor the page gets no
 * content, does nothing on entry and refuses Next.
 */
#include "apps/camera/addwizard/VideoEditPage.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"

VideoEditPage::VideoEditPage(FullCameraEdit *editor) : BorvWizardPage(nullptr), m_editor(editor)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_video));
    if (!m_editor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "pVideoEdit is null");
        return;
    }
    SetPageContent(m_editor->GetVideoEdit());
}

void VideoEditPage::InitializePage()
{
    if (!m_editor)
        return;
    m_editor->DisableVideoForUserDefined();
    m_editor->FillModelPages();
}

WIZARD_VALIDATE_RESULT VideoEditPage::ValidatePage()
{
    // The null test must stay first, because the lock state is read through the same pointer.
    return !m_editor || m_editor->GetVideoEdit()->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
