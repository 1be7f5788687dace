/*
 * Sorts the selected groups into two name lists and, once confirmed, sends one of them to the
 * matching delete call of the controller. The box then stays alive but hidden until the reply
 * arrives, reports the result and closes.
 */
#include "apps/user/GroupDeleteMsgBox.h"

#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvInfoIcon.h"

GroupDeleteMsgBox::GroupDeleteMsgBox(UserController *controller, const QList<GroupData> &groups)
    : PrivilegeDeleteMsgBox(controller)
{
    bool anyDefault = false;
    for (const GroupData &group : groups) {
        m_names.append(group.Name());
        if (group.AuthType() == 1) {
            m_storageNames.append(group.Name());
        }
        anyDefault = anyDefault || group.IsDefault();
    }
    // One default group empties the whole list: a local group selected together with a default one
    // can then be deleted only through m_names.
    if (anyDefault) {
        m_storageNames.clear();
    }
    InitState();
    RetranslateUi();
    FitSize();
    connect(controller, &UserController::SigDeleteGroupsDone, this,
            [this](bool ok, const Json::Value &) { SlotDeleteDone(ok); });
}

void GroupDeleteMsgBox::RetranslateUi()
{
    m_localBtn->setText(StrTable::LoadStr(StrTable::user_delbox_groups_local));
    m_storageBtn->setText(StrTable::LoadStr(StrTable::user_delbox_groups_storage));
    m_infoIcon->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::user_delbox_groups_directory_tip)));
}

void GroupDeleteMsgBox::SlotDeleteConfirmed()
{
    hide();
    // Set before the request, so a reply delivered during the call still counts as this box's own.
    m_sent = true;
    if (m_localBtn->isChecked()) {
        m_controller->DeleteGroupsFromWardex(m_names);
    } else {
        m_controller->DeleteGroupsFromCRVM(m_storageNames);
    }
}

void GroupDeleteMsgBox::SlotDeleteDone(bool blSuccess)
{
    // The signal also reports deletions that this box did not send.
    if (!m_sent) {
        return;
    }
    // Disconnected before the result is emitted, so a further deletion started by a receiver
    // cannot come back here.
    disconnect(m_controller, nullptr, this, nullptr);
    emit SigDeleteGroupDone(blSuccess);
    close();
}
