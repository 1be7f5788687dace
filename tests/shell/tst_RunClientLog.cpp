// The developer run with the log centre, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through and
// the main menu's Log (found by its search box) opens the log centre, whose system log lists the simulator's
// records (by server on a central-management host, in one layer on a plain one); a click on an entry's link
// opens its detail window. On the central-management host, its Rules tab lists the host's log
// types, and its "Edit Batch" opens the batch wizard: a type marked, Next shows the servers and
// Cancel closes it. Its Archive Settings tab shows the host's rotation limits and destination,
// its Log Sending tab the host's sending setting, whose "Import certificate" opens the upload
// window; its Event Log tab lists the host's events, and a click on an event's description opens
// the recording player at the event. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved as log-menu, log-list, log-detail, log-rules, log-batch-settings,
// log-batch-servers, log-archive, log-sending, log-upload, log-events and log-event-player PNGs
// there (with "-plain" for the plain host).
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/SimDataFolder.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the log centre: the Event Log tab and the description of the host's camera event 1
// (row 10 of the newest-first list).
const QPoint kEventLogTab(180, 88);
const QPoint kRulesTab(258, 88);
const QPoint kArchiveTab(369, 88);
const QPoint kSendingTab(498, 88);
// On the Rules tab: "Edit Batch"; in its wizard the Apply and Enable boxes of the first log type,
// Next and Cancel (the rightmost button on both pages).
const QPoint kEditBatch(132, 133);
const QPoint kBatchApply(850, 280);
const QPoint kBatchEnable(963, 280);
const QPoint kBatchNext(879, 585);
const QPoint kBatchCancel(969, 585);
const QPoint kImportCertificate(141, 304);
const QPoint kUploadClose(894, 450);
const QPoint kCameraEventLink(1010, 487);
// In the system log: the link of the host's entry "User [admin] deleted 3 recordings ..." (its
// second row; further left on a plain host, whose list has no Server column), and the detail
// window's Close button.
const QPoint kRecordingsLink(1027, 227);
const QPoint kRecordingsLinkPlain(881, 227);
const QPoint kDetailClose(969, 572);
// Around that button: the list's empty part when the window is closed.
const QRect kDetailMark(QPoint(919, 552), QSize(100, 40));
// The recording player's cells and controls, which play once it opens.
const QRect kPlayerBody(236, 70, 812, 600);

// The share of pixels that differ between two pictures of one size (1 when the sizes differ).
double ChangedShare(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.isNull()) {
        return 1.0;
    }
    int changed = 0;
    for (int y = 0; y < before.height(); y += 2) {
        for (int x = 0; x < before.width(); x += 2) {
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        }
    }
    return changed / (double((before.width() + 1) / 2) * ((before.height() + 1) / 2));
}

}  // namespace

class TestRunClientLog : public QObject
{
    Q_OBJECT
private slots:
    void logWindowOnTheSignedInDesktop_data();
    void logWindowOnTheSignedInDesktop();
};

void TestRunClientLog::logWindowOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("plain");
    QTest::newRow("scale 1") << 1 << false;
    QTest::newRow("scale 2") << 2 << false;
    QTest::newRow("plain host, scale 1") << 1 << true;
    QTest::newRow("plain host, scale 2") << 2 << true;
}

