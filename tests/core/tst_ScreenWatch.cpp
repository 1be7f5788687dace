// The waits of the driven-client tests on a private X server: a change is awaited until it has
// come to rest (not its first stage), a blinking caret is neither a change nor unrest, a screen
// that never changes ends the wait as a failure, a playing part left out of a wait neither
// changes nor unsettles it, and the pictures are those XvfbDisplay reads.
// The window is drawn with plain Xlib calls from timers of the test's own event loop.
#include <QTimer>
#include <QtTest>

#include <X11/Xlib.h>

#include "common/ScreenWatch.h"
#include "tests/common/XvfbDisplay.h"

namespace {

// A window of the test on the server, filled and drawn in rectangles of a colour.
class ScreenWatchWindow
{
public:
    explicit ScreenWatchWindow(const QString &display)
    {
        const QByteArray name = display.toLocal8Bit();
        m_x = XOpenDisplay(name.constData());
        if (!m_x) {
            return;
        }
        const int screen = DefaultScreen(m_x);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xffffff;
        m_window = XCreateWindow(m_x, RootWindow(m_x, screen), 0, 0, 200, 100, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        m_gc = XCreateGC(m_x, m_window, 0, nullptr);
        XMapRaised(m_x, m_window);
        XSync(m_x, False);
    }
    ~ScreenWatchWindow()
    {
        if (m_x) {
            XFreeGC(m_x, m_gc);
            XDestroyWindow(m_x, m_window);
            XCloseDisplay(m_x);
        }
    }
    ScreenWatchWindow(const ScreenWatchWindow &) = delete;
    ScreenWatchWindow &operator=(const ScreenWatchWindow &) = delete;

    bool IsOpen() const { return m_x != nullptr; }
    void Fill(const QRect &rect, unsigned long rgb)
    {
        XSetForeground(m_x, m_gc, rgb);
        XFillRectangle(m_x, m_window, m_gc, rect.x(), rect.y(), unsigned(rect.width()), unsigned(rect.height()));
        XSync(m_x, False);
    }

private:
    ::Display *m_x = nullptr;
    Window m_window = 0;
    GC m_gc = nullptr;
};

const QRect kArea(0, 0, 200, 100);

}  // namespace

class TestScreenWatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!m_xvfb.Start(QSize(320, 240))) {
            QSKIP("Xvfb cannot run here");
        }
    }

    void differsBeyondACaret_data()
    {
        QTest::addColumn<QRect>("marked");
        QTest::addColumn<bool>("differs");
        QTest::newRow("nothing") << QRect() << false;
        QTest::newRow("a caret") << QRect(50, 10, 2, 20) << false;
        QTest::newRow("a large caret at scale 2") << QRect(50, 10, 4, 60) << false;
        QTest::newRow("one pixel") << QRect(0, 0, 1, 1) << false;
        QTest::newRow("a glyph") << QRect(50, 10, 7, 12) << true;
        QTest::newRow("a tall rule") << QRect(50, 0, 1, 100) << true;
        QTest::newRow("two far dots") << QRect(0, 0, 1, 1) << true;
    }
    void differsBeyondACaret()
    {
        QFETCH(QRect, marked);
        QFETCH(bool, differs);
        QImage before(kArea.size(), QImage::Format_RGB32);
        before.fill(Qt::white);
        QImage after = before;
        for (int y = marked.top(); y <= marked.bottom(); ++y) {
            for (int x = marked.left(); x <= marked.right(); ++x) {
                after.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        if (QTest::currentDataTag() == QByteArray("two far dots")) {
            after.setPixel(150, 80, qRgb(0, 0, 0));
        }
        QCOMPARE(ScreenWatch::Differs(before, after), differs);
        QCOMPARE(ScreenWatch::Differs(after, before), differs);
    }

    void grabMatchesTheDisplaysOwn()
    {
        ScreenWatchWindow window(m_xvfb.Display());
        QVERIFY(window.IsOpen());
        window.Fill(QRect(0, 0, 200, 100), 0xffffff);
        window.Fill(QRect(10, 10, 30, 20), 0x2080c0);
        const QImage own = XvfbDisplay::Grab(m_xvfb.Display(), kArea);
        QVERIFY(!own.isNull());
        QCOMPARE(ScreenWatch::Grab(m_xvfb.Display(), kArea), own);
        QCOMPARE(own.pixel(15, 15), qRgb(0x20, 0x80, 0xc0));
    }

    // A page that shows in two stages (a frame, then its content): the wait ends on the second.
    void changeAwaitedUntilItRests()
    {
        ScreenWatchWindow window(m_xvfb.Display());
        QVERIFY(window.IsOpen());
        window.Fill(QRect(0, 0, 200, 100), 0xffffff);
        const QImage before = ScreenWatch::Grab(m_xvfb.Display(), kArea);
        // The stages do not outlive the window when the wait ends early.
        QObject stages;
        QTimer::singleShot(300, &stages, [&] { window.Fill(QRect(0, 0, 200, 20), 0x404040); });
        QTimer::singleShot(700, &stages, [&] { window.Fill(QRect(20, 40, 100, 30), 0xc02020); });
        QVERIFY(ScreenWatch::AwaitChange(m_xvfb.Display(), kArea, before, QStringLiteral("the page"), 600));
        const QImage rested = ScreenWatch::Grab(m_xvfb.Display(), kArea);
        QCOMPARE(rested.pixel(50, 50), qRgb(0xc0, 0x20, 0x20));
        QCOMPARE(rested.pixel(50, 10), qRgb(0x40, 0x40, 0x40));
    }

    // A focused field's caret blinks on an unchanged page: no change to wait for, and the
    // page is at rest all the same.
    void blinkingCaretIsNoChange()
    {
        ScreenWatchWindow window(m_xvfb.Display());
        QVERIFY(window.IsOpen());
        window.Fill(QRect(0, 0, 200, 100), 0xffffff);
        const QImage before = ScreenWatch::Grab(m_xvfb.Display(), kArea);
        bool shown = false;
        QTimer blink;
        QObject::connect(&blink, &QTimer::timeout, [&] {
            shown = !shown;
            window.Fill(QRect(60, 30, 2, 18), shown ? 0x000000 : 0xffffff);
        });
        blink.start(150);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Waited \\d+ ms for the page: the screen did not change$"));
        QVERIFY(!ScreenWatch::AwaitChange(m_xvfb.Display(), kArea, before, QStringLiteral("the page"), 300, 1500));
        QVERIFY(ScreenWatch::AwaitStill(m_xvfb.Display(), kArea, QStringLiteral("the page"), 600, 5000));
    }

    // Something that never rests (a playing picture) ends the wait as a failure that says so.
    void restlessScreenFails()
    {
        ScreenWatchWindow window(m_xvfb.Display());
        QVERIFY(window.IsOpen());
        window.Fill(QRect(0, 0, 200, 100), 0xffffff);
        const QImage before = ScreenWatch::Grab(m_xvfb.Display(), kArea);
        int frame = 0;  // a colour of its own for every frame
        QTimer playing;
        QObject::connect(&playing, &QTimer::timeout, [&] {
            ++frame;
            window.Fill(QRect(0, 0, 200, 100), 0x200000 + 0x10 * unsigned(frame));
        });
        playing.start(80);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Waited \\d+ ms for the video: the screen did not come to rest$"));
        QVERIFY(!ScreenWatch::AwaitChange(m_xvfb.Display(), kArea, before, QStringLiteral("the video"), 500, 1500));
    }

    // A page opens beside a playing picture: with the picture left out, the wait sees the page
    // come and rest; with it in, the wait never ends.
    void playingPartLeftOut_data()
    {
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("left out") << true;
        QTest::newRow("watched") << false;
    }
    void playingPartLeftOut()
    {
        QFETCH(bool, leftOut);
        ScreenWatchWindow window(m_xvfb.Display());
        QVERIFY(window.IsOpen());
        window.Fill(QRect(0, 0, 200, 100), 0xffffff);
        const QRect video(140, 10, 50, 40);
        const QVector<QRect> parts = leftOut ? QVector<QRect>{video} : QVector<QRect>();
        const ScreenWatch watch(m_xvfb.Display(), kArea, parts);
        const QImage before = watch.Grab();
        int frame = 0;
        QTimer playing;
        QObject::connect(&playing, &QTimer::timeout, [&] {
            ++frame;
            window.Fill(video, 0x200000 + 0x10 * unsigned(frame));
        });
        playing.start(80);
        QObject stages;
        QTimer::singleShot(300, &stages, [&] { window.Fill(QRect(20, 40, 100, 30), 0xc02020); });
        if (!leftOut) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^Waited \\d+ ms for the page: the screen did not come to rest$"));
        }
        QCOMPARE(ScreenWatch::AwaitChange(m_xvfb.Display(), kArea, before, QStringLiteral("the page"), 500, 2500, parts),
                 leftOut);
        QCOMPARE(watch.Grab().pixel(50, 50), qRgb(0xc0, 0x20, 0x20));
        if (!leftOut) {
            return;
        }
        // The page at rest all the same, and the grabs equal whatever the picture shows.
        QVERIFY(watch.Still("the page", 500));
        const QImage one = watch.Grab();
        const QImage whole = ScreenWatch::Grab(m_xvfb.Display(), kArea);
        const int shown = frame;
        QTRY_VERIFY(frame >= shown + 2);
        QVERIFY(ScreenWatch::Grab(m_xvfb.Display(), kArea) != whole);
        QCOMPARE(watch.Grab(), one);
    }

    void fileAwaited()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shot.png"));
        QObject writer;
        QTimer::singleShot(300, &writer, [&] {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("png");
            }
        });
        QVERIFY(ScreenWatch::AwaitFile(path, QStringLiteral("the picture"), 10000));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Waited \\d+ ms for the other: no file .*other.png$"));
        QVERIFY(!ScreenWatch::AwaitFile(dir.filePath(QStringLiteral("other.png")), QStringLiteral("the other"), 500));
    }

private:
    XvfbDisplay m_xvfb;
};

QTEST_GUILESS_MAIN(TestScreenWatch)
#include "tst_ScreenWatch.moc"
