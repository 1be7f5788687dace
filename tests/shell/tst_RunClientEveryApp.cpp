// The developer run as a newcomer meets it: scripts/run-client.sh signs in to the simulator's
// default server (every add-on running), the first-run tutorial is clicked through, and every app
// of the main menu is found there by its search box and opened in turn: each one is listed (its
// name leaves one icon), opens a window of its own below the taskbar, and the window is not empty
// (its inside below the header holds text, rows or pictures on a fair share of it). Each window
// is closed by its header's close button before the next app opens. At scale 1 and 2. With
// VANTORY_SCREENSHOT_DIR set, the screen with each app's window is saved as
// every-app-<number>-<app> PNGs there.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;
constexpr int kFillTimeoutMs = 10000;
constexpr int kTutorialClicks = 5;

// Places in the main dialog at scale 1: an empty point of the taskbar, the taskbar's height; an
// app window's header (left out of what the window holds) and its close button from the
// window's top right corner.
const QPoint kEmptyTaskbar(640, 20);
constexpr int kTaskbarHeight = 40;
constexpr int kHeaderHeight = 40;
const QPoint kCloseFromTopRight(-33, 15);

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

}  // namespace

class TestRunClientEveryApp : public QObject
{
    Q_OBJECT
private slots:
    void everyAppOfTheMainMenu_data();
    void everyAppOfTheMainMenu();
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
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    auto grab = [&](const QRect &rect) {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(rect.topLeft()), rect.size() * scale));
    };
    const ScreenWatch screen(xvfb.Display(), QRect(QPoint(0, 0), QSize(1280, 1024) * scale));
    QVERIFY(screen.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));
    QVERIFY(screen.Still("the tutorial closed"));
    const QRect below(QPoint(0, kTaskbarHeight), run.Desktop().size() / scale - QSize(0, kTaskbarHeight));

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
                const QRect changed = RunClientSession::ChangedRect(before, grab(below));
                window = QRect(below.topLeft() + changed.topLeft() / scale, changed.size() / scale);
                content = window.width() > 300 && window.height() > 200
                              ? ContentShare(grab(window.adjusted(8, kHeaderHeight, -8, -8)))
                              : 0;
                return content > 0.02;
            },
            kWindowTimeoutMs);
        // What the window loads comes to rest (a window that plays video does not: the wait ends).
        screen.Still("the window filled", ScreenWatch::kLoadSettleMs, kFillTimeoutMs);
        QString slug = name.toLower();
        slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        RunClientSession::Screenshot(
            xvfb.Display(),
            QStringLiteral("every-app-%1-%2%3.png").arg(number, 2, 10, QLatin1Char('0')).arg(slug, suffix));
        QVERIFY2(shown,
                 qPrintable(QStringLiteral("%1: the window found at %2,%3 %4x%5 shows %6 % on its background")
                                .arg(name)
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())
                                .arg(content * 100, 0, 'f', 1)));
        // Closed again: what stood there before shows.
        const QPoint close =
            RunClientSession::InWindow(window, Qt::AlignRight | Qt::AlignTop, kCloseFromTopRight);
        QVERIFY(screen.After([&] { return RunClientSession::Press(at(close)); }, "the app's window closed"));
    }
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientEveryApp)
#include "tst_RunClientEveryApp.moc"
