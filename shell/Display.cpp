#include "shell/Display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QNetworkConfigurationManager>
#include <QPixmapCache>
#include <QSet>
#include <QSharedPointer>
#include <QSocketNotifier>
#include <QTextCodec>
#include <QThread>
#include <QThreadPool>
#include <QUuid>

#include <cstdio>
#include <utility>

#include <json/json.h>

#include "apps/AppsEntry.h"
#include "core/BorvResoInfo.h"
#include "core/DpiInfo.h"
#include "core/JournalSender.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/BorvSystemTrayIcon.h"
#include "desktop/ClientSettings.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/DownloadTask.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/VAWebSocketNotifier.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/CrvSearchThread.h"
#include "login/HolePunchingMgr.h"
#include "login/LoginController.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginWindow.h"
#include "platform/CpuAway.h"
#include "platform/CrashHandler.h"
#include "platform/DataProtection.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/KnownFolders.h"
#include "platform/PoolThreads.h"
#include "platform/ProcessMemory.h"
#include "shell/AppsModule.h"
#include "shell/MainDialog.h"
#include "shell/SignInSheet.h"
#include "skin/CursorMgr.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/BorvLanguage.h"
#include "strings/StrTable.h"
#include "webapi/BackgroundWsHandler.h"
#include "webapi/BorvConnectionInfo.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/mask/BorvScreenMaskMgr.h"

// QSharedPointer<Json::Value> is declared as a meta-type by the task worker (JsonValuePtr).

int Display::SigTermFd[2] = {0, 0};
int Display::SigLogFd[2] = {0, 0};

namespace DisplayLocal {

const char *const kStyleSheet = ":/css/BorvStyleSheet.css";
// The images the sign-in window reads on pool threads while it is built: the background tile,
// two logos and the three fields' icons.
const int kSignInImageReads = 6;

void QTMessageOutput(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QByteArray text = message.toLocal8Bit();
    // Each at its own level: a toolkit warning (no sound server on the machine, say) is no error.
    switch (type) {
        case QtDebugMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "QT Debug: %s", text.constData());
            break;
        case QtWarningMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "QT Warning: %s", text.constData());
            break;
        case QtCriticalMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "QT Critical: %s", text.constData());
            break;
        case QtFatalMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "QT Fatal: %s", text.constData());
            // A fatal toolkit error (no display, for instance) is a failure: say so and end
            // with a non-zero code.
            fprintf(stderr, "vantory-client: %s\n", text.constData());
            fflush(stderr);
            _exit(1);
        case QtInfoMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_INFO, "QT Info: %s", text.constData());
            break;
    }
}

const int kTermSignals[] = {SIGTERM, SIGINT, SIGHUP};

// One process-wide service: how it is made, freed and seen. A service of the apps layer (or of
// the media and player layers below it) has none of these here: it is made with the apps
// (Display::EnsureApps), through their table.
struct Service
{
    const char *name;
    void (*create)();
    void (*free)();
    bool (*exists)();
};

constexpr Service WithApps(const char *name)
{
    return Service{name, nullptr, nullptr, nullptr};
}

template <class T>
bool Exists()
{
    return T::GetInstance() != nullptr;
}

