/*
 * Keeps the client's app windows: which are open, how many per server and type, how they are
 * stacked and placed, and which has the focus. A launch goes through CreateApp, which counts and
 * places the window, or waits in pendingApps until SlotDelayLaunchApp opens it, one entry per
 * timer tick. FocusAndShowWin then picks the window to focus and RaiseFocusWin brings its whole
 * group to the front. The state sits in Private: winList runs from the front window to the back
 * one, relatedWins groups each app with its dialogs, and Prune drops entries whose window was
 * deleted elsewhere.
 */
#include "desktop/WindowMgr.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QTimer>

#include <climits>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactoryBase.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/idle/AutohideCursor.h"
#include "desktop/idle/AutohideFocus.h"
#include "desktop/idle/FocusHideSupport.h"
#include "desktop/idle/IdleTaskScheduler.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "platform/ProcessMemory.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/UserSettingMgrIf.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvViewContainer.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace WindowMgrFile {

// A widget that keys type into: what is pressed there is text (or its Return), not a shortcut.
bool TakesTyping(QObject *receiver)
{
    if (auto *line = qobject_cast<QLineEdit *>(receiver)) {
        // A read-only field shows text but takes none, so a key pressed there still works as a
        // shortcut.
        return !line->isReadOnly();
    }
    if (auto *text = qobject_cast<QTextEdit *>(receiver)) {
        return !text->isReadOnly();
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(receiver)) {
        return !plain->isReadOnly();
    }
    // An editable combo box keeps the focus and hands the keys to its line edit (the layout
    // search of Live View, whose Return picks the row typed for).
    if (auto *combo = qobject_cast<QComboBox *>(receiver)) {
        return combo->isEditable();
    }
    // The cast is the whole test: a spin box counts without a look at its read-only state, and so
    // do date and time edits, which derive from QAbstractSpinBox.
    return qobject_cast<QAbstractSpinBox *>(receiver) != nullptr;
}
// Pause between two queued launches; the event loop runs in between, so the windows are not all
// built in one go.
constexpr int kLaunchIntervalMs = 300;
constexpr int kCascadeStep = 60;
constexpr int kCascadeMargin = 10;
// One step short of the margin: the first cascaded window adds kCascadeStep, and -50 + 60 puts it
// 10 pixels inside the desktop's left and top edges, the same place as kCascadeMargin.
const QPoint kCascadeStart(-50, -50);
constexpr int kAnchorStep = 60;
constexpr int kAlertGap = 120;
// Kept free at the right edge and, despite the name, at the bottom edge too.
constexpr int kAlertRightGap = 10;
constexpr int kAlertStep = 60;
// The front view container of a screen gets this layer and each one behind it kViewLayerStep less:
// 32, 30, 28 and so on. The seventeenth reaches 0, and those behind it share that layer.
constexpr int kTopViewLayer = 32;
constexpr int kViewLayerStep = 2;
// These windows are recognised by class or object name rather than by type. Renaming one of them
// still compiles, but the tests that use the name here silently stop matching.
const char *const kSignInAppClass = "LoginApp";
const char *const kNotifyPanelName = "TaskQueueAnimatedPanelParent";
const char *const kWidgetPanelClass = "DesktopWidgetPanel";

// Guards the creation in GetInstance(); PeekInstance() and FreeInstance() do not take it.
QMutex g_createMutex;
WindowMgr *g_instance = nullptr;

