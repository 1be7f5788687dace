// The client program signed in to the simulator, as a user runs it (the sign-in handed over on
// standard input, the login window offscreen): a termination signal ends it through the close
// path (the windows to reopen saved, then "SessionLogout"), within its deadline when the server
// does not answer; a server whose task queue never agrees with its sign-in data is signed in
// again a bounded number of times, then the user is signed out and the client stays idle; and a
// start of a new user writes no error that is none into the journal.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"

namespace {

const int kSignInTimeoutMs = 60000;

QString ClientPath()
{
    return qEnvironmentVariable("VANTORY_BINARY_DIR") + QStringLiteral("/bin/vantory-client");
}

// "api.method" (or the path) of every call in the simulator's log, in arrival order.
QStringList Calls(const Json::Value &log)
{
    QStringList calls;
    for (const Json::Value &entry : log) {
        calls << QString::fromStdString(entry["api"].isString()
                                            ? entry["api"].asString() + "." + entry["api_method"].asString()
                                            : entry["path"].asString());
    }
    return calls;
}

// User and system CPU time of a process in clock ticks.
qint64 CpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // Fields after the command name in parentheses, which may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

}  // namespace

class TestClientSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quitSignalEndsTheSession_data();
    void quitSignalEndsTheSession();
    void reSignInLoopStopsWithAMessage();
    void startWritesNoFalseErrors();
    void standaloneAppLeavesTheSharedSessionOpen_data();
    void standaloneAppLeavesTheSharedSessionOpen();
    void lostServerIsToldAndRetriedWithGrowingWaits_data();
    void lostServerIsToldAndRetriedWithGrowingWaits();
    void freshUserGetsNoWindowUnasked();

private:
    // Starts the client for the sim's "admin", with a fresh home; false when it did not start.
    bool StartClient();
    // Starts `process` as the client program with the arguments and the given standard input,
    // in the test's home.
    void StartProgram(QProcess &process, const QStringList &args, const QByteArray &input);
    bool WaitForSignIn();
    // Signed in and the desktop deployed (for the n-th time in this home): every window the
    // sign-in opens by itself is open.
    bool WaitForDeployed(int n = 1);
    QByteArray Journal() const;
    int Count(const QString &call) { return Calls(m_sim.Log()).count(call); }

    SimServer m_sim;
    QScopedPointer<QTemporaryDir> m_home;
    QProcess m_client;
};

void TestClientSession::initTestCase()
{
    QVERIFY(QFile::exists(ClientPath()));
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
}

void TestClientSession::init()
{
    QVERIFY(m_sim.Reset());
    m_home.reset(new QTemporaryDir);
    QVERIFY(m_home->isValid());
    // The journal is written while its folder exists.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Desktop/vntclient_debug"))));
}

void TestClientSession::cleanup()
{
    if (m_client.state() != QProcess::NotRunning) {
        m_client.kill();
        m_client.waitForFinished(10000);
    }
}

void TestClientSession::StartProgram(QProcess &process, const QStringList &args, const QByteArray &input)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Help's page view runs the web engine, whose sandbox cannot run as root (a container's user).
    if (geteuid() == 0) {
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    }
    process.setProcessEnvironment(env);
    process.start(ClientPath(),
                  QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                              QString::number(m_sim.Port()), QStringLiteral("--username"),
                              QStringLiteral("admin"), QStringLiteral("--stdin-credentials")} +
                      args);
    if (!process.waitForStarted(30000)) {
        return;
    }
    process.write(input);
    process.closeWriteChannel();
}

bool TestClientSession::StartClient()
{
    // Password, session id and dual-authentication cookie, base64, one a line.
    StartProgram(m_client, {QStringLiteral("--auto-login")},
                 QByteArrayLiteral("admin").toBase64() + "\n\n\n");
    return m_client.state() == QProcess::Running;
}

