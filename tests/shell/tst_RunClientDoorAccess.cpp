// The developer run with the door-access app, as a user opens it through a private X server: a
// simulator whose host has the door-access add-on on, scripts/run-client.sh signed in, the
// first-run tutorial clicked through, the main menu's Axis Door Controller opens the app window,
// which asks the controllers and lists the host's cardholders; a click on the blocked cardholder
// and the Block menu's Unblock turn it over on the server; the Access Rule tab lists the rules.
// What the simulator received proves each step. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set,
// the screen is saved as door-menu, door-cardholders, door-unblocked and door-rules PNGs there.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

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
// the menu's Axis Door Controller icon.
const QPoint kEmptyTaskbar(640, 20);
constexpr int kTaskbarHeight = 40;
const QPoint kMainMenuButton(66, 19);
const QPoint kDoorIcon(1019, 426);
// Places in the app window from its top left corner: the third cardholder row (Chen Wei, blocked,
// in first-name order), the Block menu, its Unblock entry and the Access Rule tab.
const QPoint kThirdRow(461, 292);
const QPoint kBlockMenu(265, 92);
const QPoint kUnblockEntry(271, 159);
const QPoint kAccessRuleTab(188, 47);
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

// The simulator's fixture with the door-access add-on on for the host.
bool DoorFixture(const QString &dir)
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
    return EditJsonFile(dir + QStringLiteral("/stores.json"),
                        [](Json::Value &value) { value["apps_status"]["AxisAcsCtrler"] = true; });
}

// The calls of one method the simulator's door access received from the host.
int Calls(RunClientSession &run, const char *method)
{
    int count = 0;
    const Json::Value state = run.SimControl(QStringLiteral("door_access"));
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == method && call["crvId"].asInt() == 0)
            ++count;
    }
    return count;
}

}  // namespace

class TestRunClientDoorAccess : public QObject
{
    Q_OBJECT
private slots:
    void doorAccessAppOnTheSignedInDesktop_data();
    void doorAccessAppOnTheSignedInDesktop();
};

void TestRunClientDoorAccess::doorAccessAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientDoorAccess::doorAccessAppOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(DoorFixture(data.path()));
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
    QVERIFY(screen.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));
    const QRect below(QPoint(0, kTaskbarHeight), run.Desktop().size() / scale - QSize(0, kTaskbarHeight));
    QVERIFY(screen.Still("the tutorial closed"));
    const QImage empty = grab(below);

    // The menu, then its icon: the window asks the controllers, then lists the cardholders. A busy
    // machine may drop a press; each is tried again while nothing was asked.
    QVERIFY(RunClientSession::Press(at(kMainMenuButton)));
    QVERIFY(screen.Still("the main menu drawn"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("door-menu%1.png").arg(suffix));
    for (int attempt = 0; attempt < 3 && Calls(run, "Enum") == 0; ++attempt) {
        QVERIFY(RunClientSession::Press(at(kDoorIcon)));
        QTest::qWaitFor([&run] { return Calls(run, "Enum") > 0; }, 5000);
    }
    QVERIFY2(Calls(run, "Enum") > 0, "the controllers were never asked");
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumCardHolder") > 0, kWindowTimeoutMs);
    QVERIFY(Calls(run, "CountByCategoryCardHolder") > 0);
    QVERIFY(screen.Still("the cardholders drawn", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("door-cardholders%1.png").arg(suffix));
    const QRect changed = RunClientSession::ChangedRect(empty, grab(below));
    const QRect window(below.topLeft() + changed.topLeft() / scale, changed.size() / scale);
    QVERIFY2(window.width() > 600 && window.height() > 400,
             qPrintable(QStringLiteral("the window found at %1,%2 %3x%4")
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    auto in = [&](const QPoint &offset) { return at(RunClientSession::InWindow(window, kFromTopLeft, offset)); };

    // The blocked cardholder, then Unblock: the server turns it over.
    QVERIFY(RunClientSession::Press(in(kThirdRow)));
    QVERIFY(screen.Still("the row selected"));
    QVERIFY(RunClientSession::Press(in(kBlockMenu)));
    QVERIFY(screen.Still("the Block menu open"));
    QVERIFY(RunClientSession::Press(in(kUnblockEntry)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "BlockCardHolder"), 1, kWindowTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("door_access"))["cardholders"]["0"][2]["blocked"] == false,
                             kWindowTimeoutMs);
    QVERIFY(screen.Still("the list reloaded", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("door-unblocked%1.png").arg(suffix));

    // The Access Rule tab lists the server's rules.
    QVERIFY(RunClientSession::Press(in(kAccessRuleTab)));
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumAccessRule") > 0, kWindowTimeoutMs);
    QVERIFY(screen.Still("the rules drawn", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("door-rules%1.png").arg(suffix));
}

QTEST_MAIN(TestRunClientDoorAccess)
#include "tst_RunClientDoorAccess.moc"