void TestRunClientLog::logWindowOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    QFETCH(bool, plain);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    const QString suffix = QLatin1String(plain ? "-plain" : "") + xvfb.Suffix();
    RunClientSession run;
    QTemporaryDir plainData;
    if (plain) {
        // The simulator's fixtures with the host out of central management.
        QVERIFY(plainData.isValid());
        QVERIFY(SimDataFolder::CopyInto(plainData.path()));
        QFile stores(plainData.filePath(QStringLiteral("stores.json")));
        QVERIFY(stores.open(QIODevice::ReadOnly));
        QByteArray text = stores.readAll();
        stores.close();
        // In the host's settings, from which the session's sign-in data are made too.
        const QList<QPair<QByteArray, QByteArray>> edits{
            {"\"central_enable\": true, \"central_mode\": 1", "\"central_enable\": false, \"central_mode\": 0"}};
        for (const auto &edit : edits) {
            QVERIFY2(text.contains(edit.first), edit.first.constData());
            text.replace(edit.first, edit.second);
        }
        QVERIFY(stores.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(stores.write(text), qint64(text.size()));
        stores.close();
        run.SetSimData(plainData.path());
    }
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(run.PassTutorial(screen));

    // The menu's Log, found by its search box; the log centre loads its first page.
    QVERIFY2(
        run.OpenFromMainMenu(screen, QStringLiteral("Log"), QStringLiteral("log-menu%1.png").arg(suffix)),
        run.Output().right(6000).constData());
    QVERIFY(screen.Still("the system log's first page", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-list"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
    const QRect desktop(QPoint(0, 0), run.Desktop().size() / scale);

    // An entry's link opens its detail window over the list; its Close button closes it.
    const QImage beforeDetail = grab(kDetailMark);
    QVERIFY(RunClientSession::Press(at(plain ? kRecordingsLinkPlain : kRecordingsLink)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeDetail, grab(kDetailMark)) > 0.1, kWindowTimeoutMs);
    QVERIFY(screen.Still("the detail window", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-detail"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
    if (plain) {
        return;
    }
    QVERIFY(RunClientSession::Press(at(kDetailClose)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeDetail, grab(kDetailMark)) < 0.02, kWindowTimeoutMs);

    // The Rules tab lists the host's log types beside the server tree.
    const QImage beforeRules = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kRulesTab)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeRules, grab(desktop)) > 0.02, kWindowTimeoutMs);
    QVERIFY(screen.Still("the log types listed", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-rules"));
    QVERIFY2(run.IsRunning(), run.Output().constData());

    // "Edit Batch" opens the batch wizard over the log centre with the host's log types.
    const QImage beforeBatch = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kEditBatch)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeBatch, grab(desktop)) > 0.02, kWindowTimeoutMs);
    QVERIFY(screen.Still("the batch wizard's log types", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-batch-settings"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
    // "Service started" marked to be enabled; Next shows the servers; Cancel closes the wizard.
    QVERIFY(screen.After(press(kBatchApply), "the type's Apply box ticked"));
    QVERIFY(screen.After(press(kBatchEnable), "the type's Enable box ticked"));
    const QImage beforeServers = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kBatchNext)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeServers, grab(desktop)) > 0.02, kWindowTimeoutMs);
    QVERIFY(screen.Still("the batch wizard's servers", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-batch-servers"));
    QVERIFY(RunClientSession::Press(at(kBatchCancel)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeBatch, grab(desktop)) < 0.02, kWindowTimeoutMs);
    QVERIFY2(run.IsRunning(), run.Output().constData());

    // The settings tabs: the host's archive settings, its log sending and the upload window.
    const QImage beforeArchive = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kArchiveTab)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeArchive, grab(desktop)) > 0.02, kWindowTimeoutMs);
    QVERIFY(screen.Still("the archive settings", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-archive"));
    const QImage beforeSending = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kSendingTab)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeSending, grab(desktop)) > 0.02, kWindowTimeoutMs);
    QVERIFY(screen.Still("the log sending setting", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-sending"));
    const QImage beforeUpload = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kImportCertificate)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforeUpload, grab(desktop)) > 0.02, kWindowTimeoutMs);
    QVERIFY(screen.Still("the upload window", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-upload"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
    // Close leaves the upload window; the Event Log tab comes next.
    QVERIFY(screen.After(press(kUploadClose), "the upload window closed"));

    QVERIFY(screen.After(press(kEventLogTab), "the host's events listed", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-events"));
    // The recording player opens over most of the desktop at the event's time.
    const QImage beforePlay = grab(desktop);
    QVERIFY(RunClientSession::Press(at(kCameraEventLink)));
    QTRY_VERIFY_WITH_TIMEOUT(ChangedShare(beforePlay, grab(desktop)) > 0.25, kWindowTimeoutMs);
    // Its cells show the camera's recording (vivid) around the player's still frame.
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(kPlayerBody)) > 0.3, kWindowTimeoutMs);
    QVERIFY(ScreenWatch(xvfb.Display(), xvfb.Whole(),
                        {QRect(at(kPlayerBody.topLeft()), kPlayerBody.size() * scale)})
                .Still("the recording player around its cells", ScreenWatch::kLoadSettleMs));
    xvfb.Shot(QStringLiteral("log-event-player"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientLog)
#include "tst_RunClientLog.moc"