// Signed in: the client has announced itself and read the task queue.
bool TestClientSession::WaitForSignIn()
{
    return QTest::qWaitFor(
        [this] {
            const QStringList calls = Calls(m_sim.Log());
            return calls.contains(QStringLiteral("BORV.Vantory.Info.SetLoginInfo")) &&
                   calls.contains(QStringLiteral("BORV.Vantory.TaskQueue.List"));
        },
        kSignInTimeoutMs);
}

bool TestClientSession::WaitForDeployed(int n)
{
    return WaitForSignIn() &&
           QTest::qWaitFor([this, n] { return Journal().count("Desktop deployed: ") >= n; },
                           kSignInTimeoutMs);
}

// The journal's lines about the server's link, for a failure's message.
QByteArray LinkLines(const QByteArray &journal)
{
    QByteArray out;
    for (const QByteArray &line : journal.split('\n')) {
        if (line.contains("unreachable") || line.contains("Traffic with") || line.contains("SigLogout") ||
            line.contains("session") || line.contains("keep alive") || line.contains("Push socket")) {
            out += line.left(300) + '\n';
        }
    }
    return out.right(6000);
}

QByteArray TestClientSession::Journal() const
{
    QFile journal(m_home->filePath(QStringLiteral("Desktop/vntclient_debug/localdisplay.log")));
    return journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
}

void TestClientSession::quitSignalEndsTheSession_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("serverSilent");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGTERM, the logout never answered") << int(SIGTERM) << true;
}

