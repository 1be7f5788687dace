/*
 * Keeps the signed-in user's settings as one JSON document and derives typed values from it.
 * SetUserSetting fills the document and the parsed copies; an update changes the document first
 * and then sends the touched member through SaveUserSettingToVnt. m_saves holds the unconfirmed
 * value of each member, and Send, SaveBack and SlotRetry carry it to the server. At sign-out
 * StoreSessionEnd sends what is left before ResetVariable empties the state. A separate local list
 * remembers the open windows for a new sign-in of the same session.
 */
#include "desktop/UserSettingMgr.h"

#include <QColor>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ImageGetter.h"
#include "desktop/PlaceholderAppWindow.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/idle/AutoLogout.h"
#include "desktop/idle/IdleTaskScheduler.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/ClientAppUtils.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/MainDialogBase.h"

namespace UserSettingMgrFile {
const char kApi[] = "BORV.Vantory.PersonalSettings.Image";
const char kWidgetPanelKey[] = "BORV.BQX._Widget.Instance";
const char kResourceMonitor[] = "BORV.VTRY.App.ResourceMonitor.Widget";
// Pause in milliseconds before failed saves are tried again; SetRetryInterval replaces it.
const int kDefaultRetryMs = 5000;

QMutex s_mutex;
// Null before CreateInstance and after FreeInstance.
UserSettingMgr *s_instance = nullptr;

// An absent member, a member of another type and a parent that is no object all give the fallback;
// the number 5 is not turned into "5". The parent is tested first because jsoncpp's get does not
// accept an array or a string.
QString Str(const Json::Value &object, const char *key, const QString &fallback)
{
    const Json::Value value = object.isObject() ? object.get(key, Json::Value()) : Json::Value();
    return value.isString() ? QString::fromStdString(value.asString()) : fallback;
}

// Only JSON booleans count: 1 or "true" gives the fallback.
bool Bool(const Json::Value &object, const char *key, bool fallback)
{
    const Json::Value value = object.isObject() ? object.get(key, Json::Value()) : Json::Value();
    return value.isBool() ? value.asBool() : fallback;
}

// A real without a fraction is integral too, so 3.0 gives 3, while 3.5 and "3" give the fallback.
int Int(const Json::Value &object, const char *key, int fallback)
{
    const Json::Value value = object.isObject() ? object.get(key, Json::Value()) : Json::Value();
    return value.isIntegral() ? value.asInt() : fallback;
}

// Returns null for anything absent, so calls can be nested without tests in between. The result is
// a copy: writing to it leaves the document unchanged, which is why writers use ObjectMember.
Json::Value Member(const Json::Value &object, const char *key)
{
    return object.isObject() ? object.get(key, Json::Value()) : Json::Value();
}

std::string Std(const QString &text)
{
    return text.toStdString();
}

// The document's member as an object to write into: the document comes from the server, and a
// member of another type (which jsoncpp refuses to index) is replaced.
Json::Value &ObjectMember(Json::Value &document, const std::string &name)
{
    // Indexing adds an absent member as null, which the test below turns into an empty object.
    // jsoncpp keeps members in a map, so the returned reference stays valid while siblings are
    // added. The document itself has to be an object or null.
    Json::Value &member = document[name];
    if (!member.isObject()) {
        member = Json::Value(Json::objectValue);
    }
    return member;
}

QString DefaultTextColor()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name();
}

// The window's top-left relative to its screen widget (both in global coordinates).
QPoint PageOrigin(BorvAppWindow *window, const QRect &geometry)
{
    // The geometry is in the parent's coordinates, or already global without a parent. A window at
    // (100, 50) in a parent at global (1920, 0) lies at (2020, 50); with the screen widget at
    // (1920, 40) the result is (100, 10).
    QPoint page = geometry.topLeft();
    if (QWidget *parent = window->parentWidget()) {
        page = parent->mapToGlobal(page);
    }
    if (ScreenBaseIf *screen = window->GetScreen()) {
        page -= screen->AsWidget()->mapToGlobal(QPoint(0, 0));
    }
    return page;
}

// Applies only while the user's record has no "maximized" value; see IsAppRestoreMaximized.
bool IsMaximizedByDefault(BORV_APP type)
{
    switch (type) {
        case APP_LIVEVIEW:
        case APP_TIMELINE:
        case APP_CAMERA:
        case APP_EVENT:
        case APP_NOTIFICATION:
        case APP_LOG:
        case APP_APP_CENTER:
        case APP_SMART_SEARCH:
        case APP_VIDEO_ANALYTICS:
            return true;
        default:
            return false;
    }
}

// Whose windows a local restore list holds: the server's address the client signed in to (not
// the address the server reports of itself, which a sign-in learns later) and the account.
QString SessionOwner()
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    if (!info) {
        // An empty owner matches nothing: GetLocalRestoreParamList returns no windows for it.
        return QString();
    }
    const CrvConnectionInfo server = info->GetConnectionInfo().connection;
    return QStringLiteral("%1:%2|%3").arg(server.host).arg(server.port).arg(info->GetUserName());
}
// Where a window stands among its parent's children: higher is nearer the top (a raise moves
// it to the end).
int StackIndex(const QWidget *window)
{
    // A null or parentless window counts as 0, the bottom. The const_cast serves only the
    // comparison, as Qt's child list holds non-const pointers.
    const QWidget *parent = window ? window->parentWidget() : nullptr;
    return parent ? int(parent->children().indexOf(const_cast<QWidget *>(window))) : 0;
}

}  // namespace UserSettingMgrFile

using namespace UserSettingMgrFile;

// Hands a save's answer back with the request id; answers after the manager went are dropped.
class UserSettingMgrSaveCallback : public BorvWebApiCallback
{
public:
    explicit UserSettingMgrSaveCallback(UserSettingMgr *manager) : m_manager(manager) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        // Without the request information there is no id to find the saved members by, so such an
        // answer is dropped here; IsOnItsWay later notices that the request is gone.
        if (m_manager && info) {
            m_manager->SaveBack(info->GetReqId(), ok);
        }
    }

private:
    QPointer<UserSettingMgr> m_manager;
};

// Hands the answer of a desktop reset back; answers after the manager went are dropped.
class UserSettingMgrResetCallback : public BorvWebApiCallback
{
public:
    explicit UserSettingMgrResetCallback(UserSettingMgr *manager) : m_manager(manager) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        if (!m_manager) {
            return;
        }
        // An answer without JSON still goes on, as null, so that a failed reset gets its message.
        const QSharedPointer<Json::Value> reply = info ? info->GetReplyJson() : QSharedPointer<Json::Value>();
        m_manager->ResetDesktopBack(ok, reply ? *reply : Json::Value());
    }

private:
    QPointer<UserSettingMgr> m_manager;
};

