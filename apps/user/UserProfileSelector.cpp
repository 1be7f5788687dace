#include "apps/user/UserProfileSelector.h"

#include <QSharedPointer>

#include "apps/user/UserController.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"

UserProfileSelector::UserProfileSelector(UserController *controller)
    : PrivilegeProfileSelector(controller, false), m_users(controller)
{
}

void UserProfileSelector::SetUsers(const QList<int> &ids)
{
    QStringList names;
    QList<int> profiles;
    for (const UserData &user : m_users->GetUsersByIds(ids)) {
        names << user.Name();
        profiles << user.ProfileId();
    }
    Fill(ids, names, profiles);
}

void UserProfileSelector::SlotSubmitChange()
{
    QSharedPointer<ActionHolderBase> holder(
        new ObjectActionHolder<PrivilegeProfileSelector>(this, &PrivilegeProfileSelector::DoChangeProfile));
    m_users->CheckProfileConflict(GetIds(), GetProfile(), this, holder);
}
