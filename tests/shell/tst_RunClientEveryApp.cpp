// The developer run as a newcomer meets it: scripts/run-client.sh signs in to the simulator's
// default server (every add-on running), the first-run tutorial is clicked through, and every app
// of the main menu is found there by its search box and opened in turn: each one is listed (its
// name leaves one icon), opens a window of its own below the taskbar, and the window is not empty
// (its inside below the header holds text, rows or pictures on more than a trace of it). Each app is
// closed from its taskbar icon's menu before the next one opens. At scale 1 and 2. With
// VANTORY_SCREENSHOT_DIR set, the screen with each app's window is saved as
// every-app-<number>-<app> PNGs there.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;
constexpr int kFillTimeoutMs = 10000;

// Places in the main dialog at scale 1: the taskbar icon of the one open app and the Close entry of
// its context menu; an app window's header, left out of what the window holds.
const QPoint kAppTaskbarIcon(150, 20);
const QRect kTaskbarMenu(124, 44, 110, 140);
const QPoint kTaskbarMenuClose(153, 173);
constexpr int kHeaderHeight = 40;

// The apps of the default server's main menu, in its order, by the names under their icons.
const char *const kApps[] = {
    "Live View",
    "Timeline",
    "IP Camera",
    "Camera Group",
    "Recording",
    "E-Map",
    "Snapshot",
    "Notification",
    "Log",
    "System",
    "Action Rule",
    "Audio Pattern",
    "User",
    "Application Center",
    "CMS",
    "I/O module",
    "Client Management",
    "Lumenbox",
    "Axis Door Controller",
    "Smart Search",
    "Transactions",
    "Help",
    "Neuravue",
    "Hoardline",
    "Home Mode",
    "IP Speaker",
    "Dual Authorization",
    "Live Broadcast",
    "Smart Time Lapse",
};

// The share of a picture's pixels that differ clearly from its most common colour: what a
// window shows on its background.
double ContentShare(const QImage &picture)
{
    if (picture.isNull() || picture.width() * picture.height() == 0) {
        return 0;
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y) & 0xf0f0f0];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int content = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            content += qAbs(qRed(pixel) - qRed(background)) > 40 ||
                               qAbs(qGreen(pixel) - qGreen(background)) > 40 ||
                               qAbs(qBlue(pixel) - qBlue(background)) > 40
                           ? 1
                           : 0;
        }
    }
    return double(content) / (picture.width() * picture.height());
}

// Places of the account test at scale 1, in the main dialog: the users app's Add button; in the
// add-user wizard the user name, password and confirmation fields, Next, the "Create a new
// privilege profile" choice, the camera page's search field and the Live View box of its first
// camera row; the taskbar's account button and its menu's Logout; in the IP camera app the rows
// of the list's first and second cameras.
const QPoint kUserAdd(116, 143);
const QPoint kUserName(535, 201);
const QPoint kPassword(535, 295);
const QPoint kConfirm(535, 342);
const QPoint kWizardNext(814, 585);
const QPoint kNewProfile(190, 246);
const QPoint kCameraSearch(864, 188);
const QPoint kFirstCameraLiveView(429, 281);
constexpr int kPagesAfterCameras = 7;  // I/O modules, doors, speakers, e-maps, layouts, advanced, done
const QPoint kAccountButton(1016, 19);
const QPoint kLogout(1057, 137);
const QRect kFirstCameraRow(240, 116, 1000, 60);
const QRect kSecondCameraRow(240, 186, 1000, 60);
// The IP camera app's search box, which opens its search panel: the panel's Keyword box, its field
// and OK; the close button of the condition bar a search shows over the list, and under that bar
// the first row's place and a strip of it that the list shows no row in without the bar.
const QPoint kCameraListSearch(1160, 88);
const QPoint kKeywordCheck(697, 347);
const QPoint kKeywordField(820, 372);
const QPoint kSearchOk(959, 408);
const QPoint kConditionBarClose(1242, 128);
const QRect kFoundRow(240, 150, 1000, 60);
const QRect kFoundRowStrip(240, 185, 1000, 20);

}  // namespace

class TestRunClientEveryApp : public QObject
{
    Q_OBJECT
private slots:
    void everyAppOfTheMainMenu_data();
    void everyAppOfTheMainMenu();
    void anAccountMadeInTheClientSeesItsNewCamera_data();
    void anAccountMadeInTheClientSeesItsNewCamera();
};