// ---- lifetime ------------------------------------------------------------------------------

void UserSettingMgr::CreateInstance()
{
    QMutexLocker lock(&s_mutex);
    // A second call keeps the existing manager and its unsaved values.
    if (!s_instance) {
        s_instance = new UserSettingMgr();
    }
}

UserSettingMgr *UserSettingMgr::GetInstance()
{
    return s_instance;
}

void UserSettingMgr::FreeInstance()
{
    QMutexLocker lock(&s_mutex);
    delete s_instance;
    s_instance = nullptr;
}

// The timer is created in the initialiser list because ResetVariable already stops it. Install
// comes last, so that users of the interface get a manager whose state is set up.
UserSettingMgr::UserSettingMgr() : m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kDefaultRetryMs);
    connect(m_retryTimer, &QTimer::timeout, this, &UserSettingMgr::SlotRetry);
    ResetVariable();
    // Only a sign-out holds the saves back; before the first sign-in there is nothing to leak.
    m_signedOut = false;
    UserSettingMgrIf::Install(this);
}

UserSettingMgr::~UserSettingMgr()
{
    // Another manager may have been installed meanwhile; only an own registration is withdrawn.
    if (UserSettingMgrIf::GetInstance() == this) {
        UserSettingMgrIf::Install(nullptr);
    }
}

void UserSettingMgr::ResetVariable()
{
    // Emptied before UpdateSettingParam, which then parses an empty document and so puts every
    // parsed setting on its default.
    m_document = Json::Value(Json::objectValue);
    // The picture and the panel are reset by hand: UpdateSettingParam does not touch the picture
    // and keeps panel values the document lacks, so the former user's would remain.
    m_desktop.wallpaper = QPixmap();
    m_widgetPanel = DefaultWidgetPanel();
    UpdateSettingParam();
    if (m_wallpaperGetter) {
        m_wallpaperGetter->deleteLater();
        m_wallpaperGetter = nullptr;
    }
    // What is still unsaved belonged to the user who signed out; until the next user's document
    // arrives nothing is saved.
    m_saves.clear();
    m_retryTimer->stop();
    m_signedOut = true;
}

// Serves as the state after a reset and, in UpdateSettingParam, as the fallback for size and
// position members absent from a stored panel record.
WidgetPanelParam UserSettingMgr::DefaultWidgetPanel()
{
    WidgetPanelParam panel;
    const Skin *skin = GetSkinInstance();
    panel.height =
        skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::WIDGET_PANEL_DEFAULT_HEIGHT);
    panel.pageX =
        skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::WIDGET_PANEL_DEFAULT_X);
    panel.pageY =
        skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::WIDGET_PANEL_DEFAULT_Y);
    panel.moduleList =
        QStringList{QStringLiteral("BORV.VTRY.App.HomeMode.Widget"),
                    QStringLiteral("BORV.VTRY.App.Client.Widget"), QString::fromLatin1(kResourceMonitor)};
    return panel;
}

// ---- loading -------------------------------------------------------------------------------

void UserSettingMgr::SetUserSetting(const Json::Value &document)
{
    // Whatever is still pending belongs to an earlier user.
    m_saves.clear();
    m_retryTimer->stop();
    // Opens the way for saves before the signal goes out, so a slot that reacts by changing a
    // setting is not refused.
    m_signedOut = false;
    // Anything but an object is replaced by an empty one: every setting then takes its default,
    // and later writes have an object to index.
    m_document = document.isObject() ? document : Json::Value(Json::objectValue);
    UpdateSettingParam();
    emit SigLoadUserSettingDone();
}

// Fills the parsed copies from m_document. It does not save and does not load the wallpaper
// picture; LoadWallpaper fetches that from the parsed path and type.
void UserSettingMgr::UpdateSettingParam()
{
    const Json::Value desktop = Member(m_document, "Desktop");
    const Json::Value wallpaper = Member(desktop, "wallpaper");
    m_desktop.customizeColor = Bool(wallpaper, "customize_color", false);
    m_desktop.customizeWallpaper = Bool(wallpaper, "customize_wallpaper", false);
    m_desktop.backgroundColor =
        Str(wallpaper, "background_color",
            GetSkinInstance()->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DEFAULT_DESKTOP_BG_COLOR).name());
    m_desktop.textColor = Str(wallpaper, "text_color", DefaultTextColor());
    m_desktop.wallpaperPosition = Str(wallpaper, "wallpaper_position", QStringLiteral("center"));
    m_desktop.wallpaperPath = Str(wallpaper, "wallpaper_path", QString());
    m_desktop.wallpaperType = Str(wallpaper, "wallpaper_type", QString());
    m_desktop.wallpaperExt = Str(wallpaper, "wallpaper_ext", QString());

    m_preference.enableResourceMonitor = Bool(Member(m_document, "taskbar"), "enableResourceMonitor", false);
    m_preference.rememberWindowState = Bool(desktop, "rememberWindowState", false);
    m_preference.helpOnLaunch = Member(desktop, "helpOnLaunch");
    m_preference.enableDefApp = Bool(desktop, "enableDefApp", false);
    // The Live View fallback covers only an absent or non-string name. For an unknown class name
    // the factory's answer is kept as it comes.
    const QString defaultApp = Str(desktop, "defaultApp", BorvAppFactory::GetAppClassName(APP_LIVEVIEW));
    m_preference.defaultApp = BorvAppFactory::GetTypeByClassName(defaultApp);
    m_preference.defaultAppFullScreen = Bool(desktop, "defaultAppFullScreen", false);
    m_preference.enableAlertPanel = Bool(desktop, "enableAlertPanel", false);
    m_preference.displayTimeFromClient = Bool(desktop, "displayTimeFromClient", true);

    m_advanced.videoBgColor = Int(desktop, "videoBgColor", 0);
    m_advanced.useFFmpegScale = Bool(desktop, "useFFmpegScale", false);
    m_advanced.dispSnapshot = Bool(desktop, "dispSnapshot", true);
    m_advanced.dispDuration = Int(desktop, "dispDuration", 3);
    m_advanced.preservePlayRate = Bool(desktop, "preservePlayRate", true);
    m_advanced.autoLogoutEnable = Bool(desktop, "autoLogoutEnable", false);
    m_advanced.autoLogoutIdleDuration = Int(desktop, "autoLogoutIdleDuration", 10);
    m_advanced.autoLogoutRefreshTimer = Bool(desktop, "autoLogoutRefreshTimer", false);
    m_advanced.hideMouse = Bool(desktop, "hideMouse", true);
    m_advanced.hideMouseDuration = Int(desktop, "hideMouseDuration", 10);

    // The widget panel keeps its current values for members the document lacks.
    const Json::Value panel = Member(m_document, kWidgetPanelKey);
    const Json::Value modules = Member(panel, "modulelist");
    // An empty array is a real choice and clears the list; an absent or foreign value leaves the
    // current modules. Entries that are not strings are skipped.
    if (modules.isArray()) {
        m_widgetPanel.moduleList.clear();
        for (const Json::Value &module : modules) {
            if (module.isString()) {
                m_widgetPanel.moduleList << QString::fromStdString(module.asString());
            }
        }
    }
    const Json::Value state = Member(Member(panel, "restoreParams"), "windowState");
    if (state.isObject()) {
        m_widgetPanel.docked = Bool(state, "docked", false);
        m_widgetPanel.minimized = Bool(state, "minimized", false);
        const Json::Value widgets = Member(state, "widgets");
        // A value that is no array is iterated as an empty one. Entries are keyed by class name,
        // so of two with the same name the later wins, and widgets the document does not name keep
        // their current entry.
        for (const Json::Value &widget : widgets.isArray() ? widgets : Json::Value(Json::arrayValue)) {
            DesktopWidgetParam entry;
            entry.widgetClassName = Str(widget, "widgetClassName", QString());
            entry.maximized = Bool(widget, "maximized", false);
            entry.mediumSize = Bool(widget, "mediumSize", false);
            entry.minimized = Bool(widget, "minimized", false);
            m_widgetPanel.widgets.insert(entry.widgetClassName, entry);
        }
    }
    const Json::Value sizePos = Member(panel, "restoreSizePos");
    // A record that exists but lacks a member takes the skin's default for it, not the panel's
    // current value. Without any record size and position stay as they are.
    if (sizePos.isObject()) {
        const WidgetPanelParam defaults = DefaultWidgetPanel();
        m_widgetPanel.fromRestore = Bool(sizePos, "fromRestore", false);
        m_widgetPanel.height = Int(sizePos, "height", defaults.height);
        m_widgetPanel.pageX = Int(sizePos, "pageX", defaults.pageX);
        m_widgetPanel.pageY = Int(sizePos, "pageY", defaults.pageY);
        m_widgetPanel.dockPos = Int(sizePos, "dockPos", 1);
    }
}

