#include "desktop/Privilege.h"
#include "shell/MainDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDesktopWidget>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyleOption>
#include <QThreadPool>
#include <QTimer>

#include "apps/AppsEntry.h"
#include "core/DisplayUtils.h"
#include "core/JournalSender.h"
#include "desktop/AboutWindow.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/BorvRebootHelper.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsAccess.h"
#include "desktop/PlatformHelper.h"
#include "desktop/ScreenBase.h"
#include "desktop/ScreenPrinter.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/clientsettings/ClientSettingsDialog.h"
#include "desktop/desk/CmsRecServerLockWidget.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DragDropManager.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/idle/AutoLogout.h"
#include "desktop/idle/IdleTaskScheduler.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/standin/QpaHandler.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskqueue/ReSignInGuard.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/LoginController.h"
#include "login/RelaySettings.h"
#include "login/connect/ConnectionMgr.h"
#include "login/connect/MainDialogLanguage.h"
#include "login/history/HistoryManager.h"
#include "login/session/ServerLinkMonitor.h"
#include "login/session/SessionKeyMgr.h"
#include "platform/ClientSettingsStore.h"
#include "shell/AppsModule.h"
#include "shell/CmdLineArgUtils.h"
#include "shell/Display.h"
#include "shell/FirstPaintWatcher.h"
#include "shell/SessionEnder.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/ServerLinkState.h"
#include "store/StoreLinks.h"
#include "store/TimeInfo.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/BorvLanguage.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkCertRelay.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/TlsDefaults.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/debugtool/BorvDebugWidget.h"
#include "widget/debugtool/BorvMouseTrackWindow.h"
#include "widget/debugtool/DebugToolKeys.h"
#include "widget/debugtool/VtrycDebugWidget.h"
#include "widget/interface/ClientSettingsIf.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/mixin/BorvAbortable.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/selector/TreeComboRegistry.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace MainDialogFile {

// How long a window manager has to put the main dialog in full screen before the journal says
// it did not.
constexpr int kFullScreenCheckMs = 2000;

const int kScreenWidth = 1280;
const int kScreenHeight = 660;

// The part of the system screen at a point that windows may take (without the system's panels);
// the primary screen's when no screen is there.
QRect AvailableAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

// The part of a system screen, by its number, that windows may take; the primary screen's when
// the number is none of the screens (the sign-in window's screen is not known before a sign-in
// through it, and a window off every screen has none).
QRect AvailableOf(int number)
{
    QScreen *screen = QGuiApplication::screens().value(number, nullptr);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

// The client's own size for its window, never larger than what the system screen offers.
QSize FittingSize(const QSize &wanted, const QRect &available)
{
    return available.isValid() ? wanted.boundedTo(available.size()) : wanted;
}
// How long start-up waits for the sign-in window's first frame before it builds the screens.
const int kFirstFrameLimitMs = 2000;

// The platform's screens that have a screen widget: the ids below the supported number.
int UsableScreenCount()
{
    int count = 0;
    for (const ScreenInfo &info : PlatformHelper::GetInstance()->GetScreenInfoList()) {
        if (info.GetId() >= 0 && info.GetId() < DisplayUtils::GetMaxScreenNum()) {
            ++count;
        }
    }
    return count;
}

const int kAdjacentDistance = 150;
const int kCentralManagementApp = 16;
const int kSignInApp = 35;
const int kHelpApp = 43;
int g_fakeReSignInDelayMs = 3000;
int g_quitWaitMs = 5000;
const char *const kBtrfsArticleKey = "Help/BtrfsHintUrl";
const char *const kBtrfsArticleDefault =
    "https://www.borvath.com/knowledgebase/vantory/recording-volume-file-system";

MainDialog *g_instance = nullptr;
QMutex g_instanceLock;

// The debug windows are made once and live until the end of the process.
QPointer<BorvDebugWidget> g_debugWidget;
QPointer<BorvMouseTrackWindow> g_mouseTrackWindow;
QPointer<VtrycDebugWidget> g_vtrycDebugWidget;

// Where the article of the file-system hint is; a setting beside the relay service's.
QUrl BtrfsArticleUrl()
{
    return QUrl(ClientSettingsStore::Open()
                    ->value(QString::fromLatin1(kBtrfsArticleKey), QString::fromLatin1(kBtrfsArticleDefault))
                    .toString()
                    .trimmed());
}

bool IsWebUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

bool IsMouseEvent(QEvent::Type type)
{
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
            return true;
        default:
            return false;
    }
}

bool IsKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// The window's geometry goes into settings unless it is full-screen, maximised or minimised;
// false when it was left out.
bool PutGeometry(const QWidget *window, ClientSettings &settings)
{
    if (window->isFullScreen() || window->isMaximized() || window->isMinimized()) {
        return false;
    }
    settings.SetGeometry(window->geometry());
    return true;
}

// The window's states go into settings unless it is full-screen; false when they were left out.
bool PutWindowState(const QWidget *window, ClientSettings &settings)
{
    if (window->isFullScreen()) {
        return false;
    }
    settings.SetWindowState(int(window->windowState()));
    return true;
}

}  // namespace MainDialogFile

class MainDialog::Private
{
public:
    int exitCode = 0;
    QpaHandler *qpaHandler = nullptr;
    IdleTaskScheduler *idleScheduler = nullptr;
    QPointer<BorvMsgWidget> saveFailingBox;
    // The central-management role of the last sign-in, and whether a silent re-sign-in is under
    // way: one that lands in another role tells the operator why the desktop was rebuilt.
    bool roleKnown = false;
    ReSignInGuard::CmsState role;
    bool silentReSignIn = false;
    QPointer<BorvMsgWidget> roleNoticeBox;
    QTimer geometryTimer;
    Qt::WindowStates stateBeforeFullScreen = Qt::WindowNoState;
    QRegion screenRegion;
    bool nonRecMode = false;
    // Init found a screen: the joystick's thread starts with the rest of the start-up.
    bool joystickDue = false;
    mutable QMutex nonRecLock{QMutex::Recursive};
    bool signedIn = false;
    bool signingOut = false;
    // The session's services are stopped already (set by PrepareLogout, cleared at sign-in done).
    bool prepared = false;
    // The save sent by the last sign-out preparation while the server has not answered it.
    int pendingSaveReqId = 0;
    bool quitting = false;
    // A quit by signal ends the client at this deadline even when the server does not answer.
    QTimer quitDeadline;
    BorvLanguage *language = nullptr;
    QMap<int, ScreenBase *> screens;
    // InitScreen has run (the screens are built after the sign-in window's first frame).
    bool screensBuilt = false;
    QPointer<CmsRecServerLockWidget> lockWidget;
    QPointer<ClientSettingsDialog> settingsDialog;
    QPointer<AboutWindow> aboutWindow;
    DragDropManager *dragDrop = nullptr;
    bool maximizePending = false;
    BorvRebootHelper *rebootHelper = nullptr;
    TreeComboRegistry treeCombos;
};