const Service kServices[] = {
    {"HolePunchingMgr", &HolePunchingMgr::CreatInstance, &HolePunchingMgr::FreeInstance,
     &Exists<HolePunchingMgr>},
    {"MainDialog", &MainDialog::CreateInstance, &MainDialog::FreeInstance, &Exists<MainDialog>},
    {"UserSettingMgr", &UserSettingMgr::CreateInstance, &UserSettingMgr::FreeInstance,
     &Exists<UserSettingMgr>},
    // Made with the apps, the device first: the mixer's constructor reads the speaker format.
    // The main dialog starts the mixer after the sign-in window's first frame and stops it when
    // it goes.
    WithApps("AudioDeviceBase"),
    WithApps("AudioMixerThread"),
    {"AppSignaler", &AppSignaler::CreateInstance, &AppSignaler::FreeInstance, &Exists<AppSignaler>},
    {"ClientSettingManager", &ClientSettingManager::CreateInstance, &ClientSettingManager::FreeInstance,
     &Exists<ClientSettingManager>},
    {"BorvWebApiMgr", &BorvWebApiMgr::CreateInstance, &BorvWebApiMgr::FreeInstance, &Exists<BorvWebApiMgr>},
    // Its accessor makes an instance on demand, so it is seen through what Init and Release did.
    {"WebSocketNotifier", &WebSocketNotifier::CreateInstance, &WebSocketNotifier::FreeInstance, nullptr},
    WithApps("TransWebSocketNotifier"),
    {"VAWebSocketNotifier", &VAWebSocketNotifier::CreateInstance, &VAWebSocketNotifier::FreeInstance,
     &Exists<VAWebSocketNotifier>},
    WithApps("AudioAlertThread"),
    WithApps("AudioPatternThread"),
    {"CursorMgr", &CursorMgr::CreateInstance, &CursorMgr::FreeInstance, &Exists<CursorMgr>},
    {"TaskQueueMgr", &TaskQueueMgr::CreateInstance, &TaskQueueMgr::FreeInstance, &Exists<TaskQueueMgr>},
    WithApps("JoystickThread"),
    WithApps("JoystickController"),
    WithApps("CamStatusMgr"),
    WithApps("SnapshotSetting"),
    WithApps("BorvVideoOutTimer"),
    WithApps("BorvImgProcThreadPool"),
    // Made unstarted: its first user starts it.
    {"CrvSearchThread", &CrvSearchThread::CreateInstance, &CrvSearchThread::FreeInstance,
     &CrvSearchThread::Exists},
    {"HistoryManager", &HistoryManager::CreateInstance, &HistoryManager::FreeInstance,
     &Exists<HistoryManager>},
    WithApps("RemoteManageCtrler"),
    {"LoginController", &LoginController::CreateInstance, &LoginController::FreeInstance,
     &Exists<LoginController>},
    {"BorvScreenMaskMgr", &BorvScreenMaskMgr::CreateInstance, &BorvScreenMaskMgr::FreeInstance,
     &Exists<BorvScreenMaskMgr>},
    {"FileDownloadMgr", &FileDownloadMgr::CreateInstance, &FileDownloadMgr::FreeInstance,
     &Exists<FileDownloadMgr>},
    WithApps("BorvGpuDeviceBase"),
    {"ResourceMeasureWorker", &ResourceMeasureWorker::CreateInstance, &ResourceMeasureWorker::FreeInstance,
     &Exists<ResourceMeasureWorker>},
    {"BackgroundWsHandler", &BackgroundWsHandler::CreateInstance, &BackgroundWsHandler::FreeInstance,
     &Exists<BackgroundWsHandler>},
};

// The order in which Release frees them (the user settings go with the application object).
const char *const kReleaseOrder[] = {
    "MainDialog",
    "BorvScreenMaskMgr",
    "LoginController",
    "FileDownloadMgr",
    "HistoryManager",
    "CrvSearchThread",
    "BorvImgProcThreadPool",
    "BorvVideoOutTimer",
    "SnapshotSetting",
    "CamStatusMgr",
    "JoystickController",
    "JoystickThread",
    "TaskQueueMgr",
    "CursorMgr",
    "AudioPatternThread",
    "AudioAlertThread",
    "VAWebSocketNotifier",
    "TransWebSocketNotifier",
    "WebSocketNotifier",
    "BorvWebApiMgr",
    "RemoteManageCtrler",
    "ClientSettingManager",
    "AppSignaler",
    "BorvGpuDeviceBase",
    "ResourceMeasureWorker",
    "BackgroundWsHandler",
    // Freed once the main dialog has stopped the mixer, so no thread outlives the object.
    "AudioMixerThread",
    "AudioDeviceBase",
    "HolePunchingMgr",
};

// The services whose existence is only known from Init and Release.
QSet<QString> &Made()
{
    static QSet<QString> made;
    return made;
}

const Service *FindService(const QString &name)
{
    for (const Service &service : kServices) {
        if (name == QLatin1String(service.name)) {
            return &service;
        }
    }
    return nullptr;
}