// ---- saving --------------------------------------------------------------------------------

int UserSettingMgr::SaveUserSettingToVnt(const Json::Value &json, const QString &key)
{
    // Nothing is queued either. The update methods have already changed m_document by now, so the
    // value still goes out with a later save of the same member.
    if (m_blocked || GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "save key = %s blocked", qPrintable(key));
        return 0;
    }
    if (m_signedOut) {
        // A window closing after the sign-out still reports its state: it belongs to the user
        // who left, and must never reach the record of whoever signs in next.
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "save key = %s dropped: no user signed in", qPrintable(key));
        return 0;
    }
    if (key.isEmpty()) {
        // The whole document goes member by member through the same one-save-per-member order:
        // a whole-document request of its own could land after a newer save of a member and put
        // the older value back.
        if (!json.isObject()) {
            return 0;
        }
        // Members without a request on its way are collected and sent together in one request; the
        // others keep their newer value queued until their answer arrives.
        QStringList ready;
        int reqId = 0;
        for (const std::string &name : json.getMemberNames()) {
            const QString member = QString::fromStdString(name);
            if (member.isEmpty()) {
                continue;
            }
            PendingSave &save = m_saves[member];
            save.value = json[name];
            save.dirty = true;
            if (IsOnItsWay(member)) {
                reqId = qMax(reqId, save.reqId);
            } else {
                ready << member;
            }
        }
        // With nothing to send now, the highest id among the running requests is returned; 0 if
        // the document has no members.
        return ready.isEmpty() ? reqId : Send(ready);
    }
    PendingSave &save = m_saves[key];
    save.value = json;
    save.dirty = true;
    // One save per member on its way: the newer value follows when it answers, so two saves of
    // one member can never land out of order.
    if (IsOnItsWay(key)) {
        // The id belongs to the earlier request, which still carries the older value; SaveBack
        // sends the newer one after its answer.
        return save.reqId;
    }
    return Send({key});
}

bool UserSettingMgr::IsOnItsWay(const QString &key)
{
    PendingSave &save = m_saves[key];
    // An aborted request (sign-out aborts every request) never answers.
    const BorvWebApiMgr *requests = BorvWebApiMgr::GetInstance();
    // A request the manager no longer lists is forgotten here and its value marked unsent again;
    // otherwise the member would wait for an answer forever. The test therefore changes state, and
    // without a request manager every request counts as gone.
    if (save.reqId != 0 && (!requests || !requests->GetReqIdList(false).contains(save.reqId))) {
        save.reqId = 0;
        save.dirty = true;
    }
    return save.reqId != 0;
}

int UserSettingMgr::Send(const QStringList &keys)
{
    Json::Value params;
    for (const QString &key : keys) {
        // All members travel under "data" by name, so one request can save several, and its answer
        // settles each member that carries its id.
        params["data"][Std(key)] = m_saves[key].value;
    }
    params["clientType"] = ClientAppUtils::GetClientType();
    int reqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Save"), 1, 0, params,
                           QSharedPointer<BorvWebApiCallback>(new UserSettingMgrSaveCallback(this)));
    // An id of 0 or less means that nothing was sent; it becomes 0, the value for "no request on
    // its way".
    reqId = qMax(reqId, 0);
    for (const QString &key : keys) {
        m_saves[key].reqId = reqId;
        // Cleared at sending, so a true value found at the answer means that a newer value came in
        // between. Value A is sent and B arrives: the member is dirty again, and SaveBack sends B
        // after A's answer.
        m_saves[key].dirty = reqId == 0;
    }
    return reqId;
}

void UserSettingMgr::SaveBack(int reqId, bool ok)
{
    // The loop runs over a copy of the keys, because entries are removed on the way. Members whose
    // id has since been replaced by a newer request do not match and are left alone.
    for (const QString &key : m_saves.keys()) {
        PendingSave &save = m_saves[key];
        if (save.reqId != reqId) {
            continue;
        }
        save.reqId = 0;
        if (ok) {
            save.failures = 0;
        } else {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to save user settings");
            save.dirty = true;
            // Equality, not "at least", makes the signal come once per run of failures; a success
            // sets the count back to 0, and a later run can signal again.
            if (++save.failures == kMaxSaveFailures) {
                emit SigSaveFailing(key);
            }
        }
        // Three outcomes: confirmed with nothing newer, the entry goes; confirmed but changed
        // since, the newer value is sent at once; failed, it waits for the timer. A timer already
        // running is not restarted, so repeated failures cannot keep pushing the retry back.
        if (!save.dirty) {
            m_saves.remove(key);
        } else if (ok) {
            Send({key});
        } else if (!m_retryTimer->isActive()) {
            m_retryTimer->start();
        }
    }
}