void MainDialog::CreateInstance()
{
    if (MainDialogFile::g_instance) {
        return;
    }
    QMutexLocker locker(&MainDialogFile::g_instanceLock);
    if (!MainDialogFile::g_instance) {
        MainDialogFile::g_instance = new MainDialog();
    }
}

MainDialog *MainDialog::GetInstance()
{
    return MainDialogFile::g_instance;
}

void MainDialog::FreeInstance()
{
    QMutexLocker locker(&MainDialogFile::g_instanceLock);
    delete MainDialogFile::g_instance;
    MainDialogFile::g_instance = nullptr;
}

void MainDialog::SetFakeReSignInDelayMs(int ms)
{
    MainDialogFile::g_fakeReSignInDelayMs = ms;
}

MainDialog::MainDialog() : MainDialogBase(nullptr), d(new Private)
{
    // The dialog leaves through QCoreApplication::exit with its exit code, never by closing the
    // last window (a sign-out or restart closes nothing at once).
    setAttribute(Qt::WA_QuitOnClose, false);
    // The stores below ask whether a user is signed in (the blocked-recording-server mode follows
    // the central-management state only then).
    StoreLinks::isUserSignIn = [this] { return d->signedIn; };
    RegSignal();
    d->quitDeadline.setSingleShot(true);
    connect(&d->quitDeadline, &QTimer::timeout, this, &MainDialog::SlotQuit);
    d->qpaHandler = new QpaHandler(this);
    d->idleScheduler = new IdleTaskScheduler(this);
    d->rebootHelper = new BorvRebootHelper(this);
}

MainDialog::~MainDialog()
{
    StoreLinks::isUserSignIn = nullptr;
    if (const AppsEntry *apps = AppsModule::Loaded()) {
        apps->stopJoystick();
        apps->stopMixer();
    }
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        masks->RemoveMaskWidget(d->lockWidget);
        masks->DeleteScreenMask();
    }
    DisplayUtils::SetVoDevFmtListener(nullptr);
    MainDialogLanguage::Install(nullptr);
    delete d->language;
    d->language = nullptr;
    d->screens.clear();
    if (MainDialogFile::g_mouseTrackWindow) {
        MainDialogFile::g_mouseTrackWindow->deleteLater();
    }
    MainDialogFile::g_mouseTrackWindow.clear();
    MainDialogFile::g_debugWidget.clear();
    // The selectors' pop-up lists are children here; given back, they die with their selectors.
    TreeComboBoxListWidget::ReparentAllToComboBox(this);
}

void MainDialog::RegSignal()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    connect(this, &MainDialogBase::SigSignIn, info, &BorvGlobalInfo::SlotLoadNetwork);
    connect(this, &MainDialogBase::SigSignIn, info, &BorvGlobalInfo::SlotLoadVntTime);
    connect(this, &MainDialogBase::SigSignIn, GlobalStore::GetCamVendorInfo(), &CameraVendorInfo::SlotPreload,
            Qt::UniqueConnection);
    // The signed-in server's time-lapse tasks, which the time-lapse windows list.
    connect(this, &MainDialogBase::SigSignIn, GlobalStore::GetTimeLapseInfo(), &BorvTimeLapseInfo::SlotPreload,
            Qt::UniqueConnection);
    connect(this, &MainDialogBase::SigSignIn, this, []() {
        if (WindowMgr *windows = WindowMgr::GetInstance()) {
            windows->PreInitApp();
        }
    });
    // The central-management state reaches the dialog by signals only.
    connect(CMSInfo::GetInstance(), &CMSInfo::SigShowBlockRecServMode, this,
            &MainDialog::ShowBlockRecServMode);
    connect(CMSInfo::GetInstance(), &CMSInfo::SigFakeReSignIn, this, &MainDialog::SlotFakeReSignIn);
    connect(this, &MainDialog::SigNotifySignIn, this, &MainDialog::SlotSignIn);
    connect(this, &MainDialog::SigNotifySignOut, this, qOverload<>(&MainDialog::SlotSignOut));
    connect(this, &MainDialog::SigNotifySignInDone, this, &MainDialog::SlotSignInDone);
}

// ---- start -----------------------------------------------------------------------------

void MainDialog::Init()
{
    GlobalStore::InitGlobalStore();
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        masks->CreateScreenMask();
    }
    QThreadPool::globalInstance()->setMaxThreadCount(64);
    if (HistoryManager *history = HistoryManager::GetInstance()) {
        history->Init();
    }
    SetLanguage(ClientSettings().GetLanguage());
    setCursor(GetCursor(CURSOR_TYPE(0)));
    if (MainDialogFile::UsableScreenCount() == 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "No screen available");
        // No sign-in window follows; the rest of start-up (and its background loads) still runs.
        CompleteStartUpAfter(nullptr);
        return;
    }
    InitUi();
    d->geometryTimer.setSingleShot(true);
    d->geometryTimer.setInterval(100);
    connect(&d->geometryTimer, &QTimer::timeout, this, &MainDialog::SaveWindowGeometry, Qt::UniqueConnection);
    InitDebugTool();
    RetranslateUi();
    d->joystickDue = true;
    if (LoginController *login = LoginController::GetInstance()) {
        login->NotifySignOut();
    }
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    if (info->IsStandaloneAppMode()) {
        const QString icon = AppUtils::GetStandaloneIconPath(info->GetStandaloneAppType());
        if (!icon.isEmpty()) {
            QApplication::setWindowIcon(QIcon(icon));
        }
    }
    // The screens (desktop, taskbar, shortcuts: the larger part of start-up's widgets) and the
    // windows nobody sees before a sign-in are built once the sign-in window has shown its first
    // frame, so that it shows that much sooner; whatever asks for a screen before then has them
    // built at once.
    LoginController *login = LoginController::GetInstance();
    QWidget *signInUi = login ? login->GetLoginUiWidget() : nullptr;
    CompleteStartUpAfter(signInUi && signInUi->isVisible() ? signInUi : nullptr);
}

