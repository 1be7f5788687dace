/*
 * Edits one existing account in a form and saves it through the controller. FromData() has to run
 * first, as it keeps the stored record and puts the form into the window. Saving goes from
 * SlotSave(), with a question in between when the stored photo is to be deleted, to
 * SlotUpdateUser(), and ends in SlotSaveDone() when the controller signals the result. m_saving
 * marks the time in which that signal belongs to this window.
 */
#include "apps/user/UserEditor.h"

#include "apps/user/UserController.h"
#include "apps/user/UserInfoForm.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace UserEditorFile {

constexpr int kInvalidSettings = 419;

}  // namespace UserEditorFile

UserEditor::UserEditor(UserController *controller) : m_controller(controller)
{
    // Closing deletes the window, so an editor must be created with new and serves one opening.
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
}

void UserEditor::InitUi()
{
    InitWindow();
    InitFormPanel();
    InitBottomBar();
    InitSignal();
}

void UserEditor::InitWindow()
{
    SetTitle(StrTable::LoadStr(StrTable::user_edit_user_info));
    setFixedSize(510, 560);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void UserEditor::InitFormPanel()
{
    m_form = new UserInfoForm(m_controller, USER_INFO_FORM_EDIT, GetContent());
    // Stays hidden until FromData() has filled it and added it to the content.
    m_form->hide();
    GetContentLayout()->setContentsMargins(8, 20, 8, 0);
}

void UserEditor::InitBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
}

void UserEditor::InitSignal()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &UserEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &UserEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &UserEditor::SlotSave);
    connect(m_form, &UserInfoForm::SigWebFailure, this, &UserEditor::SlotShowFailureMessage);
    connect(m_form, &UserInfoForm::SigShowUploadMask, this, &UserEditor::SlotShowUploadMask);
    connect(m_controller, &UserController::SigUpdateUserDone, this, &UserEditor::SlotSaveDone);
}

void UserEditor::FromData(const UserData &user)
{
    // Kept unchanged while the form is edited: UpdateUser() takes it as the stored record beside
    // the edited one.
    m_user = user;
    m_form->FromData(user);
    AddContent(m_form);
    AddStretch();
    m_form->show();
    // As wide and tall as the form needs, at every scale.
    KeepContentWhole();
    SetTitle(StrTable::LoadStr(StrTable::user_edit_user_info) + QStringLiteral(" - ") + user.Name());
}

void UserEditor::SlotSave()
{
    // Checked before IsDirty(), so an untouched form with an invalid field shows the warning
    // instead of closing.
    if (!m_form->Validate()) {
        SlotShowWarning(BorvInvalidField::GoTo(m_form), kWarningMs);
        return;
    }
    if (!m_form->IsDirty()) {
        close();
        return;
    }
    if (m_form->IsOriPhotoDelete()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::user_photo_delete_confirm),
                                                       ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        // The save goes on from the box's Yes alone. Any other answer, or no box at all, leaves
        // the form open with its changes unsent.
        if (box) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, &UserEditor::SlotUpdateUser);
        }
        return;
    }
    SlotUpdateUser();
}

void UserEditor::SlotUpdateUser()
{
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    const UserData changed = m_form->Data();
    if (m_form->IsChangingPhoto()) {
        // The cached picture is dropped under the stored record, not under the edited data.
        m_controller->RemovePhotoFromCache(m_user);
    }
    // Set before the call, so that a done signal emitted within it would still count as this
    // window's.
    m_saving = true;
    m_controller->UpdateUser(changed, m_user);
}

void UserEditor::SlotSaveDone(bool blSuccess, const Json::Value &jsonResp)
{
    // The signal reports updates of any account through this controller; without a save of its own
    // the window ignores it.
    if (!m_saving) {
        return;
    }
    // Reset on failure as well, so the user can save again and later signals of others are
    // ignored.
    m_saving = false;
    SlotUnmask();
    if (blSuccess) {
        m_form->CommitChange();
        close();
        return;
    }
    if (GetErrorCodeInt(jsonResp) == UserEditorFile::kInvalidSettings) {
        // The name is another account's: refused on the name, with the reason beside it.
        BorvInvalidField::Refuse(m_form->GetNameEdit(),
                                 StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        return;
    }
    SlotClearStatus();
    BorvMsgWidget::ShowErrorMsgBox(this, jsonResp);
}

void UserEditor::SlotClose()
{
    if (!m_form->IsDirty()) {
        close();
        return;
    }
    // With unsaved changes the window closes only on Yes; if no box comes up it stays open.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}

void UserEditor::SlotShowFailureMessage()
{
    SlotClearStatus();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void UserEditor::SlotShowUploadMask(bool blShow)
{
    // The form's true puts up the mask and the upload status, its false takes both down again.
    if (blShow) {
        SlotMask(false);
        SlotShowStatus(STATUS_UPLOADING);
        return;
    }
    SlotUnmask();
    SlotClearStatus();
}