// The centre of a rectangle as the placement rules take it: integer halves of the edge sums.
QPoint CentreOf(const QRect &rect)
{
    // QRect's right and bottom are the last pixels inside: a desktop of 1920 by 1040 at 0,0 has
    // right 1919 and bottom 1039, so its centre is 959,519.
    return QPoint((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
}

// A size centred on a point: top-left = centre minus half of (size - 1).
QRect CentredRect(const QPoint &centre, const QSize &size)
{
    // A window of 800 by 600 centred on 959,519 starts at 959 - 399 = 560 and 519 - 299 = 220.
    return QRect(centre - QPoint((size.width() - 1) / 2, (size.height() - 1) / 2), size);
}

TaskbarBase *ScreenTaskbar(ScreenBaseIf *screen)
{
    // A null screen, or one that is no ScreenBase, gives a null taskbar, so callers have to test
    // the result.
    auto *base = dynamic_cast<ScreenBase *>(screen);
    return base ? base->GetTaskBar() : nullptr;
}

bool HasModalParent(BorvBaseWindow *window)
{
    return window->GetModalWinPair().second != nullptr;
}

// The preview windows: opened from a window (their anchor), they belong to it and stay above it.
bool IsPreviewType(BORV_APP type)
{
    return type == APP_PREVIEW_PLAYER || type == APP_ALERT_PREVIEW_PLAYER || type == APP_ACT_RULE_CAM_PREVIEW ||
           type == APP_EMAP_PREVIEWER;
}
}  // namespace WindowMgrFile

using namespace WindowMgrFile;

// An app window stands in two places at once, in winList and in the related list of its App entry,
// and whatever closes or raises windows has to keep both in step. The QPointer entries turn null
// by themselves when a window is deleted, which is why walks over them test each one.
class WindowMgr::Private
{
public:
    struct App
    {
        QPointer<BorvAppWindow> app;
        // Kept beside the pointer, like the id below, so that Prune() can still lower the right
        // counter when the window itself is gone.
        BORV_APP type;
        // The server id the window was counted under.
        int countedId;
        // The app window first, then its other windows, most recently raised first.
        QList<QPointer<BorvBaseWindow>> related;
    };

    // 0 normally, 1 while ShowDesktop() is minimising, 2 once it has finished. RaiseFocusWin()
    // ends state 2 only: each minimised window hands the focus on, and in state 1 that must not
    // throw away the list of windows to bring back.
    int showDesktopState = 0;
    QPointer<BorvBaseWindow> focusWin;
    // The preview windows last raised above their owner app: in front of it in winList (presses
    // find them first) though the owner keeps the focus and the keys.
    QList<QPointer<BorvBaseWindow>> aboveOwner;
    // Made at the first look-up of a window's factory, not with the manager: the program may
    // map its apps (whose factories these are) after it made the manager.
    QHash<BORV_APP, AppFactoryBase *> factories;
    bool factoriesMade = false;
    AppFactoryBase *Factory(BORV_APP type)
    {
        if (!factoriesMade) {
            factoriesMade = true;
            factories = BorvAppFactory::GetAppFactory();
        }
        // An unmapped type gives null without adding an entry; the callers test for it.
        return factories.value(type);
    }
    // Per screen id, the offset from the desktop's top-left corner where the cascade put its
    // latest window; the next one is a step further.
    QMap<int, QPoint> cascadePos;
    // Per screen id and app type, the offset the cascade gave the type's last window: a window
    // opened again while none of its type is open takes it rather than the next step.
    QMap<QPair<int, int>, QPoint> cascadedAt;
    // One entry per open app window, in the order they were opened; stacking changes reorder the
    // related lists inside, not this list.
    QList<App> relatedWins;
    // Front window first, for all screens together, with minimised apps moved to the back. The
    // focus search, the key and mouse handling and the view layers all rely on this order.
    QList<QPointer<BorvBaseWindow>> winList;
    QList<QPointer<BorvAppWindow>> minimisedByShowDesktop;
    // Keyed by the objects' addresses: an entry leaves with its object (ForgetAnchorEntry), so
    // that a new widget at a freed address never inherits a stale entry.
    QHash<const QObject *, QHash<QString, QList<QPointer<QWidget>>>> anchorWins;
    // The anchor each window was registered under (null once that anchor is gone).
    QHash<const QObject *, const QObject *> anchorOf;
    QSet<const QObject *> anchorWatched;
    // Server id, then app type, to the number of open windows. CreateApp() raises it, CloseApp()
    // and Prune() lower it, and the limit check reads it.
    QMap<int, QMap<BORV_APP, int>> appCount;
    QPointer<BorvAppWindow> standaloneApp;
    // At most one app per screen; SetFullScreenApp() ends the previous one's style when another
    // takes its place.
    QMap<ScreenBaseIf *, QPointer<BorvAppWindow>> fullScreenApp;
    bool preInitDone = false;
    QList<PendingAppParam> pendingApps;
    QTimer launchTimer;
    // Set by the first SigGblDataReady() and cleared at sign-out. Until it is set, types that need
    // the global store are queued instead of opened.
    bool gblDataReady = false;
    bool clearRestoreWhenDone = false;
    bool tryLocalRestore = false;
    // From DeployDefWinow until its queue has run empty, and the windows it opened so far.
    bool deploying = false;
    int deployedWindows = 0;
    QHash<QWidget *, int> viewZOrder;
    int mouseEvents = 0;
    int keyEvents = 0;
    // Keys held down that were pressed into a text field.
    QSet<int> typedKeys;
    // Per screen id: the window the idle tasks were last made for and whether it was full screen.
    QHash<int, QPair<QPointer<BorvAppWindow>, bool>> idleTaskState;

    App *Find(const BorvAppWindow *app)
    {
        // The test of app matters: entries whose window was deleted compare equal to null, so a
        // null argument would otherwise find one of them. The returned pointer goes into the list
        // and is stale once an entry is added or removed.
        for (App &entry : relatedWins) {
            if (app && entry.app == app) {
                return &entry;
            }
        }
        return nullptr;
    }
};

// ---- life ----------------------------------------------------------------------------------

WindowMgr *WindowMgr::GetInstance()
{
    QMutexLocker lock(&g_createMutex);
    if (!g_instance) {
        // The mutex is not recursive and is held while the constructor runs, so nothing called
        // from there may come back to GetInstance(). As a child of the main dialog, the manager is
        // deleted with it unless FreeInstance() came first.
        g_instance = new WindowMgr(GetMainDialog());
        g_instance->RegSignal();
    }
    return g_instance;
}

WindowMgr *WindowMgr::PeekInstance()
{
    // Never creates the manager, so the result is null before the first GetInstance() and after
    // the destructor.
    return g_instance;
}

void WindowMgr::FreeInstance()
{
    delete g_instance;
}

WindowMgr::WindowMgr(QObject *parent) : QObject(parent), d(new Private)
{
    d->launchTimer.setSingleShot(true);
    d->launchTimer.setInterval(kLaunchIntervalMs);
    connect(&d->launchTimer, &QTimer::timeout, this, &WindowMgr::SlotDelayLaunchApp);
    WindowMgrIf::Install(this);
    // The stores ask which servers the open windows of an app work on.
    StoreLinks::openAppServerIds = [this](int app) {
        QList<int> ids;
        for (BorvAppWindow *window : RetrieveAppListByType(static_cast<BORV_APP>(app))) {
            // One id per window: a server with two open windows of the type appears twice.
            ids.append(window->GetCrvId());
        }
        return ids;
    };
}

WindowMgr::~WindowMgr()
{
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Close WindowMgr");
    // Uninstalls itself only while it is still the installed one, so that a successor stays in
    // place.
    if (WindowMgrIf::GetInstance() == this) {
        WindowMgrIf::Install(nullptr);
    }
    // The function captures this; left set, a store that asked later would call into the deleted
    // manager.
    StoreLinks::openAppServerIds = nullptr;
    // The manager owns the factories. If none was ever looked up the hash is empty and nothing
    // happens.
    qDeleteAll(d->factories);
    // Cleared here rather than in FreeInstance(), so that a deletion by the parent leaves no stale
    // pointer either.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void WindowMgr::RegSignal()
{
    connect(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigLoadAppsStatusDone, this,
            &WindowMgr::SlotRemoveInvalidApp);
}

void WindowMgr::PostRegSignal(QObject *source)
{
    // Source can be an object without this signal, so its meta object is asked first; a
    // string-based connect would only fail with a warning at run time. The unique connection lets
    // the method be called repeatedly for one source without opening pending apps twice.
    if (source && source->metaObject()->indexOfSignal("SigGblDataReady()") >= 0) {
        connect(source, SIGNAL(SigGblDataReady()), this, SLOT(SlotActivatePendingApp()),
                Qt::UniqueConnection);
    }
}

void WindowMgr::Prune()
{
    // Walked backwards, because removeAt() shifts the entries behind the removed one.
    for (int i = d->relatedWins.size() - 1; i >= 0; --i) {
        Private::App &entry = d->relatedWins[i];
        if (!entry.app) {
            // Deleted without closing through the manager: it no longer counts.
            int &count = d->appCount[entry.countedId][entry.type];
            // Never below 0: a negative count would let more windows open than the factory's limit
            // allows.
            count = qMax(0, count - 1);
            d->relatedWins.removeAt(i);
            continue;
        }
        // Every cleared QPointer equals a default one, so this drops all deleted windows at once.
        entry.related.removeAll(QPointer<BorvBaseWindow>());
    }
    d->winList.removeAll(QPointer<BorvBaseWindow>());
    d->minimisedByShowDesktop.removeAll(QPointer<BorvAppWindow>());
}

void WindowMgr::Manage(BorvBaseWindow *window)
{
    // Windows pass here each time they are shown; the unique connection keeps one screen change to
    // one call of the slot.
    connect(window, &BorvBaseWindow::SigChangeScreen, this, &WindowMgr::SlotChangeScreen,
            Qt::UniqueConnection);
}

QList<ScreenBaseIf *> WindowMgr::AvailableScreens() const
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetScreenList(true) : QList<ScreenBaseIf *>();
}

// ---- opening and closing -------------------------------------------------------------------

BorvBaseWindow *WindowMgr::CreateApp(ScreenBaseIf *screen, BORV_APP type, int id, QWidget *anchor)
{
    // The tests run in a fixed order: is the app allowed, does its limit leave room, are the
    // global data there, is there a factory. A null result has two meanings: the launch was
    // refused, or it was queued and the window opens later. SetPendingAppParam() is how a caller
    // adds to a queued launch.
    Prune();
    auto fail = [this, type]() -> BorvBaseWindow * {
        // Before the global data are there a refusal leaves only the line of its own reason in the
        // journal.
        if (d->gblDataReady) {
            VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Failed to create app with type %d.",
                     static_cast<int>(type));
        }
        return nullptr;
    };
    // Every server id is checked: an app that is not allowed must not open for a recording
    // server either; analytics of a recording server depend on that server's model.
    const bool valid = (id != 0 && type == APP_VIDEO_ANALYTICS) ? AppUtils::IsValidRecApp(type, id)
                                                                : AppUtils::IsValidApp(type);
    if (!valid) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "[%s] is not valid",
                 BorvAppFactory::GetAppNameByType(type).toUtf8().constData());
        return fail();
    }
    // More than a question: at the limit this call can close a window to make room, or bring the
    // one that is open to the front and return false.
    if (!IsCntSuffToCreateApp(type, screen, id, anchor)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO, "Reach app count limit with type %d.",
                 static_cast<int>(type));
        return fail();
    }
    if (!d->gblDataReady && BorvAppFactory::IsGblStoreReadyRequired(type)) {
        // The queue entry keeps screen, type and id but no anchor, so a window opened late is
        // placed as if it had none. The loading icon stands in the taskbar until
        // SlotDelayLaunchApp() takes the entry.
        d->pendingApps.append(PendingAppParam(screen, type, id, Json::Value(), false));
        if (TaskbarBase *taskbar = ScreenTaskbar(screen)) {
            taskbar->CreateLoadingAppIcon(type);
        }
        return nullptr;
    }
    AppFactoryBase *factory = d->Factory(type);
    if (!factory) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Failed to get app factory with type %d.",
                 static_cast<int>(type));
        return fail();
    }
    BorvAppWindow *window = factory->PrepareInstance(id, screen);
    if (!window) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Failed to create app with type %d.",
                 static_cast<int>(type));
        return fail();
    }
    // Anchor and screen are set before InitWinPos(), which reads both to choose the place.
    if (anchor) {
        window->SetAnchorWidget(anchor);
    }
    window->SetScreen(screen);
    Manage(window);
    InitWinPos(window, true, factory);
    // Removed before it is put in front, so that a factory handing out a window already listed
    // leaves no second entry.
    d->winList.removeAll(window);
    d->winList.prepend(window);
    // Counted under the id that was asked for and stored with the entry, so that closing lowers
    // the same counter. The related list starts with the app window itself.
    d->relatedWins.append({window, type, id, {window}});
    ++d->appCount[id][type];
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_NOTICE, "App [%d] opened for server [%d]", static_cast<int>(type),
             id);
    return window;
}

// Tells whether another window may open and deals with a full count in one of three ways: a
// factory with CloseLastApp() loses a window and the launch goes on; a single-instance app is
// brought to the asked-for screen and shown instead; otherwise the user gets a message. In the
// last two cases the answer is false.
bool WindowMgr::IsCntSuffToCreateApp(BORV_APP type, ScreenBaseIf *screen, int id, QWidget *anchor)
{
    AppFactoryBase *factory = d->Factory(type);
    if (!factory) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_INFO,
                 "Failed to create app with type %d since not implemented.", static_cast<int>(type));
        return false;
    }
    const int limit = factory->GetMaxInstance();
    int count = 0;
    // With two windows on server 0 and one on server 3, a launch for server 3 counts 3 when the
    // type is limited across servers and 1 when it is limited per server.
    if (BorvAppFactory::IsMaxInstanceIncludeRecServ(type)) {
        for (auto it = d->appCount.cbegin(); it != d->appCount.cend(); ++it) {
            count += it.value().value(type);
        }
    } else {
        count = d->appCount.value(id).value(type);
    }
    if (count < limit) {
        return true;
    }
    if (factory->CloseLastApp()) {
        // The oldest window among those the limit counted: of every server when the type is
        // limited across servers, else of this server.
        Prune();
        const QList<BorvAppWindow *> open = BorvAppFactory::IsMaxInstanceIncludeRecServ(type)
                                                ? RetrieveAppListByType(type)
                                                : RetrieveAppListByType(type, id);
        if (!open.isEmpty()) {
            // RetrieveAppListByType() follows the stacking order, so the last entry is the window
            // furthest back.
            open.last()->SlotClose();
        }
        return true;
    }
    if (limit == 1) {
        const QList<BorvAppWindow *> open = RetrieveAppListByType(type, id);
        if (open.isEmpty()) {
            // The counted window can belong to another server when the type is limited across
            // servers; the launch is then refused without showing anything.
            return false;
        }
        BorvAppWindow *window = open.first();
        if (window->GetScreen() != screen) {
            window->SetAnchorWidget(anchor);
            window->SetScreen(screen);
            // SlotMaximize() works as a toggle: called on a maximised window it restores it, so
            // that it can be placed as a normal one on the new screen. InitWinPos() maximises it
            // again if the user's settings say so.
            if (window->IsMaximized()) {
                window->SlotMaximize();
            }
            const QList<BorvBaseWindow *> related = GetRelatedWins(window);
            // Related windows are listed front first, a modal window before its parent. Walked
            // from the end, the parent has its new place before the modal window is centred on it.
            for (int i = related.size() - 1; i >= 0; --i) {
                BorvBaseWindow *one = related.at(i);
                if (BorvBaseWindow *parent = one->GetModalWinPair().second) {
                    InitModalWinPos(one, parent);
                } else {
                    InitWinPos(one, true, factory);
                }
            }
        }
        // The open window takes the place of a new one, hence the false: with true, CreateApp()
        // would open a second.
        FocusAndShowWin(window);
        return false;
    }
    const QString text = type == APP_RECORDING_PLAYER ? StrTable::LoadStr(StrTable::event_player_cnt_limit)
                                                      : StrTable::LoadStr(StrTable::desktop_app_cnt_limit);
    BorvMsgWidget::ShowMaskMsgBox(GetMainDialog(), text, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK,
                                  SCREEN_MASK_PRIORITY_FEATURE);
    return false;
}