void TestRunClientEveryApp::everyAppOfTheMainMenu_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientEveryApp::everyAppOfTheMainMenu()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    const ScreenWatch screen = xvfb.Watch();
    QVERIFY(run.PassTutorial(screen));
    const QRect below = run.BelowTaskbar();

    int number = 0;
    for (const char *app : kApps) {
        ++number;
        const QString name = QString::fromLatin1(app);
        const QByteArray what = QByteArray("the app ") + app;
        const QImage before = grab(below);
        // Live View and Timeline play video: the window is awaited by what it shows, not by rest.
        QVERIFY2(run.OpenFromMainMenu(screen, name, QString(), 0), what.constData());
        // The window is what changed below the taskbar, once it holds more than its background.
        QRect window;
        double content = 0;
        const bool shown = QTest::qWaitFor(
            [&] {
                window = run.OpenedBelowTaskbar(before);
                content = window.width() > 300 && window.height() > 200
                              ? ContentShare(grab(window.adjusted(8, kHeaderHeight, -8, -8)))
                              : 0;
                return content > 0.005;
            },
            kWindowTimeoutMs);
        // What the window loads comes to rest (a window that plays video does not: the wait ends).
        screen.Still("the window filled", ScreenWatch::kLoadSettleMs, kFillTimeoutMs);
        QString slug = name.toLower();
        slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        xvfb.Shot(QStringLiteral("every-app-%1-%2").arg(number, 2, 10, QLatin1Char('0')).arg(slug));
        QVERIFY2(shown, qPrintable(QStringLiteral("%1: the window found at %2 shows %3 % on its background")
                                       .arg(name, RunClientSession::Place(window))
                                       .arg(content * 100, 0, 'f', 1)));
        // Closed again through its taskbar icon's menu (awaited by its box, as video plays on
        // beside it): what stood there before shows.
        const QImage beforeMenu = grab(kTaskbarMenu);
        QVERIFY(XvfbDisplay::Click(at(kAppTaskbarIcon), 3));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QRect shown = RunClientSession::ChangedRect(beforeMenu, grab(kTaskbarMenu));
                         return shown.width() > kTaskbarMenu.width() * scale * 3 / 4 &&
                                shown.height() > kTaskbarMenu.height() * scale * 3 / 4;
                     },
                     kWindowTimeoutMs),
                 qPrintable(name + QStringLiteral(": no menu on its taskbar icon")));
        QVERIFY(RunClientSession::Press(at(kTaskbarMenuClose)));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QRect left = RunClientSession::ChangedRect(before, grab(below));
                         // The desktop's mini widgets move on their own, in a narrow strip.
                         return left.width() <= 300 * scale || left.height() <= 200 * scale;
                     },
                     kWindowTimeoutMs),
                 qPrintable(name + QStringLiteral(": its window stayed")));
    }
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientEveryApp::anAccountMadeInTheClientSeesItsNewCamera_data()
{
    everyAppOfTheMainMenu_data();
}

