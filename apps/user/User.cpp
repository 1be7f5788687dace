#include "apps/user/User.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"

QString User::GetStatusRenderStr(int status, const QString &date)
{
    switch (status) {
        case 2:
            return StrTable::LoadStr(StrTable::vtry_common_status_disabled);
        case 3:
            return StrTable::LoadStr(StrTable::vtry_common_status_expired);
        case 4:
            return QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::user_status_expires_on), date);
        default:
            return QString();
    }
}

QString User::GetStatusColorHex(int status)
{
    int key = SKIN_GENERAL::PRIMARY_TEXT_COLOR;
    switch (status) {
        case 2:
            key = SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR;
            break;
        case 3:
            key = SKIN_GENERAL::ABNORMAL_ORANGE_COLOR;
            break;
        case 4:
            key = SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR;
            break;
        default:
            break;
    }
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key);
}