QWidget *WindowMgr::GetAppOrCreateOne(ScreenBaseIf *screen, BORV_APP type, int id, QWidget *anchor)
{
    const QList<BorvAppWindow *> open = RetrieveAppListByType(type, id);
    if (!open.isEmpty()) {
        // The front-most open window of that type and server; its screen is not compared with the
        // one asked for.
        return open.first();
    }
    // Can be null, as the launch may be refused or queued.
    return CreateApp(screen, type, id, anchor);
}

QObject *WindowMgr::CreateStandaloneApp(ScreenBaseIf *screen, int)
{
    // A second call gets the window that is already there instead of launching again.
    if (d->standaloneApp) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "Standalone app already exists");
        return d->standaloneApp;
    }
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const BORV_APP type = info->GetStandaloneAppType();
    const QString text = info->GetStandaloneAppLaunchParam();
    Json::Value params;
    if (!text.isEmpty()) {
        VTRYJson::Parse(text.toStdString(), params, false);
    }
    // The desktop shortcut launcher arrives with the desktop; a shortcut opens its app and runs
    // its launch parameters, which is what it would do here.
    auto *window = qobject_cast<BorvAppWindow *>(CreateApp(screen, type, 0, nullptr));
    d->standaloneApp = window;
    if (!window) {
        // If CreateApp() queued the launch, the entry holds no parameters yet. They are added
        // here, with the mark that makes SlotDelayLaunchApp() run them and apply the standalone
        // style. If the launch was refused there is no entry, and this changes nothing.
        SetPendingAppParam(screen, type, 0, PENDING_TYPE_STANDALONE_SHORTCUT, params);
        return nullptr;
    }
    BorvAppWindow::LaunchShortcutApp(window, params);
    BorvAppWindow::ApplyStandalongAppStyle(window);
    return window;
}

void WindowMgr::SetPendingAppParam(ScreenBaseIf *screen, BORV_APP type, int id, PENDING_TYPE pendingType,
                                   const Json::Value &params)
{
    // Amends the first entry with the same screen, type and id and never adds one.
    for (PendingAppParam &pending : d->pendingApps) {
        if (pending.screen == screen && pending.type == type && pending.id == id) {
            pending.pendingType = pendingType;
            pending.launchParams = params;
            return;
        }
    }
}

void WindowMgr::SlotActivatePendingApp()
{
    // Set before the queue is served; otherwise CreateApp() would put an app that needs the global
    // store straight back into the queue. The first app opens at once, the timer paces the others.
    d->gblDataReady = true;
    SlotDelayLaunchApp();
}

// Opens one queued app and starts the single-shot timer for the next. The call after the last
// entry finds the queue empty and finishes the sign-in's deployment, so three queued apps take
// four calls.
void WindowMgr::SlotDelayLaunchApp()
{
    if (d->pendingApps.isEmpty()) {
        // The line that tells a journal's reader (and a test driving the client) that the
        // sign-in opened all it was going to open.
        if (d->deploying) {
            d->deploying = false;
            VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_NOTICE, "Desktop deployed: %d windows opened",
                     d->deployedWindows);
        }
        // The saved windows are open again: the server's list stays empty while the user is
        // signed in, so that a crash does not reopen them twice.
        if (d->clearRestoreWhenDone) {
            d->clearRestoreWhenDone = false;
            if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
                settings->ClearVntRestoreParam();
            }
        }
        return;
    }
    // Copied and taken out before CreateApp() runs, since that can append to the same queue.
    const PendingAppParam pending = d->pendingApps.takeFirst();
    if (TaskbarBase *taskbar = ScreenTaskbar(pending.screen)) {
        taskbar->RemoveLoadingAppIcon(pending.type);
    }
    auto *app = qobject_cast<BorvAppWindow *>(CreateApp(pending.screen, pending.type, pending.id, nullptr));
    // A refused app is skipped, and the timer below still starts, so one refusal does not stop the
    // rest.
    if (app) {
        if (d->deploying) {
            ++d->deployedWindows;
        }
        // Restored before it is shown, so that it first appears with its saved content and place.
        if (!pending.restore.isNull()) {
            app->Restore(pending.restore);
        }
        app->Show(nullptr);
        // The test is needed because SlotMaximize() toggles: a window that opened maximised from
        // the user's settings would be restored instead.
        if (pending.isDefaultApp && !app->IsMaximized()) {
            app->SlotMaximize();
        }
        if (pending.pendingType != PENDING_TYPE_NONE) {
            BorvAppWindow::LaunchShortcutApp(app, pending.launchParams);
        }
        if (pending.pendingType == PENDING_TYPE_STANDALONE_SHORTCUT) {
            BorvAppWindow::ApplyStandalongAppStyle(app);
            // Remembered as CreateStandaloneApp() would have done, so that a later call finds this
            // window.
            if (pending.type == GlobalStore::GetGlobalInfo()->GetStandaloneAppType()) {
                d->standaloneApp = app;
            }
        }
    }
    d->launchTimer.start();
}

void WindowMgr::PreInitApp()
{
    // The pools are made once in the manager's life, however often this is called.
    if (d->preInitDone) {
        return;
    }
    const QList<ScreenBaseIf *> screens = AvailableScreens();
    MainDialogBase *main = GetMainDialog();
    // With no available screen the main dialog's screen 0 stands in.
    ScreenBaseIf *first = !screens.isEmpty() ? screens.first() : (main ? main->GetScreen(0) : nullptr);
    for (BORV_APP type : {APP_LIVEVIEW, APP_TIMELINE}) {
        if (AppFactoryBase *factory = d->Factory(type)) {
            factory->CreateInstancePool(1, first);
        }
    }
    d->preInitDone = true;
}

void WindowMgr::DeInitApp()
{
    // Nothing to reset while no factory was made.
    for (BORV_APP type : {APP_LIVEVIEW, APP_TIMELINE}) {
        if (AppFactoryBase *factory = d->factoriesMade ? d->factories.value(type) : nullptr) {
            factory->ResetInstance();
        }
    }
}

void WindowMgr::DeployDefWinow()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    const QList<ScreenBaseIf *> screens = AvailableScreens();
    ScreenBaseIf *first = !screens.isEmpty() ? screens.first() : nullptr;
    // Pinned icons and mini widgets live on the primary screen only.
    TaskbarBase *primaryTaskbar = (first && first->GetScreenId() == 0) ? ScreenTaskbar(first) : nullptr;
    if (primaryTaskbar) {
        for (BORV_APP type : settings->GetPinedIconList()) {
            primaryTaskbar->CreatePinnedAppIcon(type);
        }
    }
    // In this mode the pinned icons are all that is deployed; no saved window and no default app
    // is queued.
    if (CMSInfo::GetInstance()->IsShowRecServerModeWidget()) {
        return;
    }
    QList<RestoreParam> list;
    BORV_APP defaultApp = APP_INVALID;
    // Asked before the flag is reset below, and the list is read before the local one is cleared:
    // both serve one sign-in only.
    const bool tryLocal = IsTryLocalRestoreParam();
    GetRestoreList(list, defaultApp, tryLocal);
    d->tryLocalRestore = false;
    settings->ClearLocalRestoreList();
    // Only armed here. SlotDelayLaunchApp() clears the server's list when the queue has run empty,
    // so a client that stops midway still finds its windows saved.
    d->clearRestoreWhenDone = !settings->IsRestoreFromCrash();
    d->deploying = true;
    d->deployedWindows = 0;
    // Each new window enters on top: queued from the last entry, the first saved window ends
    // top-most.
    for (int i = list.size() - 1; i >= 0; --i) {
        ScreenBaseIf *screen = list.at(i).GetScreen();
        if (!screen) {
            continue;  // no screen to open it on
        }
        // Saved windows open with server id 0, the host itself, which is also the server whose
        // windows the user's document keeps.
        d->pendingApps.append(PendingAppParam(screen, list.at(i).GetAppType(), 0, list.at(i).GetParamJson(), false));
        if (TaskbarBase *taskbar = ScreenTaskbar(screen)) {
            taskbar->CreateLoadingAppIcon(list.at(i).GetAppType());
        }
    }
    if (primaryTaskbar) {
        primaryTaskbar->RestoreMiniWidget();
    }
    // Queued last, so the default app opens above the restored windows.
    if (defaultApp != APP_INVALID && first) {
        d->pendingApps.append(PendingAppParam(first, defaultApp, 0, Json::Value(), true));
        if (TaskbarBase *taskbar = ScreenTaskbar(first)) {
            taskbar->CreateLoadingAppIcon(defaultApp);
        }
    }
    // Without the global data the queue waits for SlotActivatePendingApp(). A timer already
    // running is left alone, as starting it again would put off the next launch.
    if (d->gblDataReady && !d->launchTimer.isActive()) {
        d->launchTimer.start();
    }
}

void WindowMgr::TryLocalRestoreParamOnNextSignIn()
{
    // NotifySignOut() leaves this flag alone, so it lasts until the next DeployDefWinow() uses it
    // up.
    d->tryLocalRestore = true;
}

bool WindowMgr::IsTryLocalRestoreParam() const
{
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    return d->tryLocalRestore || (settings && settings->IsRestoreFromCrash());
}

