// The developer run with the Transactions add-on running, as a user meets it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through, the main menu's "Transactions" opens the Transactions window, whose device tab lists
// the simulator's POS devices under the status tree; the first row's expand button opens its
// on-screen display settings (the
// font colour's green swatch); its play button opens the live preview of the paired camera, and
// receipt text the server pushes on the device's websocket shows over the video in the device's
// green. The history tab counts the servers' transactions; the host's entry lists its own, and a
// row's "More" opens its detail window, closed again; a row with a recording plays in the
// transaction player (its video moves, its time text runs), is paused and the player closed. On
// the device tab, Edit on the first device opens its editor, its address is changed and saved
// (the server's record holds it), and Close with a change left asks first. At scale 1 and 2.
// With VANTORY_SCREENSHOT_DIR set, the screen is saved as transactions-menu, transactions-list,
// transactions-history, transactions-detail, transactions-player, transactions-player-paused,
// transactions-editor, -editor-saved, -editor-leave, transactions-expanded and
// transactions-live-text PNGs.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "common/XvfbDisplay.h"
#include "core/VTRYJson.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;
constexpr int kTutorialClicks = 5;

// Places in the main dialog at scale 1: an empty point of the taskbar, the main menu button and
// the menu's "Transactions" icon.
const QPoint kEmptyTaskbar(640, 20);
constexpr int kTaskbarHeight = 40;
const QPoint kMainMenuButton(66, 19);
const QPoint kTransactionsIcon(411, 562);
// Places in the window from its top left corner: the first row's expand button, its font colour
// swatch once open, and its icon (where the play button shows under the pointer).
const QPoint kFirstRowExpand(755, 150);
const QRect kFontColourSwatch(535, 263, 14, 14);
const QPoint kFirstRowIcon(271, 150);
// The button bar's Edit and the first row's name.
const QPoint kEditButton(181, 93);
const QPoint kFirstRowName(450, 140);
// In the device editor, from the Transactions window's top left corner: the name and address
// fields of its Information tab, its Save and Close buttons, and the Yes of its leave question.
const QPoint kEditorName(206, 21);
const QPoint kEditorAddress(206, 105);
const QPoint kEditorSave(664, 525);
const QPoint kEditorClose(754, 525);
const QPoint kLeaveYes(467, 275);
// The window's tabs: "Device" and "Historical Records".
const QPoint kDeviceTab(58, 48);
const QPoint kHistoryTab(174, 48);
// The history's server tree: the connected host's count (a click on it enters the host's own
// categories); the first history row's "More" link, and the close button of the detail window it
// opens.
const QPoint kHistoryHostCount(179, 176);
const QPoint kFirstHistoryMore(724, 163);
const QPoint kDetailClose(639, 82);
// The icon of the third history row (the host's transaction with a recording of its camera),
// where the play button shows under the pointer.
const QPoint kVideoRowIcon(271, 298);
// Places in the transaction player from its top left corner: its video, its time text, the pause
// button and the close button.
const QRect kPlayerVideo(40, 100, 700, 400);
const QRect kPlayerTime(340, 580, 100, 20);
const QPoint kPlayerPause(93, 590);
const QPoint kPlayerClose(768, 17);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;

bool EditJsonFile(const QString &path, const std::function<void(Json::Value &)> &change)
{
    QFile file(path);
    Json::Value value;
    if (!file.open(QIODevice::ReadOnly) || VTRYJson::Parse(file.readAll().toStdString(), value) != 0)
        return false;
    file.close();
    change(value);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QByteArray::fromStdString(VTRYJson::Write(value, false))) > 0;
}

// The simulator's fixture in dir with the Transactions add-on (service 7) running.
bool TransactionsFixture(const QString &dir)
{
    const QDir source(qEnvironmentVariable("VANTORY_SOURCE_DIR") + QStringLiteral("/sim/data"));
    for (const QString &name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), dir + QLatin1Char('/') + name))
            return false;
    }
    for (const QString &sub : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(dir).mkpath(sub);
        const QDir from(source.filePath(sub));
        for (const QString &name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), dir + QLatin1Char('/') + sub + QLatin1Char('/') + name);
    }
    const bool app = EditJsonFile(dir + QStringLiteral("/app_center.json"), [](Json::Value &value) {
        for (Json::Value &entry : value["apps"]) {
            if (entry["service"].isObject() && entry["service"]["id"].isInt() && entry["service"]["id"].asInt() == 7)
                entry["service"]["blEnabled"] = true;
        }
    });
    return app && EditJsonFile(dir + QStringLiteral("/stores.json"), [](Json::Value &value) {
               Json::Value &services = value["session"]["addonsService"]["serviceInfo"];
               while (services.size() <= 7) {
                   Json::Value off;
                   off["blEnabled"] = false;
                   services.append(off);
               }
               services[7]["blEnabled"] = true;
               value["apps_status"]["Transactions"] = 1;
           });
}

int GreenPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 80 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

}  // namespace

class TestRunClientTransactions : public QObject
{
    Q_OBJECT
private slots:
    void transactionsOnTheSignedInDesktop_data();
    void transactionsOnTheSignedInDesktop();
};

void TestRunClientTransactions::transactionsOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientTransactions::transactionsOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(TransactionsFixture(data.path()));
    RunClientSession run;
    run.SetSimData(data.path());
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    auto grab = [&](const QRect &rect) {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(rect.topLeft()), rect.size() * scale));
    };
    const ScreenWatch screen(xvfb.Display(), QRect(QPoint(0, 0), QSize(1280, 1024) * scale));
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto shot = [&](const char *name) {
        RunClientSession::Screenshot(xvfb.Display(),
                                     QStringLiteral("transactions-%1%2.png").arg(QLatin1String(name), suffix));
    };
    QVERIFY(screen.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));
    const QRect below(QPoint(0, kTaskbarHeight), run.Desktop().size() / scale - QSize(0, kTaskbarHeight));
    QVERIFY(screen.Still("the tutorial closed"));
    const QImage empty = grab(below);

    // The menu slides open over the desktop; a busy machine may drop the first press on its icon.
    QVERIFY(screen.After(press(kMainMenuButton), "the main menu", ScreenWatch::kLoadSettleMs));
    shot("menu");
    const QImage menu = grab(below);
    QRect changed;
    for (int attempt = 0; attempt < 3; ++attempt) {
        screen.After(press(kTransactionsIcon), "the Transactions window", ScreenWatch::kLoadSettleMs);
        changed = RunClientSession::ChangedRect(empty, grab(below));
        if (RunClientSession::ChangedRect(menu, grab(below)).isValid() && changed.width() < 1000 * scale) {
            break;
        }
    }
    // The window is what changed below the taskbar since the desktop stood empty.
    const QRect window(below.topLeft() + changed.topLeft() / scale, changed.size() / scale);
    QVERIFY2(window.width() > 400 && window.height() > 300 && window.x() < 200,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&window](Qt::Alignment anchor, const QPoint &offset) {
        return RunClientSession::InWindow(window, anchor, offset);
    };
    QVERIFY(screen.Still("the devices listed", ScreenWatch::kLoadSettleMs));
    shot("list");

    // The history tab counts the servers' transactions; the host's count enters its dates and
    // lists its transactions, each row with its blue "More" link.
    QVERIFY(screen.After(press(in(kFromTopLeft, kHistoryTab)), "the history tab", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.Still("the servers counted", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(in(kFromTopLeft, kHistoryHostCount)), "the host's transactions",
                         ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.Still("the transactions listed", ScreenWatch::kLoadSettleMs));
    shot("history");
    // Its "More" opens the transaction's detail window over the window.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstHistoryMore)), "the detail window"));
    QVERIFY(screen.Still("the detail window drawn"));
    shot("detail");
    QVERIFY(screen.After(press(in(kFromTopLeft, kDetailClose)), "the detail window closed"));
    QVERIFY(screen.Still("the history tab again"));
    // Its third row has a recording: its play button opens the transaction player, whose video
    // moves and whose time text runs; paused, the video stands still; closed, the history again.
    const QImage history = grab(below);
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kVideoRowIcon))));
    QVERIFY(screen.Still("the history's play button shown"));
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kVideoRowIcon))));
    QRect opened;
    QTRY_VERIFY_WITH_TIMEOUT((opened = RunClientSession::ChangedRect(history, grab(below))).width() > 600 * scale &&
                                 opened.height() > 500 * scale,
                             kWindowTimeoutMs);
    const QRect player(below.topLeft() + opened.topLeft() / scale, opened.size() / scale);
    const QRect video(player.topLeft() + kPlayerVideo.topLeft(), kPlayerVideo.size());
    const QRect time(player.topLeft() + kPlayerTime.topLeft(), kPlayerTime.size());
    const QImage still = grab(video);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenWatch::Differs(still, grab(video)), kWindowTimeoutMs);
    const QImage firstTime = grab(time);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenWatch::Differs(firstTime, grab(time)), kWindowTimeoutMs);
    shot("player");
    QVERIFY(RunClientSession::Press(at(player.topLeft() + kPlayerPause)));
    QVERIFY(ScreenWatch(xvfb.Display(), QRect(at(player.topLeft()), player.size() * scale))
                .Still("the player paused", ScreenWatch::kLoadSettleMs));
    QVERIFY(RunClientSession::DarkShare(grab(time)) > 0.02);
    shot("player-paused");
    QVERIFY(screen.After(press(player.topLeft() + kPlayerClose), "the player closed"));
    QVERIFY(screen.Still("the history after the player"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kDeviceTab)), "the device tab again"));
    QVERIFY(screen.Still("the device tab drawn"));

    // Edit on the first device opens its editor over the window; the device's address is
    // changed and saved, and the server holds it; a change left unsaved makes Close ask, and Yes
    // closes the editor.
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstRowName)), "the first device chosen"));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEditButton)), "the device editor"));
    QVERIFY(screen.Still("the editor loaded", ScreenWatch::kLoadSettleMs));
    shot("editor");
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kEditorAddress))));
    QVERIFY(XvfbDisplay::PressKeys({"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                                    "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                                    "BackSpace", "1", "0", "period", "0", "period", "0", "period", "9"}));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEditorSave)), "the device saved"));
    auto storedHost = [&run] {
        const Json::Value devices = run.SimControl(QStringLiteral("transactions/devices"))["devices"];
        for (const Json::Value &device : devices) {
            if (device["id"].asInt() == 31)
                return QString::fromStdString(device["host"].asString());
        }
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(storedHost(), QStringLiteral("10.0.0.9"), kWindowTimeoutMs);
    shot("editor-saved");
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kEditorName))));
    QVERIFY(XvfbDisplay::PressKeys({"End", "x"}));
    QVERIFY(screen.After(press(in(kFromTopLeft, kEditorClose)), "the leave question"));
    shot("editor-leave");
    QVERIFY(screen.After(press(in(kFromTopLeft, kLeaveYes)), "the editor closed"));
    QVERIFY(screen.Still("the device tab after the editor"));

    // The first row opened: its font colour's swatch in the device's green.
    const QRect swatch(in(kFromTopLeft, kFontColourSwatch.topLeft()), kFontColourSwatch.size());
    QVERIFY(screen.After(press(in(kFromTopLeft, kFirstRowExpand)), "the first row's display settings"));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(swatch), 150, 150) > 0.5, kWindowTimeoutMs);
    shot("expanded");

    // Play: the preview of the paired camera opens over the window and the device's socket opens.
    QVERIFY(XvfbDisplay::MovePointer(at(in(kFromTopLeft, kFirstRowIcon))));
    QVERIFY(screen.Still("the play button shown"));
    // The preview's video moves: the screen never stands still again, so the socket the server
    // sees opened says the preview is up.
    QVERIFY(RunClientSession::Press(at(in(kFromTopLeft, kFirstRowIcon))));
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("transactions/state"))["open"].asInt() == 1,
                             kWindowTimeoutMs);
    const QImage playing = grab(below);
    Json::Value feed(Json::objectValue);
    feed["crvId"] = 0;
    feed["id"] = 31;
    Json::Value frame(Json::objectValue);
    frame["content"] = "Coffee        2.50\r\nCroissant     1.80\r\nTOTAL         4.30";
    frame["linebreak"] = "1";
    feed["frames"].append(frame);
    QCOMPARE(run.SimControl(QStringLiteral("transactions/feed"), feed)["sent"].asInt(), 1);
    // The text shows in the device's green, a colour the camera's picture (blue, cyan, white)
    // does not hold.
    QTRY_VERIFY_WITH_TIMEOUT(GreenPixels(grab(below)) > GreenPixels(playing) + 300 * scale * scale, kWindowTimeoutMs);
    shot("live-text");
}

QTEST_MAIN(TestRunClientTransactions)
#include "tst_RunClientTransactions.moc"