// An administrator adds a camera (through the simulator, as an add wizard does), makes an account
// in the users app whose new privilege profile grants live view of that camera alone (found on
// the wizard's camera page by its name), signs out and in with it: the account's IP camera list
// holds that camera and no other, under its name (a keyword search finds it by that name and
// nothing by another camera's).
void TestRunClientEveryApp::anAccountMadeInTheClientSeesItsNewCamera()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    auto shot = [&](const char *name) { xvfb.Shot(QStringLiteral("account-%1").arg(QLatin1String(name))); };
    const ScreenWatch screen = xvfb.Watch();
    QVERIFY(run.PassTutorial(screen));

    Json::Value add;
    add["camera"]["name"] = "Wiz Cam A";
    add["camera"]["host"] = "10.9.0.7";
    const Json::Value added = run.SimControl(QStringLiteral("cameraadd"), add);
    QVERIFY(added["id"].isInt());
    const int camera = added["id"].asInt();

    // The account and its profile, made in the users app's wizard.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("User")));
    QVERIFY(screen.After(press(kUserAdd), "the add-user wizard", ScreenWatch::kLoadSettleMs));
    QVERIFY(XvfbDisplay::Click(at(kUserName)) && RunClientSession::Type(QStringLiteral("wizcam")));
    QVERIFY(XvfbDisplay::Click(at(kPassword)) && RunClientSession::Type(QStringLiteral("Gate-watch-7")));
    QVERIFY(XvfbDisplay::Click(at(kConfirm)) && RunClientSession::Type(QStringLiteral("Gate-watch-7")));
    QVERIFY(screen.After(press(kWizardNext), "the profile step", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kNewProfile), "a new profile chosen"));
    for (const char *step : {"the profile's information", "its servers", "its cameras"}) {
        QVERIFY(screen.After(press(kWizardNext), step, ScreenWatch::kLoadSettleMs));
    }
    QVERIFY(XvfbDisplay::Click(at(kCameraSearch)));
    const QImage cameras = screen.Grab();
    QVERIFY(RunClientSession::Type(QStringLiteral("Wiz Cam")));
    QVERIFY(screen.Shown(cameras, "the new camera found by its name", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kFirstCameraLiveView), "its live view granted"));
    shot("grant");
    for (int page = 0; page < kPagesAfterCameras; ++page) {
        QVERIFY(screen.After(press(kWizardNext), "the wizard's next step", ScreenWatch::kLoadSettleMs));
    }
    // The server holds the profile with that grant.
    auto granted = [&] {
        const Json::Value state = run.SimControl(QStringLiteral("user_privilege"));
        for (const Json::Value &call : state["calls"]) {
            const std::string text = Json::FastWriter().write(call);
            // The profile's grants as the client wrote them: the new camera's live view on.
            const std::string grant = "\\\"liveview\\\":true,\\\"name\\\":\\\"Wiz Cam A\\\",\\\"objId\\\":" +
                                      std::to_string(camera);
            if (text.find("wizcam") != std::string::npos && text.find(grant) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(granted(), kWindowTimeoutMs);

    // Signed out, and in again as the new account.
    QVERIFY(screen.After(press(kAccountButton), "the account menu"));
    QVERIFY(RunClientSession::Press(at(kLogout)));
    QVERIFY(run.SignInThroughLoginWindow(screen, QStringLiteral("wizcam"), QStringLiteral("Gate-watch-7"),
                                         kSignInTimeoutMs));
    QVERIFY(run.PassTutorial(screen, "the account's desktop and its tutorial drawn"));

    // Its IP camera list: the one camera it may watch.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("IP Camera"), QString(), ScreenWatch::kLoadSettleMs));
    QTRY_VERIFY_WITH_TIMEOUT(ContentShare(grab(kFirstCameraRow)) > 0.02, kWindowTimeoutMs);
    shot("cameras");
    QVERIFY2(ContentShare(grab(kSecondCameraRow)) < 0.005, "a second camera listed");
    // The camera is listed by its name: a keyword search for another camera's name finds no row,
    // one for its own finds it.
    auto search = [&](const QString &keyword) {
        return screen.After(press(kCameraListSearch), "the search panel") &&
               screen.After(press(kKeywordCheck), "the keyword ticked") &&
               XvfbDisplay::Click(at(kKeywordField)) && RunClientSession::Type(keyword) &&
               screen.After(press(kSearchOk), "the cameras searched", ScreenWatch::kLoadSettleMs);
    };
    QVERIFY(search(QStringLiteral("Lobby")));
    QVERIFY2(ContentShare(grab(kFoundRow)) < 0.005, "a camera found by another camera's name");
    QVERIFY(screen.After(press(kConditionBarClose), "the search ended", ScreenWatch::kLoadSettleMs));
    QVERIFY(search(QStringLiteral("Wiz Cam A")));
    QVERIFY2(ContentShare(grab(kFoundRowStrip)) > 0.02, "the camera not found by its name");
    shot("camera-by-name");
    const Json::Value list = run.SimControl(QStringLiteral("camlist/state"));
    bool named = false;
    for (const Json::Value &record : list["cameras"]) {
        named = named || (record["id"].asInt() == camera && record["name"].asString() == "Wiz Cam A");
    }
    QVERIFY2(named, Json::FastWriter().write(list).c_str());
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientEveryApp)
#include "tst_RunClientEveryApp.moc"