void WindowMgr::GetRestoreList(QList<RestoreParam> &list, BORV_APP &defaultApp, bool tryLocal)
{
    // Both results are reset first: a caller gets an empty list and APP_INVALID when there are no
    // settings, whatever it passed in.
    list.clear();
    defaultApp = APP_INVALID;
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    // An app that has only its placeholder (an empty window titled after it) is never opened
    // unasked: neither as the default app nor from the saved windows.
    const PreferenceParam preference = settings->GetPreferenceParam();
    if (preference.enableDefApp && BorvAppFactory::HasOwnWindow(preference.defaultApp)) {
        defaultApp = preference.defaultApp;
    }
    if (tryLocal) {
        // The windows kept locally as they were (their places and what they showed), and no
        // default app besides; none kept: only the default app.
        if (settings->IsLocalRestoreParamExist()) {
            defaultApp = APP_INVALID;
            for (const RestoreParam &param : settings->GetLocalRestoreParamList()) {
                if (BorvAppFactory::HasOwnWindow(param.GetAppType())) {
                    list.append(param);
                }
            }
        }
        return;
    }
    // The default app opens once, maximised, above the restored windows.
    for (const RestoreParam &param : settings->GetVntRestoreParamList()) {
        if (param.GetAppType() != defaultApp && UserSettingMgr::IsKeptForNextSignIn(param.GetAppType())) {
            list.append(param);
        }
    }
}

bool WindowMgr::IsAppExist(BorvAppWindow *app) const
{
    // The pointer is compared by address and not followed.
    return app && d->Find(app);
}

QList<BorvAppWindow *> WindowMgr::RetrieveAppListByType(BORV_APP type) const
{
    QList<BorvAppWindow *> apps;
    for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
        auto *app = qobject_cast<BorvAppWindow *>(window.data());
        // The window must be in both lists: a window CloseApp() has taken out no longer counts as
        // open. The result keeps the stacking order, so first() is the front-most window and
        // last() the one furthest back.
        if (app && app->GetType() == type && d->Find(app)) {
            apps.append(app);
        }
    }
    return apps;
}

QList<BorvAppWindow *> WindowMgr::RetrieveAppListByType(BORV_APP type, int id)
{
    // Pruned first, since the overload it calls is const and leaves deleted windows in the lists.
    Prune();
    QList<BorvAppWindow *> apps;
    for (BorvAppWindow *app : RetrieveAppListByType(type)) {
        if (app->GetCrvId() == id) {
            apps.append(app);
        }
    }
    return apps;
}

QList<BorvAppWindow *> WindowMgr::GetAllAppWin(int id, int except)
{
    Prune();
    QList<BorvAppWindow *> apps;
    for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
        auto *app = qobject_cast<BorvAppWindow *>(window.data());
        // Takes windows of one server whose state is worth keeping; except is an app type as a
        // number, and a value that matches no type leaves nothing out.
        if (app && d->Find(app) && app->GetCrvId() == id && (app->GetWindowFlag() & WINDOW_FLAG_APP_STATE) &&
            static_cast<int>(app->GetType()) != except) {
            apps.append(app);
        }
    }
    return apps;
}

// Closes an app with its dialogs and takes it out of every list and counter, then hands the widget
// back to its factory and the focus to the next window. The order counts: the lists must no longer
// hold the app when the next window is looked for.
void WindowMgr::CloseApp(BorvAppWindow *app)
{
    Prune();
    Private::App *entry = d->Find(app);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR,
                 "Close an App which is not maintained by WindowMgr (type %d)",
                 app ? static_cast<int>(app->GetType()) : -1);
        return;
    }
    // A copy, because closing a dialog leads to changes in the entry's own list.
    const QList<QPointer<BorvBaseWindow>> related = entry->related;
    for (const QPointer<BorvBaseWindow> &window : related) {
        if (window && window != app) {
            window->close();
        }
    }
    // Looked up again: the closings above can have changed relatedWins, which would leave the
    // first pointer stale. If the entry has gone meanwhile, the window itself tells type and
    // server.
    entry = d->Find(app);
    const BORV_APP type = entry ? entry->type : app->GetType();
    const int countedId = entry ? entry->countedId : app->GetCrvId();
    RemoveWinFromAnchorHash(app);
    d->winList.removeAll(app);
    for (int i = d->relatedWins.size() - 1; i >= 0; --i) {
        if (d->relatedWins.at(i).app == app) {
            d->relatedWins.removeAt(i);
        }
    }
    int &count = d->appCount[countedId][type];
    count = qMax(0, count - 1);
    // Another app may hold the screen's full-screen place by now; its entry stays.
    if (d->fullScreenApp.value(app->GetScreen()) == app) {
        d->fullScreenApp.remove(app->GetScreen());
    }
    // Screen and class are read before the hand-back, after which the window may be gone or ready
    // for another use.
    ScreenBaseIf *screen = app->GetScreen();
    const bool signInApp = app->inherits(kSignInAppClass);
    if (AppFactoryBase *factory = d->Factory(type)) {
        factory->RecycleInstance(app);
    } else {
        app->close();
    }
    FocusNextWin(screen);
    if (!signInApp) {
        UserSettingMgrIf::GetInstance()->SaveAppStateForCrashRestore(nullptr);
    }
    // What the window held (a large reply's records and rows) is freed by its deferred deletion:
    // the heap gives it back once that is quiet (the settled round alone: a round now would free
    // nothing yet and contend with the next window's construction), instead of keeping it for
    // the next window's allocations.
    ProcessMemory::GiveBackWhenSettled();
}

void WindowMgr::CloseAllApp(const QList<int> &except)
{
    Prune();
    // Closing edits the list: walk a copy.
    QList<QPointer<BorvAppWindow>> apps;
    for (const Private::App &entry : qAsConst(d->relatedWins)) {
        apps.append(entry.app);
    }
    // Closing one app can take others with it, so each is tested for being alive and still
    // registered just before its turn.
    for (const QPointer<BorvAppWindow> &app : apps) {
        if (app && d->Find(app) && !except.contains(static_cast<int>(app->GetType()))) {
            app->SlotClose();
        }
    }
}

void WindowMgr::SlotRemoveInvalidApp()
{
    MainDialogBase *main = GetMainDialog();
    // The apps' status can also load while nobody is signed in; then there is nothing of a user's
    // to remove.
    if (!main || !main->IsUserSignIn()) {
        return;
    }
    Prune();
    // Copied, since SlotClose() changes relatedWins.
    QList<QPointer<BorvAppWindow>> apps;
    for (const Private::App &entry : qAsConst(d->relatedWins)) {
        apps.append(entry.app);
    }
    for (const QPointer<BorvAppWindow> &app : apps) {
        if (app && d->Find(app) && !AppUtils::IsValidApp(app->GetType())) {
            // Unpinned first (which saves the pinned list): a pinned icon would outlive its window.
            TaskbarBase *taskbar = ScreenTaskbar(app->GetScreen());
            TaskbarIcon *icon = taskbar ? taskbar->GetAppIcon(app) : nullptr;
            if (icon && icon->IsPinned()) {
                taskbar->SlotUnpinApp(icon);
            }
            app->SlotClose();
        }
    }
    for (ScreenBaseIf *screen : main->GetScreenList(false)) {
        auto *own = dynamic_cast<ScreenBase *>(screen);
        if (!own) {
            continue;
        }
        if (own->GetDesktop()) {
            own->GetDesktop()->RemoveInvalidShortcut();
        }
        if (TaskbarBase *taskbar = own->GetTaskBar()) {
            // The main menu offers only what may open; idle pinned icons of a switched-off
            // add-on go, and the shorter pinned list is saved.
            taskbar->RefreshAppWall();
            taskbar->RemoveInvalidPinnedApp();
        }
    }
    // Speaker and group previews are preview windows, not the IP speaker app: they go with it.
    SpeakerUtils::CheckCloseSpeakerPreviewPlayer();
}

void WindowMgr::NotifySignOut()
{
    // The sign-in window stays open, as the user is about to need it.
    CloseAllApp({APP_LMX_LOGIN});
    // The next user's windows cascade from the start, not from where this user's had got to.
    d->cascadePos.clear();
    d->cascadedAt.clear();
    d->gblDataReady = false;
    // A deployment cut short ends here: neither its journal line nor the clearing of the saved
    // windows may happen in a later session.
    d->clearRestoreWhenDone = false;
    d->deploying = false;
    // Queued launches belong to the user who signed out: the next user must not get them.
    for (const PendingAppParam &pending : qAsConst(d->pendingApps)) {
        if (TaskbarBase *taskbar = ScreenTaskbar(pending.screen)) {
            taskbar->RemoveLoadingAppIcon(pending.type);
        }
    }
    d->pendingApps.clear();
    // Stopped as well as the queue emptied, or one more tick would still run SlotDelayLaunchApp().
    d->launchTimer.stop();
}

void WindowMgr::DeleteAllApp()
{
    // The copy holds weak pointers, so a window that was deleted together with its parent is
    // skipped rather than deleted twice.
    const QList<QPointer<BorvBaseWindow>> windows = d->winList;
    for (const QPointer<BorvBaseWindow> &window : windows) {
        if (window) {
            // Keeps a dying window's own signals from reaching slots while the lists are half
            // emptied. Qt emits destroyed() even from a blocked object, so ForgetAnchorEntry()
            // still runs.
            window->blockSignals(true);
            delete window.data();
        }
    }
    d->winList.clear();
    d->relatedWins.clear();
}

QList<PendingAppParam> WindowMgr::GetPendingApps() const
{
    return d->pendingApps;
}

bool WindowMgr::IsGblDataReady() const
{
    return d->gblDataReady;
}

QTimer *WindowMgr::GetLaunchTimer() const
{
    return &d->launchTimer;
}