void UserSettingMgr::SlotRetry()
{
    for (const QString &key : m_saves.keys()) {
        // IsOnItsWay is asked again because a newer save may have started the request during the
        // pause. While saving is blocked the values stay queued.
        if (m_saves.value(key).dirty && !IsOnItsWay(key) && !m_blocked) {
            Send({key});
        }
    }
}

QStringList UserSettingMgr::GetUnsavedKeys() const
{
    // Includes members whose request is still on its way: an entry leaves m_saves only when its
    // latest value is confirmed. Sorted, so that the order does not depend on the container.
    QStringList keys = m_saves.keys();
    keys.sort();
    return keys;
}

void UserSettingMgr::SetRetryInterval(int ms)
{
    // Applies to a pause already running as well, since QTimer restarts an active timer with the
    // new interval.
    m_retryTimer->setInterval(ms);
}

// ---- reads ---------------------------------------------------------------------------------

QString UserSettingMgr::GetFontColor() const
{
    // The stored colour counts only with customising switched on and when Qt can read it;
    // otherwise the skin's white is used.
    if (m_desktop.customizeColor && QColor::isValidColor(m_desktop.textColor)) {
        return m_desktop.textColor;
    }
    return DefaultTextColor();
}

int UserSettingMgr::GetDefAppPref() const
{
    // Bit 0 is full screen, bit 1 the alert panel: both on give 3, the alert panel alone gives 2.
    return (m_preference.defaultAppFullScreen ? 1 : 0) | (m_preference.enableAlertPanel ? 2 : 0);
}

bool UserSettingMgr::IsShowHelpAppOnLaunch() const
{
    const Json::Value &help = m_preference.helpOnLaunch;
    // Help is shown unless the value clearly says no: null, a string or an object gives true,
    // while false and 0 give false. The convertibility test comes first because asBool fails on
    // the other types.
    return !help.isConvertibleTo(Json::booleanValue) || help.isNull() || help.asBool();
}

bool UserSettingMgr::IsShowTutorial(const QString &name) const
{
    const CMSInfo *cms = CMSInfo::GetInstance();
    // On a failover server or in this mode no tutorial is shown, whatever the document says.
    if (cms && (cms->IsCmsFailoverServer() || cms->IsRecMaskMode())) {
        return false;
    }
    const Json::Value shown = Member(m_document, "TutorialShowed");
    if (shown.isNull()) {
        return true;
    }
    // A tutorial not recorded under its name is still to be shown; only a stored true hides it.
    return !Bool(shown, Std(name).c_str(), false);
}

// Names the document member that holds a window's settings. The widget panel has a fixed key of
// its own; other windows share one member per app class, so two windows of one class write to the
// same record.
QString UserSettingMgr::ClassKey(BorvAppWindow *window) const
{
    if (!window) {
        return QString();
    }
    if (window->GetType() == APP_DESKTOP_WIDGET_PANEL) {
        return QString::fromLatin1(kWidgetPanelKey);
    }
    return BorvAppFactory::GetAppClassName(window->GetType());
}

Json::Value UserSettingMgr::GetAppJsonSetting(BorvAppWindow *window) const
{
    // The document describes the host's windows only. For a window with another id null is
    // returned, and the readers built on this method fall back to their defaults.
    if (!window || window->GetCrvId() != 0) {
        return Json::Value();
    }
    return Member(m_document, Std(ClassKey(window)).c_str());
}

QRect UserSettingMgr::GetAppPosSize(BorvAppWindow *window)
{
    const Json::Value record = Member(GetAppJsonSetting(window), "restoreSizePos");
    if (!record.isObject()) {
        // The null rectangle tells the caller that nothing is stored. The position is relative to
        // the screen widget, as UpdateAppSizePos writes it.
        return QRect();
    }
    return QRect(Int(record, "pageX", 0), Int(record, "pageY", 0), Int(record, "width", 0),
                 Int(record, "height", 0));
}

bool UserSettingMgr::IsAppRestoreMaximized(BorvAppWindow *window)
{
    if (!window) {
        return false;
    }
    // A placeholder holds only its notice: maximised it would be a screen of nothing.
    const bool byDefault =
        IsMaximizedByDefault(window->GetType()) && !qobject_cast<PlaceholderAppWindow *>(window);
    // A stored value wins over the default in both directions, so a Live View closed at normal
    // size opens that way again.
    return Bool(Member(GetAppJsonSetting(window), "restoreSizePos"), "maximized", byDefault);
}

int UserSettingMgr::GetAppCategWidth(BorvAppWindow *window)
{
    // 0 stands for "no width stored".
    return window ? Int(GetAppJsonSetting(window), "categWidth", 0) : 0;
}

bool UserSettingMgr::GetAppTabCollapse(BorvAppWindow *window)
{
    if (!window) {
        return true;
    }
    // This member is keyed by the app's name, not by its class name, and UpdateAppTabCollapse
    // writes it the same way. Without a record the tab is open.
    const QString name = BorvAppFactory::GetAppNameByType(window->GetType());
    return Bool(Member(m_document, "PagelessSouthCollapsed"), Std(name).c_str(), false);
}

QList<BORV_APP> UserSettingMgr::GetPinedIconList() const
{
    QList<BORV_APP> apps;
    const Json::Value pined = Member(Member(m_document, "taskbar"), "pined");
    for (const Json::Value &icon : pined.isArray() ? pined : Json::Value(Json::arrayValue)) {
        const BORV_APP type = BorvAppFactory::GetTypeByClassName(Str(icon, "appName", QString()));
        // Unknown or currently unavailable apps are left out of the result only; the document
        // keeps them, so they return when the app becomes available.
        if (type != APP_INVALID && AppUtils::IsValidApp(type)) {
            apps << type;
        }
    }
    return apps;
}

QList<BORV_APP> UserSettingMgr::GetMainMenuIconList() const
{
    QList<BORV_APP> apps;
    const Json::Value order = Member(Member(m_document, "Desktop"), "appview_order");
    for (const Json::Value &name : order.isArray() ? order : Json::Value(Json::arrayValue)) {
        const BORV_APP type = BorvAppFactory::GetTypeByClassName(
            name.isString() ? QString::fromStdString(name.asString()) : QString());
        if (type != APP_INVALID && AppUtils::IsValidApp(type)) {
            apps << type;
        }
    }
    // Apps the stored order does not name follow at the end. With Camera, Event stored and a menu
    // of Live View, Camera, Event the result is Camera, Event, Live View, so an app added to the
    // menu shows up despite an old order.
    for (BORV_APP type : BorvAppFactory::GetMainMenuAppList()) {
        if (!apps.contains(type) && AppUtils::IsValidApp(type)) {
            apps << type;
        }
    }
    return apps;
}

