/*
 * Splits the selected accounts into two name lists, asks for the home folder state, and on
 * confirmation hands one of the lists to the controller. The controller's done signal then comes
 * back to the box, which passes the result on and closes. m_sent ties that signal to the box's own
 * request.
 */
#include "apps/user/UserDeleteMsgBox.h"

#include "apps/user/UserController.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvInfoIcon.h"

UserDeleteMsgBox::UserDeleteMsgBox(UserController *controller, const QList<UserData> &users)
    : PrivilegeDeleteMsgBox(controller)
{
    // With alice of authType 1 and bob of authType 2, m_names holds both and m_storageNames only
    // alice.
    for (const UserData &user : users) {
        m_names.append(user.Name());
        if (user.AuthType() == 1) {
            m_storageNames.append(user.Name());
        }
    }
    InitState();
    RequestHomeStatus();
    RetranslateUi();
    FitSize();
    connect(controller, &UserController::SigDeleteUsersDone, this,
            [this](bool ok, const Json::Value &) { SlotDeleteDone(ok); });
}

UserDeleteMsgBox::~UserDeleteMsgBox()
{
    // The reply is delivered to a member of this box, so a request still under way ends with it.
    if (m_reqId) {
        AbortReq(m_reqId);
    }
}

void UserDeleteMsgBox::RetranslateUi()
{
    m_localBtn->setText(StrTable::LoadStr(StrTable::user_delbox_users_local));
    m_storageBtn->setText(StrTable::LoadStr(StrTable::user_delbox_users_storage));
    m_infoIcon->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::user_delbox_users_directory_tip)));
}

bool UserDeleteMsgBox::ReadHomeEnable(const Json::Value &data)
{
    return JsonIn(data, "blCrvmHomeEnable", false);
}

void UserDeleteMsgBox::RequestHomeStatus()
{
    if (m_reqId) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_homePending = true;
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("CheckHomeEnable"), 1,
                         m_controller->GetCrvId(), Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserDeleteMsgBox>(
                             this, &UserDeleteMsgBox::HomeStatusCallback)));
}

void UserDeleteMsgBox::HomeStatusCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // Cleared first, so the destructor doesn't abort a request that has already been answered.
    m_reqId = 0;
    // Without an answer the home folders may well go with the accounts: ask as if they did.
    ApplyHomeStatus(success ? ReadHomeEnable(data) : true);
}

void UserDeleteMsgBox::SlotDeleteConfirmed()
{
    // Hidden rather than closed: the box still has to receive the controller's done signal and
    // report the result.
    hide();
    m_sent = true;
    if (m_localBtn->isChecked()) {
        m_controller->DeleteUsersFromWardex(m_names);
    } else {
        m_controller->DeleteUsersFromCRVM(m_storageNames);
    }
}

void UserDeleteMsgBox::SlotDeleteDone(bool blSuccess)
{
    // The controller emits this signal for user deletions started elsewhere too; before this box
    // has sent its own they are ignored.
    if (!m_sent) {
        return;
    }
    // Cut before the emit, so a further deletion, even one started by a receiver of the signal,
    // can't report a second result from this box.
    disconnect(m_controller, nullptr, this, nullptr);
    emit SigDeleteUserDone(blSuccess);
    close();
}