int WindowMgr::GetAppCount(int id, BORV_APP type) const
{
    // Reading through value() gives 0 for an unknown server or type and adds no entry, unlike
    // operator[].
    return d->appCount.value(id).value(type);
}

// ---- placement and stacking ----------------------------------------------------------------

void WindowMgr::InitWinPos(BorvBaseWindow *window, bool force, AppFactoryBase *factory)
{
    // Without force only a window still at 0,0 is placed: that position stands for not yet placed,
    // and RemoveWinFromAnchorHash() moves a window back to it. A window the user has moved keeps
    // its place when it is shown again.
    if (!window || (!force && window->pos() != QPoint(0, 0))) {
        return;
    }
    ScreenBaseIf *screen = window->GetScreen();
    if (!screen) {
        return;
    }
    const int screenId = screen->GetScreenId();
    const QRect desktop = screen->GetDesktopRect();
    BorvAppWindow *app = window->GetApp();
    const BORV_APP type = app ? app->GetType() : APP_INVALID;
    // The window being placed counts too: it is registered only after its first placement, and a
    // second window of a type must cascade rather than cover the first at the saved place.
    QList<BorvAppWindow *> sameType = RetrieveAppListByType(type, 0);
    if (app && app->GetCrvId() == 0 && !sameType.contains(app)) {
        sameType.append(app);
    }

    QRect target;
    // app is the owner of the window, appWindow is set only when the window is itself an app. A
    // dialog therefore gets neither the app's saved rectangle nor its restored maximised state.
    auto *appWindow = qobject_cast<BorvAppWindow *>(window);
    if (type == GlobalStore::GetGlobalInfo()->GetStandaloneAppType()) {
        // The standalone app takes the whole screen widget, not just the desktop rectangle.
        target = QRect(QPoint(0, 0), screen->AsWidget()->size());
    } else if (appWindow) {
        target = UserSettingMgrIf::GetInstance()->GetAppPosSize(appWindow);
    }
    if (!d->cascadePos.contains(screenId)) {
        d->cascadePos.insert(screenId, kCascadeStart);
    }

    if (appWindow && target.isNull()) {
        // No size of the user's: the one the window's content asks for on this desktop, with the
        // cascade's margin left on every side (a window as large as the desktop would stand for a
        // maximised one).
        const QSize opening =
            appWindow->GetOpeningSize(desktop.adjusted(0, 0, -2 * kCascadeMargin, -2 * kCascadeMargin));
        // Resized before the choice below, whose branches take the window's present size.
        if (opening.isValid() && opening != window->size()) {
            window->resize(opening);
        }
    }
    // The first match decides: the centre flag, then the alert flag, then an anchor, then the
    // cascade. A saved rectangle is used unchanged only when none of these applies, which also
    // means that no second window of the type is open.
    const int flags = window->GetWindowFlag();
    if (flags & WINDOW_FLAG_CENTER) {
        target = CentredRect(CentreOf(desktop), window->size());
    } else if (flags & WINDOW_FLAG_ALERT_POS) {
        DecideAlertWinPos(window, target, desktop, factory);
    } else if (window->GetAnchorWidget()) {
        DecideWinPosByAnchorWidget(window, target);
    } else if (target.isNull() || sameType.size() > 1) {
        const int w = window->width();
        const int h = window->height();
        const QPair<int, int> typeKey(screenId, static_cast<int>(type));
        const auto again = d->cascadedAt.constFind(typeKey);
        if (sameType.size() <= 1 && type != APP_INVALID && again != d->cascadedAt.constEnd()) {
            // The only window of its type, opened again: where the last one was placed (a
            // settings window would otherwise creep down and right at every opening).
            target = QRect(desktop.topLeft() + again.value(), QSize(w, h));
        } else {
            // The offset is the previous window's place. On a desktop at 0,0 the first window
            // comes to -50 + 60 = 10, the next to 70, then 130. Each axis returns to the margin on
            // its own when the window would cross the right or bottom edge, so y can start again
            // while x goes on.
            const QPoint offset = d->cascadePos.value(screenId);
            int x = desktop.left() + offset.x() + kCascadeStep;
            if (x + w > desktop.right() || x < desktop.left()) {
                x = desktop.left() + kCascadeMargin;
            }
            int y = desktop.top() + offset.y() + kCascadeStep;
            if (y + h > desktop.bottom() || y < desktop.top()) {
                y = desktop.top() + kCascadeMargin;
            }
            target = QRect(x, y, w, h);
            // Stored relative to the desktop's corner, so that it still fits when the desktop
            // rectangle has moved.
            d->cascadePos.insert(screenId, QPoint(x - desktop.left(), y - desktop.top()));
            if (type != APP_INVALID) {
                d->cascadedAt.insert(typeKey, QPoint(x - desktop.left(), y - desktop.top()));
            }
        }
    }
    window->FitInScreen(target, screen, true);
    // SlotMaximize() toggles, so it is called only for a window that is not maximised; one that is
    // gets its maximised layout done again for this screen.
    if (window->IsMaximized()) {
        window->DoMaximized();
    } else if (appWindow && UserSettingMgrIf::GetInstance()->IsAppRestoreMaximized(appWindow)) {
        appWindow->SlotMaximize();
    }
}

void WindowMgr::InitModalWinPos(BorvBaseWindow *window, BorvBaseWindow *parent)
{
    if (!window || !parent) {
        return;
    }
    if (window->IsMaximized()) {
        window->DoMaximized();
        return;
    }
    // With a parent of 800 by 600 at 100,100 the centre is 499,399, and a window of 400 by 200
    // starts at 499 - 199 = 300 and 399 - 99 = 300.
    window->FitInScreen(CentredRect(CentreOf(parent->geometry()), window->size()), window->GetScreen(), true);
}

QPoint WindowMgr::GetCoincideCenterPos(QWidget *window, QWidget *anchor)
{
    // Both centres are compared in global coordinates, since window and anchor can have different
    // parents. Only the difference is added to pos(), which stays in the window's own parent's
    // coordinates: centres at 200,150 and 900,600 move a window from 0,0 to 700,450.
    const QPoint own = window->mapToGlobal(QPoint((window->width() - 1) / 2, (window->height() - 1) / 2));
    const QPoint other = anchor->mapToGlobal(QPoint((anchor->width() - 1) / 2, (anchor->height() - 1) / 2));
    return window->pos() + (other - own);
}

// Centres a window on the widget it was opened from and steps it aside from windows of the same
// class that were opened from there before. The place is then recorded under the anchor for the
// next one.
void WindowMgr::DecideWinPosByAnchorWidget(BorvBaseWindow *window, QRect &rect)
{
    const QString className = PlaceholderAppWindow::WindowClassNameOf(window);
    QWidget *anchor = window->GetAnchorWidget();
    if (!anchor) {
        return;
    }
    const QPoint start = GetCoincideCenterPos(window, anchor);
    // A saved rectangle keeps its size; only its place comes from the anchor.
    if (rect.width() == 0 && rect.height() == 0) {
        rect = QRect(QPoint(0, 0), window->size());
    }
    QList<QPoint> taken;
    for (const QPointer<QWidget> &other : d->anchorWins.value(anchor).value(className)) {
        if (other && other != window) {
            taken.append(other->pos());
        }
    }
    if (!taken.isEmpty()) {
        ScreenBaseIf *screen = window->GetScreen();
        const QRect desktop = screen ? screen->GetDesktopRect() : QRect();
        QPoint candidate = start;
        // Each step moves x by 60, so the candidates all differ, and n taken places can block at
        // most n of the n + 1 tried: the loop always finds one. With windows at 300,200 and
        // 360,260 and a start of 300,200, the third goes to 420,320.
        for (int i = 0; i <= taken.size(); ++i) {
            if (!taken.contains(candidate)) {
                rect.moveTopLeft(candidate);
                break;
            }
            candidate += QPoint(kAnchorStep, kAnchorStep);
            // Past the bottom edge the row begins again at the top, while x keeps growing.
            if (screen && candidate.y() + rect.height() > desktop.bottom()) {
                candidate.setY(desktop.top());
            }
        }
    } else {
        rect.moveTopLeft(start);
    }
    InsertAnchorChildWIn(window, anchor, className);
}

