/*
 * Wraps the full editor's recording widget as a wizard page: entry refreshes what depends on the
 * model and the server, and the widget's lock state decides whether Next passes.
 */
#include "apps/camera/addwizard/RecordEditPage.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"

RecordEditPage::RecordEditPage(FullCameraEdit *editor)
    : BorvWizardPage(nullptr), m_editor(editor), m_recordEdit(editor ? editor->GetRecordEdit() : nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_recording));
    if (!m_recordEdit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "pFullCameraEdit is null");
        return;
    }
    SetPageContent(m_recordEdit);
}

void RecordEditPage::InitializePage()
{
    if (!m_recordEdit)
        return;
    const int server = Field(QStringLiteral("camServerId")).toInt();
    if (m_editor)
        m_editor->FillModelPages();
    m_recordEdit->SlotUpdateSpaceEstimateEnable();
    // m_lastServerId starts at -1, so a first entry with server 0 still differs and builds the
    // list; coming back with 0 skips it.
    if (server != m_lastServerId) {
        m_lastServerId = server;
        m_recordEdit->UpdateUniqueFolderNameList();
    }
}

WIZARD_VALIDATE_RESULT RecordEditPage::ValidatePage()
{
    return !m_recordEdit || m_recordEdit->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