void MainDialog::InitUi()
{
    setAcceptDrops(true);
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        tasks->ConnectMainDialog(this);
        connect(tasks, &TaskQueueMgr::SigPrivUpdate, this, &MainDialog::SlotPrivilegeChanged,
                Qt::UniqueConnection);
        connect(tasks, &TaskQueueMgr::SigServiceComplete, this, &MainDialog::SlotServiceComplete,
                Qt::UniqueConnection);
        connect(tasks, &TaskQueueMgr::SigReSignInStopped, this, &MainDialog::ShowReSignInStopped,
                Qt::UniqueConnection);
    }
    if (LoginController *login = LoginController::GetInstance()) {
        // The controller sits below the shell: its sign-in signals are forwarded here.
        connect(login, &LoginController::SigLoginCtrlSignIn, this, &MainDialog::SigNotifySignIn,
                Qt::UniqueConnection);
        connect(login, &LoginController::SigLoginCrtlSignInDone, this, &MainDialog::SigNotifySignInDone,
                Qt::UniqueConnection);
        connect(login, &LoginController::SigLoginCtrlSignOut, this, &MainDialog::SigNotifySignOut,
                Qt::UniqueConnection);
        connect(login, &LoginController::SigLogoutRequired, this, &MainDialog::SlotLogoutForSessionError,
                Qt::UniqueConnection);
        connect(login, &LoginController::SigGblDataReady, this,
                &MainDialog::SlotCheckShowManualRecordingDialog, Qt::UniqueConnection);
        BorvWebApi::SetKeepAliveTester(login);
    }
    // Every request path's certificate check reports here (queued from the request threads),
    // and a sign-out makes each of them forget the accepted certificate.
    connect(BorvNetworkMgr::CertRelay(), &BorvNetworkCertRelay::SigSslCertChanged, this,
            &MainDialog::SlotLogoutForSslError, Qt::UniqueConnection);
    connect(this, &MainDialogBase::SigSignOut, BorvNetworkMgr::CertRelay(),
            &BorvNetworkCertRelay::SigClearCert, Qt::UniqueConnection);
    // The media sockets report a changed certificate the same way (queued from their threads)
    // once the apps are set up (Display::EnsureApps).
    if (BorvWebApiMgr *requests = BorvWebApiMgr::GetInstance()) {
        auto settled = [this](int reqId) {
            if (reqId == d->pendingSaveReqId) {
                d->pendingSaveReqId = 0;
            }
        };
        connect(requests, &BorvWebApiMgr::SigReqRemoved, this, settled);
        connect(requests, &BorvWebApiMgr::SigReqAborted, this, settled);
    }
    DisplayUtils::SetVoDevFmtListener([this]() { emit SigVoDevFmtListChanged(); });
    MainDialogLanguage::Install([]() { return GetCurLanguage(); });
}

// ---- screens ---------------------------------------------------------------------------

void MainDialog::EnsureScreens() const
{
    if (!d->screensBuilt) {
        // Their taskbars and desktops name the apps' windows.
        Display::EnsureApps();
        // The screens' widgets are the first the sign-in window's style sheet rules are not
        // chosen for.
        Display::ApplyWholeStyleSheet();
        auto *self = const_cast<MainDialog *>(this);
        self->InitScreen();
        self->UpdateScreen();
    }
}

void MainDialog::InitScreen()
{
    d->screensBuilt = true;
    for (ScreenBase *screen : d->screens) {
        screen->deleteLater();
    }
    d->screens.clear();
    for (int id = 0; id < DisplayUtils::GetMaxScreenNum(); ++id) {
        auto *screen =
            new ScreenBase(ScreenInfo(id, id, QPoint(0, 0),
                                      QSize(MainDialogFile::kScreenWidth, MainDialogFile::kScreenHeight)),
                           this);
        d->screens.insert(id, screen);
        screen->Init();
        screen->hide();
    }
}

int MainDialog::UpdateScreen()
{
    QList<int> hidden = d->screens.keys();
    d->screenRegion = QRegion();
    for (const ScreenInfo &info : PlatformHelper::GetInstance()->GetScreenInfoList()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "New [%d][%d][%d][%d][%d][%d]", info.GetId(),
                 info.GetVoDevId(), info.GetSize().width(), info.GetSize().height(), info.GetOffset().x(),
                 info.GetOffset().y());
        ScreenBase *screen = d->screens.value(info.GetId());
        if (!screen) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR,
                     "Screen id [%d] exceeds the number of supported devices[%d]", info.GetId(),
                     DisplayUtils::GetMaxScreenNum());
            continue;
        }
        screen->UpdateGeometry(info.GetRect());
        screen->show();
        d->screenRegion += screen->geometry();
        hidden.removeAll(info.GetId());
    }
    for (int id : hidden) {
        d->screens.value(id)->hide();
    }
    const QRect bounds = d->screenRegion.boundingRect();
    // Never larger than the system screen it stands on: a minimum beyond it would push the
    // taskbar's right end and the window's buttons off the screen.
    setMinimumSize(MainDialogFile::FittingSize(
        QSize(bounds.right() - bounds.left() + 1, bounds.bottom() - bounds.top() + 1),
        MainDialogFile::AvailableAt(isVisible() ? geometry().center() : QCursor::pos())));
    return d->screens.size() - hidden.size();
}

QMap<int, ScreenBase *> MainDialog::GetScreenMap(bool visibleOnly) const
{
    EnsureScreens();
    QMap<int, ScreenBase *> map;
    for (ScreenBase *screen : d->screens) {
        if (!visibleOnly || !screen->isHidden()) {
            map.insert(screen->GetInfo().GetId(), screen);
        }
    }
    return map;
}

ScreenBase *MainDialog::GetScreenBase(int id) const
{
    EnsureScreens();
    ScreenBase *screen = d->screens.value(id);
    if (!screen) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unavailable screen id = [%d]", id);
    }
    return screen;
}

QList<ScreenBaseIf *> MainDialog::GetScreenList(bool visibleOnly)
{
    QList<ScreenBaseIf *> screens;
    for (ScreenBase *screen : GetScreenMap(visibleOnly)) {
        screens.append(screen);
    }
    return screens;
}

ScreenBaseIf *MainDialog::GetScreen(int id)
{
    return GetScreenBase(id);
}

ScreenBaseIf *MainDialog::GetScreenByGlbPos(const QPoint &globalPos)
{
    const QPoint pos = mapFromGlobal(globalPos);
    const QMap<int, ScreenBase *> inUse = GetScreenMap(true);
    for (ScreenBase *screen : inUse) {
        if (screen->geometry().contains(pos)) {
            return screen;
        }
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "This pos [%d][%d] does not contain in any screens", globalPos.x(),
             globalPos.y());
    return inUse.isEmpty() ? nullptr : inUse.first();
}

ScreenBaseIf *MainDialog::HighlightScreen(bool highlight, BorvBaseWindow *window)
{
    if (!window) {
        return nullptr;
    }
    ScreenBaseIf *underCursor = GetScreenByGlbPos(QCursor::pos());
    ScreenBaseIf *own = window->GetScreen();
    for (ScreenBase *screen : GetScreenMap(true)) {
        screen->HighlightDesktop(highlight && screen == underCursor && screen != own);
    }
    return underCursor;
}

