/*
 * Shows the editor's own video page as a wizard step and brings it up to date on entry. The
 * constructor takes the page from the editor, InitializePage adjusts it through both pointers, and
 * ValidatePage asks it whether it is locked. Without an editor or a video page, entry does nothing
 * and ValidatePage passes.
 */
#include "apps/camera/batch/CamVideoEditPage.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace CamVideoEditPageFile {

constexpr int kRecordPageId = 6;

}  // namespace CamVideoEditPageFile

CamVideoEditPage::CamVideoEditPage(FullCameraEdit *editor, CAM_EDITOR_TYPE const &type)
    : BorvWizardPage(nullptr), m_type(type), m_editor(editor), m_videoEdit(editor ? editor->GetVideoEdit() : nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_video));
    if (m_videoEdit)
        SetPageContent(m_videoEdit);
}

int CamVideoEditPage::NextId()
{
    return CamVideoEditPageFile::kRecordPageId;
}

void CamVideoEditPage::InitializePage()
{
    if (!m_editor || !m_videoEdit)
        return;
    m_editor->DisableVideoForUserDefined();
    if (m_type != CAM_EDITOR_BATCH_ADD)
        return;
    m_videoEdit->SetFieldSetWidth(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::BATCH_ADD_FIELDSET_WIDTH));
    if (Field(QStringLiteral("sel_changed")).toBool()) {
        // A new model selection: the video page follows it once.
        m_editor->SlotVideoEditInit();
        // Clearing the field after the refill protects the user's edits: on going back and
        // entering again it reads false and SlotVideoEditInit is skipped.
        emit SigFieldChanged(QStringLiteral("sel_changed"), QVariant(false));
    }
}

WIZARD_VALIDATE_RESULT CamVideoEditPage::ValidatePage()
{
    return m_videoEdit && m_videoEdit->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