// The apps layer's own entry of a service it holds, once the apps are there.
const AppsEntry::Service *FindAppsService(const QString &name)
{
    const AppsEntry *apps = AppsModule::Loaded();
    for (int i = 0; apps && i < apps->serviceCount; ++i) {
        if (name == QLatin1String(apps->services[i].name)) {
            return &apps->services[i];
        }
    }
    return nullptr;
}

// Whether Init has made the services of the shell's table, after which the apps' are made as
// soon as the apps are there; and whether they are.
bool g_shellServicesMade = false;
bool g_appsServicesMade = false;
bool g_appsRegistered = false;

void MakeAppsServices()
{
    const AppsEntry *apps = AppsModule::Loaded();
    if (!apps || g_appsServicesMade || !g_shellServicesMade) {
        return;
    }
    g_appsServicesMade = true;
    for (int i = 0; i < apps->serviceCount; ++i) {
        apps->services[i].create();
    }
    // A media socket that finds the server's certificate changed signs the user out.
    apps->servicesMade(MainDialog::GetInstance(), SLOT(SlotLogoutForSslError()));
}

}  // namespace DisplayLocal

void Display::PrepareProcess()
{
    ProcessMemory::Configure();
    // The thread starts with the caller's signal mask: held for it alone, the caller's is as it
    // was (the probe program the entry starts next gets it as before).
    sigset_t held;
    sigemptyset(&held);
    for (int sig : DisplayLocal::kTermSignals) {
        sigaddset(&held, sig);
    }
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &held, &before);
    FontConfigWarmUp::Start();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

int Display::EndBeforeApplication(int code)
{
    FontConfigWarmUp::Wait();
    return code;
}

void Display::StartWarmUps()
{
    // fontconfig first: the first font is needed before the style sheet, and that before the
    // skin.
    FontConfigWarmUp::Start();
    SignInSheet::Start(QString::fromLatin1(DisplayLocal::kStyleSheet));
    UiEnvironment::LoadDefaultSkinInBackground();
}

void Display::HoldTerminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : DisplayLocal::kTermSignals) {
        sigaddset(&set, sig);
    }
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void Display::InstallMessageHandler()
{
    qInstallMessageHandler(DisplayLocal::QTMessageOutput);
}

Display::Display(int &argc, char **argv) : QApplication(argc, argv)
{
    // The skin is filled on a thread of its own (from the values the build took from its files)
    // while the application is set up, the fonts are measured and the services made; the first
    // reader of the skin waits for it. The program starts the load before the application
    // object (StartWarmUps), and this call then does nothing; else the thread starts before the
    // warm-ups below: their libraries' loading can hold up a thread's start by milliseconds.
    UiEnvironment::LoadDefaultSkinInBackground();
    m_initialised = false;
    InitCrashReport();
    SetThreadName();
    SetParams();
    SetSigHandler();
    // The data-protection key is read once per process, here, where the keyring can be asked.
    DataProtection::PreloadKey();
    // The font families are listed away from this thread: the first widget and the sign-in
    // window's texts need them, and find them done or wait for the font database's lock.
    // fontconfig's own configuration is read by the program's warm-up from before the
    // application object, and the listing follows it on the warm-up's own thread (on a pool
    // thread when the reading has ended): waking a second thread for it cost a third of a
    // millisecond on the start-up's longest path. The stored language's font, which the main
    // dialog makes the application's, is resolved there too: the sign-in window's first line
    // edit would otherwise sort fontconfig's fallbacks for its family and for the first
    // substitute on this thread.
    const QString language = ClientSettings::StoredLanguage();
    auto listFonts = [language] {
        QFont probe;
        QFontDatabase().families();
        BorvLanguage::ResolveFontFor(language, QApplication::font());
    };
    if (!FontConfigWarmUp::RunAfter(listFonts)) {
        const int guiCpu = CpuAway::Here();
        QThreadPool::globalInstance()->start([guiCpu, listFonts] {
            CpuAway away(guiCpu);
            FontConfigWarmUp::Wait();
            listFonts();
        });
    }
    // The window's images are read on pool threads: the threads for those reads are started
    // here, as a thread this thread started during a library's loading waited for the loader's
    // lock (0.6 to 1 ms, at the window's first read). libcrypto and the TLS library, first
    // needed by a sign-in, are set up once the window has painted its first frame
    // (MainDialog::CompleteStartUp); the window holds no TLS object.
    PoolThreads::StartIdle(DisplayLocal::kSignInImageReads);
    StrTable::InitStrTable();
    // The sheet is read and the sign-in window's rules are picked on the thread StartWarmUps
    // started, while the program made this object; here when it did not. The DPI information's
    // desktop widget needs the application font, and so fontconfig's configuration; the sheet's
    // image set is chosen afterwards.
    SignInSheet::Sheets sheets = SignInSheet::Take(QString::fromLatin1(DisplayLocal::kStyleSheet));
    FontConfigWarmUp::Wait();
    DpiInfo::CreateInstance();
    ApplyStyleSheet(std::move(sheets.whole), std::move(sheets.signIn));
    InitAppUserModelId();
}

