/*
 * Takes a group form through loading, saving and the server's reply. FromData has to run before
 * the form is visible, as the constructor only builds it hidden. A save masks the window and sets
 * m_saving; SlotSaveDone, which hears the controller's group saves, uses that flag to pick out its
 * own reply, lifts the mask and then closes or shows the refusal.
 */
#include "apps/user/GroupEditor.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "apps/user/GroupInfoForm.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"

namespace GroupEditorFile {

constexpr int kInvalidSettings = 419;

}  // namespace GroupEditorFile

GroupEditor::GroupEditor(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::user_edit_group_info));
    setFixedSize(510, 560);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_form = new GroupInfoForm(controller, GROUP_INFO_FORM_EDIT, GetContent());
    m_form->hide();
    GetContentLayout()->setContentsMargins(8, 20, 8, 0);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    // The title bar's close and the Close button share SlotClose, so both ask about unsaved
    // changes.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &GroupEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &GroupEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &GroupEditor::SlotSave);
    connect(m_form, &GroupInfoForm::SigWebFailure, this, &GroupEditor::SlotShowFailureMessage);
    connect(controller, &UserController::SigSaveGroupDone, this, &GroupEditor::SlotSaveDone);
}

void GroupEditor::FromData(const GroupData &group)
{
    m_group = group;
    m_form->FromData(group);
    AddContent(m_form);
    AddStretch();
    // The constructor hid the form explicitly, so showing the window alone would not bring it up.
    m_form->show();
    // As wide and tall as the form needs, at every scale.
    KeepContentWhole();
    SetTitle(StrTable::LoadStr(StrTable::user_edit_group_info) + QStringLiteral(" - ") + group.Name());
}

void GroupEditor::SlotSave()
{
    if (!m_form->Validate()) {
        SlotShowWarning(BorvInvalidField::GoTo(m_form), kWarningMs);
        return;
    }
    if (m_form->IsDirty()) {
        SlotUpdateGroup();
    } else {
        close();
    }
}

// Checks neither validity nor changes itself; SlotSave does both before calling it.
void GroupEditor::SlotUpdateGroup()
{
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    const GroupData group = m_form->Data();
    ProfileData profile;
    // "None" is no profile to look up, so an empty one carrying only the id -2 is built here.
    // Other ids, including the 0 of an empty selection, go through the controller.
    if (group.ProfileId() == -2) {
        profile.SetId(-2);
    } else {
        profile = m_controller->GetProfileById(group.ProfileId());
    }
    // Set before SaveGroup, so a reply arriving within the call is still recognised.
    m_saving = true;
    m_controller->SaveGroup(group, profile);
}

void GroupEditor::SlotSaveDone(bool blSuccess, const Json::Value &jsonResp)
{
    // Another window's group save is not this editor's business.
    if (!m_saving) {
        return;
    }
    // Cleared at once, so that while this window stays open after a refusal, a later save from
    // elsewhere is ignored.
    m_saving = false;
    SlotUnmask();
    if (blSuccess) {
        // With WA_DeleteOnClose this also schedules the window's deletion, so nothing more is done
        // with it.
        close();
        return;
    }
    if (GetErrorCodeInt(jsonResp) == GroupEditorFile::kInvalidSettings) {
        // The name is another group's (taken since the list was read): refused on the name,
        // with the reason beside it.
        BorvInvalidField::Refuse(m_form->GetNameEdit(),
                                 StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        return;
    }
    SlotClearStatus();
    BorvMsgWidget::ShowErrorMsgBox(this, jsonResp);
}

void GroupEditor::SlotClose()
{
    if (!m_form->IsDirty()) {
        close();
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        // Connected to close() and not to SlotClose, which would find the form still dirty and ask
        // again. Without a yes the window stays open with its edits.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}

void GroupEditor::SlotShowFailureMessage()
{
    SlotClearStatus();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
