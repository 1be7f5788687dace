/*
 * Edits one recording folder in two tabs and sends the result as a single request. InitUi builds
 * the forms and InitSignal wires them; SlotSave validates both forms, collects their members in
 * one JSON object and passes it to the controller. The answer comes back through SlotEditDone,
 * with m_saving marking that this window is waiting for it. The same mask and status line serve
 * both loading and saving.
 */
#include "apps/recording/storage/RecStorageEditor.h"

#include <json/json.h>

#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/StorageAdvForm.h"
#include "apps/recording/storage/StorageFormHelper.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace RecStorageEditorFile {
const QSize kSize(750, 465);
}  // namespace RecStorageEditorFile

RecStorageEditor::RecStorageEditor(const FolderSetting &folder, RecStorageController *controller)
    : m_folder(folder), m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // InitUi must come first, since InitSignal connects the forms and buttons it creates.
    InitUi();
    InitSignal();
}

void RecStorageEditor::InitUi()
{
    setFixedSize(RecStorageEditorFile::kSize);
    SetTitle(StrTable::LoadStr(StrTable::rec_storage_edit_storage));
    m_tabs = new BorvTabWidget(GetContent());
    m_helper = new StorageFormHelper(this, m_controller);
    QWidget *pages = m_tabs->GetPageParent();
    m_infoForm = new StorageInfoForm(STORAGE_INFO_FORM_EDIT, m_folder, pages, m_controller);
    // The helper is given the information form before the advanced form is built, because that
    // form's constructor already receives the helper.
    m_helper->SetInfoForm(m_infoForm);
    m_advForm = new StorageAdvForm(STORAGE_INFO_FORM_EDIT, m_folder, pages, m_helper);
    m_tabs->AddTab(m_infoForm, StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_tabs->AddTab(m_advForm, StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_tabs->EnableDirtyCheck(true);
    m_tabs->setContentsMargins(8, 10, 8, 0);
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
}

void RecStorageEditor::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &RecStorageEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &RecStorageEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &RecStorageEditor::SlotSave);
    connect(m_infoForm, &StorageInfoForm::SigStartLoad, this, &RecStorageEditor::SlotLoadingMask);
    connect(m_infoForm, &StorageInfoForm::SigClearMask, this, &RecStorageEditor::SlotClearMask);
    if (m_controller)
        connect(m_controller, &RecStorageController::SigEditFolderDone, this, &RecStorageEditor::SlotEditDone);
}

// Both SlotSave and SlotClose rely on this: a form left out here could be closed without a
// question and its changes refused as no change.
bool RecStorageEditor::IsAnyDirty() const
{
    return m_infoForm->IsDirty() || m_advForm->IsDirty();
}

void RecStorageEditor::SlotSave()
{
    // Both checks run before either result is tested; joined with && in one condition, the
    // advanced form would go unchecked whenever the first one failed.
    const bool info = m_infoForm->Validate();
    const bool adv = m_advForm->IsLegal();
    // A name already in use gets its own message, so it has to be handled before the general
    // message for invalid fields.
    if (!info && m_infoForm->IsNameInUse()) {
        BorvInvalidField::Reveal(m_infoForm->GetNameEdit());
        SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_common_name_repetition), BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (!info || !adv) {
        SlotShowWarning(BorvInvalidField::GoTo(GetContent()));
        return;
    }
    if (!IsAnyDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE);
        return;
    }
    // Tested before masking: with no controller no answer would ever come to lift the mask.
    if (!m_controller)
        return;
    Json::Value params(Json::objectValue);
    SlotMask(false);
    SlotShowStatus(STATUS_CONFIGURING);
    m_infoForm->Export(params);
    m_advForm->Export(params);
    // Set before the request goes out, so that an answer emitted during the call itself is still
    // recognised as this window's.
    m_saving = true;
    m_controller->EditFolder(params);
}

void RecStorageEditor::SlotEditDone(bool blSuccess)
{
    // Another window's edit is not this one's answer.
    if (!m_saving)
        return;
    m_saving = false;
    SlotUnmask();
    SlotClearStatus();
    if (blSuccess) {
        // Only success commits. After a failure the forms stay uncommitted and the window stays
        // open, so the user can correct the entries or save again.
        m_infoForm->CommitChange();
        m_advForm->CommitChange();
        SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void RecStorageEditor::SlotClose()
{
    if (!IsAnyDirty()) {
        close();
        return;
    }
    // Yes is connected to close() and not to this slot, which would find the same unsaved changes
    // and ask again. If no box is returned, the editor simply stays open.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE))
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}

void RecStorageEditor::SlotLoadingMask()
{
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
}

void RecStorageEditor::SlotClearMask()
{
    SlotUnmask();
    SlotClearStatus();
}
