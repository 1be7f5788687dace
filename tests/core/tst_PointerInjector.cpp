// The pointer injector on a private X server: relative moves land where the server puts the
// pointer (held at the screen's edges), button presses and releases reach the server, and
// without a display every call does nothing. The XTest library is loaded by the first injector
// that connects (this test program links it itself, so that is seen by the client's start-up
// only).
#include <QtTest>

#include <X11/Xlib.h>

#include "platform/PointerInjector.h"
#include "tests/common/XvfbDisplay.h"

namespace {

// The buttons held down, as another client of the server sees them.
unsigned int HeldButtons(const QString &display)
{
    const QByteArray name = display.toLocal8Bit();
    ::Display *x = XOpenDisplay(name.constData());
    if (!x) {
        return 0;
    }
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    XCloseDisplay(x);
    return mask & (Button1Mask | Button3Mask);
}

}  // namespace

class TestPointerInjector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!m_server.Start(QSize(640, 480))) {
            QSKIP("Xvfb cannot run here");
        }
    }

    void movesFromWhereThePointerIs_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("right and down") << QPoint(100, 100) << QPoint(30, 20) << QPoint(130, 120);
        QTest::newRow("left and up") << QPoint(300, 200) << QPoint(-45, -70) << QPoint(255, 130);
        QTest::newRow("held at the top left corner") << QPoint(10, 5) << QPoint(-50, -50) << QPoint(0, 0);
        QTest::newRow("held at the bottom right edge") << QPoint(630, 400) << QPoint(40, 10) << QPoint(639, 410);
    }
    void movesFromWhereThePointerIs()
    {
        QFETCH(QPoint, start);
        QFETCH(QPoint, move);
        QFETCH(QPoint, end);
        QVERIFY(XvfbDisplay::MovePointer(start));
        PointerInjector injector;
        QVERIFY(injector.Open());
        QPoint at;
        bool own = true;
        QVERIFY(injector.Query(&at, &own));
        QCOMPARE(at, start);
        injector.MoveBy(move.x(), move.y());
        // The query goes out on the injector's own connection after the move: the server has
        // carried the move out by then.
        QVERIFY(injector.Query(&at, &own));
        QCOMPARE(at, end);
        QVERIFY(!own);
    }

    void pressesAndReleasesButtons_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<unsigned int>("held");
        QTest::newRow("left") << true << unsigned(Button1Mask);
        QTest::newRow("right") << false << unsigned(Button3Mask);
    }
    void pressesAndReleasesButtons()
    {
        QFETCH(bool, left);
        QFETCH(unsigned int, held);
        QVERIFY(XvfbDisplay::MovePointer(QPoint(200, 200)));
        PointerInjector injector;
        QVERIFY(injector.Open());
        injector.Button(left, true);
        QTRY_COMPARE(HeldButtons(m_server.Display()), held);
        injector.Button(left, false);
        QTRY_COMPARE(HeldButtons(m_server.Display()), 0u);
    }

    void withoutADisplayDoesNothing()
    {
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        auto restore = qScopeGuard([&display] { qputenv("DISPLAY", display); });
        PointerInjector injector;
        QVERIFY(!injector.Open());
        QPoint at(-1, -1);
        bool own = true;
        QVERIFY(!injector.Query(&at, &own));
        injector.MoveBy(10, 10);
        injector.Button(true, true);
        QCOMPARE(at, QPoint(-1, -1));
        QVERIFY(own);
    }

private:
    XvfbDisplay m_server;
};

QTEST_GUILESS_MAIN(TestPointerInjector)
#include "tst_PointerInjector.moc"