QList<Json::Value> UserSettingMgr::GetShortcutJsonList() const
{
    QList<Json::Value> shortcuts;
    const Json::Value desktop = Member(m_document, "Desktop");
    // The member's presence decides, not its content: an empty list means an empty desktop and
    // does not bring the defaults back.
    if (desktop.isObject() && desktop.isMember("ShortcutItems")) {
        const Json::Value items = desktop["ShortcutItems"];
        for (const Json::Value &item : items.isArray() ? items : Json::Value(Json::arrayValue)) {
            const BORV_APP type = BorvAppFactory::GetTypeByClassName(Str(item, "className", QString()));
            if (type == APP_INVALID) {
                continue;
            }
            const int crvId = Int(Member(item, "param"), "crvId", 0);
            // An item may also be valid through the recording server named in its "param"; without
            // "crvId" it counts as the host's, 0.
            if (AppUtils::IsValidApp(type) || AppUtils::IsValidRecApp(type, crvId)) {
                shortcuts << item;
            }
        }
        return shortcuts;
    }
    QList<BORV_APP> defaults{APP_LIVEVIEW, APP_TIMELINE,   APP_CAMERA,
                             APP_EVENT,    APP_APP_CENTER, APP_HELP_BROWSER};
    if (AppUtils::IsCrvHasQva(0)) {
        // Index 4 puts Video Analytics between Event and the App Center.
        defaults.insert(4, APP_VIDEO_ANALYTICS);
    }
    for (BORV_APP type : defaults) {
        if (AppUtils::IsValidApp(type)) {
            shortcuts << BorvAppFactory::GetAppClassNameJson(type);
        }
    }
    return shortcuts;
}

QList<RestoreParam> UserSettingMgr::GetVntRestoreParamList() const
{
    // Reads back what CollectRestoreList writes: the class name and "params"."windowState". The
    // other members of "params" are not used here, and entries of unknown or unavailable apps are
    // skipped.
    QList<RestoreParam> list;
    const Json::Value entries = Member(Member(m_document, "Desktop"), "restoreParams");
    for (const Json::Value &entry : entries.isArray() ? entries : Json::Value(Json::arrayValue)) {
        const BORV_APP type = BorvAppFactory::GetTypeByClassName(Str(entry, "className", QString()));
        if (type == APP_INVALID || !AppUtils::IsValidApp(type)) {
            continue;
        }
        list << RestoreParam(type, Member(Member(entry, "params"), "windowState"));
    }
    return list;
}

bool UserSettingMgr::GetRefFrmSetting(bool &enabled, int &count) const
{
    // A fixed answer: disabled, a count of 2, and false as the result. GetRefFrmCnt uses only the
    // count.
    enabled = false;
    count = 2;
    return false;
}

int UserSettingMgr::GetRefFrmCnt()
{
    // 0 marks the count as not yet asked for; after the first call the kept value, 2, is returned.
    if (m_refFrmCnt == 0) {
        bool enabled = false;
        GetRefFrmSetting(enabled, m_refFrmCnt);
    }
    return m_refFrmCnt;
}

// ---- writes --------------------------------------------------------------------------------

bool UserSettingMgr::NeedUpdateToUserSetting(BorvAppWindow *window)
{
    // Guards the per-window writers: only host windows that carry the state flag may write, and a
    // null window is refused.
    return window && window->GetCrvId() == 0 && (window->GetWindowFlag() & WINDOW_FLAG_APP_STATE);
}

void UserSettingMgr::UpdateAppSizePos(BorvAppWindow *window)
{
    if (!NeedUpdateToUserSetting(window)) {
        return;
    }
    const QRect geometry = window->GetWinGeometry();
    const QPoint page = PageOrigin(window, geometry);
    Json::Value record(Json::objectValue);
    // Replaces the whole "restoreSizePos" record, while siblings such as "categWidth" in the same
    // member stay. The whole member is then sent, as a save covers a complete top-level member.
    record["fromRestore"] = true;
    record["maximized"] = window->IsMaximized();
    record["width"] = geometry.width();
    record["height"] = geometry.height();
    record["pageX"] = page.x();
    record["pageY"] = page.y();
    const std::string key = Std(ClassKey(window));
    ObjectMember(m_document, key)["restoreSizePos"] = record;
    SaveUserSettingToVnt(m_document[key], ClassKey(window));
}

void UserSettingMgr::UpdateAppCategWidth(BorvAppWindow *window, int width)
{
    if (!NeedUpdateToUserSetting(window)) {
        return;
    }
    const std::string key = Std(ClassKey(window));
    ObjectMember(m_document, key)["categWidth"] = width;
    SaveUserSettingToVnt(m_document[key], ClassKey(window));
}

void UserSettingMgr::UpdateAppTabCollapse(BorvAppWindow *window, bool collapsed)
{
    if (!NeedUpdateToUserSetting(window)) {
        return;
    }
    const std::string name = Std(BorvAppFactory::GetAppNameByType(window->GetType()));
    // One member holds the flags of all apps, so saving one flag sends the others along unchanged.
    ObjectMember(m_document, "PagelessSouthCollapsed")[name] = collapsed;
    SaveUserSettingToVnt(m_document["PagelessSouthCollapsed"], QStringLiteral("PagelessSouthCollapsed"));
}

void UserSettingMgr::UpdateAppSetting(BorvAppWindow *window, const QString &key, const Json::Value &json)
{
    // Windows of recording servers keep their own settings out of the host app's member.
    if (!NeedUpdateToUserSetting(window)) {
        return;
    }
    const std::string member = Std(ClassKey(window));
    ObjectMember(m_document, member)[Std(key)] = json;
    SaveUserSettingToVnt(m_document[member], ClassKey(window));
}

void UserSettingMgr::UpdatePinIcon(const QList<BORV_APP> &apps)
{
    Json::Value pined(Json::arrayValue);
    for (BORV_APP type : apps) {
        Json::Value icon;
        // GetPinedIconList reads only "appName"; "windowName" is stored for other readers of the
        // document.
        icon["appName"] = Std(BorvAppFactory::GetAppClassName(type));
        icon["windowName"] = Std(BorvAppFactory::GetAppMainWinName(type));
        pined.append(icon);
    }
    ObjectMember(m_document, "taskbar")["pined"] = pined;
    SaveUserSettingToVnt(m_document["taskbar"], QStringLiteral("taskbar"));
}

void UserSettingMgr::UpdateShortcut(const QList<Json::Value> &shortcuts)
{
    Json::Value items(Json::arrayValue);
    for (const Json::Value &item : shortcuts) {
        items.append(item);
    }
    // Replaces the stored list as a whole and keeps the given order, so the caller passes every
    // shortcut, not just the new ones. An empty list is stored as such and suppresses the
    // defaults.
    ObjectMember(m_document, "Desktop")["ShortcutItems"] = items;
    SaveDesktop();
}

