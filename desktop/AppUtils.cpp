/*
 * Answers questions about app types by combining constant tables with the global stores.
 * IsValidApp first asks BaseValidity, which decides by type and user privilege, and then the
 * add-on status. The analytics questions end in IsCrvHasQva, which compares a server's model with
 * the names in kQvaModels. The two service look-ups read the same map, one by key and the other by
 * value.
 */
#include "desktop/AppUtils.h"

#include <QMap>

#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "webapi/BorvServerInfo.h"

// The length is fixed in the class declaration too, so a further model name needs both places
// changed.
const char *const AppUtils::kQvaModels[2] = {"NV-DL8", "NV-DL16"};

namespace AppUtilsFile {
const BORV_APP kStandaloneTypes[] = {APP_LIVEVIEW, APP_EVENT,        APP_TIMELINE,
                                     APP_SNAPSHOT, APP_SMART_SEARCH, APP_HELP_BROWSER};

// Keyed by the plain service number. Numbers without an app, such as 6 or 12, are left out and
// fall to the default of the look-up.
const QMap<int, BORV_APP> &ServiceMap()
{
    static const QMap<int, BORV_APP> map{
        {2, APP_CMS},          {3, APP_LMX},           {4, APP_JOYSTICK},   {5, APP_AXIS_ACS_CTRLER},
        {7, APP_TRANSACTIONS}, {8, APP_TIME_LAPSE},    {9, APP_IP_SPEAKER}, {10, APP_DUAL_AUTH},
        {11, APP_ARCHIVING},   {13, APP_YOUTUBE_LIVE}, {15, APP_CLIENT},    {16, APP_IO_MODULE},
    };
    return map;
}

// Privilege operations that open single apps.
constexpr PRIV_OPER_SETTING kOperDoorController = Privilege::PRIV_OPER_VIEW_DOOR_APP;
constexpr PRIV_OPER_SETTING kOperTransactions = Privilege::PRIV_OPER_VIEW_TRANSACTIONS;
constexpr PRIV_OPER_SETTING kOperVideoAnalytics = Privilege::PRIV_OPER_VIEW_VA_RESULT;

// The desktop client is neither the decoder device nor in its basic mode.
constexpr bool kDecoderTarget = false;
// Being false, it makes the default branch of BaseValidity answer true.
constexpr bool kBasicMode = false;

// Judges by type and privilege alone; the add-on status is left to IsValidApp. A type not named in
// the switch, such as APP_CAMERA or APP_EMAP, counts as valid, so a new type that needs a
// privilege must get its own case here.
bool BaseValidity(BORV_APP type)
{
    switch (type) {
        case APP_LIVEVIEW:
        case APP_TIMELINE:
        case APP_EVENT:
        case APP_SNAPSHOT:
        case APP_LOG:
        case APP_PERSONAL_SETTINGS:
        case APP_RECORDING_PLAYER:
        case APP_SNAPSHOT_EDITOR:
        case APP_JOYSTICK:
        case APP_DESKTOP_NOTIFY:
        case APP_HELP_BROWSER:
        case APP_TRANSACTIONS_PLAYER:
        case APP_IP_SPEAKER:
        case APP_TIME_LAPSE:
        case APP_TIME_LAPSE_PLAYER:
            return true;
        case APP_CAMERA_GROUP:
        case APP_NOTIFICATION:
        case APP_SYSTEM:
        case APP_ACTION_RULE:
        case APP_ACT_RULE_CAM_PREVIEW:
        case APP_AUDIO_PATTERN:
        case APP_USER:
        case APP_APP_CENTER:
        case APP_CMS:
        case APP_LMX:
        case APP_ARCHIVING:
        case APP_HOME_MODE:
        case APP_DUAL_AUTH:
        case APP_YOUTUBE_LIVE:
            return PrivUtils::IsAdmin();
        case APP_CLIENT:
            return !PrivUtils::IsViewer();
        case APP_AXIS_ACS_CTRLER:
            return PrivUtils::IsOperAllow(kOperDoorController);
        case APP_TRANSACTIONS:
            return PrivUtils::IsOperAllow(kOperTransactions);
        case APP_VIDEO_ANALYTICS:
            // Server 0 is the signed-in server. Its model is checked first, so on other models the
            // privilege is not asked.
            return AppUtils::IsCrvHasQva(0) && PrivUtils::IsOperAllow(kOperVideoAnalytics);
        case APP_SMART_SEARCH:
            return true;
        case APP_LMX_RESERVED_31:
        case APP_LMX_SETTING:
        case APP_LMX_RESERVED_33:
        case APP_WHATS_NEW:
            return kDecoderTarget;
        case APP_LMX_LOGIN:
            // The decoder device signs in through it; the desktop client never opens it by type.
            return false;
        case APP_INVALID:
            return false;
        default:
            return !kBasicMode;
    }
}
}  // namespace AppUtilsFile

bool AppUtils::IsValidApp(BORV_APP type)
{
    // Both checks must pass: an enabled add-on does not make up for a missing privilege.
    if (!AppUtilsFile::BaseValidity(type)) {
        return false;
    }
    // The personal settings stay reachable whatever the add-ons say.
    if (type == APP_PERSONAL_SETTINGS) {
        return true;
    }
    return GlobalStore::GetAppsStatus()->IsAppEnabled(type);
}

bool AppUtils::IsAllowStandaloneType(BORV_APP type)
{
    // Only membership in the list is tested; whether the user may open the type is IsValidApp's
    // question.
    for (BORV_APP allowed : AppUtilsFile::kStandaloneTypes) {
        if (allowed == type) {
            return true;
        }
    }
    return false;
}

QString AppUtils::GetStandaloneIconPath(BORV_APP type)
{
    return BorvAppFactory::GetAppIconPath(type, 32);
}

BORV_APP AppUtils::GetAppTypeFromServiceId(ADDON_SERVICE service)
{
    return AppUtilsFile::ServiceMap().value(static_cast<int>(service), APP_INVALID);
}

ADDON_SERVICE AppUtils::GetServiceIdFromAppType(BORV_APP type)
{
    const QMap<int, BORV_APP> &map = AppUtilsFile::ServiceMap();
    // QMap iterates in ascending key order, so if two services ever shared a type, the lower
    // number would be returned. APP_CMS, for example, gives 2.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == type) {
            return static_cast<ADDON_SERVICE>(it.key());
        }
    }
    // Zero is not a key of the map, so it cannot be confused with a found service.
    return static_cast<ADDON_SERVICE>(0);
}

bool AppUtils::IsCrvHasQva(int crvId)
{
    BorvServerInfo info;
    // A non-zero result means the server's data could not be had; such a server counts as one
    // without analytics.
    if (GlobalStore::GetServerList()->GetServerInfo(crvId, info, false) != 0) {
        return false;
    }
    const QString model = info.GetModel();
    for (const char *name : kQvaModels) {
        // The comparison is case-sensitive and takes the whole name, so a model with a suffix
        // after "NV-DL8" does not match.
        if (model == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}

bool AppUtils::IsValidRecApp(BORV_APP type, int crvId)
{
    // Id 0 is ruled out here because IsCrvHasQva would take it for the signed-in server.
    // Privileges and add-on status play no part in this answer.
    return crvId != 0 && type == APP_VIDEO_ANALYTICS && IsCrvHasQva(crvId);
}