QList<bool> MainDialog::AdjacentFlags(const QRegion &region, const QPoint &point)
{
    const int step = MainDialogFile::kAdjacentDistance;
    return {region.contains(point + QPoint(-step, 0)), region.contains(point + QPoint(0, -step)),
            region.contains(point + QPoint(step, 0)), region.contains(point + QPoint(0, step))};
}

QList<bool> MainDialog::HasAdjacentScreen()
{
    EnsureScreens();
    return AdjacentFlags(d->screenRegion, mapFromGlobal(QCursor::pos()));
}

QRegion MainDialog::GetScreenRegion() const
{
    EnsureScreens();
    return d->screenRegion;
}

QRect MainDialog::GetNonClippedRect(QRect rect, ScreenBaseIf *screen, bool bound)
{
    if (!screen) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Please specify a screen");
        return rect;
    }
    const QRect desktop = screen->GetDesktopRect();
    QRect moved = rect;
    if (moved.top() < desktop.top()) {
        moved.moveTop(desktop.top());
    }
    bool overlaps = false;
    for (ScreenBase *other : GetScreenMap(true)) {
        if (other != screen && !other->geometry().intersected(moved).isEmpty()) {
            overlaps = true;
            break;
        }
    }
    return FitNonClippedRect(moved, desktop, overlaps, bound);
}

// ---- placement of the dialog -------------------------------------------------------------

void MainDialog::ShowWithClientSettings()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    QString title = StrTable::LoadStr(StrTable::vtry_client_app_name) + QStringLiteral(" - ");
    title += int(info->GetStandaloneAppType()) == MainDialogFile::kHelpApp
                 ? StrTable::LoadStr(StrTable::helpbrowser_apptitle)
                 : info->GetServName();
    setWindowTitle(title);

    const ClientSettings settings;
    QRect rect = settings.GetGeometry();
    Qt::WindowStates state = Qt::WindowStates(settings.GetWindowState());
    // The client's size, or all that the system screen offers when that is smaller.
    const QRect available = MainDialogFile::AvailableAt(rect.center());
    const QSize least = MainDialogFile::FittingSize(
        QSize(MainDialogFile::kScreenWidth, MainDialogFile::kScreenHeight), available);
    if (!IsRegisterPosValid(rect.left(), rect.top()) || rect.width() < least.width() ||
        rect.height() < least.height()) {
        int loginScreen = 0;
        if (LoginController *login = LoginController::GetInstance()) {
            loginScreen = login->GetLoginWindowScreen();
        }
        const QRect system = MainDialogFile::AvailableOf(loginScreen);
        rect = QRect(QPoint(0, 0),
                     MainDialogFile::FittingSize(
                         QSize(MainDialogFile::kScreenWidth, MainDialogFile::kScreenHeight), system));
        rect.moveCenter(system.center());
        state = Qt::WindowMaximized;
    } else if (available.isValid()) {
        // A stored size from a larger screen (or a larger scale) shrinks onto this one.
        rect.setSize(rect.size().boundedTo(available.size()));
        rect.moveLeft(qBound(available.left(), rect.left(), available.right() - rect.width() + 1));
        rect.moveTop(qBound(available.top(), rect.top(), available.bottom() - rect.height() + 1));
    }
    if (windowState() == Qt::WindowNoState) {
        setGeometry(rect);
    }
    if (state & Qt::WindowMaximized) {
        showMaximized();
    } else {
        showNormal();
    }
}

bool MainDialog::IsRegisterPosValid(int x, int y)
{
    QDesktopWidget *desktop = QApplication::desktop();
    for (int i = 0; i < desktop->screenCount(); ++i) {
        if (desktop->screenGeometry(i).contains(x, y)) {
            return true;
        }
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "(%d, %d) not in any screen", x, y);
    return false;
}

void MainDialog::SaveWindowGeometry()
{
    ClientSettings settings;
    if (MainDialogFile::PutGeometry(this, settings)) {
        settings.Save();
    }
}

void MainDialog::SaveWindowStates()
{
    ClientSettings settings;
    if (MainDialogFile::PutWindowState(this, settings)) {
        settings.Save();
    }
}

void MainDialog::SaveWindowGeometryAndStates()
{
    // One load and one save: each decrypts and re-encrypts the whole store.
    ClientSettings settings;
    const bool geometry = MainDialogFile::PutGeometry(this, settings);
    const bool state = MainDialogFile::PutWindowState(this, settings);
    if (geometry || state) {
        settings.Save();
    }
}

void MainDialog::ShowFullScreen(bool on)
{
    if (isFullScreen() == on) {
        return;
    }
    if (on) {
        d->stateBeforeFullScreen = windowState();
        showFullScreen();
        // The window manager decides: one that keeps the desktop as it was is said in the
        // journal (the live view then fills the desktop's area, not the whole screen).
        QTimer::singleShot(MainDialogFile::kFullScreenCheckMs, this, [this] {
            if (!isFullScreen()) {
                VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "The window manager did not take the full screen");
            }
        });
    } else if (d->stateBeforeFullScreen & Qt::WindowMaximized) {
        d->maximizePending = true;
        showMaximized();
    } else {
        showNormal();
    }
}

bool MainDialog::IsNonRecMode() const
{
    QMutexLocker locker(&d->nonRecLock);
    return d->nonRecMode;
}

void MainDialog::SetNonRecMode(bool on)
{
    QMutexLocker locker(&d->nonRecLock);
    d->nonRecMode = on;
    emit SigNonRecModeChanged(on);
}

DragDropManager *MainDialog::GetDragDropManager()
{
    if (!d->dragDrop) {
        d->dragDrop = new DragDropManager(this);
    }
    return d->dragDrop;
}

DragDropManagerIf *MainDialog::GetDragDropManagerIf()
{
    return GetDragDropManager();
}

void MainDialog::RequestSignOut(bool byUser)
{
    if (byUser) {
        SlotSignOutByUser();
    } else {
        SlotSignOut();
    }
}

bool MainDialog::LaunchStandaloneApp(int appType, const QString &launchParam)
{
    return CmdLineArgUtils::LaunchStandaloneApp(appType, false, launchParam) > 0;
}

IdleTaskScheduler *MainDialog::GetIdleTaskScheduler() const
{
    return d->idleScheduler;
}

void MainDialog::ResizeScreens(const QSize &size)
{
    for (ScreenBase *screen : GetScreenMap(true)) {
        screen->UpdateGeometry(QRect(screen->pos(), size));
    }
}

void MainDialog::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void MainDialog::resizeEvent(QResizeEvent *event)
{
    MainDialogBase::resizeEvent(event);
    if (!d->maximizePending) {
        ResizeScreens(size());
    }
    emit SigResized();
}

void MainDialog::moveEvent(QMoveEvent *event)
{
    MainDialogBase::moveEvent(event);
    d->geometryTimer.start();
}

void MainDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        SaveWindowStates();
        if (ScreenBase *first = d->screens.value(0)) {
            if (QAbstractButton *button =
                    first->GetTaskBar() ? first->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN) : nullptr) {
                const QSignalBlocker blocker(button);
                button->setChecked(isFullScreen());
            }
        }
        if (d->maximizePending && isMaximized()) {
            d->maximizePending = false;
            ResizeScreens(size());
        }
    }
    MainDialogBase::changeEvent(event);
}

void MainDialog::dragEnterEvent(QDragEnterEvent *event)
{
    GetDragDropManager()->HandleDragEnterEvent(event);
}

void MainDialog::dragMoveEvent(QDragMoveEvent *event)
{
    GetDragDropManager()->HandleDragMoveEvent(event);
}

void MainDialog::dragLeaveEvent(QDragLeaveEvent *event)
{
    GetDragDropManager()->HandleDragLeaveEvent(event);
}

void MainDialog::dropEvent(QDropEvent *event)
{
    GetDragDropManager()->HandleDropEvent(event);
}

// ---- sign-in -----------------------------------------------------------------------------

bool MainDialog::IsUserSignIn() const
{
    return d->signedIn;
}

int MainDialog::GetExitCode() const
{
    return d->exitCode;
}

void MainDialog::SlotSignIn()
{
    // A sign-in answered before the sign-in window's first frame finds the apps set up.
    Display::EnsureApps();
    emit SigSignIn();
}

void MainDialog::SlotSignInDone()
{
    if (const AppsEntry *apps = AppsModule::Loaded()) {
        apps->activateCameras(true);
    }
    CMSInfo::GetInstance()->UpdateCmsRecMask(true);
    SlotInitScreen();
    CheckIsRelayConnection();
    CheckShowBtrfsHint();
    d->stateBeforeFullScreen = windowState();
    if (!PrivUtils::IsLmxStandaloneMode()) {
        d->signedIn = true;
    }
    d->signingOut = false;
    d->prepared = false;
    d->pendingSaveReqId = 0;
    GlobalStore::GetAppsStatus()->NotifySignInDone();
    UserSettingMgr::NotifySignInDone();
    UserSettingMgr *userSettings = UserSettingMgr::GetInstance();
    GlobalStore::GetTimeInfo()->SetTimeSource(userSettings && userSettings->GetDisplayTimeFromClient());
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->BeforeSignedIn();
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        push->Activate();
    }
    if (LoginController *login = LoginController::GetInstance()) {
        login->GetLinkMonitor()->Start(login->GetSessionKeyMgr());
    }
    if (userSettings) {
        userSettings->LoadWallpaper();
        connect(userSettings, &UserSettingMgr::SigSaveFailing, this, &MainDialog::SlotUserSettingSaveFailing,
                Qt::UniqueConnection);
    }
    const ReSignInGuard::CmsState role = ReSignInGuard::SessionState();
    const bool roleChanged = d->silentReSignIn && d->roleKnown && !(role == d->role);
    const ReSignInGuard::CmsState roleBefore = d->role;
    d->role = role;
    d->roleKnown = true;
    d->silentReSignIn = false;
    if (roleChanged) {
        const QString notice = ReSignInGuard::ReSignedInMessage(roleBefore, role);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Signed in again for a new central-management role: %s",
                 qPrintable(notice));
        // One box however many re-sign-ins a change of role took.
        if (d->roleNoticeBox) {
            d->roleNoticeBox->close();
        }
        d->roleNoticeBox = BorvMsgWidget::ShowMsgBox(this, notice, ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    if (IdleTaskScheduler *idle = d->idleScheduler) {
        // The idle time of the session counts from here.
        idle->RestartIdleTimer();
        AutoLogout::Apply(idle, userSettings ? userSettings->GetAdvancedParam() : AdvancedParam());
    }
}

void MainDialog::SlotUserSettingSaveFailing()
{
    // One box for a streak of failures, however many members failed together.
    if (!d->signedIn || d->saveFailingBox) {
        return;
    }
    d->saveFailingBox =
        BorvMsgWidget::ShowMaskMsgBox(this, StrTable::LoadStr(StrTable::desktop_settings_save_failing),
                                      ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
}

void MainDialog::SlotInitScreen()
{
    const bool standalone = GlobalStore::GetGlobalInfo()->IsStandaloneAppMode();
    EnsureScreens();
    for (ScreenBase *screen : d->screens) {
        screen->NotifySignInDone();
        if (standalone) {
            screen->GetTaskBar()->hide();
            screen->GetDesktop()->hide();
        }
    }
    ShowWithClientSettings();
    WindowMgr *windows = WindowMgr::GetInstance();
    BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance();
    if (windows) {
        if (!standalone || (masks && !masks->GetMaskWidgetInfoMap().isEmpty())) {
            windows->DeployDefWinow();
        } else {
            windows->CreateStandaloneApp(d->screens.value(0), 0);
        }
    }
    if (PrivUtils::IsLmxStandaloneMode()) {
        return;
    }
    if (const AppsEntry *apps = AppsModule::Loaded()) {
        apps->startAlerts();
    }
    emit SigSignInDone();
}

void MainDialog::CheckIsRelayConnection()
{
    LoginController *login = LoginController::GetInstance();
    if (!login || !login->IsRelayConnect() || !GlobalStore::GetGlobalInfo()->NeedRemindFarlink()) {
        return;
    }
    // The product name is the server's text: it goes into a rich-text message escaped.
    const QString product = GlobalStore::GetSession()
                                ->GetStrData(QStringLiteral("PRODUCT_NAME"), QStringLiteral("Corvale"))
                                .toHtmlEscaped();
    const QString text = StrTable::LoadStr(StrTable::vtry_common_warn_farlink_tunnel)
                             .replace(QStringLiteral("_CORVALE_"), product, Qt::CaseSensitive);
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMaskMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
    auto *dontRemind =
        new BorvWordWrapCheckBox(StrTable::LoadStr(StrTable::vtry_common_dont_remind_again), box, false);
    dontRemind->setObjectName(QStringLiteral("DontRemindFarlink"));
    dontRemind->setMinimumHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::MIN_HEIGHT));
    box->AddCustomWidget(dontRemind, MSG_LAYOUT_BELOW_TEXT);
    box->UpdateUI();
    connect(box, &BorvMsgWidget::SigOkClicked, this, [dontRemind]() {
        if (!dontRemind->IsChecked()) {
            return;
        }
        Json::Value params;
        params["blRemindFarlinkTunnel"] = false;
        SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("SetRemindFarlinkTunnel"), 2,
                   0, params, QSharedPointer<BorvWebApiCallback>());
    });
}

