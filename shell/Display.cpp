#include "shell/Display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QPixmapCache>
#include <QSharedPointer>
#include <QSocketNotifier>
#include <QTextCodec>
#include <QThread>
#include <QUuid>

#include <cstdio>

#include <json/json.h>

#include "core/BorvResoInfo.h"
#include "core/DpiInfo.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "login/CrvSearchThread.h"
#include "login/HolePunchingMgr.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "platform/CrashHandler.h"
#include "platform/KnownFolders.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "webapi/BackgroundWsHandler.h"
#include "webapi/BorvConnectionInfo.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketNotifier.h"

Q_DECLARE_METATYPE(QSharedPointer<Json::Value>)

int Display::SigTermFd[2] = {0, 0};
int Display::SigLogFd[2] = {0, 0};

namespace DisplayLocal {

const char *const kStyleSheet = ":/css/BorvStyleSheet.css";

void QTMessageOutput(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QByteArray text = message.toLocal8Bit();
    switch (type) {
        case QtDebugMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "QT Debug: %s", text.constData());
            break;
        case QtWarningMsg:
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "QT Warning: %s", text.constData());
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
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "QT Info: %s", text.constData());
            break;
    }
}

const int kTermSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace DisplayLocal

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
    m_initialised = false;
    InitCrashReport();
    SetThreadName();
    SetParams();
    SetSigHandler();
    StrTable::InitStrTable();
    DpiInfo::CreateInstance();
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    ApplyStyleSheet();
    InitAppUserModelId();
}

Display::~Display()
{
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
    InstallMessageHandler();
    qRegisterMetaType<BorvServerInfo>("BorvServerInfo");
    qRegisterMetaType<BorvConnectionInfo>("BorvConnectionInfo");
    qRegisterMetaType<WebApiInfoPtr>("WebApiInfoPtr");
    qRegisterMetaType<QSharedPointer<Json::Value>>("JsonValuePtr");
    qRegisterMetaType<BorvWebApiCallbackPtr>("BorvWebApiCallbackPtr");
    qRegisterMetaType<BorvResoInfo>("BorvResoInfo");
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
    quit();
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

void Display::ApplyStyleSheet()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    setStyleSheet(DpiUtils::LoadQssStyleSheet(QString::fromLatin1(DisplayLocal::kStyleSheet)));
}

void Display::InitAppUserModelId()
{
    QString uuid = QUuid::createUuid().toString();
    uuid = uuid.mid(1, uuid.size() - 2);
    const QString id = QStringLiteral("Borvath.Vantory.VNTClient.") + uuid;
    setDesktopFileName(id);
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_INFO, "SetAppUserModelId: [%s]", id.toUtf8().constData());
}

void Display::Init()
{
    JournalSender::GetInstance()->RestartTimers();
    HolePunchingMgr::CreatInstance();
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "================ [Start] ===============");
    // The device first: the mixer's constructor reads the speaker format. The mixer is started
    // here until the main dialog exists to start it with its services.
    AudioDeviceBase::CreateInstance();
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    ClientSettingManager::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    WebSocketNotifier::CreateInstance();
    CursorMgr::CreateInstance();
    CrvSearchThread::CreateInstance();
    HistoryManager::CreateInstance();
    BackgroundWsHandler::CreateInstance();
    // The global stores are prepared where the main dialog's own initialisation begins.
    GlobalStore::InitGlobalStore();
    m_initialised = true;
}

void Display::Release()
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "================ [Stop] ===============");
    HistoryManager::FreeInstance();
    CrvSearchThread::FreeInstance();
    CursorMgr::FreeInstance();
    WebSocketNotifier::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    ClientSettingManager::FreeInstance();
    BackgroundWsHandler::FreeInstance();
    // Stopped here until the main dialog exists to stop it when it goes.
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    HolePunchingMgr::FreeInstance();
    m_initialised = false;
}

bool Display::notify(QObject *receiver, QEvent *event)
{
    return QApplication::notify(receiver, event);
}
