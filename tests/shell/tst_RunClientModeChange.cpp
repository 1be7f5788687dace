// The developer run of an operator watching a 64-cell layout in a full-window Live View with a
// camera's preview open over it, when the server's central-management role changes (here to a
// recording server, as an administrator's change elsewhere would): the client signs in again by
// itself, and the desktop it rebuilds holds Live View on the same 64-cell layout and the same
// preview, over Live View where the operator sees it, with a message box that says what happened
// and why, which the operator's OK takes away. At scale 1 and 2; with VANTORY_SCREENSHOT_DIR set,
// the screen is saved as mode-change-* PNGs there.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include <sstream>

#include "common/RunClientSession.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/SimDataFolder.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// The client reads the server's central-management state once a minute.
constexpr int kReSignInTimeoutMs = 150000;
constexpr int kWallLayoutId = 64;
// The preview's place on the desktop (logical pixels).
const QRect kPreview(700, 120, 420, 340);

// The share of the preview's picture (the middle of its place, clear of its header and the
// taskbar's height either way) that shows camera 2's red: seen only while the preview stands
// over the wall of camera 1's blue.
double PreviewRedShare(const RunClientSession &run, const QString &display, int scale)
{
    const QRect middle(kPreview.x() + 80, kPreview.y() + 120, kPreview.width() - 160, kPreview.height() - 170);
    const QImage picture = XvfbDisplay::Grab(
        display, QRect(run.Desktop().topLeft() + middle.topLeft() * scale, middle.size() * scale));
    if (picture.isNull()) {
        return 0;
    }
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 100 && colour.red() > colour.green() + 50 && colour.red() > colour.blue() + 50) {
                ++red;
            }
        }
    }
    return double(red) / (picture.width() * picture.height());
}

// The middle of the message box's OK button on the desktop (device pixels), or a null point:
// while the box is up a mask dims everything else, and its button is the one bright blue there.
QPoint NoticeButton(const RunClientSession &run, const QString &display)
{
    const QRect desktop = run.Desktop();
    const QImage picture = XvfbDisplay::Grab(display, desktop);
    qint64 sumX = 0;
    qint64 sumY = 0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.blue() > 200 && colour.green() > 130 && colour.red() < 120) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    return count < 50 ? QPoint() : desktop.topLeft() + QPoint(int(sumX / count), int(sumY / count));
}