void TestClientSession::quitSignalEndsTheSession()
{
    QFETCH(int, signal);
    QFETCH(bool, serverSilent);
    QVERIFY(StartClient());
    QVERIFY2(WaitForSignIn(), Journal().constData());
    if (serverSilent) {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Info";
        script["match"]["method"] = "SessionLogout";
        script["hang"] = true;
        QVERIFY(m_sim.Script(script));
    }
    const int savesBefore = Count(QStringLiteral("BORV.Vantory.PersonalSettings.Image.Save"));
    QElapsedTimer elapsed;
    elapsed.start();
    ::kill(pid_t(m_client.processId()), signal);
    QVERIFY(m_client.waitForFinished(30000));
    QCOMPARE(m_client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_client.exitCode(), 0);
    // The close path: the windows to reopen saved, then the session ended.
    const QStringList calls = Calls(m_sim.Log());
    QVERIFY2(calls.count(QStringLiteral("BORV.Vantory.PersonalSettings.Image.Save")) > savesBefore,
             qPrintable(calls.join(' ')));
    QVERIFY2(calls.lastIndexOf(QStringLiteral("BORV.Vantory.PersonalSettings.Image.Save")) <
                 calls.indexOf(QStringLiteral("BORV.Vantory.Info.SessionLogout")),
             qPrintable(calls.join(' ')));
    if (serverSilent) {
        // Bounded: the quit waits 5 s for the server, not for ever.
        QVERIFY2(elapsed.elapsed() < 20000, qPrintable(QString::number(elapsed.elapsed())));
    } else {
        QVERIFY(m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"]["sessions"].empty());
    }
    QVERIFY(Journal().contains(QByteArrayLiteral("Quit on signal")));
}

// The server's task queue names central-management mode 2 after every sign-in, its sign-in data
// another mode: a few silent re-sign-ins, then the reason told to a user who stays signed in, and
// the client idle.
void TestClientSession::reSignInLoopStopsWithAMessage()
{
    Json::Value rules;
    rules["rules"]["CmsMode"] = 2;
    m_sim.Control("POST", QStringLiteral("/__sim/taskqueue/set"), rules);
    QVERIFY(StartClient());
    QVERIFY2(QTest::qWaitFor([this] { return Journal().contains("no more re-sign-ins"); }, 90000),
             Journal().constData());
    QVERIFY2(Journal().contains("Silent re-sign-ins stopped"), Journal().constData());
    // The first sign-in and three silent ones, each reading the task queue once.
    QCOMPARE(Count(QStringLiteral("BORV.Vantory.TaskQueue.List")), 4);
    QCOMPARE(Count(QStringLiteral("BORV.API.Auth.Login")), 1);
    const qint64 pid = m_client.processId();
    const qint64 cpuBefore = CpuTicks(pid);
    const qint64 memoryBefore = TestSupport::ResidentKiB(pid);
    const int callsBefore = int(m_sim.Log().size());
    QTest::qWait(3000);
    // Idle: no further sign-in, hardly any processor time (ticks of 10 ms), no growth.
    QCOMPARE(Count(QStringLiteral("BORV.Vantory.TaskQueue.List")), 4);
    QVERIFY2(int(m_sim.Log().size()) <= callsBefore + 2, qPrintable(Calls(m_sim.Log()).join(' ')));
    QVERIFY2(CpuTicks(pid) - cpuBefore < 50, qPrintable(QString::number(CpuTicks(pid) - cpuBefore)));
    const qint64 memoryGrowth = TestSupport::ResidentKiB(pid) - memoryBefore;
    QVERIFY2(memoryGrowth < 8192, qPrintable(QString::number(memoryGrowth)));
    const QByteArray journal = Journal();
    QCOMPARE(journal.count("re-sign-in "), 3);
    // Still signed in: the session is the server's, not ended.
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"]["sessions"].size(), 1u);
    QVERIFY(!Calls(m_sim.Log()).contains(QStringLiteral("BORV.Vantory.Info.SessionLogout")));
    ::kill(pid_t(pid), SIGTERM);
    QVERIFY(m_client.waitForFinished(30000));
}

void TestClientSession::startWritesNoFalseErrors()
{
    QVERIFY(StartClient());
    QVERIFY2(WaitForSignIn(), Journal().constData());
    ::kill(pid_t(m_client.processId()), SIGTERM);
    QVERIFY(m_client.waitForFinished(30000));
    const QByteArray journal = Journal();
    QVERIFY2(!journal.contains("Failed to parse json"), journal.constData());
    QVERIFY2(!journal.contains("task_queue_icon_size"), journal.constData());
    // A toolkit warning (here: no sound server) is written as a warning.
    for (const QByteArray &line : journal.split('\n')) {
        QVERIFY2(!(line.contains("QT Warning") && line.contains("/error]")), line.constData());
    }
}

// The tray's "Open [Timeline]" and "Open [Recording]" start a second client process that runs
// one app alone in the session of the main client (handed over on its standard input). Ending
// that process (its window closed, or a signal: the same close path) leaves the session to the
// main client, which goes on working in it.
void TestClientSession::standaloneAppLeavesTheSharedSessionOpen_data()
{
    QTest::addColumn<int>("appType");
    QTest::newRow("timeline") << 1;
    QTest::newRow("recording") << 3;
}

void TestClientSession::standaloneAppLeavesTheSharedSessionOpen()
{
    QFETCH(int, appType);
    QVERIFY(StartClient());
    QVERIFY2(WaitForSignIn(), Journal().constData());
    const Json::Value sessions = m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"]["sessions"];
    QCOMPARE(sessions.size(), 1u);
    const QByteArray sid = QByteArray::fromStdString(sessions.getMemberNames().front());
    const int callsBefore = int(m_sim.Log().size());

    QProcess child;
    StartProgram(child, {QStringLiteral("--standalone"), QString::number(appType)},
                 QByteArrayLiteral("admin").toBase64() + "\n" + sid.toBase64() + "\n\n");
    QVERIFY(child.state() == QProcess::Running);
    // The child works in the handed session: it reads the sign-in data with it.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const Json::Value log = m_sim.Log();
                     for (Json::ArrayIndex i = callsBefore; i < log.size(); ++i) {
                         if (log[i]["api"].isString() && log[i]["api"].asString() == "BORV.Vantory.Preload") {
                             return true;
                         }
                     }
                     return false;
                 },
                 kSignInTimeoutMs),
             child.readAll().constData());
    // Ended with its app's window open.
    QVERIFY2(
        QTest::qWaitFor(
            [&] { return Journal().contains(QStringLiteral("App [%1] opened").arg(appType).toLatin1()); },
            kSignInTimeoutMs),
        Journal().constData());
    ::kill(pid_t(child.processId()), SIGTERM);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);

    QStringList after = Calls(m_sim.Log()).mid(callsBefore);
    QVERIFY2(!after.contains(QStringLiteral("BORV.Vantory.Info.SessionLogout")), qPrintable(after.join(' ')));
    QVERIFY2(!after.contains(QStringLiteral("BORV.API.Auth.Logout")), qPrintable(after.join(' ')));
    QVERIFY(m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"]["sessions"].isMember(
        sid.toStdString()));
    // The main client is still signed in: its own close path ends the session now.
    QCOMPARE(m_client.state(), QProcess::Running);
    ::kill(pid_t(m_client.processId()), SIGTERM);
    QVERIFY(m_client.waitForFinished(30000));
    after = Calls(m_sim.Log()).mid(callsBefore);
    QVERIFY2(after.contains(QStringLiteral("BORV.Vantory.Info.SessionLogout")), qPrintable(after.join(' ')));
}