// Spreads alert windows over one, two or four base places, depending on how many the factory
// allows, and shifts each further round of windows by kAlertStep. Like the anchor rule it records
// the window, so that the next one can avoid it.
void WindowMgr::DecideAlertWinPos(BorvBaseWindow *window, QRect &rect, const QRect &area,
                                  AppFactoryBase *factory)
{
    const QPoint centre = CentreOf(area);
    rect = QRect(QPoint(0, 0), window->size());
    const int w = rect.width();
    const int h = rect.height();
    // Without a factory the limit is unknown, so the window is centred and not recorded.
    if (!factory) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Can't find AppFactory, move to center");
        rect = CentredRect(centre, rect.size());
        return;
    }
    // On an area of 1920 pixels at 0 a window 400 wide starts at 1919 - 400 - 10 = 1509 at most.
    // The outer qMax() wins for a window larger than the area, which then starts at the left or
    // top edge.
    auto clamp = [&area, w, h](QPoint point) {
        point.setX(qMax(qMin(point.x(), area.right() - w - kAlertRightGap), area.left()));
        point.setY(qMax(qMin(point.y(), area.bottom() - h - kAlertRightGap), area.top()));
        return point;
    };
    const int limit = factory->GetMaxInstance();
    QList<QPoint> bases;
    // With the centre at 959 and a width of 400, the left window starts at 959 - 400 - 120 = 439
    // and the right one at 969.
    const int left = centre.x() - w - kAlertGap;
    const int right = centre.x() + 10;
    if (limit == 1) {
        bases = {QPoint(centre.x() - w / 2, centre.y() - h / 2)};
    } else if (limit == 2) {
        bases = {QPoint(left, centre.y() - h / 2), QPoint(right, centre.y() - h / 2)};
    } else {
        const int header =
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT);
        const int row2 = area.top() + h + kAlertGap - header;
        bases = {QPoint(left, area.top()), QPoint(right, area.top()), QPoint(left, row2),
                 QPoint(right, row2)};
    }
    // Clamped before they are used, so that the steps of later rounds start from places inside the
    // area.
    for (QPoint &base : bases) {
        base = clamp(base);
    }
    QWidget *anchor = window->GetAnchorWidget();
    const QString className = PlaceholderAppWindow::WindowClassNameOf(window);
    QList<QPoint> taken;
    // An alert window may have no anchor; null is then the key, and all such windows of one class
    // share one set and avoid each other.
    for (const QPointer<QWidget> &other : d->anchorWins.value(anchor).value(className)) {
        if (other && other != window) {
            taken.append(other->pos());
        }
    }
    if (!taken.isEmpty()) {
        const int n = bases.size();
        int i = 0;
        int round = 0;
        bool placed = false;
        // Tries limit + 1 places. With four bases and a limit of 6 these are the four bases, then
        // the first three shifted by 60 in both directions.
        while (n * round + i <= limit) {
            const QPoint candidate = clamp(bases.at(i) + QPoint(kAlertStep * round, kAlertStep * round));
            if (!taken.contains(candidate)) {
                VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG2,
                         "Use [%d %d] as window's start point, Initital Pos Index [%d], Offset [%d]",
                         candidate.x(), candidate.y(), i, round);
                rect.moveTopLeft(candidate);
                placed = true;
                break;
            }
            if (++i == n) {
                i = 0;
                ++round;
            }
        }
        // Clamping can make several shifted places coincide near an edge, so the tries can run
        // out; the window then goes to the centre, over others if need be.
        if (!placed) {
            VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING,
                     "All InitPos is occupy when MaxCnt = [%d], ChildWinCnt = [%d]", limit, taken.size());
            rect = CentredRect(centre, rect.size());
        }
    } else {
        rect.moveTopLeft(bases.first());
    }
    InsertAnchorChildWIn(window, anchor, className);
}

void WindowMgr::InsertAnchorChildWIn(BorvBaseWindow *window, QWidget *anchor, const QString &className)
{
    if (!window) {
        return;
    }
    QList<QPointer<QWidget>> &set = d->anchorWins[anchor][className];
    set.removeAll(QPointer<QWidget>());
    if (!set.contains(window)) {
        set.append(window);
    }
    // The way back from window to anchor lets a closing window find its set without a search. Both
    // objects are watched, as either can be deleted first.
    d->anchorOf.insert(window, anchor);
    WatchAnchorEntry(window);
    WatchAnchorEntry(anchor);
}

void WindowMgr::WatchAnchorEntry(QObject *object)
{
    // anchorWatched keeps it to one connection per object; ForgetAnchorEntry() takes the object
    // out, so a new one at the same address is watched again.
    if (!object || d->anchorWatched.contains(object)) {
        return;
    }
    d->anchorWatched.insert(object);
    connect(object, &QObject::destroyed, this, &WindowMgr::ForgetAnchorEntry);
}

// Runs from destroyed(), when the object is no longer a widget, so its address serves as a key and
// is not followed.
void WindowMgr::ForgetAnchorEntry(QObject *gone)
{
    d->anchorWatched.remove(gone);
    // As a window: out of its anchor's set.
    if (d->anchorOf.contains(gone)) {
        const QObject *anchor = d->anchorOf.take(gone);
        auto outer = d->anchorWins.find(anchor);
        if (outer != d->anchorWins.end()) {
            // QPointers to the object are already null at this point, so sweeping out the null
            // entries removes the window without needing its class name.
            for (QList<QPointer<QWidget>> &set : *outer) {
                set.removeAll(QPointer<QWidget>());
            }
        }
    }
    // As an anchor: its sets go, and its windows no longer name it.
    d->anchorWins.remove(gone);
    for (auto it = d->anchorOf.begin(); it != d->anchorOf.end(); ++it) {
        if (it.value() == gone) {
            it.value() = nullptr;
        }
    }
}

int WindowMgr::GetAnchorEntryCount() const
{
    return d->anchorWins.size() + d->anchorOf.size();
}

void WindowMgr::RemoveWinFromAnchorHash(BorvBaseWindow *window)
{
    // A window that was never placed by an anchor returns here and keeps its position; the others
    // give up their place, which the next window of their class can take.
    if (!window || !d->anchorOf.contains(window)) {
        return;
    }
    const QObject *anchor = d->anchorOf.take(window);
    const QString className = PlaceholderAppWindow::WindowClassNameOf(window);
    auto outer = d->anchorWins.find(anchor);
    if (outer == d->anchorWins.end() || !outer->contains(className)) {
        return;
    }
    (*outer)[className].removeAll(window);
    // Placed again by the next placement without force.
    window->move(0, 0);
}

// Places all windows of a screen anew after the screen changed, or moves them to the first
// available screen when it is hidden.
void WindowMgr::MoveWinAfterScreenAdjust(ScreenBaseIf *screen)
{
    if (!screen) {
        return;
    }
    Prune();
    ScreenBaseIf *target = screen;
    if (screen->AsWidget()->isHidden()) {
        const QList<ScreenBaseIf *> screens = AvailableScreens();
        if (screens.isEmpty()) {
            VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "No Available screens");
            return;
        }
        target = screens.first();
    }
    // Full screen ends before the windows are placed, since the place depends on the new screen
    // and not on the old full-screen size.
    if (BorvAppWindow *full = GetFullScreenApp(screen)) {
        full->SetFullScreenStyle(false);
    }
    bool saved = false;
    // Walked from back to front over a copy: a modal window stands before its parent in the list,
    // so the parent is placed before the modal window is centred on it.
    const QList<QPointer<BorvBaseWindow>> windows = d->winList;
    for (int i = windows.size() - 1; i >= 0; --i) {
        BorvBaseWindow *window = windows.at(i);
        if (!window || window->GetScreen() != screen) {
            continue;
        }
        window->SetScreen(target);
        if (BorvBaseWindow *parent = window->GetModalWinPair().second) {
            InitModalWinPos(window, parent);
        } else {
            InitWinPos(window, true, nullptr);
        }
        if (auto *app = qobject_cast<BorvAppWindow *>(window)) {
            // The new place replaces the saved one.
            UserSettingMgrIf::GetInstance()->UpdateAppSizePos(app);
            saved = true;
        }
    }
    if (saved) {
        UserSettingMgrIf::GetInstance()->SaveAppStateForCrashRestore(nullptr);
    }
}

void WindowMgr::ReOrderWinList(BorvAppWindow *app, bool toTop)
{
    Private::App *entry = d->Find(app);
    if (!entry) {
        return;
    }
    // The whole group leaves the list and returns as one block in the order of entry->related, so
    // an app's dialogs are never split by another app's window. Only the list changes here;
    // DoRaiseAppRelatedWins() applies it to the widgets.
    for (const QPointer<BorvBaseWindow> &window : qAsConst(entry->related)) {
        d->winList.removeAll(window);
    }
    if (toTop) {
        d->winList = entry->related + d->winList;
    } else {
        d->winList += entry->related;
    }
}

void WindowMgr::UpdateViewZOrder()
{
    // Layers are counted separately for each screen, so the front view of every screen gets
    // kTopViewLayer.
    QHash<ScreenBaseIf *, int> layers;
    for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
        // A container is a mixin beside the window's QObject base: only a cast finds it.
        auto *container = dynamic_cast<BorvViewContainer *>(window.data());
        if (!container) {
            continue;
        }
        ScreenBaseIf *screen = window->GetScreen();
        const int layer = layers.value(screen, kTopViewLayer);
        // The video layer of a view follows its window (no native surfaces here: kept and told).
        container->SetZorder(layer);
        d->viewZOrder.insert(window, layer);
        layers.insert(screen, qMax(0, layer - kViewLayerStep));
    }
}

void WindowMgr::DoRaiseAppRelatedWins(BorvAppWindow *app)
{
    Private::App *entry = d->Find(app);
    if (!entry) {
        return;
    }
    const QList<QPointer<BorvBaseWindow>> related = entry->related;
    // Raised from the back forward, so that the first entry ends on top. show() also brings back
    // dialogs that MinimizeApp() hid.
    for (int i = related.size() - 1; i >= 0; --i) {
        if (BorvBaseWindow *window = related.at(i)) {
            window->show();
            window->raise();
        }
    }
}

BorvBaseWindow *WindowMgr::GetTopWinInScreen(ScreenBaseIf *screen) const
{
    for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
        // Minimised windows stay in the list, so hidden ones have to be passed over.
        if (window && window->GetScreen() == screen && !window->isHidden()) {
            return window;
        }
    }
    return nullptr;
}

QList<BorvBaseWindow *> WindowMgr::GetWinList() const
{
    QList<BorvBaseWindow *> windows;
    for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
        if (window) {
            windows.append(window);
        }
    }
    return windows;
}

QList<BorvBaseWindow *> WindowMgr::GetRelatedWins(BorvAppWindow *app) const
{
    QList<BorvBaseWindow *> windows;
    if (Private::App *entry = d->Find(app)) {
        for (const QPointer<BorvBaseWindow> &window : qAsConst(entry->related)) {
            if (window) {
                windows.append(window);
            }
        }
    }
    return windows;
}

int WindowMgr::GetViewZOrder(QWidget *view) const
{
    // -1 tells a view that never got a layer from one on layer 0.
    return d->viewZOrder.value(view, -1);
}