void UserSettingMgr::UpdateMainMenuAppOrder(const QList<BORV_APP> &apps)
{
    Json::Value order(Json::arrayValue);
    for (BORV_APP type : apps) {
        order.append(Std(BorvAppFactory::GetAppClassName(type)));
    }
    ObjectMember(m_document, "Desktop")["appview_order"] = order;
    SaveDesktop();
}

void UserSettingMgr::SetTutorialShowed(const QString &name)
{
    ObjectMember(m_document, "TutorialShowed")[Std(name)] = true;
    SaveUserSettingToVnt(m_document["TutorialShowed"], QStringLiteral("TutorialShowed"));
}

void UserSettingMgr::UpdateDesktop(const DesktopParam &param)
{
    // Built anew, so members of the old "wallpaper" object that are not listed here are dropped.
    // "newImage" is set on every save, whether or not the picture changed.
    Json::Value wallpaper(Json::objectValue);
    wallpaper["customize_color"] = param.customizeColor;
    wallpaper["customize_wallpaper"] = param.customizeWallpaper;
    wallpaper["background_color"] = Std(param.backgroundColor);
    wallpaper["text_color"] = Std(param.textColor);
    wallpaper["wallpaper_position"] = Std(param.wallpaperPosition);
    wallpaper["wallpaper_path"] = Std(param.wallpaperPath);
    wallpaper["wallpaper_type"] = Std(param.wallpaperType);
    wallpaper["wallpaper_ext"] = Std(param.wallpaperExt);
    wallpaper["newImage"] = true;
    ObjectMember(m_document, "Desktop")["wallpaper"] = wallpaper;
    // Takes over the picture in param as well; nothing is fetched here.
    m_desktop = param;
    SaveDesktop();
}

void UserSettingMgr::UpdatePreference(const PreferenceParam &param)
{
    ObjectMember(m_document, "taskbar")["enableResourceMonitor"] = param.enableResourceMonitor;
    Json::Value &desktop = ObjectMember(m_document, "Desktop");
    desktop["rememberWindowState"] = param.rememberWindowState;
    desktop["helpOnLaunch"] = param.helpOnLaunch;
    desktop["enableDefApp"] = param.enableDefApp;
    desktop["defaultApp"] = Std(BorvAppFactory::GetAppClassName(param.defaultApp));
    desktop["defaultAppFullScreen"] = param.defaultAppFullScreen;
    desktop["enableAlertPanel"] = param.enableAlertPanel;
    desktop["displayTimeFromClient"] = param.displayTimeFromClient;
    m_preference = param;
    // Two members changed, "taskbar" and "Desktop", so the whole document is saved: the empty key
    // splits it into its members, and those ready to go share one request.
    SaveUserSettingToVnt(m_document, QString());
}

void UserSettingMgr::UpdateAdvanced(const AdvancedParam &param)
{
    Json::Value &desktop = ObjectMember(m_document, "Desktop");
    desktop["videoBgColor"] = param.videoBgColor;
    desktop["useFFmpegScale"] = param.useFFmpegScale;
    desktop["dispSnapshot"] = param.dispSnapshot;
    desktop["dispDuration"] = param.dispDuration;
    desktop["preservePlayRate"] = param.preservePlayRate;
    desktop["autoLogoutEnable"] = param.autoLogoutEnable;
    desktop["autoLogoutIdleDuration"] = param.autoLogoutIdleDuration;
    desktop["autoLogoutRefreshTimer"] = param.autoLogoutRefreshTimer;
    desktop["hideMouse"] = param.hideMouse;
    desktop["hideMouseDuration"] = param.hideMouseDuration;
    SaveDesktop();
    // Compared before m_advanced is overwritten; afterwards old and new would be equal and the
    // players would never be told.
    const bool colorChanged = m_advanced.videoBgColor != param.videoBgColor;
    m_advanced = param;
    if (colorChanged && AppSignaler::GetInstance()) {
        AppSignaler::GetInstance()->NotifyPlayerBgColorChange(param.videoBgColor);
    }
    // Runs on every update with the new values already in place, so a changed idle time takes
    // effect without a new sign-in. Only the colour signal depends on a change.
    AutoLogout::Apply(IdleTaskScheduler::GetInstance(), m_advanced);
    if (WindowMgr *windows = WindowMgr::PeekInstance()) {
        windows->CheckIdleTask();
    }
}

void UserSettingMgr::UpdateWidgetPanel(const WidgetPanelParam &panel)
{
    WriteWidgetPanel(panel);
    SaveUserSettingToVnt(m_document[kWidgetPanelKey], QString::fromLatin1(kWidgetPanelKey));
}

// Changes the document and m_widgetPanel without sending, so that StoreSessionEnd can put the
// panel into its combined request. It writes into the existing objects, and members not named here
// survive.
void UserSettingMgr::WriteWidgetPanel(const WidgetPanelParam &panel)
{
    Json::Value &member = ObjectMember(m_document, kWidgetPanelKey);
    Json::Value &state = ObjectMember(ObjectMember(member, "restoreParams"), "windowState");
    state["docked"] = panel.docked;
    state["minimized"] = panel.minimized;
    state["height"] = panel.height;
    state["pageX"] = panel.pageX;
    state["pageY"] = panel.pageY;
    Json::Value &sizePos = ObjectMember(member, "restoreSizePos");
    sizePos["fromRestore"] = panel.fromRestore;
    sizePos["height"] = panel.height;
    sizePos["pageX"] = panel.pageX;
    sizePos["pageY"] = panel.pageY;
    sizePos["dockPos"] = panel.dockPos;
    Json::Value modules(Json::arrayValue);
    for (const QString &module : panel.moduleList) {
        modules.append(Std(module));
        // Only the resource monitor has a state entry of its own, and only when the panel holds
        // one; other modules appear in "modulelist" alone.
        if (module != QLatin1String(kResourceMonitor) || !panel.widgets.contains(module)) {
            continue;
        }
        const DesktopWidgetParam &widget = panel.widgets.value(module);
        Json::Value entry;
        entry["maximized"] = widget.maximized;
        entry["mediumSize"] = widget.mediumSize;
        entry["minimized"] = widget.minimized;
        entry["pined"] = widget.pined;
        entry["widgetClassName"] = Std(module);
        if (!state.isMember("widgets")) {
            state["widgets"] = Json::Value(Json::arrayValue);
            state["widgets"][0] = entry;
            continue;
        }
        Json::Value &widgets = state["widgets"];
        if (!widgets.isArray()) {
            continue;  // a foreign value: left as it is
        }
        // The stored entry of the same class is overwritten in place, which keeps the array's
        // order and avoids a second entry; entries of other widgets are not touched.
        bool replaced = false;
        for (Json::Value &existing : widgets) {
            if (Str(existing, "widgetClassName", QString()) == module) {
                existing = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            widgets.append(entry);
        }
    }
    member["modulelist"] = modules;
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Saving widget panel to vnt, json = [%s]",
             VTRYJson::Write(member).c_str());
    m_widgetPanel = panel;
}

