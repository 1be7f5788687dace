#pragma once
// The profile selector for users: filled from the controller's accounts; before saving it asks
// the server whether the profile is a dual-authentication rule's profile and, when it is, asks
// the administrator first. GUI thread only.

#include "apps/user/PrivilegeProfileSelector.h"

class UserProfileSelector : public PrivilegeProfileSelector
{
    Q_OBJECT
public:
    explicit UserProfileSelector(UserController *controller);

    void SetUsers(const QList<int> &ids);

public slots:
    void SlotSubmitChange() override;

private:
    UserController *m_users;
};