void WindowMgr::SlotChangeScreen(ScreenBaseIf *, ScreenBaseIf *pNew)
{
    if (!pNew) {
        return;
    }
    // A window coming to a screen ends full screen there, or it would arrive out of sight behind
    // the full-screen app.
    if (BorvAppWindow *full = GetFullScreenApp(pNew)) {
        full->SetFullScreenStyle(false);
    }
    // Layers concern view containers only, so the move of another window leaves them as they are.
    if (dynamic_cast<BorvViewContainer *>(sender())) {
        UpdateViewZOrder();
    }
}

// ---- focus, modality, showing --------------------------------------------------------------

BorvBaseWindow *WindowMgr::GetFocusWin() const
{
    return d->focusWin;
}

void WindowMgr::FocusAndShowWin(BorvBaseWindow *window)
{
    // Nothing is raised or shown for the window that already has the focus; callers that need it
    // on top again call RaiseFocusWin().
    if (window && window == d->focusWin) {
        return;
    }
    if (!window) {
        if (d->focusWin) {
            d->focusWin->SetFocus(false);
        }
        d->focusWin = nullptr;
        CheckIdleTask();
        return;
    }
    BorvBaseWindow *target = window;
    // Follows the modal windows to the innermost one, since a blocked window cannot take the
    // focus. If A has dialog B and B has message C, asking for A focuses C. The test for window
    // ends a ring of pairs.
    while (BorvBaseWindow *child = target->GetModalWinPair().first) {
        if (child == window) {
            break;
        }
        target = child;
    }
    if (target != window) {
        // Shows the user what blocks the window that was asked for.
        target->SlotTwinkleShadow();
    }
    if (target == d->focusWin) {
        return;
    }
    if (d->focusWin) {
        d->focusWin->SetFocus(false);
    }
    // Set before SetFocus(true), so that code run by that call already sees the new window in
    // GetFocusWin().
    d->focusWin = target;
    target->SetFocus(true);
    BorvAppWindow *app = target->GetApp();
    if (app && (app->GetWindowFlag() & WINDOW_FLAG_OVER_MASK)) {
        if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
            masks->InsertOverMaskApp(app, SCREEN_MASK_PRIORITY_FEATURE);
        }
    }
    RaiseFocusWin();
    CheckIdleTask();
}

void WindowMgr::FocusNextWin(ScreenBaseIf *screen)
{
    BorvBaseWindow *next = GetTopWinInScreen(screen);
    if (!next) {
        for (ScreenBaseIf *other : AvailableScreens()) {
            // The assignment in the condition is intended: the first other screen with a visible
            // window ends the search. If there is none, next stays null and the call below clears
            // the focus.
            if (other != screen && (next = GetTopWinInScreen(other))) {
                break;
            }
        }
    }
    FocusAndShowWin(next);
}

void WindowMgr::RaiseFocusWin()
{
    BorvBaseWindow *focus = d->focusWin;
    if (!focus) {
        return;
    }
    BorvAppWindow *app = focus->GetApp();
    Private::App *entry = d->Find(app);
    if (!entry) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Can not find a related applicaton");
        return;
    }
    // A window brought up after ShowDesktop() has finished ends that state: the list is dropped,
    // and the next ShowDesktop() minimises again instead of restoring.
    if (d->showDesktopState == 2) {
        d->showDesktopState = 0;
        d->minimisedByShowDesktop.clear();
    }
    // Collects the windows the focused one blocks, outermost first; the contains() test ends a
    // ring. For C over B over A the chain is A, B, C, and putting each in front in turn leaves C,
    // B, A in the related list.
    QList<BorvBaseWindow *> chain{focus};
    for (BorvBaseWindow *masked = focus->GetModalWinPair().second; masked && !chain.contains(masked);
         masked = masked->GetModalWinPair().second) {
        chain.prepend(masked);
    }
    for (BorvBaseWindow *window : chain) {
        entry->related.removeAll(window);
        // This is also how a dialog joins its app's group: a window not listed yet is simply
        // added, and ReOrderWinList() then carries it into winList.
        entry->related.prepend(window);
    }
    ReOrderWinList(app, true);
    // The visible previews opened from the app stay above it, in their own order, unless a
    // modal window of the app has the focus (that one stays on top).
    QList<BorvAppWindow *> owned;
    d->aboveOwner.clear();
    if (focus == app) {
        for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
            auto *preview = qobject_cast<BorvAppWindow *>(window.data());
            QWidget *anchor = preview ? preview->GetAnchorWidget() : nullptr;
            if (preview && preview != app && !preview->isHidden() && IsPreviewType(preview->GetType()) && anchor &&
                (anchor == app || app->isAncestorOf(anchor)) && d->Find(preview)) {
                owned.append(preview);
            }
        }
        // Taken from the last to the first, because each one goes to the very front; their own
        // order is then unchanged.
        for (int i = owned.size() - 1; i >= 0; --i) {
            ReOrderWinList(owned.at(i), true);
            d->aboveOwner << d->Find(owned.at(i))->related;
        }
    }
    // Layers follow winList, so this comes after the last reordering and before the widgets are
    // raised.
    UpdateViewZOrder();
    DoRaiseAppRelatedWins(app);
    for (int i = owned.size() - 1; i >= 0; --i) {
        const QList<QPointer<BorvBaseWindow>> related = d->Find(owned.at(i))->related;
        for (int j = related.size() - 1; j >= 0; --j) {
            // Raised, not shown: a minimised preview stays minimised.
            if (BorvBaseWindow *window = related.at(j)) {
                if (!window->isHidden()) {
                    window->raise();
                }
            }
        }
    }
    RaiseFocusWinHook();
}

void WindowMgr::RaiseFocusWinHook()
{
    // The desktop widget panel (a layer above) is reached by its class name and IsPinToTop().
    const QList<BorvAppWindow *> panels = RetrieveAppListByType(APP_DESKTOP_WIDGET_PANEL, 0);
    if (!panels.isEmpty() && panels.first()->inherits(kWidgetPanelClass)) {
        BorvAppWindow *panel = panels.first();
        if (d->standaloneApp) {
            MinimizeApp(panel);
        } else {
            // The method is called by name; if the panel lacks it the call fails and pinned stays
            // false.
            bool pinned = false;
            QMetaObject::invokeMethod(panel, "IsPinToTop", Q_RETURN_ARG(bool, pinned));
            // Pinned, it stays above the windows, but never over the controls of the window the
            // user works in: that one keeps the front where the two overlap.
            BorvBaseWindow *focus = GetFocusWin();
            const bool overlapsFocus = focus && focus != panel && focus->isVisible() &&
                                       focus->geometry().intersects(panel->geometry());
            if (pinned && !overlapsFocus && !GetFullScreenApp(panel->GetScreen())) {
                panel->raise();
            }
        }
    }
    // The notification pop-ups stay above every app.
    MainDialogBase *main = GetMainDialog();
    if (main) {
        for (QWidget *panel : main->findChildren<QWidget *>(QString::fromLatin1(kNotifyPanelName))) {
            panel->raise();
        }
        main->HideFloatMenu();
    }
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        emit masks->SigScreenMaskUpdated();
    }
    BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance();
    // Raised last, so that the on-screen keyboard lies above everything raised before it.
    if (keyboard && !keyboard->isHidden()) {
        keyboard->raise();
    }
}

void WindowMgr::ShowApp(BorvAppWindow *app)
{
    if (!app) {
        return;
    }
    FocusAndShowWin(app);
    // Without force, so that only a window not placed yet gets a position; showing an app from the
    // taskbar does not move it.
    InitWinPos(app, false, nullptr);
    app->Activate();
    emit app->SigActivated();
}

void WindowMgr::ShowAppWithoutInitPos(BorvAppWindow *app)
{
    if (!app) {
        return;
    }
    FocusAndShowWin(app);
    app->Activate();
    emit app->SigActivated();
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        // The masks are set here because this way of showing skips the placement; the over-mask
        // entry is repeated since FocusAndShowWin() returns early for a window that already has
        // the focus.
        if (app->GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK) {
            masks->InsertMaskWidget(app, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        }
        if (app->GetWindowFlag() & WINDOW_FLAG_OVER_MASK) {
            masks->InsertOverMaskApp(app, SCREEN_MASK_PRIORITY_FEATURE);
        }
    }
    app->SlotUpdateAppState();
}

void WindowMgr::ShowWin(BorvBaseWindow *window)
{
    if (!window || qobject_cast<BorvAppWindow *>(window)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "The window is NULL [%d] or using ShowApp() instead",
                 window == nullptr ? 1 : 0);
        return;
    }
    // A dialog needs an app the manager knows, because it is kept in that app's group.
    if (!IsAppExist(window->GetApp())) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Please specify an application");
        return;
    }
    Manage(window);
    // Focusing registers the dialog as well, through RaiseFocusWin(), so the dialog needs no entry
    // of its own beforehand.
    FocusAndShowWin(window);
    InitWinPos(window, false, nullptr);
}

void WindowMgr::ShowModalWin(BorvBaseWindow *window, BorvBaseWindow *parent)
{
    if (!window || !parent) {
        return;
    }
    if (!parent->GetApp()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Masked window doesn't have an application");
        return;
    }
    if (!parent->GetScreen()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Masked window doesn't have a screen");
        return;
    }
    // In each pair first is the window that blocks this one and second the window this one blocks.
    // Both ends are set before the focus moves: FocusAndShowWin() follows first, RaiseFocusWin()
    // follows second.
    window->SetModalWinPair(parent, false);
    parent->SetModalWinPair(window, true);
    window->SetApp(parent->GetApp());
    window->SetScreen(parent->GetScreen());
    Manage(window);
    FocusAndShowWin(window);
    InitModalWinPos(window, parent);
}

