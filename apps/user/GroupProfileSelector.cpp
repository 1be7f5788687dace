/*
 * Collects the names and current profiles of the chosen groups for the base selector and passes
 * its submit on to DoChangeProfile.
 */
#include "apps/user/GroupProfileSelector.h"

#include "apps/user/UserController.h"

GroupProfileSelector::GroupProfileSelector(UserController *controller)
    : PrivilegeProfileSelector(controller, true), m_groups(controller)
{
}

void GroupProfileSelector::SetGroups(const QList<int> &ids)
{
    // The lists run parallel: entry i of each belongs to ids[i], so no id may be skipped.
    QStringList names;
    QList<int> profiles;
    for (int id : ids) {
        const GroupData group = m_groups->GetGroupById(id);
        names << group.Name();
        profiles << group.ProfileId();
    }
    Fill(ids, names, profiles);
}

void GroupProfileSelector::SlotSubmitChange()
{
    DoChangeProfile();
}
