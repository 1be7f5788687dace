// The developer run end to end: scripts/run-client.sh starts the simulator and the client under
// a private X server (started here); the login window shows, filled from the command line,
// signs in, and the desktop follows: the main dialog, titled after the signed-in server, is
// mapped and the login window is gone. (The client signs in only from a shown login UI, so the
// desktop cannot be reached around the window; the window may show too briefly to be caught.) With
// VANTORY_SCREENSHOT_DIR set, the screen is also saved as login-window.png and desktop.png there.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/types.h>
#include <csignal>

#include "common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
const QString kLoginTitle = QStringLiteral("Borvath Vantory Client");

void Screenshot(const QString &display, const QString &name)
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-display"), display, QStringLiteral("-window"), QStringLiteral("root"),
                       folder + QLatin1Char('/') + name});
}

}  // namespace

class TestRunClient : public QObject
{
    Q_OBJECT
private slots:
    void signsInThroughLoginWindowAndReachesDesktop();
};

void TestRunClient::signsInThroughLoginWindowAndReachesDesktop()
{
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024))) {
        QSKIP("Xvfb cannot run here");
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = XvfbDisplay::ProgramEnvironment(xvfb.Display(), home.path());
    env.insert(QStringLiteral("NO_BUILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
    env.insert(QStringLiteral("BUILD_DIR"), qEnvironmentVariable("VANTORY_BINARY_DIR"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so that the script, the simulator and the client end together.
    run.start(QStringLiteral("setsid"),
              {QStringLiteral("bash"),
               qEnvironmentVariable("VANTORY_SOURCE_DIR") + QStringLiteral("/scripts/run-client.sh")});
    QVERIFY(run.waitForStarted());
    const qint64 group = run.processId();
    auto stop = qScopeGuard([&] {
        ::kill(-static_cast<pid_t>(group), SIGTERM);
        if (!run.waitForFinished(10000)) {
            ::kill(-static_cast<pid_t>(group), SIGKILL);
            run.waitForFinished(5000);
        }
    });

    bool loginSeen = false;
    QString desktopTitle;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kSignInTimeoutMs && run.state() == QProcess::Running) {
        const QStringList titles = XvfbDisplay::ViewableTitles(xvfb.Display());
        if (!loginSeen && titles.contains(kLoginTitle)) {
            loginSeen = true;
            Screenshot(xvfb.Display(), QStringLiteral("login-window.png"));
        }
        for (const QString &title : titles) {
            if (title.startsWith(kLoginTitle + QStringLiteral(" - "))) {
                desktopTitle = title;
            }
        }
        if (!desktopTitle.isEmpty() && !titles.contains(kLoginTitle)) {
            break;
        }
        QTest::qWait(100);
    }
    const QByteArray output = run.readAll();
    QVERIFY2(!desktopTitle.isEmpty(), output.constData());
    QVERIFY2(!XvfbDisplay::ViewableTitles(xvfb.Display()).contains(kLoginTitle), output.constData());
    QTest::qWait(1500);  // let the desktop paint before the picture
    Screenshot(xvfb.Display(), QStringLiteral("desktop.png"));
}

QTEST_GUILESS_MAIN(TestRunClient)
#include "tst_RunClient.moc"
