// The developer run with Help, as a user meets it through a private X server: the client started
// as root without the web engine's sandbox variable (as the package starts it) signs in, Help
// opens by itself on its portal, and the portal's how-to entry brings up the page view, whose
// engine fetches the contents' home page from the server; the client keeps running and its
// journal says it runs the engine without its sandbox. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved as help-portal and help-how-to PNGs there.
#include <unistd.h>

#include <QFile>
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kPageTimeoutMs = 60000;

// In the main dialog at scale 1: the portal's how-to entry of the Help window that opens by
// itself after sign-in.
const QPoint kHowToEntry(700, 400);

QByteArray Journal(const RunClientSession &run)
{
    QFile journal(run.Home() + QStringLiteral("/Desktop/vntclient_debug/localdisplay.log"));
    return journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
}

// Whether the simulator answered a request for a help page since the request numbered since.
bool HelpPageServed(RunClientSession &run, int since)
{
    const Json::Value answer = run.SimControl(QStringLiteral("calls?since=%1").arg(since));
    for (const Json::Value &call : answer["calls"]) {
        if (call["path"].isString() && call["outcome"].isString() && call["outcome"].asString() == "answered" &&
            QString::fromStdString(call["path"].asString()).contains(QLatin1String("/help/"))) {
            return true;
        }
    }
    return false;
}

}  // namespace

class TestRunClientHelp : public QObject
{
    Q_OBJECT
private slots:
    void startedAsRootShowsAHelpPageAndKeepsRunning();
};

void TestRunClientHelp::startedAsRootShowsAHelpPageAndKeepsRunning()
{
    if (geteuid() != 0) {
        QSKIP("The web engine's sandbox runs for this user: nothing to decide at start-up");
    }
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        QSKIP("The sandbox's variable is set for the run: the client would not have to decide");
    }
    const int scale = 1;
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    run.SetUserSettings(QStringLiteral(R"({"TutorialShowed":{"Desktop":true},"Desktop":{"helpOnLaunch":true}})"));
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const ScreenWatch screen = xvfb.Watch();
    QVERIFY2(QTest::qWaitFor([&] { return Journal(run).contains("App [43] opened"); }, kSignInTimeoutMs),
             Journal(run).right(4000).constData());
    QVERIFY(screen.Still("Help on its portal"));
    xvfb.Shot(QStringLiteral("help-portal"));
    // The portal shows no page: nothing has asked the engine for one yet.
    const int mark = run.SimCallMark();
    QVERIFY(mark >= 0);
    QVERIFY(!HelpPageServed(run, 0));
    QVERIFY(RunClientSession::Press(run.At(kHowToEntry)));
    QVERIFY2(QTest::qWaitFor([&] { return HelpPageServed(run, mark) || !run.IsRunning(); }, kPageTimeoutMs),
             Journal(run).right(4000).constData());
    QVERIFY2(run.IsRunning(), (run.Output().right(2000) + Journal(run).right(2000)).constData());
    QVERIFY(screen.Still("the how-to page"));
    xvfb.Shot(QStringLiteral("help-how-to"));
    QVERIFY(Journal(run).contains("run without the web engine's sandbox: the client runs as root"));
    QVERIFY2(run.IsRunning(), (run.Output().right(2000) + Journal(run).right(2000)).constData());
}

QTEST_GUILESS_MAIN(TestRunClientHelp)
#include "tst_RunClientHelp.moc"