void MainDialog::CheckShowBtrfsHint()
{
    if (!GlobalStore::GetSession()->GetBoolData(QStringLiteral("BTRFS_ALERT"), false)) {
        return;
    }
    const QUrl article = MainDialogFile::BtrfsArticleUrl();
    const QString color =
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_HYPER_TEXT).name();
    const QString text = FillHyperText(StrTable::LoadStr(StrTable::desktop_btrfs_hint),
                                       article.toString(QUrl::FullyEncoded).toHtmlEscaped(), color,
                                       QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMaskMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
    connect(box->GetMsgLabel(), &QLabel::linkActivated, this, [](const QString &link) {
        // Only the article this client put there opens, and only on the web.
        const QUrl url(link);
        if (MainDialogFile::IsWebUrl(url) && url == MainDialogFile::BtrfsArticleUrl()) {
            QDesktopServices::openUrl(url);
        }
    });
}

void MainDialog::SlotCheckShowManualRecordingDialog()
{
    if (const AppsEntry *apps = AppsModule::Loaded()) {
        apps->confirmManualRecording();
    }
}

// ---- sign-out ----------------------------------------------------------------------------

int MainDialog::PrepareLogout(bool keep, bool refresh)
{
    UserSettingMgr *userSettings = UserSettingMgr::GetInstance();
    if (!d->signedIn && d->prepared) {
        // Prepared already (a forced sign-out whose box was answered): a save still on its way
        // is left to finish, since aborting it would let "SessionLogout" overtake it at the
        // server, and the session end waits for it; one that has answered is not sent again.
        if (userSettings) {
            userSettings->NotifySignOut(true);
        }
        return d->pendingSaveReqId;
    }
    d->signedIn = false;
    d->prepared = true;
    if (LoginController *login = LoginController::GetInstance()) {
        login->GetLinkMonitor()->StopForSignOut();
    }
    BorvWebApiMgr *requests = BorvWebApiMgr::GetInstance();
    if (requests) {
        requests->AbortAllWebReq();
    }
    int saveReqId = 0;
    if (userSettings) {
        saveReqId = refresh ? userSettings->UpdateVntRestoreParam() : userSettings->NotifySignOut(!keep);
    }
    d->pendingSaveReqId = saveReqId;
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->BeforeSignedOut();
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        push->DeActivate();
    }
    if (const AppsEntry *apps = AppsModule::Loaded()) {
        apps->destroyAlerts();
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        tasks->SlotStop();
    }
    if (requests) {
        requests->BlockWebRequest();
    }
    if (const AppsEntry *apps = AppsModule::Loaded()) {
        apps->activateCameras(false);
    }
    if (ResourceMeasureWorker *resources = ResourceMeasureWorker::GetInstance()) {
        resources->Stop();
    }
    return saveReqId;
}

void MainDialog::SlotSignOut()
{
    SlotSignOut(true, false);
}

void MainDialog::SlotSignOut(bool blSignOutCrvm, bool blIgnoreRestoreParam)
{
    if (d->signingOut) {
        return;
    }
    d->signingOut = true;
    const int saveReqId = PrepareLogout(!blIgnoreRestoreParam, false);
    emit SigSignOut();
    if (WindowMgr *windows = WindowMgr::GetInstance()) {
        windows->NotifySignOut();
        windows->DeInitApp();
    }
    CloseMsgAndAbortableWidget();
    for (ScreenBase *screen : d->screens) {
        screen->NotifySignOut();
    }
    if (blSignOutCrvm) {
        // Save, wait, log out: the session ends only after the windows to reopen are stored.
        SessionEnder::Start(saveReqId, this, SLOT(SlotSignOutDone()), true);
    } else {
        SlotSignOutDone();
    }
}

void MainDialog::CloseMsgAndAbortableWidget()
{
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        masks->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
    }
    const QList<QObject *> descendants = findChildren<QObject *>();
    for (QObject *child : descendants) {
        if (auto *abortable = dynamic_cast<BorvAbortable *>(child)) {
            abortable->Abort();
        }
    }
}

void MainDialog::SlotSignOutDone()
{
    d->signingOut = false;
    GlobalStore::Reset();
    // The windows are closed: the link of the session that ended is forgotten.
    ServerLinkState::GetInstance()->Reset();
    LoginController *login = LoginController::GetInstance();
    if (login && login->GetConnectionMgr()) {
        login->GetConnectionMgr()->ClearConnection();
    }
    CMSInfo::GetInstance()->Reset();
    if (login) {
        login->NotifySignOut();
    }
    SaveWindowGeometryAndStates();
}

void MainDialog::SlotSignOutByUser()
{
    if (CheckDownloadTaskForVtryc()) {
        SlotSignOut(true, false);
    }
}

bool MainDialog::CheckDownloadTaskForVtryc()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    const int unfinished = downloads ? downloads->UncompletedTaskNumber() : 0;
    if (unfinished <= 0) {
        return true;
    }
    // The words say what the sign-out does with them: removed when the user chose to clear the
    // downloads at sign-out, else paused, to be resumed after the next sign-in.
    const QString text =
        StrTable::LoadStr(ClientSettings().IsClearDownload() ? StrTable::vtry_client_download_confirm_cancel
                                                             : StrTable::vtry_client_download_confirm_pause)
            .replace(QStringLiteral("{0}"), QString::number(unfinished));
    // The box deletes itself when it closes.
    auto *box = new BorvDialogMsgBox(this, text, MSG_BTNS_YES_NO, ICON_TYPE_NONE);
    bool cancelDownloads = false;
    connect(box, &BorvDialogMsgBox::SigYesClicked, this, [&cancelDownloads] { cancelDownloads = true; });
    box->raise();
    box->exec();
    return cancelDownloads;
}

