/*
 * Keeps the constant app table and answers look-ups by type, app name or class name from it.
 * Window factories are chosen in a fixed order: a maker registered by an app layer, then a factory
 * built here, then a placeholder. Registered makers live in one static hash, which an optional
 * registration source fills just before the first look-up that needs it. Install publishes the
 * registry object and two callbacks to the lower layers, and Uninstall withdraws them before the
 * object is freed.
 */
#include "desktop/BorvAppFactory.h"

#include <json/json.h>


#include <climits>

#include "core/DpiUtils.h"
#include "desktop/AppFactory.h"
#include "desktop/AppRegistryIf.h"
#include "desktop/AppUtils.h"
#include "desktop/PlaceholderAppFactory.h"
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"

namespace BorvAppFactoryFile {
// Instance limits that are not plain numbers.
constexpr int kUnlimited = INT_MAX;
// The special limits are negative so that they cannot clash with a real instance count.
// GetRowMaxInstance turns them into the caller's values; code that read the limit straight from a
// row would get -2 or -3.
constexpr int kSkinLimit = -2;    // the players' skin value BORV_PLAYER / MAX_INSTANCE_CNT
constexpr int kPopoutLimit = -3;  // the alert pop-up maximum

// The rows are filled by position, so a field added or moved here must be added or moved in the
// same place in the whole table and in kHomeModeBindingDev.
struct AppRow
{
    BORV_APP type;
    // The middle part of the class name, and so the key of the look-ups by name. An empty name
    // keeps the type out of them. It must not be null, because its first character is read without
    // a check.
    const char *name;
    // A template in which %x stands for the pixel-ratio folder and %1 for the icon size. Types
    // without an icon have an empty string, not null.
    const char *iconPath;
    bool inMainMenu;
    // Read through IsMaxInstanceIncludeRecServ.
    bool countAllServers;
    // Read through IsGblStoreReadyRequired; APP_DESKTOP_WIDGET_PANEL is the one row that sets it
    // to false.
    bool needsGlobalData;
    StrTable::StringID tooltip;
    // The window class the type's factory makes; null when the type has no window.
    const char *windowClass;
    // A plain count, kUnlimited, or one of the two negative markers.
    int limit;
    bool closeLast;
};

using namespace StrTable;

// The rows in the order of every scan (and of the main menu).
// clang-format off
const AppRow kRows[] = {
    {APP_LIVEVIEW, "Liveview", ":/Liveview/images/%x/liveview_%1.png", true, false, true, vtry_common_common_liveview, "LiveviewWidget", 5, false},
    {APP_TIMELINE, "Timeline", ":/Timeline/images/%x/AppIcon/Timeline_%1.png", true, false, true, event_event_timeline, "TimelineWidget", 5, false},
    {APP_CAMERA, "Camera", ":/Camera/images/%x/AppIcon/camlist_%1.png", true, false, true, camera_ip_camera, "CamListWidget", 1, false},
    {APP_CAMERA_GROUP, "CameraGroup", ":/CameraGroup/images/%x/AppIcon/camera_group_%1.png", true, false, true, vtry_common_common_camera_group, "CameraGroupApp", 1, false},
    {APP_EVENT, "Event", ":/Recording/images/%x/AppIcon/recordinglist_%1.png", true, false, true, camera_recording, "RecWidget", 1, false},
    {APP_EMAP, "Emap", ":/Emap/images/%x/AppIcon/emaplist_%1.png", true, false, true, vtry_common_common_emap, "EmapWidget", 1, false},
    {APP_SNAPSHOT, "Snapshot", ":/Snapshot/images/%x/AppIcon/snapshot_%1.png", true, false, true, vtry_common_common_snapshot, "SnapshotAppWidget", 1, false},
    {APP_NOTIFICATION, "Notification", ":/Notification/images/%x/AppIcon/notification_%1.png", true, false, true, vtry_common_notification, "NotifyWidget", 1, false},
    {APP_LOG, "Log", ":/Log/images/%x/AppIcon/loglist_%1.png", true, false, true, vtry_common_common_log, "LogWidget", 1, false},
    {APP_SYSTEM, "System", ":/System/images/%x/system_%1.png", true, false, true, vtry_common_system, "SystemWidget", 1, false},
    {APP_ACTION_RULE, "ActionRule", ":/ActionRule/images/%x/AppIcon/actionrule_%1.png", true, false, true, action_rule_action_rule, "ActRuleWidget", 1, false},
    {APP_ACT_RULE_CAM_PREVIEW, "ActRuleCamPreview", ":/RecordingPlayer/images/%x/AppIcon/RecordingPlayer_%1.png", false, true, true, action_rule_cam_act_preview_title, "ActRulePreviewPlayerWidget", 10, true},
    {APP_AUDIO_PATTERN, "AudioPattern", ":/AudioPattern/images/%x/AppIcon/audiopattern_%1.png", true, false, true, audio_pattern_audio_pattern, "AudioPatternWidget", 1, false},
    {APP_USER, "User", ":/User/images/%x/AppIcon/user_%1.png", true, false, true, vtry_common_common_user, "UserAppWidget", 1, false},
    {APP_APP_CENTER, "AppCenter", ":/AddOns/images/%x/addons_%1.png", true, false, true, appcenter_appcenter, "AppCntrWidget", 1, false},
    {APP_CMS, "CMS", ":/CMS/images/%x/AppIcon/CMS_%1.png", true, false, true, vtry_common_common_central_management, "CMSWidget", 1, false},
    {APP_IO_MODULE, "IOModule", ":/IOModule/images/%x/AppIcon/iomodule_%1.png", true, false, true, iomodule_iomodules, "IOModuleApp", 1, false},
    {APP_CLIENT, "Client", ":/Client/images/%x/AppIcon/Client_%1.png", true, false, true, vtry_client_client_management, "ClientAppWidget", 1, false},
    {APP_LMX, "LMX", ":/Lumenbox/images/%x/AppIcon/Lumenbox_%1.png", true, false, true, vtry_common_common_lmx, "LumenboxListWidget", 1, false},
    {APP_AXIS_ACS_CTRLER, "AxisAcsCtrler", ":/DoorApp/images/%x/AppIcon/Door_%1.png", true, false, true, axis_access_controller_axis_access_controller, "DoorAppWidget", 1, false},
    {APP_SMART_SEARCH, "SmartSearch", ":/SmartSearch/images/%x/AppIcon/SmartSearch_%1.png", true, false, true, vtry_common_common_smartsearch, "SmartSearchWidget", 5, false},
    {APP_PERSONAL_SETTINGS, "PersonalSettings", ":/Option/images/%x/options_%1.png", false, false, true, vtry_common_user_setting, "OptionsWidget", 1, false},
    {APP_JOYSTICK, "Joystick", ":/Joystick/images/%x/joystick_%1.png", false, false, true, joystick_joystick_control, "JoystickSettingWidget", 1, false},
    {APP_LMX_LOGIN, "LmxLogin", ":/Login/images/%x/AppIcon/Login_%1.png", false, false, true, common_displayname, "LoginApp", 1, false},
    {APP_PREVIEW_PLAYER, "PreviewPlayer", ":/PreviewPlayer/images/%x/AppIcon/CameraPreview_%1.png", false, true, true, camera_camera_preview, "PreviewPlayerWidget", kSkinLimit, false},
    {APP_RECORDING_PLAYER, "RecordingPlayerWidget", ":/RecordingPlayer/images/%x/AppIcon/RecordingPlayer_%1.png", false, true, true, event_event_player, "RecordingPlayerWidget", kSkinLimit, false},
    {APP_SNAPSHOT_EDITOR, "SnapshotEditor", ":/Snapshot/images/%x/AppIcon/snapshoteditor_%1.png", false, true, true, snapshot_snapshot_editor, "SnapshotEditorWidget", 5, false},
    {APP_PTZ_CONTROL, "PTZ Control", ":/Camera/images/%x/CamAppIcon/PTZ_%1.png", false, false, true, camera_edit_ptz_control, "PtzAppMain", kUnlimited, false},
    {APP_TWO_WAY_AUDIO, "Two Way Audio", ":/Camera/images/%x/CamAppIcon/AudioOutput_%1.png", false, false, true, camera_two_way_audio, "AudioApp", kUnlimited, false},
    {APP_IO_PORT, "Io Port", ":/Camera/images/%x/CamAppIcon/I_O_port_%1.png", false, false, true, camera_io_port, "CamDigitalIoApp", kUnlimited, false},
    {APP_FISHEYE, "Fisheye", ":/Camera/images/%x/CamAppIcon/Fisheye_%1.png", false, false, true, camera_edit_fisheye_dewarping, "FisheyeApp", kUnlimited, false},
    {APP_ANALYTICS, "Analytics", ":/Camera/images/%x/CamAppIcon/Analytics_%1.png", false, false, true, vtry_common_common_liveview_analytics, "AnalyticsApp", kUnlimited, false},
    {APP_EMAP_PREVIEWER, "EmapPreviewer", ":/Emap/images/%x/Default/emap_viewer_%1.png", false, true, true, emap_emap_viewer, "EmapPreviewWidget", 5, false},
    {APP_ALERT_PREVIEW_PLAYER, "AlertPreviewPlayer", ":/PreviewPlayer/images/%x/AppIcon/CameraPreview_%1.png", false, true, true, camera_camera_preview, "AlertPreviewPlayerWidget", kPopoutLimit, true},
    {APP_LIVEVIEW_SETTING, "LiveViewSetting", ":/Liveview/images/%x/liveview_%1.png", false, false, true, camera_liveview_setting_header, "CMSLiveviewSettingsWin", 1, false},
    {APP_WHATS_NEW, "WhatsNew", "", false, false, true, device_pack_update_dp_whats_new, nullptr, 1, false},
    {APP_VIRTUAL_GROUP, "BORV.BQX.VirtualGroup", "", false, false, true, camera_group, nullptr, 1, false},
    {APP_TRANSACTIONS, "Transactions", ":/Transaction/images/%x/transaction_%1.png", true, false, true, transactions_transactions, "TransactionWidget", 1, false},
    {APP_TRANSACTIONS_PLAYER, "TransactionsPlayerWidget", ":/RecordingPlayer/images/%x/AppIcon/RecordingPlayer_%1.png", false, true, true, transactions_transactions, "TransactionsPlayerWidget", kSkinLimit, false},
    {APP_HELP_BROWSER, "HelpBrowser", ":/Help/images/%x/AppIcon/Help_%1.png", true, false, true, helpbrowser_apptitle, "HelpAppWidget", 1, false},
    {APP_VIDEO_ANALYTICS, "VideoAnalytics", ":/VideoAnalytics/images/%x/QVA_%1.png", true, false, true, video_analytics_video_analytics, "VideoAnalyticsAppWidget", 1, false},
    {APP_INTERCOM, "Intercom", ":/Camera/images/%x/CamAppIcon/Intercom_%1.png", false, false, true, camera_intercom_acs_log, "IntercomApp", kUnlimited, false},
    {APP_ARCHIVING, "Archiving", ":/Archiving/images/%x/AppIcon/Archiving_%1.png", true, false, true, archive_kestoria, "ArchivingMain", 1, false},
    {APP_ARCH_EVENT, "ArchEvent", ":/Recording/images/%x/AppIcon/recordinglist_%1.png", false, false, true, camera_recording, "ArchRecApp", kUnlimited, false},
    {APP_BANDWIDTH_CONTROL, "", ":/Archiving/images/%x/AppIcon/BandwidthControl_%1.png", false, false, true, archive_bandwidth_control, "BandwidthControlApp", kUnlimited, false},
    {APP_HOME_MODE, "HomeMode", ":/HomeMode/images/%x/AppIcon/HomeMode_%1.png", true, false, true, home_mode_home_mode, "HomeModeAppWidget", 1, false},
    {APP_LMX_SETTING, "LmxSetting", "", false, false, true, vtry_common_setting, nullptr, 1, false},
    {APP_DOWNLOAD_HISTORY, "DownloadHistory", "", false, false, true, edge_storage_download_list, "DownloadHistoryApp", 1, false},
    {APP_IP_SPEAKER, "IPSpeaker", ":/IpSpeaker/images/%x/AppIcon/ipspeaker_%1.png", true, false, true, ip_speaker_ip_speaker, "IpSpeakerWidget", 1, false},
    {APP_DUAL_AUTH, "DualAuth", ":/DualAuth/images/%x/AppIcon/dualauth_%1.png", true, false, true, dual_auth_dual_auth, "DualAuthApp", 1, false},
    {APP_YOUTUBE_LIVE, "YoutubeLive", ":/LiveBroadcast/images/%x/youtube_live_%1.png", true, false, true, youtube_live_youtube_live, "LiveBroadcastWidget", 1, false},
    {APP_TIME_LAPSE, "TimeLapse", ":/TimeLapse/images/%x/AppIcon/TimeLapse_%1.png", true, false, true, time_lapse_time_lapse, "TimeLapseWidget", 1, false},
    {APP_TIME_LAPSE_PLAYER, "TimeLapsePlayer", ":/RecordingPlayer/images/%x/AppIcon/RecordingPlayer_%1.png", false, true, true, time_lapse_time_lapse, "TimeLapsePlayerWidget", kSkinLimit, false},
    {APP_DESKTOP_NOTIFY, "DesktopNotify", "", false, false, true, taskqueue_desktop_notification_all, "TaskQueueMessageWidget", 1, false},
    {APP_DESKTOP_NOTIFY_SETTING, "DesktopNotifySetting", "", false, false, true, taskqueue_desktop_notification_setting, "TaskQueueAdvancedWidget", 1, false},
    {APP_DESKTOP_WIDGET_PANEL, "", "", false, false, false, taskqueue_desktop_notification_setting, "DesktopWidgetPanel", 1, false},
};
// clang-format on

// Type 52 is opened by the home-mode app: it has a window but no row.
const AppRow kHomeModeBindingDev = {
    APP_HOME_MODE_BINDING_DEV, "", "",   false, false, true, home_mode_home_mode,
    "HomeModeBindingDevWin",   1,  false};

// Prefix, app name and last part: "BORV.VTRY.App", "Timeline" and "Instance" give
// "BORV.VTRY.App.Timeline.Instance".
const QString kClassFormat = QStringLiteral("%1.%2.%3");
const QString kAppPrefix = QStringLiteral("BORV.VTRY.App");
// A complete class name that does not follow kClassFormat, so GetTypeByClassName compares it
// separately.
const QString kVirtualGroup = QStringLiteral("BORV.BQX.VirtualGroup");

// Gives null for a type without a row, which includes APP_HOME_MODE_BINDING_DEV; callers must
// supply their own fallback.
const AppRow *RowOf(BORV_APP type)
{
    for (const AppRow &row : kRows) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// The row or the row-less window of a type that has a window.
const AppRow *WindowRowOf(BORV_APP type)
{
    // Tested before the scan, since RowOf finds no row for this type and it would pass for one
    // without a window.
    if (type == APP_HOME_MODE_BINDING_DEV) {
        return &kHomeModeBindingDev;
    }
    const AppRow *row = RowOf(type);
    // A row without a window class, such as that of APP_WHATS_NEW, is treated like a missing row,
    // so callers need just one null check.
    return row && row->windowClass ? row : nullptr;
}

// Accepts a null row, so the result of RowOf can be passed in unchecked; a null row and an empty
// name both give an empty string.
QString NameJoined(const AppRow *row, const QString &last)
{
    if (!row || !*row->name) {
        return QString();
    }
    // The three-argument form of arg fills the places in one pass, so a percent sequence inside a
    // name would not be replaced again.
    return kClassFormat.arg(kAppPrefix, QString::fromUtf8(row->name), last);
}

// A function-local static is created on first use, so a factory can be registered however early
// the call comes during start-up.
QHash<BORV_APP, BorvAppFactory::FactoryMaker> &Makers()
{
    static QHash<BORV_APP, BorvAppFactory::FactoryMaker> makers;
    return makers;
}

// What registers the app layers' factories, run before the first look-up that needs them.
void (*g_registrationSource)() = nullptr;

// Look-ups go through here so that the pending source runs first. RegisterFactory uses Makers
// directly, because registering is what the source itself does.
const QHash<BORV_APP, BorvAppFactory::FactoryMaker> &RegisteredMakers()
{
    if (void (*source)() = g_registrationSource) {
        // Once: what it registers does not ask again.
        g_registrationSource = nullptr;
        // The pointer is already cleared at this point, so a look-up made from inside the source
        // would read the makers registered so far instead of starting the source again.
        source();
    }
    return Makers();
}

// The windows that this layer builds itself; the app layers register theirs.
AppFactoryBase *BuiltInFactory(BORV_APP type)
{
    // Each call allocates a new factory that passes to the caller. The types listed here must stay
    // the same as those in HasBuiltInFactory.
    switch (type) {
        case APP_DESKTOP_NOTIFY:
            return new AppFactory<TaskQueueMessageWidget>;
        case APP_DESKTOP_NOTIFY_SETTING:
            return new AppFactory<TaskQueueAdvancedWidget>;
        default:
            return nullptr;
    }
}

// Answers without creating a factory, which a mere question would otherwise have to delete again.
bool HasBuiltInFactory(BORV_APP type)
{
    return type == APP_DESKTOP_NOTIFY || type == APP_DESKTOP_NOTIFY_SETTING;
}

// Returns a reference to the pointer, so that Install and Uninstall can assign through it. Null
// means that no registry is installed.
AppRegistryIf *&Installed()
{
    static AppRegistryIf *installed = nullptr;
    return installed;
}
}  // namespace BorvAppFactoryFile

using namespace BorvAppFactoryFile;

QString BorvAppFactory::GetAppNameByType(BORV_APP type)
{
    const AppRow *row = RowOf(type);
    // An empty result can mean an unknown type or a row with an empty name, such as that of
    // APP_BANDWIDTH_CONTROL.
    return row ? QString::fromUtf8(row->name) : QString();
}

BORV_APP BorvAppFactory::GetTypeByAppName(const QString &name)
{
    // An empty name would build "BORV.VTRY.App..Instance", which no row may answer to.
    if (name.isEmpty()) {
        return APP_INVALID;
    }
    // "PTZ Control" becomes "BORV.VTRY.App.PTZ Control.Instance", which the scan matches to
    // APP_PTZ_CONTROL. The name must match exactly, including case and spaces.
    return GetTypeByClassName(GetAppJsNameByAppName(name));
}

BORV_APP BorvAppFactory::GetTypeByClassName(const QString &className)
{
    // The scan would miss this name: it would build "BORV.VTRY.App.BORV.BQX.VirtualGroup.Instance"
    // from the row of the virtual group.
    if (className == kVirtualGroup) {
        return APP_VIRTUAL_GROUP;
    }
    // Rows with an empty name also join to an empty string, so without this check an empty class
    // name would match the first of them, APP_BANDWIDTH_CONTROL.
    if (className.isEmpty()) {
        return APP_INVALID;
    }
    for (const AppRow &row : kRows) {
        if (NameJoined(&row, QStringLiteral("Instance")) == className) {
            return row.type;
        }
    }
    return APP_INVALID;
}

QString BorvAppFactory::GetAppClassName(BORV_APP type)
{
    return NameJoined(RowOf(type), QStringLiteral("Instance"));
}

// The object has the shape that GetAppTypeByShortcutInfo reads, so a named type survives the way
// there and back. An unknown type gives an empty className, which reads back as APP_INVALID.
Json::Value BorvAppFactory::GetAppClassNameJson(BORV_APP type)
{
    Json::Value json(Json::objectValue);
    json["className"] = GetAppClassName(type).toStdString();
    return json;
}

QString BorvAppFactory::GetAppMainWinName(BORV_APP type)
{
    return NameJoined(RowOf(type), QStringLiteral("MainWindow"));
}

QString BorvAppFactory::GetAppJsNameByAppName(const QString &name)
{
    // The name is not checked: an unknown one still yields a well-formed class name, and an empty
    // one leaves two dots in a row.
    return kClassFormat.arg(kAppPrefix, name, QStringLiteral("Instance"));
}

BORV_APP BorvAppFactory::GetAppTypeByShortcutInfo(const Json::Value &shortcut)
{
    std::string className;
    // The object test must come first, because looking up a member by name in a JSON array, string
    // or number is an error in JsonCpp. Input of the wrong shape leaves the class name empty and
    // ends as APP_INVALID.
    if (shortcut.isObject() && shortcut["className"].isString()) {
        className = shortcut["className"].asString();
    }
    return GetTypeByClassName(QString::fromStdString(className));
}

QString BorvAppFactory::GetAppIconPath(BORV_APP type, APP_ICON_TYPE size)
{
    const AppRow *row = RowOf(type);
    if (!row || !*row->iconPath) {
        return QString();
    }
    // The pixel-ratio folder is filled in first, then the size: with size 32 the file name of the
    // live view's icon ends in "liveview_32.png". A plain replace is enough, as %1 is the one size
    // marker in a template.
    return DpiUtils::GetImageDprReplacedPath(QString::fromUtf8(row->iconPath), 0)
        .replace(QStringLiteral("%1"), QString::number(size));
}

int BorvAppFactory::GetAppTooltipStringId(BORV_APP type)
{
    const AppRow *row = RowOf(type);
    // The fallback is a real string id, so GetAppTitle has a text to load even for an unknown
    // type.
    return row ? row->tooltip : vtry_common_common_liveview;
}

QString BorvAppFactory::GetAppTitle(BORV_APP type)
{
    return StrTable::LoadStr(GetAppTooltipStringId(type));
}

// The order of the table is the order of the result. Neither privileges nor add-ons are looked at,
// so a caller that shows the list has to ask AppUtils::IsValidApp about its types.
QList<BORV_APP> BorvAppFactory::GetMainMenuAppList()
{
    QList<BORV_APP> types;
    for (const AppRow &row : kRows) {
        if (row.inMainMenu) {
            types.append(row.type);
        }
    }
    return types;
}

bool BorvAppFactory::IsMaxInstanceIncludeRecServ(BORV_APP type)
{
    const AppRow *row = RowOf(type);
    // RowOf knows nothing of APP_HOME_MODE_BINDING_DEV, so that type gets the fallback, which
    // equals the value in its own constant.
    return row ? row->countAllServers : false;
}

bool BorvAppFactory::IsGblStoreReadyRequired(BORV_APP type)
{
    const AppRow *row = RowOf(type);
    // An unknown type is taken to need the global data, the opposite default to the other flags.
    // It also serves APP_HOME_MODE_BINDING_DEV, whose constant likewise says true.
    return row ? row->needsGlobalData : true;
}

QList<BORV_APP> BorvAppFactory::GetWindowAppList()
{
    QList<BORV_APP> types;
    for (const AppRow &row : kRows) {
        if (row.windowClass) {
            types.append(row.type);
        }
    }
    // It has no row, so the loop cannot find it. If it were given a row with a window class, this
    // line would have to go, or the type would be listed twice.
    types.append(APP_HOME_MODE_BINDING_DEV);
    return types;
}

QString BorvAppFactory::GetWindowClassName(BORV_APP type)
{
    // Goes through WindowRowOf, so a type without a window gives an empty name and
    // APP_HOME_MODE_BINDING_DEV is found.
    const AppRow *row = WindowRowOf(type);
    return row ? QString::fromLatin1(row->windowClass) : QString();
}

QHash<BORV_APP, AppFactoryBase *> BorvAppFactory::GetAppFactory()
{
    QHash<BORV_APP, AppFactoryBase *> factories;
    for (BORV_APP type : GetWindowAppList()) {
        // The hash keeps one pointer per type. A type listed twice would overwrite its first
        // factory, which nobody could delete any more, so the table must hold one window row per
        // type.
        factories.insert(type, MakeFactory(type));
    }
    return factories;
}

void BorvAppFactory::RegisterFactory(BORV_APP type, FactoryMaker maker)
{
    // An empty std::function tests false and means removal, so an empty maker is not stored by
    // this call.
    if (maker) {
        Makers().insert(type, std::move(maker));
    } else {
        Makers().remove(type);
    }
    // The installed registry is told after the hash has changed, for a removal as well as for a
    // new maker. Before Install or after Uninstall there is nobody to tell, and the hash alone
    // carries the change.
    if (AppRegistryIf *installed = Installed()) {
        installed->Forget(type);
    }
}

// With a skin limit of 4 and a pop-up limit of 6, APP_RECORDING_PLAYER gives 4,
// APP_ALERT_PREVIEW_PLAYER gives 6 and APP_LIVEVIEW gives the 5 of its row. A type without a
// window gives 1.
int BorvAppFactory::GetRowMaxInstance(BORV_APP type, int skinLimit, int popoutLimit)
{
    const AppRow *row = WindowRowOf(type);
    if (!row) {
        return 1;
    }
    if (row->limit == kSkinLimit) {
        return skinLimit;
    }
    return row->limit == kPopoutLimit ? popoutLimit : row->limit;
}

bool BorvAppFactory::GetRowCloseLast(BORV_APP type)
{
    // The policy is true for APP_ACT_RULE_CAM_PREVIEW and APP_ALERT_PREVIEW_PLAYER; a type without
    // a window gives false.
    const AppRow *row = WindowRowOf(type);
    return row ? row->closeLast : false;
}

bool BorvAppFactory::HasOwnWindow(BORV_APP type)
{
    // The window test comes first, so a maker registered for a type without a window does not
    // count, and asking about such a type does not start the registration source.
    return WindowRowOf(type) && (RegisteredMakers().value(type) || HasBuiltInFactory(type));
}

AppFactoryBase *BorvAppFactory::MakeFactory(BORV_APP type)
{
    if (!WindowRowOf(type)) {
        return nullptr;
    }
    // A missing entry yields an empty function, which tests false. The maker is held as a copy, so
    // it stays valid even if the hash changes while it runs.
    if (const FactoryMaker maker = RegisteredMakers().value(type)) {
        return maker();
    }
    // Reached only without a registered maker, so an app layer can replace even the two
    // notification windows.
    if (AppFactoryBase *own = BuiltInFactory(type)) {
        return own;
    }
    return new PlaceholderAppFactory(type);
}

void BorvAppFactory::SetRegistrationSource(void (*source)())
{
    // Replaces a source that has not run yet, and null cancels it. A source set after an earlier
    // one has run is started by the next look-up that needs the makers.
    BorvAppFactoryFile::g_registrationSource = source;
}

void BorvAppFactory::Install()
{
    // A second Install reuses the registry object, so a pointer handed out earlier stays valid.
    if (!Installed()) {
        Installed() = new AppRegistryIf;
    }
    AppFactoryIf::Install(Installed());
    // The type crosses to the store layer as a plain integer, so an unknown name arrives there as
    // the number of APP_INVALID.
    StoreLinks::appTypeByName = [](const QString &name) { return static_cast<int>(GetTypeByAppName(name)); };
    StoreLinks::isCrvHasQva = [](int serverId) { return AppUtils::IsCrvHasQva(serverId); };
}

void BorvAppFactory::Uninstall()
{
    // The kit's pointer and the callbacks are withdrawn before the delete, so the lower layers are
    // not left with a freed registry. Registered makers stay in their hash and serve again after
    // another Install.
    AppFactoryIf::Install(nullptr);
    StoreLinks::appTypeByName = nullptr;
    StoreLinks::isCrvHasQva = nullptr;
    delete Installed();
    // Needed because RegisterFactory and Install test this pointer: the one would call into a
    // freed object, the other would publish it again. Calling Uninstall without an Install is
    // harmless, as deleting null does nothing.
    Installed() = nullptr;
}