// The fixture folder of the run: the simulator's own, with a 64-cell grid of camera 1 ("Lobby")
// added to the live view's layouts.
bool MakeFixture(const QString &dir)
{
    if (!SimDataFolder::CopyInto(dir)) {
        return false;
    }
    QFile file(dir + QStringLiteral("/liveview_layouts.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    Json::Value fixture;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream text(file.readAll().toStdString());
    file.close();
    if (!Json::parseFromStream(reader, text, &fixture, &errors)) {
        return false;
    }
    Json::Value wall;
    wall["id"] = kWallLayoutId;
    wall["name"] = "Wall of 64";
    wall["type"] = 64;
    wall["isDefault"] = false;
    wall["interval"] = 10;
    wall["emapid"] = 0;
    wall["privilege"] = 3;
    wall["camGrpId"] = -1;
    wall["customPosList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < 64; ++i) {
        Json::Value cell;
        const int camera = 1;
        cell["itemType"] = 0;
        cell["location"] = i;
        cell["idOnHost"] = camera;
        cell["id"] = camera;
        cell["crvId"] = 0;
        cell["crvName"] = "";
        cell["name"] = "Lobby";
        cell["itemName"] = cell["name"];
        wall["Channels"].append(cell);
    }
    fixture["layouts"].append(wall);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(QByteArray::fromStdString(Json::writeString(Json::StreamWriterBuilder(), fixture)));
    return true;
}

// The operator's desktop at the first sign-in: the tour seen, Help not opened by itself, and the
// windows of the last session to reopen: the preview of camera 2 ("Parking Lot", whose red no
// cell of the wall shows) on top, at the place the operator gave previews, over Live View
// maximised on the 64-cell layout.
QString OperatorDocument()
{
    Json::Value document;
    document["TutorialShowed"]["Desktop"] = true;
    document["Desktop"]["helpOnLaunch"] = false;
    document["Desktop"]["rememberWindowState"] = true;
    Json::Value live;
    live["className"] = "BORV.VTRY.App.Liveview.Instance";
    Json::Value &liveState = live["params"]["windowState"];
    liveState["screenId"] = 0;
    liveState["pageX"] = 0;
    liveState["pageY"] = 40;
    liveState["width"] = 900;
    liveState["height"] = 640;
    liveState["minimized"] = false;
    liveState["maximized"] = true;
    liveState["layoutIdx"] = kWallLayoutId;
    Json::Value preview;
    preview["className"] = "BORV.VTRY.App.PreviewPlayer.Instance";
    Json::Value &previewState = preview["params"]["windowState"];
    previewState["screenId"] = 0;
    previewState["pageX"] = kPreview.x();
    previewState["pageY"] = kPreview.y();
    previewState["width"] = kPreview.width();
    previewState["height"] = kPreview.height();
    previewState["minimized"] = false;
    previewState["maximized"] = false;
    previewState["preview"]["kind"] = 0;
    previewState["preview"]["camIdOnHost"] = 2;
    previewState["preview"]["camIdOnRec"] = 2;
    previewState["preview"]["name"] = "Parking Lot";
    // The first saved window stands on top.
    document["Desktop"]["restoreParams"].append(preview);
    document["Desktop"]["restoreParams"].append(live);
    // Where the operator last placed a preview, as the client keeps it for the window's kind: a
    // preview opens there.
    Json::Value &placed = document[preview["className"].asString()]["restoreSizePos"];
    placed["fromRestore"] = true;
    placed["maximized"] = false;
    placed["pageX"] = kPreview.x();
    placed["pageY"] = kPreview.y();
    placed["width"] = kPreview.width();
    placed["height"] = kPreview.height();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return QString::fromStdString(Json::writeString(writer, document));
}

QByteArray Journal(const RunClientSession &run)
{
    QFile journal(run.Home() + QStringLiteral("/Desktop/vntclient_debug/localdisplay.log"));
    return journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
}

// The journal after its n-th "Desktop deployed" line (empty before it).
QByteArray AfterDeploy(const QByteArray &journal, int n)
{
    int at = -1;
    for (int i = 0; i < n; ++i) {
        at = journal.indexOf("Desktop deployed: ", at + 1);
        if (at < 0) {
            return QByteArray();
        }
    }
    return journal.mid(at);
}

// The layout of the journal's last "Live View shows layout" line ("" when there is none).
QByteArray LastLayoutShown(const QByteArray &journal)
{
    const int at = journal.lastIndexOf("Live View shows layout [");
    return at < 0 ? QByteArray() : journal.mid(at, journal.indexOf('\n', at) - at);
}

}  // namespace

class TestRunClientModeChange : public QObject
{
    Q_OBJECT
private slots:
    void roleChangeKeepsTheView_data();
    void roleChangeKeepsTheView();
};

void TestRunClientModeChange::roleChangeKeepsTheView_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientModeChange::roleChangeKeepsTheView()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    QTemporaryDir fixture;
    QVERIFY(fixture.isValid() && MakeFixture(fixture.path()));
    RunClientSession run;
    run.SetSimData(fixture.path());
    run.SetSimTestMode(true);
    run.SetUserSettings(OperatorDocument());
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QByteArray wall = QByteArrayLiteral("Live View shows layout [64] in 64 cells");
    QVERIFY2(QTest::qWaitFor([&] { return AfterDeploy(Journal(run), 1).size() > 0; }, kSignInTimeoutMs),
             Journal(run).right(4000).constData());
    QTRY_VERIFY2_WITH_TIMEOUT(Journal(run).contains(wall), Journal(run).right(4000).constData(), kSignInTimeoutMs);
    QCOMPARE(Journal(run).count("App [19] opened"), 1);
    // The preview stands over the full-window Live View.
    QTRY_VERIFY_WITH_TIMEOUT(PreviewRedShare(run, xvfb.Display(), scale) > 0.3, kSignInTimeoutMs);
    // Live video never comes to rest: the pictures are taken as they are.
    xvfb.Shot(QStringLiteral("mode-change-before"));

    // The server becomes a recording server.
    Json::Value role;
    role["role"] = 2;
    QVERIFY(!run.SimControl(QStringLiteral("cms_options"), role).isNull());
    QVERIFY2(QTest::qWaitFor([&] { return AfterDeploy(Journal(run), 2).size() > 0; }, kReSignInTimeoutMs),
             Journal(run).right(6000).constData());
    // Live View shows the 64 cells again (its last layout the wall), and the preview is back.
    QTRY_VERIFY2_WITH_TIMEOUT(Journal(run).count(wall) >= 2 && LastLayoutShown(Journal(run)).startsWith(wall) &&
                                  Journal(run).count("App [19] opened") == 2,
                              (LastLayoutShown(Journal(run)) + '\n' + Journal(run).right(6000)).constData(),
                              kSignInTimeoutMs);
    const QByteArray journal = Journal(run);
    QVERIFY2(journal.contains("Signed in again for a new central-management role: The server's central-management "
                              "role changed"),
             journal.right(6000).constData());
    // The box that says so stands over the desktop until the operator takes note of it.
    QPoint ok;
    QTRY_VERIFY_WITH_TIMEOUT(!(ok = NoticeButton(run, xvfb.Display())).isNull(), kSignInTimeoutMs);
    xvfb.Shot(QStringLiteral("mode-change-notice"));
    QVERIFY(XvfbDisplay::Click(ok));
    // The preview is back over Live View, where the operator sees it.
    QTRY_VERIFY2_WITH_TIMEOUT(PreviewRedShare(run, xvfb.Display(), scale) > 0.3,
                              qPrintable(QStringLiteral("red share %1").arg(PreviewRedShare(run, xvfb.Display(), scale))),
                              kSignInTimeoutMs);
    xvfb.Shot(QStringLiteral("mode-change-after"));
}

QTEST_MAIN(TestRunClientModeChange)
#include "tst_RunClientModeChange.moc"
