#pragma once
// The delete confirmation of the group list (PrivilegeDeleteMsgBox): every selected group can go
// from the recording server, the local ones (authType 1) also from the storage server, unless a
// default group is among them, which keeps all of them there. Groups have no home folders.
// GUI thread only.

#include <QList>

#include <json/json.h>

#include "apps/user/GroupData.h"
#include "apps/user/PrivilegeDeleteMsgBox.h"

class GroupDeleteMsgBox : public PrivilegeDeleteMsgBox
{
    Q_OBJECT
public:
    GroupDeleteMsgBox(UserController *controller, const QList<GroupData> &groups);

signals:
    void SigDeleteGroupDone(bool blSuccess);

protected:
    void RetranslateUi() override;

protected slots:
    void SlotDeleteConfirmed() override;
    void SlotDeleteDone(bool blSuccess) override;
};
