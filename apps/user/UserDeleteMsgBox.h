#pragma once
// The delete confirmation of the user list (PrivilegeDeleteMsgBox): every selected account can
// go from the recording server, the local ones (authType 1) also from the storage server. It
// asks the storage server at once whether home folders are enabled ("CheckHomeEnable"); a failed
// or unreadable answer counts as enabled, so the acknowledgement is never skipped by mistake.
// GUI thread only.

#include <QList>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/user/PrivilegeDeleteMsgBox.h"
#include "apps/user/UserData.h"

class Destructible;

class UserDeleteMsgBox : public PrivilegeDeleteMsgBox
{
    Q_OBJECT
public:
    UserDeleteMsgBox(UserController *controller, const QList<UserData> &users);
    ~UserDeleteMsgBox() override;

    bool IsHomeStatusPending() const { return m_homePending; }
    // "blCrvmHomeEnable" of a reply; false when absent or not a boolean.
    static bool ReadHomeEnable(const Json::Value &data);
    void HomeStatusCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

signals:
    void SigDeleteUserDone(bool blSuccess);

protected:
    void RetranslateUi() override;

protected slots:
    void SlotDeleteConfirmed() override;
    void SlotDeleteDone(bool blSuccess) override;

private:
    void RequestHomeStatus();

    int m_reqId = 0;
};