void MainDialog::ForceSignOut(QString message)
{
    if (!d->signedIn) {
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Signing out by force: %s", message.toUtf8().constData());
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(this, message, ICON_TYPE_NONE, MSG_BTNS_OK,
                                                       SCREEN_MASK_PRIORITY_SESSION);
    connect(box, &BorvMsgWidget::SigOkClicked, this, qOverload<>(&MainDialog::SlotSignOut));
    PrepareLogout(false, true);
    MinimizeAndClearAppWin();
}

void MainDialog::ShowReSignInStopped(QString message)
{
    if (!d->signedIn) {
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Silent re-sign-ins stopped: %s", message.toUtf8().constData());
    BorvMsgWidget::ShowMaskMsgBox(this, message.toHtmlEscaped(), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK,
                                  SCREEN_MASK_PRIORITY_FEATURE);
}

void MainDialog::MinimizeAndClearAppWin()
{
    if (WindowMgr *windows = WindowMgr::GetInstance()) {
        windows->MinimizAllWin();
    }
    NotificationCenter::GetInstance()->SlotSignOut();
}

void MainDialog::SlotLogoutForSessionError(VTRY_WEBAPI_ERR_CODE ErrorCode)
{
    const QString message = int(ErrorCode) == 105
                                ? StrTable::LoadStr(StrTable::login_error_noprivilege)
                                : StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(ErrorCode));
    ForceSignOut(message);
}

void MainDialog::SlotLogoutForSslError()
{
    ForceSignOut(StrTable::LoadStr(StrTable::vtry_client_msg_ssl_change)
                     .replace(QStringLiteral("_CORVALE_"), QStringLiteral("Corvale"), Qt::CaseSensitive));
}

void MainDialog::SlotAutoLogout(QString strMessage)
{
    if (!d->signedIn) {
        return;
    }
    if (LoginController *login = LoginController::GetInstance()) {
        login->ForgetPasswordOnce();
    }
    PrepareLogout(true, false);
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(this, strMessage, ICON_TYPE_NONE, MSG_BTNS_OK,
                                                       SCREEN_MASK_PRIORITY_SESSION);
    connect(box, &BorvMsgWidget::SigOkClicked, this, qOverload<>(&MainDialog::SlotSignOut));
}

void MainDialog::AutoLogout(const QString &message)
{
    SlotAutoLogout(message);
}

void MainDialog::FakeReSignIn(bool ignoreRestoreParam)
{
    SlotFakeReSignIn(ignoreRestoreParam);
}

void MainDialog::SlotPrivilegeChanged(QString strUidList)
{
    const QString uid = QString::number(GlobalStore::GetGlobalInfo()->GetUid());
    if (!strUidList.split(QLatin1Char(','), Qt::KeepEmptyParts).contains(uid)) {
        return;
    }
    PrepareLogout(true, true);
    MinimizeAndClearAppWin();
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_client_privilege_updated_restart), ICON_TYPE_NONE, MSG_BTNS_OK,
        SCREEN_MASK_PRIORITY_FEATURE);
    connect(box, &BorvMsgWidget::SigOkClicked, this, [this]() { SlotFakeReSignIn(); });
}

void MainDialog::SlotServiceComplete(ADDON_SERVICE ServiceId, bool blEnabled, int CrvId)
{
    if (CrvId != 0) {
        return;
    }
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->SetServiceStatus(ServiceId, blEnabled);
    const int appType = AppUtils::GetAppTypeFromServiceId(ServiceId);
    if (appType == -1 || apps->IsAppEnabled(BORV_APP(appType)) == blEnabled) {
        return;
    }
    apps->SetAppEnabled(BORV_APP(appType), blEnabled);
    if (appType != MainDialogFile::kCentralManagementApp) {
        apps->LoadAppsStatus();
        return;
    }
    const AppsEntry *appsEntry = AppsModule::Loaded();
    if (appsEntry && appsEntry->firmwareInstalling()) {
        return;
    }
    PrepareLogout(true, true);
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        masks->InsertLoadingMaskWidget(StrTable::LoadStr(StrTable::addons_rec_server_reload_alarm),
                                       SCREEN_MASK_PRIORITY_SESSION);
    }
    QTimer::singleShot(MainDialogFile::g_fakeReSignInDelayMs, this, [this]() { SlotFakeReSignIn(); });
}

void MainDialog::SlotFakeReSignIn(bool blIgnoreRestoreParame)
{
    d->silentReSignIn = true;
    if (LoginController *login = LoginController::GetInstance()) {
        login->FakeResignedIn(blIgnoreRestoreParame);
    }
}

void MainDialog::SlotRestart()
{
    d->exitCode = d->signedIn ? 2 : 1;
    close();
}

void MainDialog::closeEvent(QCloseEvent *event)
{
    if (d->quitting) {
        event->ignore();
        return;
    }
    if (!CheckDownloadTaskForVtryc()) {
        event->ignore();
        return;
    }
    event->accept();
    EndAndQuit();
}

void MainDialog::QuitOnSignal(int signal)
{
    if (d->quitting) {
        // Already on its way out (a close that waits for the server): now within the deadline.
        if (!d->quitDeadline.isActive()) {
            d->quitDeadline.start(MainDialogFile::g_quitWaitMs);
        }
        return;
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Quit on signal [%d]", signal);
    // The desktop session or the system is ending: nobody is asked about downloads, and the
    // server gets at most the deadline to answer.
    d->quitDeadline.start(MainDialogFile::g_quitWaitMs);
    EndAndQuit();
}

void MainDialog::SetQuitWaitMs(int ms)
{
    MainDialogFile::g_quitWaitMs = ms;
}

void MainDialog::EndAndQuit()
{
    d->quitting = true;
    // A session the server still keeps: signed in, or signed out by force with the message still
    // unanswered, or a sign-in under way.
    LoginController *login = LoginController::GetInstance();
    const bool sessionOpen = d->signedIn || (login && login->GetSessionKeyMgr() &&
                                             login->GetSessionKeyMgr()->IsSessionValid());
    const int saveReqId = PrepareLogout(true, false);
    if (WindowMgr *windows = WindowMgr::GetInstance()) {
        windows->NotifySignOut();
    }
    SaveWindowGeometryAndStates();
    if (sessionOpen) {
        // The session ends before the client does, after the windows to reopen are stored.
        SessionEnder::Start(saveReqId, this, SLOT(SlotQuit()), false);
    } else {
        SlotQuit();
    }
}

void MainDialog::SlotQuit()
{
    d->quitDeadline.stop();
    QCoreApplication::exit(d->exitCode);
}

void MainDialog::BeforeShutdown(QObject *receiver, const char *slot)
{
    if (!d->signedIn) {
        if (receiver && slot) {
            QTimer::singleShot(0, receiver, slot);
        }
        return;
    }
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->BeforeSignedOut();
    }
    UserSettingMgr *userSettings = UserSettingMgr::GetInstance();
    const int saveReqId = userSettings ? userSettings->UpdateVntRestoreParam() : 0;
    SessionEnder::Start(saveReqId, receiver, slot, false);
}

void MainDialog::ShowBlockRecServMode(bool on)
{
    if (!d->lockWidget) {
        d->lockWidget = new CmsRecServerLockWidget(this);
    } else {
        d->lockWidget->UpdateText();
    }
    if (WindowMgr *windows = WindowMgr::GetInstance()) {
        windows->CloseAllApp({MainDialogFile::kSignInApp});
    }
    BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance();
    if (!masks) {
        return;
    }
    if (on) {
        d->lockWidget->show();
        masks->InsertMaskWidget(d->lockWidget, SCREEN_MASK_PRIORITY_FEATURE, false, true);
    } else {
        masks->RemoveMaskWidget(d->lockWidget);
        d->lockWidget->hide();
    }
}

// ---- events, language and font -----------------------------------------------------------