Display::~Display()
{
    UserSettingMgr::FreeInstance();
    DpiInfo::FreeInstance();
}

void Display::InitCrashReport()
{
    // Fatal signals write a report into the client's data folder. The report's place and header
    // are set before the handlers go in, so a signal that comes at once still finds them.
    const QString folder = KnownFolders::ClientDataFolder();
    if (!folder.isEmpty()) {
        CrashHandler::SetHeader(QStringLiteral("vantory-client ") + VersionUtils::GetClientFullVersion());
        CrashHandler::SetLogFileName(QDir(folder).path() + QStringLiteral("/BorvathVantoryClient.RPT"));
    }
    CrashHandler::Init();
}

void Display::SetThreadName()
{
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
}

void Display::SetParams()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setWheelScrollLines(1);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QPixmapCache::setCacheLimit(2096128);
    // The client ends only through the main dialog's exit code (quit, restart, sign in again),
    // never because its last visible window closed (the dialog hides until sign-in).
    QApplication::setQuitOnLastWindowClosed(false);
    InstallMessageHandler();
    qRegisterMetaType<BorvServerInfo>("BorvServerInfo");
    qRegisterMetaType<BorvConnectionInfo>("BorvConnectionInfo");
    qRegisterMetaType<WebApiInfoPtr>("WebApiInfoPtr");
    qRegisterMetaType<QSharedPointer<Json::Value>>("JsonValuePtr");
    qRegisterMetaType<BorvWebApiCallbackPtr>("BorvWebApiCallbackPtr");
    qRegisterMetaType<BorvResoInfo>("BorvResoInfo");
    DownloadTask::RegisterMetaTypes();
}

void Display::TerminateHandler(int signal)
{
    const ssize_t n = ::write(SigTermFd[0], &signal, sizeof(signal));
    Q_UNUSED(n);
}

void Display::LogHandler(int signal)
{
    const ssize_t n = ::write(SigLogFd[0], &signal, sizeof(signal));
    Q_UNUSED(n);
}

void Display::SetSigHandler()
{
    // Self-pipes: the handlers only write the signal number; the slots act on the GUI thread.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SigTermFd) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SigLogFd) != 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to create the signal pipes");
        return;
    }
    m_logNotifier = new QSocketNotifier(SigLogFd[1], QSocketNotifier::Read, this);
    connect(m_logNotifier, &QSocketNotifier::activated, this, &Display::SlotLogSig);
    m_termNotifier = new QSocketNotifier(SigTermFd[1], QSocketNotifier::Read, this);
    connect(m_termNotifier, &QSocketNotifier::activated, this, &Display::SlotTermSig);

    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = &Display::TerminateHandler;
    sigset_t held;
    sigemptyset(&held);
    for (int sig : DisplayLocal::kTermSignals) {
        sigaction(sig, &action, nullptr);
        sigaddset(&held, sig);
    }
    action.sa_handler = &Display::LogHandler;
    sigaction(SIGUSR1, &action, nullptr);
    // Signals held since the start of the program are delivered now, into the pipe.
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

