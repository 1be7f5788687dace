#pragma once
// The profile selector for groups: filled from the controller's groups; the list starts with
// "None" (no profile). GUI thread only.

#include "apps/user/PrivilegeProfileSelector.h"

class GroupProfileSelector : public PrivilegeProfileSelector
{
    Q_OBJECT
public:
    explicit GroupProfileSelector(UserController *controller);

    void SetGroups(const QList<int> &ids);

public slots:
    void SlotSubmitChange() override;

private:
    UserController *m_groups;
};