// Takes a dialog out of the manager's lists and frees its parent; the widget itself is neither
// hidden nor deleted here.
void WindowMgr::CloseWin(BorvBaseWindow *window)
{
    if (!window) {
        return;
    }
    Private::App *entry = d->Find(GetAppWindow(window));
    if (!entry) {
        return;
    }
    if (BorvBaseWindow *parent = window->GetModalWinPair().second) {
        // The parent may be blocked by another window by now; only its tie to this one is cut.
        if (parent->GetModalWinPair().first == window) {
            parent->SetModalWinPair(nullptr, true);
        }
    }
    window->SetModalWinPair(nullptr, false);
    RemoveWinFromAnchorHash(window);
    d->winList.removeAll(window);
    entry->related.removeAll(window);
    // Comes last: the window is out of the list and no longer blocks its parent, so the parent can
    // get the focus.
    FocusNextWin(window->GetScreen());
}

void WindowMgr::MinimizeApp(BorvAppWindow *app)
{
    if (!IsAppExist(app)) {
        return;
    }
    app->Deactivate();
    emit app->SigDeactivated();
    // The dialogs go with their app, and DoRaiseAppRelatedWins() shows them again with it.
    for (BorvBaseWindow *window : GetRelatedWins(app)) {
        window->hide();
    }
    // Sent to the back before the next window is chosen, so that later searches meet it after the
    // windows still in use.
    ReOrderWinList(app, false);
    FocusNextWin(app->GetScreen());
}

void WindowMgr::SlotAppIconChecked(BorvAppWindow *pApp, bool blToggled)
{
    if (blToggled) {
        ShowApp(pApp);
    } else {
        MinimizeApp(pApp);
    }
    UserSettingMgrIf::GetInstance()->SaveAppStateForCrashRestore(pApp);
}

void WindowMgr::ShowDesktop()
{
    Prune();
    if (d->showDesktopState != 0) {
        // Reset before the windows return, so that RaiseFocusWin() does not take the first of them
        // for the user's own choice of a window.
        d->showDesktopState = 0;
        const QList<QPointer<BorvAppWindow>> apps = d->minimisedByShowDesktop;
        for (const QPointer<BorvAppWindow> &app : apps) {
            if (app) {
                FocusAndShowWin(app);
            }
        }
        d->minimisedByShowDesktop.clear();
        return;
    }
    d->showDesktopState = 1;
    // A copy, since each MinimizeApp() moves its app to the back of winList.
    const QList<QPointer<BorvBaseWindow>> windows = d->winList;
    for (const QPointer<BorvBaseWindow> &window : windows) {
        auto *app = qobject_cast<BorvAppWindow *>(window.data());
        // The desktop's own widget panel, pinned, is part of the desktop being shown.
        bool pinnedPanel = false;
        if (app && app->GetType() == APP_DESKTOP_WIDGET_PANEL && app->inherits(kWidgetPanelClass)) {
            QMetaObject::invokeMethod(app, "IsPinToTop", Q_RETURN_ARG(bool, pinnedPanel));
        }
        if (app && !pinnedPanel && !app->isHidden() && IsAppExist(app)) {
            MinimizeApp(app);
            // Put in front, so the list runs from the back window to the front one. Windows A, B,
            // C from the front are kept as C, B, A, and restoring in that order leaves A on top
            // again.
            d->minimisedByShowDesktop.prepend(app);
        }
    }
    d->showDesktopState = 2;
}

void WindowMgr::MinimizAllWin()
{
    // Unlike ShowDesktop() this does not toggle: called while everything is minimised it leaves it
    // so.
    if (d->showDesktopState != 2) {
        ShowDesktop();
    }
}

int WindowMgr::GetShowDesktopState() const
{
    return d->showDesktopState;
}

void WindowMgr::SetFullScreenApp(BorvAppWindow *app, bool on)
{
    if (!app) {
        return;
    }
    ScreenBaseIf *screen = app->GetScreen();
    // The screen's entry is out before the previous app loses its style, so a call that comes back
    // here from there finds the place free.
    const QPointer<BorvAppWindow> previous = d->fullScreenApp.take(screen);
    if (on) {
        if (previous && previous != app) {
            previous->SetFullScreenStyle(false);
        }
        d->fullScreenApp.insert(screen, app);
    }
    // Raised again because RaiseFocusWinHook() keeps the widget panel down while its screen has a
    // full-screen app.
    RaiseFocusWin();
    CheckIdleTask();
}

BorvAppWindow *WindowMgr::GetFullScreenApp(ScreenBaseIf *screen) const
{
    return d->fullScreenApp.value(screen);
}

int WindowMgr::MouseEventCount() const
{
    return d->mouseEvents;
}

int WindowMgr::KeyEventCount() const
{
    return d->keyEvents;
}

void WindowMgr::HandleKeyEvent(QKeyEvent *event, QObject *receiver)
{
    ++d->keyEvents;
    if (!event) {
        return;
    }
    if (event->type() == QEvent::KeyPress) {
        if (WindowMgrFile::TakesTyping(receiver)) {
            // Remembered at the press because the release can arrive elsewhere: Return in a search
            // field may close the field, and the release then goes to another widget, where it
            // would pass for a shortcut.
            d->typedKeys.insert(event->key());
        }
        return;
    }
    // Shortcuts run on the release. remove() both tests and forgets the key, so the next press of
    // it is judged anew.
    if (event->type() != QEvent::KeyRelease || d->typedKeys.remove(event->key())) {
        return;
    }
    for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
        // A preview kept above its owner does not take the owner's keys.
        if (!window || d->aboveOwner.contains(window)) {
            continue;
        }
        if (auto *app = qobject_cast<BorvAppWindow *>(window.data())) {
            app->KeyPress(event->key());
            event->accept();
        }
        // Only the front window is asked. If a dialog is in front the key ends here, not accepted,
        // instead of reaching the app behind it.
        return;
    }
}

void WindowMgr::HandleMouseEvent(QMouseEvent *event)
{
    ++d->mouseEvents;
    MainDialogBase *main = GetMainDialog();
    if (!event || !main || event->type() != QEvent::MouseButtonPress) {
        return;
    }
    const QPoint point = main->mapFromGlobal(event->globalPos());
    const QList<QPointer<BorvBaseWindow>> windows = d->winList;
    for (const QPointer<BorvBaseWindow> &window : windows) {
        if (!window || window->isHidden()) {
            continue;
        }
        QRect area = window->geometry();
        // geometry() is in the parent's coordinates; a window nested deeper is mapped to the main
        // dialog, where the press point is.
        if (window->parentWidget() && window->parentWidget() != main) {
            area.moveTopLeft(window->parentWidget()->mapTo(main, area.topLeft()));
        }
        if (!area.contains(point)) {
            continue;
        }
        // False when something that is not in winList covers the window at this point; the press
        // is then meant for that and the focus stays.
        if (window->underMouse()) {
            FocusAndShowWin(window);
            UserSettingMgrIf::GetInstance()->SaveAppStateForCrashRestore(nullptr);
        }
        // The front-most window under the point ends the search either way, so a press never goes
        // through to a window behind.
        return;
    }
}

void WindowMgr::CheckIdleTask()
{
    IdleTaskScheduler *scheduler = IdleTaskScheduler::GetInstance();
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!scheduler) {
        return;
    }
    const bool hideMouse = settings && settings->GetAdvancedParam().hideMouse;
    BorvAppWindow *topMaximised = nullptr;
    if (hideMouse) {
        for (const QPointer<BorvBaseWindow> &window : qAsConst(d->winList)) {
            if (auto *app = qobject_cast<BorvAppWindow *>(window.data())) {
                topMaximised = app->IsMaximized() ? app : nullptr;
                // Only the front app window of the list counts: if it is not maximised, a
                // maximised one behind it is not taken.
                break;
            }
        }
    }
    const QString cursorTask = QStringLiteral("AutohideCursor");
    for (ScreenBaseIf *screen : AvailableScreens()) {
        BorvAppWindow *candidate = nullptr;
        if (hideMouse) {
            BorvAppWindow *fullScreen = d->fullScreenApp.value(screen);
            candidate = fullScreen ? fullScreen : topMaximised;
        }
        // A null candidate gives false as well, so with the option off, or without settings, the
        // tasks are removed below.
        const bool supports = dynamic_cast<FocusHideSupport *>(candidate) != nullptr;
        const bool fullScreen = candidate && candidate->IsFullScreen();
        const QPair<QPointer<BorvAppWindow>, bool> state = d->idleTaskState.value(screen->GetScreenId());
        // The tasks are made again only when the window or its full-screen state differs from the
        // last check. The stored pointer is weak, so a new window at a deleted one's address still
        // counts as a change.
        const bool changed = state.first.data() != candidate || state.second != fullScreen;
        const QString focusTask = QStringLiteral("AutohideFocus-%1").arg(screen->GetScreenId());
        QWidget *widget = screen->AsWidget();
        const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        // There is one cursor task for all screens, so only the screen that holds the cursor may
        // replace or remove it; the focus tasks carry the screen id in their name.
        const bool cursorHere = area.contains(QCursor::pos());
        if (!supports) {
            if (cursorHere) {
                scheduler->RemoveTask(cursorTask);
            }
            scheduler->RemoveTask(focusTask);
        } else if (changed) {
            if (cursorHere) {
                scheduler->UpdateTask(cursorTask, new AutohideCursor(scheduler, candidate));
            }
            scheduler->UpdateTask(focusTask, new AutohideFocus(scheduler, candidate));
        }
        d->idleTaskState.insert(screen->GetScreenId(),
                                qMakePair(QPointer<BorvAppWindow>(candidate), fullScreen));
    }
}