void Display::SlotTermSig()
{
    m_termNotifier->setEnabled(false);
    int signal = 0;
    if (::read(SigTermFd[1], &signal, sizeof(signal)) < 1) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to read signal number");
    }
    // Once the services run, the main dialog's close path ends the session first.
    MainDialog *dialog = m_initialised ? MainDialog::GetInstance() : nullptr;
    if (dialog) {
        dialog->QuitOnSignal(signal);
    } else {
        quit();
    }
    m_termNotifier->setEnabled(true);
}

void Display::SlotLogSig()
{
    m_logNotifier->setEnabled(false);
    int signal = 0;
    const ssize_t n = ::read(SigLogFd[1], &signal, sizeof(signal));
    if (n <= 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to read signal number");
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Receive signal [%d][%d]", signal, int(n));
    }
    m_logNotifier->setEnabled(true);
}

void Display::ApplyStyleSheet(QString sheet, QString signIn)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    // The image set's placeholder stands in paths only, never in a selector: the rules picked
    // from the sheet as read are those of the sheet resolved.
    const DpiInfo *info = DpiInfo::GetInstance();
    if (signIn.size() < sheet.size()) {
        // The whole sheet's image set is resolved when the sheet is set, after the first frame:
        // a pass over the whole sheet less before it.
        info->ReplaceImageDprPath(signIn, 0);
        m_wholeSheet = std::move(sheet);
        setStyleSheet(signIn);
    } else {
        info->ReplaceImageDprPath(sheet, 0);
        setStyleSheet(sheet);
    }
}

void Display::ApplyWholeStyleSheet()
{
    // The toolkit's first image read that detects the format loads every image format plug-in to
    // ask it about the format (Qt asks them before its own readers), a few milliseconds of
    // dlopen. The sign-in window reads none that way (ImageFileRead, LoginCheckBox); the whole
    // sheet's images (QIcon and the sheet's image sizes always detect) find them loaded by a pool
    // thread from now on, or wait for its lock.
    static bool pluginsLoading = false;
    if (!pluginsLoading) {
        pluginsLoading = true;
        const int guiCpu = CpuAway::Here();
        QThreadPool::globalInstance()->start([guiCpu] {
            CpuAway away(guiCpu);
            QBuffer nothing;
            QImageReader(&nothing, "png").read();
        });
    }
    auto *display = qobject_cast<Display *>(QCoreApplication::instance());
    if (!display || display->m_wholeSheet.isEmpty()) {
        return;
    }
    QString sheet;
    sheet.swap(display->m_wholeSheet);
    if (const DpiInfo *info = DpiInfo::GetInstance()) {
        info->ReplaceImageDprPath(sheet, 0);
    }
    display->setStyleSheet(sheet);
}

void Display::InitAppUserModelId()
{
    QString uuid = QUuid::createUuid().toString();
    uuid = uuid.mid(1, uuid.size() - 2);
    const QString id = QStringLiteral("Borvath.Vantory.VNTClient.") + uuid;
    // The desktop finds the client's menu entry (its name and icon) for its windows by this name;
    // the per-process id is only logged.
    setDesktopFileName(QStringLiteral(VANTORY_APP_ID));
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_INFO, "SetAppUserModelId: [%s]", id.toUtf8().constData());
}

QStringList Display::CreationOrder()
{
    QStringList names;
    for (const DisplayLocal::Service &service : DisplayLocal::kServices) {
        names << QString::fromLatin1(service.name);
    }
    return names;
}

QStringList Display::ReleaseOrder()
{
    QStringList names;
    for (const char *name : DisplayLocal::kReleaseOrder) {
        names << QString::fromLatin1(name);
    }
    return names;
}

bool Display::ServiceExists(const QString &name)
{
    const DisplayLocal::Service *service = DisplayLocal::FindService(name);
    if (!service) {
        return false;
    }
    if (!service->create) {
        const AppsEntry::Service *held = DisplayLocal::FindAppsService(name);
        return held && held->exists();
    }
    return service->exists ? service->exists() : DisplayLocal::Made().contains(name);
}