void MainDialog::HandleEvent(QObject *receiver, QEvent *event)
{
    // The pop-up registries of the kit see the event first.
    MainDialogBase::HandleEvent(receiver, event);
    if (!receiver->isWidgetType()) {
        return;
    }
    d->treeCombos.HandleEvent(receiver, event);
    if (!MainDialogFile::g_debugWidget && VTRY_LOG_ENABLED(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG)) {
        // The inspection tool answers only while its journal category logs debug lines: it is
        // made when that is first so, not at start-up.
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            MainDialogFile::g_debugWidget = new BorvDebugWidget(this);
        }
    }
    if (MainDialogFile::g_debugWidget) {
        MainDialogFile::g_debugWidget->HandleEvent(event);
    }
    if (MainDialogFile::g_mouseTrackWindow) {
        MainDialogFile::g_mouseTrackWindow->HandleEvent(event);
    }
    if (!MainDialogFile::g_vtrycDebugWidget && event->type() == QEvent::KeyPress &&
        DebugToolKeys::IsKeyPress(static_cast<QKeyEvent *>(event), DebugToolKeys::kDebugToolKey)) {
        MainDialogFile::g_vtrycDebugWidget = new VtrycDebugWidget(this);
    }
    if (MainDialogFile::g_vtrycDebugWidget) {
        MainDialogFile::g_vtrycDebugWidget->HandleEvent(event);
    }
    d->idleScheduler->HandleEvent(event);
    const QEvent::Type type = event->type();
    if (MainDialogFile::IsMouseEvent(type)) {
        if (WindowMgr *windows = WindowMgr::GetInstance()) {
            windows->HandleMouseEvent(static_cast<QMouseEvent *>(event));
        }
    } else if (MainDialogFile::IsKeyEvent(type)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyRelease && key->key() == Qt::Key_Backslash &&
            (key->modifiers() & Qt::AltModifier)) {
            ScreenPrinter::TakeSnapshot();
        }
        if (WindowMgr *windows = WindowMgr::GetInstance()) {
            windows->HandleKeyEvent(key, receiver);
        }
    }
}

void MainDialog::SetTreeCmb(BorvTreeComboBox *selector)
{
    d->treeCombos.Add(selector);
}

void MainDialog::RemoveTreeCmb(BorvTreeComboBox *selector)
{
    d->treeCombos.Remove(selector);
}

void MainDialog::InitDebugTool()
{
    // The client debug tool reaches the local settings through the desktop layer's access.
    static ClientSettingsAccess settingsAccess;
    if (!ClientSettingsIf::GetInstance()) {
        ClientSettingsIf::Install(&settingsAccess);
    }
    // The input track window is made once the sign-in window is up (CompleteStartUp); the client
    // debug tool's window (a dozen pages of settings) is built at its key's first press.
}

void MainDialog::CompleteStartUpAfter(QWidget *window)
{
    QPointer<MainDialog> self(this);
    FirstPaintWatcher::Watch(window, MainDialogFile::kFirstFrameLimitMs, [self] {
        if (self) {
            self->CompleteStartUp();
        }
    });
}

void MainDialog::CompleteStartUp()
{
    // libcrypto and the TLS library are loaded and set up on a pool thread while the apps layer
    // is mapped and set up here, before anything below needs its windows or services: the
    // start-up until the first frame relocated and initialised none of either. Whatever connects
    // from here on (the deferred start-up work, the user's first actions) finds the TLS defaults
    // set.
    TlsDefaults::SetInBackground();
    Display::EnsureApps();
    TlsDefaults::Wait();
    // The sign-in form showed a saved password by its length: with libcrypto set up, reading it
    // takes microseconds.
    if (LoginController *login = LoginController::GetInstance()) {
        login->ReadPendingPassword();
    }
    // Nothing plays before a sign-in, and a thread started before the first frame waits for the
    // dynamic loader's lock while the start-up's other threads load libraries: the mixer starts
    // here. Sound written to it before then waits in its inputs and plays from now on.
    AppsModule::Loaded()->startMixer();
    // The joystick's thread likewise: a joystick steers the pointer and cameras, not the first
    // frame.
    if (d->joystickDue) {
        AppsModule::Loaded()->startJoystick();
    }
    EnsureScreens();
    // The notification centre follows the task manager's replies and pushes, which begin with a
    // sign-in; the taskbar's notification button places it on its screen.
    NotificationCenter::GetInstance();
    if (!MainDialogFile::g_mouseTrackWindow) {
        MainDialogFile::g_mouseTrackWindow = new BorvMouseTrackWindow(nullptr);
    }
    emit SigStartUpShown();
}

void MainDialog::SetLanguage(const QString &code)
{
    delete d->language;
    d->language = new BorvLanguage(code);
    if (QTranslator *translator = d->language->getTranslator()) {
        QCoreApplication::installTranslator(translator);
    }
    ChangeFont(d->language->getFont());
}

BorvLanguage *MainDialog::GetLanguage() const
{
    return d->language;
}

void MainDialog::ChangeFont(QFont font)
{
    QApplication::setFont(font);
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QFont own = widget->font();
        if (own.pointSize() == -1) {
            continue;
        }
        QFont changed(font);
        changed.setPointSize(own.pointSize());
        changed.setWeight(own.weight() < 58 ? 50 : 75);
        changed.setUnderline(own.underline());
        widget->setFont(changed);
    }
}

void MainDialog::RetranslateUi()
{
    GlobalStore::GetServerList()->RetranslateUi();
    GlobalStore::GetSrcList()->RetranslateUi();
    emit SigRetranslateUi();
}

ClientSettingsDialog *MainDialog::GetClientSettingsDialog()
{
    if (!d->settingsDialog) {
        d->settingsDialog = new ClientSettingsDialog(this);
        // The new name reaches the server; a restart asked for in the dialog restarts here.
        connect(d->settingsDialog, &ClientSettingsDialog::SigNameChanged, this, [] {
            if (LoginController *login = LoginController::GetInstance()) {
                login->SendSetLoginInfo(Json::Value());
            }
        });
        connect(d->settingsDialog, &ClientSettingsDialog::SigRestartRequested, this, &MainDialog::SlotRestart);
    }
    return d->settingsDialog;
}

QWidget *MainDialog::GetClientSettingsWindow()
{
    return GetClientSettingsDialog();
}

void MainDialog::SlotShowAboutDialog()
{
    if (!d->aboutWindow) {
        d->aboutWindow = new AboutWindow(this);
        d->aboutWindow->show();
    }
    d->aboutWindow->raise();
}

void MainDialog::SlotShowMainApp()
{
    if (!d->signedIn) {
        if (LoginController *login = LoginController::GetInstance()) {
            login->SetLoginWinActive();
        }
        return;
    }
    if (!isMinimized()) {
        show();
        raise();
    } else if (windowState() & Qt::WindowMaximized) {
        showMaximized();
    } else {
        showNormal();
    }
    activateWindow();
}