// The server stops in the middle of a session: within seconds the client knows it (its link
// monitor says so, which every window shows in words), it tries again after growing, capped
// waits while its journal stays bounded, and when the server is back the session resumes,
// or, when the server no longer knows the session, the client says it expired.
void TestClientSession::lostServerIsToldAndRetriedWithGrowingWaits_data()
{
    QTest::addColumn<bool>("sessionKept");
    QTest::newRow("back with the session: resumes") << true;
    QTest::newRow("back without it: expired") << false;
}

void TestClientSession::lostServerIsToldAndRetriedWithGrowingWaits()
{
    QFETCH(bool, sessionKept);
    QVERIFY(StartClient());
    QVERIFY2(WaitForDeployed(), Journal().constData());
    const Json::Value sessions = m_sim.Control("GET", QStringLiteral("/__sim/session"))["data"]["sessions"];
    QCOMPARE(sessions.size(), 1u);
    const std::string sid = sessions.getMemberNames().front();
    // Signed in and settled: the desktop deployed and the push channel open, whose end the
    // client notices first.
    QVERIFY2(
        QTest::qWaitFor(
            [this] {
                return m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1;
            },
            kSignInTimeoutMs),
        LinkLines(Journal()).constData());
    const int linesBefore = Journal().count('\n');

    m_sim.Stop();
    QElapsedTimer lost;
    lost.start();
    QVERIFY2(QTest::qWaitFor([this] { return Journal().contains("Server unreachable ("); }, 5000),
             LinkLines(Journal()).constData());
    const qint64 noticedMs = lost.elapsed();
    // The waits grow: 1 s, 2 s, 4 s, 8 s ...
    QVERIFY2(QTest::qWaitFor([this] { return Journal().contains("next attempt in 8000 ms"); }, 30000),
             LinkLines(Journal()).constData());
    const QByteArray journal = Journal();
    QStringList waits;
    for (const QByteArray &line : journal.split('\n')) {
        const int at = line.indexOf("next attempt in ");
        if (at >= 0) {
            waits << QString::fromLatin1(line.mid(at + 16, line.indexOf(" ms", at) - at - 16));
        }
    }
    QCOMPARE(waits, (QStringList{"1000", "2000", "4000", "8000"}));
    // Bounded: a few lines a second at most while the server is gone (it took 15 s to here).
    const int linesWhileLost = journal.count('\n') - linesBefore;
    QVERIFY2(linesWhileLost < 100, LinkLines(journal).constData());

    QVERIFY2(m_sim.Restart(), qPrintable(m_sim.ErrorText()));
    if (sessionKept) {
        Json::Value adopt;
        adopt["sid"] = sid;
        adopt["user"] = "admin";
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/session/adopt"), adopt)["success"].asBool());
        // The next attempt (at most 8 s away) finds the server and the session.
        QVERIFY2(QTest::qWaitFor([this] { return Journal().contains("the session resumes"); }, 20000),
                 LinkLines(Journal()).constData());
        // The push channel and the keep-alive work again.
        QVERIFY2(
            QTest::qWaitFor(
                [this] { return Calls(m_sim.Log()).contains(QStringLiteral("/vtry_message_task/")); }, 10000),
            qPrintable(Calls(m_sim.Log()).join(' ')));
        QCOMPARE(m_client.state(), QProcess::Running);
    } else {
        const bool expired =
            QTest::qWaitFor([this] { return Journal().contains("the session expired"); }, 20000);
        if (!expired) {
            for (const QByteArray &line : LinkLines(Journal()).split('\n')) {
                qInfo("%s", line.constData());
            }
        }
        QVERIFY(expired);
        // The user is told so in the sign-out's message.
        QVERIFY2(
            QTest::qWaitFor(
                [this] { return Journal().contains("Signing out by force: Connection Expired."); }, 5000),
            LinkLines(Journal()).constData());
    }
    qInfo("noticed after %lld ms", static_cast<long long>(noticedMs));
}