void Display::Init()
{
    JournalSender::GetInstance()->RestartTimers();
    // The app registry and the central-management helpers answer the lower layers from now on.
    BorvAppFactory::Install();
    // The apps replace their placeholder windows before the registry is first asked for one.
    BorvAppFactory::SetRegistrationSource(&Display::EnsureApps);
    CmsUtil::Install();
    HelpUtils::Install();
    for (const DisplayLocal::Service &service : DisplayLocal::kServices) {
        if (!service.create) {
            continue;
        }
        service.create();
        DisplayLocal::Made().insert(QString::fromLatin1(service.name));
        if (&service == &DisplayLocal::kServices[0]) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "================ [Start] ===============");
        }
    }
    // The apps' own services, when something has asked for the apps already.
    DisplayLocal::g_shellServicesMade = true;
    DisplayLocal::MakeAppsServices();
    MainDialog::GetInstance()->Init();
    WindowMgr::GetInstance()->PostRegSignal(LoginController::GetInstance());
    // FFmpeg and the audio device's module are loaded in the background once the sign-in window
    // is up: nothing plays before sign-in, and the first stream then finds them loaded. Until
    // then no thread holds the dynamic loader's lock, which the start-up's threads and plug-ins
    // need.
    // The first network access manager loads the network configuration plug-ins (and those
    // start a bearer thread and a D-Bus connection): nothing talks to a server before the
    // sign-in window is up, so they are loaded then, on a pool thread, and the first request's
    // manager finds them loaded.
    // The tray icon and its menu likewise: nothing before the first frame needs them.
    connect(MainDialog::GetInstance(), &MainDialog::SigStartUpShown, this, [this] {
        InitSystemTray();
        QThreadPool::globalInstance()->start([] { QNetworkConfigurationManager warmUp; });
        // The index of the texts' keys is built by the first lookup, here rather than in the
        // first reply that names a text.
        QThreadPool::globalInstance()->start([] { StrTable::LookupStrID(QString()); });
        // (The apps were set up before the signal: MainDialog::CompleteStartUp.)
        if (const AppsEntry *apps = AppsModule::Loaded()) {
            apps->startUpShown();
        }
        // The heaps grow and give back by glibc's defaults from now on.
        ProcessMemory::EndStartUp();
    });
    m_initialised = true;
}

void Display::InitSystemTray()
{
    auto *tray = new BorvSystemTrayIcon(this);
    if (GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        tray->hide();
    } else if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray->ShowInTray();
    }
}

void Display::Release()
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "================ [Stop] ===============");
    m_initialised = false;
    if (DisplayLocal::g_appsServicesMade) {
        AppsModule::Loaded()->servicesGoing();
    }
    for (const char *name : DisplayLocal::kReleaseOrder) {
        const QString key = QString::fromLatin1(name);
        if (const DisplayLocal::Service *service = DisplayLocal::FindService(key)) {
            if (service->free) {
                service->free();
            } else if (const AppsEntry::Service *held = DisplayLocal::FindAppsService(key)) {
                held->free();
            }
            DisplayLocal::Made().remove(key);
        }
    }
    DisplayLocal::g_shellServicesMade = false;
    DisplayLocal::g_appsServicesMade = false;
    // The window manager is made on first use; its windows went with the main dialog.
    WindowMgr::FreeInstance();
    HelpUtils::Uninstall();
    CmsUtil::Uninstall();
    BorvAppFactory::Uninstall();
}

bool Display::notify(QObject *receiver, QEvent *event)
{
    // A window shown before the sign-in window's first frame (an error box, a tooltip, another
    // sign-in window) is polished again with the whole sheet before it paints.
    if (Q_UNLIKELY(!m_wholeSheet.isEmpty()) && event->type() == QEvent::Show && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->isWindow() && !qobject_cast<LoginWindow *>(receiver)) {
        ApplyWholeStyleSheet();
    }
    if (m_initialised) {
        if (MainDialog *dialog = MainDialog::GetInstance()) {
            if (dialog->TakeEscape(event)) {
                return true;
            }
            dialog->HandleEvent(receiver, event);
        }
    }
    return QApplication::notify(receiver, event);
}

void Display::EnsureApps()
{
    const AppsEntry *apps = AppsModule::Load();
    if (!DisplayLocal::g_appsRegistered) {
        DisplayLocal::g_appsRegistered = true;
        apps->registerApps();
    }
    DisplayLocal::MakeAppsServices();
}