void UserSettingMgr::SaveDesktop()
{
    SaveUserSettingToVnt(m_document["Desktop"], QStringLiteral("Desktop"));
}

void UserSettingMgr::SetShowHelpAppOnLaunch(const Json::Value &json)
{
    m_preference.helpOnLaunch = json;
    // Nothing is sent here: the value travels with the next save of "Desktop". The parsed copy
    // changes at once, so IsShowHelpAppOnLaunch already follows it.
    ObjectMember(m_document, "Desktop")["helpOnLaunch"] = json;
}

int UserSettingMgr::GetHelpFontLevel() const
{
    const int level = JsonIn(Member(m_document, "Desktop"), "helpFontLevel", 0);
    // The valid levels are 0 to 2. Others are not clamped to the nearest end but become 0: a
    // stored 5 gives 0, not 2.
    return level >= 0 && level <= 2 ? level : 0;
}

void UserSettingMgr::SetHelpFontLevel(int level)
{
    // Like the help flag, this only changes the document and waits for the next save of "Desktop".
    ObjectMember(m_document, "Desktop")["helpFontLevel"] = level >= 0 && level <= 2 ? level : 0;
}

// ---- restore list --------------------------------------------------------------------------

Json::Value UserSettingMgr::GetAppStateParam(BorvAppWindow *window)
{
    Json::Value state(Json::objectValue);
    if (!window) {
        return state;
    }
    const QRect geometry = window->GetWinGeometry();
    const QPoint page = PageOrigin(window, geometry);
    state["screenId"] = window->GetScreen() ? window->GetScreen()->GetScreenId() : 0;
    state["pageX"] = page.x();
    state["pageY"] = page.y();
    // QRect's right edge is inclusive, hence the 1: left 100 and right 899 are 800 pixels.
    state["width"] = geometry.right() - geometry.left() + 1;
    state["height"] = geometry.bottom() - geometry.top() + 1;
    state["minimized"] = window->isHidden();
    state["maximized"] = window->IsMaximized();
    // What the window shows (Live View's layout and focus cell, the Timeline's layout and day),
    // which its Restore reads back from the same object; the geometry stays the manager's.
    const Json::Value shown = window->GetRestoreParam();
    if (shown.isObject()) {
        for (const std::string &name : shown.getMemberNames()) {
            // Members already set win, so a window that reports a "width" of its own cannot
            // overwrite the measured one.
            if (!state.isMember(name)) {
                state[name] = shown[name];
            }
        }
    }
    // Called last, when the geometry and the shown content are already in the object.
    window->AppendAppParams(state);
    return state;
}

int UserSettingMgr::UpdateVntRestoreParam()
{
    // 0 when remembering windows is switched off, or when the save was refused or could not be
    // sent.
    return CollectRestoreList() ? SaveUserSettingToVnt(m_document["Desktop"], QStringLiteral("Desktop")) : 0;
}

bool UserSettingMgr::IsKeptForNextSignIn(BORV_APP type)
{
    // Apps without a window of their own are left out, and so is Help.
    return type != APP_HELP_BROWSER && BorvAppFactory::HasOwnWindow(type);
}

void UserSettingMgr::KeepLocalRestoreList()
{
    // Cleared first, so that without a window manager no windows of an earlier session remain
    // under the new owner. The list stays in memory and is not saved; ResetVariable does not clear
    // it, so it outlives the sign-out.
    m_localRestore.clear();
    m_localRestoreOwner = SessionOwner();
    WindowMgr *windows = WindowMgr::PeekInstance();
    if (!windows) {
        return;
    }
    // The windows as they stand on the screen, top-most first: the deployment reopens the first
    // one last, on top, so that a preview over a full-window Live View comes back over it.
    QList<QPair<BorvAppWindow *, RestoreParam>> kept;
    for (BorvAppWindow *window : windows->GetAllAppWin(0, APP_PERSONAL_SETTINGS)) {
        // Unlike the saved list, this one also keeps Help and does not ask for
        // rememberWindowState.
        if (BorvAppFactory::HasOwnWindow(window->GetType())) {
            kept.append({window, RestoreParam(window->GetType(), GetAppStateParam(window))});
        }
    }
    // The previews are no part of the saved desktop, but a re-sign-in of the same session gives
    // the operator back what was on the screen: each one that can say what it shows.
    for (BorvAppWindow *window : windows->RetrieveAppListByType(APP_PREVIEW_PLAYER)) {
        if (window->GetCrvId() != 0) {
            continue;
        }
        const Json::Value state = GetAppStateParam(window);
        if (state.isMember("preview")) {
            kept.append({window, RestoreParam(APP_PREVIEW_PLAYER, state)});
        }
    }
    // Descending by place among the siblings: indexes 3, 7, 5 come out as 7, 5, 3. The stable sort
    // keeps windows of equal index, such as parentless ones, in the order they were collected.
    std::stable_sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        return UserSettingMgrFile::StackIndex(a.first) > UserSettingMgrFile::StackIndex(b.first);
    });
    for (const auto &entry : kept) {
        m_localRestore << entry.second;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "Windows kept for the next sign-in of [%s]: %d",
             qPrintable(m_localRestoreOwner), int(m_localRestore.size()));
}

QList<RestoreParam> UserSettingMgr::GetLocalRestoreParamList() const
{
    // The list is returned only to the server address, port and account it was kept for; another
    // user on the same client gets none of these windows. It is not cleared by reading.
    if (m_localRestoreOwner.isEmpty() || m_localRestoreOwner != SessionOwner()) {
        if (!m_localRestore.isEmpty()) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "Windows kept for [%s], not for [%s]",
                     qPrintable(m_localRestoreOwner), qPrintable(SessionOwner()));
        }
        return {};
    }
    return m_localRestore;
}