// A new user signs in three times and opens nothing: no window opens by itself (Help has no
// window of its own yet, so the end of the first-run tour and the later sign-ins do not open
// it), so none is saved to reopen at the next sign-in either.
// The app windows the journal says were opened, but the desktop's widget panel (app 53), which
// every desktop opens.
static int AppsOpened(const QByteArray &journal)
{
    int opened = 0;
    for (const QByteArray &line : journal.split('\n')) {
        opened += line.contains("] opened for server") && !line.contains("App [53]");
    }
    return opened;
}

void TestClientSession::freshUserGetsNoWindowUnasked()
{
    Json::Value account;
    account["account"] = "admin";
    // New, but keeping the open windows for the next sign-in.
    Json::Value fresh = account;
    fresh["settings"]["Desktop"]["rememberWindowState"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), fresh)["success"].asBool());
    for (int run = 1; run <= 4; ++run) {
        if (run == 2) {
            // The first-run tour seen (its end saves this; here nothing ends it): Help no longer
            // waits for it.
            Json::Value seen = account;
            seen["settings"] = m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), account)["data"];
            seen["settings"]["TutorialShowed"]["Desktop"] = true;
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), seen)["success"].asBool());
        } else if (run == 4) {
            // Help's opening after sign-in switched off (its Options menu's "Off" saves this): it
            // does not open, though it was open at the last sign-out.
            Json::Value off = account;
            off["settings"] = m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), account)["data"];
            off["settings"]["Desktop"]["helpOnLaunch"] = false;
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), off)["success"].asBool());
        }
        QVERIFY(StartClient());
        // Help opens, when it does, before the desktop's deployment ends.
        QVERIFY2(WaitForDeployed(run), Journal().constData());
        ::kill(pid_t(m_client.processId()), SIGTERM);
        QVERIFY(m_client.waitForFinished(30000));
        // Help (app 43) opens once at the second and third sign-ins, never while the tour shows
        // nor once switched off; no other window opens unasked, and Help is not among the windows
        // kept for the next sign-in (it opens by its own setting).
        const QByteArray journal = Journal();
        const int help = run == 1 ? 0 : run == 4 ? 2 : run - 1;
        QVERIFY2(journal.count("App [43] opened") == help, qPrintable(QStringLiteral("run %1").arg(run)));
        QVERIFY2(AppsOpened(journal) == help, qPrintable(QStringLiteral("run %1").arg(run)));
        const Json::Value document =
            m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), account)["data"];
        const Json::Value restore = document["Desktop"]["restoreParams"];
        QVERIFY2(!restore.isArray() || restore.empty(),
                 qPrintable(QStringLiteral("run %1: %2").arg(run).arg(QString::fromStdString(restore.toStyledString()))));
    }
}

QTEST_GUILESS_MAIN(TestClientSession)
#include "tst_ClientSession.moc"
