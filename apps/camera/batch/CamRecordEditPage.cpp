/*
 * Shows the full camera editor's own recording widget as a wizard step, so input made here lands
 * in that same widget. Without an editor the page gets no content and entering it does nothing.
 */
#include "apps/camera/batch/CamRecordEditPage.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace CamRecordEditPageFile {

constexpr int kSchedulePageId = 7;

}  // namespace CamRecordEditPageFile

CamRecordEditPage::CamRecordEditPage(FullCameraEdit *editor, CAM_EDITOR_TYPE const &type)
    : BorvWizardPage(nullptr), m_type(type), m_editor(editor),
      m_recordEdit(editor ? editor->GetRecordEdit() : nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_recording));
    if (m_recordEdit)
        SetPageContent(m_recordEdit);
}

int CamRecordEditPage::NextId()
{
    return CamRecordEditPageFile::kSchedulePageId;
}

void CamRecordEditPage::InitializePage()
{
    if (!m_recordEdit)
        return;
    m_recordEdit->SlotUpdateSpaceEstimateEnable();
    // Other editor kinds keep the width they had.
    if (m_type == CAM_EDITOR_BATCH_ADD)
        m_recordEdit->SetFieldSetWidth(
            GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::BATCH_ADD_FIELDSET_WIDTH));
}

WIZARD_VALIDATE_RESULT CamRecordEditPage::ValidatePage()
{
    // && binds before ?:, so a missing recording widget gives VALIDATE_PASS, not a refusal.
    return m_recordEdit && m_recordEdit->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