bool UserSettingMgr::CollectRestoreList()
{
    if (!m_preference.rememberWindowState) {
        // With the option off the list already in the document stays as it is;
        // ClearVntRestoreParam is what empties it.
        return false;
    }
    Json::Value list(Json::arrayValue);
    if (WindowMgr *windows = WindowMgr::PeekInstance()) {
        for (BorvAppWindow *window : windows->GetAllAppWin(0, APP_PERSONAL_SETTINGS)) {
            const BORV_APP type = window->GetType();
            // A placeholder window is not reopened at the next sign-in, nor Help.
            if (!IsKeptForNextSignIn(type)) {
                continue;
            }
            Json::Value entry;
            entry["className"] = Std(BorvAppFactory::GetAppClassName(type));
            // The reference points into entry, so "params" is complete before append copies the
            // entry into the list.
            Json::Value &params = entry["params"];
            params["crvm_version"] = "6.0";
            params["fromAutoStart"] = true;
            params["fromRestore"] = true;
            params["sendToBack"] = true;
            params["windowName"] = Std(BorvAppFactory::GetAppMainWinName(type));
            params["windowState"] = GetAppStateParam(window);
            list.append(entry);
        }
    }
    // Written even when no window is open, so that windows closed since the last save do not come
    // back.
    ObjectMember(m_document, "Desktop")["restoreParams"] = list;
    return true;
}

int UserSettingMgr::StoreSessionEnd()
{
    // The panel is always saved; "Desktop" joins only when the restore list was collected, or
    // further down when an earlier save of it is unconfirmed.
    QStringList keys{QString::fromLatin1(kWidgetPanelKey)};
    if (CollectRestoreList()) {
        keys.prepend(QStringLiteral("Desktop"));
    }
    // Has to come before the values are copied into m_saves below, or the request would carry the
    // old panel. The block test follows later, so the document is up to date even when nothing is
    // sent.
    WriteWidgetPanel(m_widgetPanel);
    if (m_blocked || GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "save key = %s blocked", qPrintable(keys.join(',')));
        return 0;
    }
    for (const QString &key : keys) {
        m_saves[key].value = m_document[Std(key)];
    }
    // Members not yet confirmed (a failed save, one that the sign-out aborted) go along with
    // their latest values: after the sign-out nothing of this user is sent any more. One
    // request for all, so that whoever waits for its answer waits for everything.
    for (const QString &key : m_saves.keys()) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    // Sent without asking whether an older request is running: every member takes the new id, and
    // the older answer then finds nothing to settle.
    return Send(keys);
}

void UserSettingMgr::ClearVntRestoreParam()
{
    ObjectMember(m_document, "Desktop")["restoreParams"] = Json::Value(Json::arrayValue);
    // Saves at once, whether or not rememberWindowState is on.
    SaveDesktop();
}

// ---- sign-in and sign-out ------------------------------------------------------------------

int UserSettingMgr::NotifySignOut(bool skipSave)
{
    // Has to run before ResetVariable, which empties the document and the queue. The returned id
    // lets the caller wait for the last save; 0 means there is none to wait for.
    const int reqId = skipSave ? 0 : StoreSessionEnd();
    ResetVariable();
    return reqId;
}

void UserSettingMgr::BlockUpdate(bool block)
{
    // Asking for the current state again does nothing, so a repeated block does not store the
    // session twice.
    if (m_blocked == block) {
        return;
    }
    if (block) {
        // Comes before m_blocked is set, since StoreSessionEnd sends nothing once the block is on.
        // Lifting the block sends nothing by itself.
        StoreSessionEnd();
    }
    m_blocked = block;
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG2, "blBlock = %d", block ? 1 : 0);
}

// ---- wallpaper -----------------------------------------------------------------------------

void UserSettingMgr::LoadWallpaper()
{
    // The old picture goes at once, so that it is not shown for the new setting while the fetch
    // runs.
    m_desktop.wallpaper = QPixmap();
    if (m_desktop.wallpaperPath.isEmpty()) {
        // Without a stored path the skin's picture is there when the method returns; no
        // NotifyWallpaperChange follows, unlike after a fetch.
        m_desktop.wallpaper = QPixmap(
            GetSkinInstance()->GetPath(SKIN_MODULE::LOGIN_WIDGET, SKIN_LOGIN_WIDGET::DEF_WALLPAPER_STYLE));
        return;
    }
    // An earlier fetch still on its way is dropped; its answer, should it come first, is ignored.
    if (m_wallpaperGetter) {
        m_wallpaperGetter->deleteLater();
    }
    const QUrl url = GetWallpaperUrl(ImageGetter::GetPathPrefix(0));
    m_wallpaperGetter = new ImageGetter(url.toString(QUrl::FullyEncoded), this,
                                        SLOT(SlotLoadWallpaperBack(ImageGetter *, const QImage &)));
}

int UserSettingMgr::ResetDesktop()
{
    const int reqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("Reset"), 1, 0, Json::Value(),
                                 QSharedPointer<BorvWebApiCallback>(new UserSettingMgrResetCallback(this)));
    // 0 means the request was not sent. The stored settings here stay unchanged until the answer.
    return qMax(reqId, 0);
}

void UserSettingMgr::ResetDesktopBack(bool ok, const Json::Value &reply)
{
    MainDialogBase *dialog = GetMainDialog();
    if (!dialog) {
        return;
    }
    if (ok) {
        // The local copies are not reset here; a renewed sign-in is started instead, for which
        // SetUserSetting takes in a document.
        dialog->FakeReSignIn(true);
        return;
    }
    BorvMsgWidget::ShowMaskMsgBox(dialog, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK,
                                  SCREEN_MASK_PRIORITY_FEATURE);
}

void UserSettingMgr::SlotLoadWallpaperBack(ImageGetter *getter, const QImage &image)
{
    // Only the latest fetch counts: after two quick LoadWallpaper calls the first getter no longer
    // equals m_wallpaperGetter, and its picture is ignored.
    if (!getter || getter != m_wallpaperGetter) {
        return;
    }
    m_wallpaperGetter = nullptr;
    // Deleted later rather than now, because this slot is called on the getter's behalf and
    // control may return to it.
    getter->deleteLater();
    // A null image gives a null pixmap, and listeners are told all the same.
    m_desktop.wallpaper = QPixmap::fromImage(image);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyWallpaperChange(m_desktop.wallpaper);
    }
}

QUrl UserSettingMgr::GetWallpaperUrl(const QString &prefix) const
{
    // The type is the user's choice: quoted and percent-encoded as one query value, so that it
    // cannot add parameters of its own.
    const QByteArray type =
        QUrl::toPercentEncoding(QLatin1Char('"') + m_desktop.wallpaperType + QLatin1Char('"'));
    QUrl url(prefix + QStringLiteral("/webapi/entry.cgi"));
    // Both values go into one arg call, so a percent sequence such as the "%22" of the quote is
    // not taken for a place marker. A type a&b arrives as %22a%26b%22, and StrictMode takes the
    // text as already encoded.
    url.setQuery(QStringLiteral("api=%1&method=GetWallpaper&version=1&type=%2&retina=false&preview=0")
                     .arg(QString::fromLatin1(kApi), QString::fromLatin1(type)),
                 QUrl::StrictMode);
    return url;
}
