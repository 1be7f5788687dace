#include "login/standin/Privilege.h"

#include "strings/StrTable.h"

QString Privilege::GetProfileNameWithCurLang(int id, const QString &storedName)
{
    if (id == 1)
        return StrTable::LoadStr(StrTable::privilege_all_object_manager);
    if (id == 2)
        return StrTable::LoadStr(StrTable::privilege_all_object_spectator);
    return storedName;
}
