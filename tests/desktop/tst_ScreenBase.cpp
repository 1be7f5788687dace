// One client screen: its pages and stacking, the desktop rectangle with and without the taskbar,
// and highlighting.

#include <QtTest>

#include <QStackedLayout>

#include "desktop/ScreenBase.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/desk/DesktopLayer.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "tests/common/KitTestEnv.h"
#include "widget/interface/TaskbarBaseIf.h"

// Builds single client screens on a plain parent widget that is never shown and checks them
// through their getters. Each test makes its own screen and calls Init() before it looks at
// taskbar, desktop or highlight, because the taskbar does not exist until then. Nothing carries
// over from one test to the next.
class TestScreenBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void madeHiddenAndBuiltByInit()
    {
        QWidget main;
        ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), &main);
        QVERIFY(screen.isHidden());
        QVERIFY(!screen.GetTaskBar());
        screen.Init();
        QCOMPARE(screen.geometry(), QRect(0, 0, 1280, 660));
        QVERIFY(screen.GetTaskBar() && screen.GetDesktop() && screen.GetDesktopHolder() &&
                screen.GetLoginLayer());
        QVERIFY(screen.GetTaskBarIf());
        QCOMPARE(screen.GetInfo().GetId(), 0);
        QVERIFY(screen.GetInfo().IsPrimaryScreen());
        // The desktop page is current; the login page stays empty in this client.
        auto *stack = qobject_cast<QStackedLayout *>(screen.layout());
        QVERIFY(stack);
        QCOMPARE(stack->currentWidget(), screen.GetDesktopLayer());
        // Shadow and highlight frame let every click through to the desktop beneath them.
        const QList<QWidget *> layers =
            screen.GetDesktopHolder()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // Counts the direct children that pass mouse events on. Exactly two may do so: a third
        // would be a layer that no longer gets its clicks.
        int transparent = 0;
        for (QWidget *layer : layers) {
            transparent += layer->testAttribute(Qt::WA_TransparentForMouseEvents) ? 1 : 0;
        }
        QCOMPARE(transparent, 2);
    }

    void desktopRect_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("taskbarHidden");
        QTest::addColumn<QRect>("desktop");
        // The taskbar takes 40 pixels off the top: the desktop starts at y = 40 and keeps 660 - 40
        // = 620 of the height. Hidden, it gives the whole rectangle back.
        QTest::newRow("taskbar shown") << QRect(0, 0, 1280, 660) << false << QRect(0, 40, 1280, 620);
        QTest::newRow("taskbar hidden") << QRect(0, 0, 1280, 660) << true << QRect(0, 0, 1280, 660);
        QTest::newRow("moved and smaller")
            << QRect(1280, 0, 1024, 600) << false << QRect(1280, 40, 1024, 560);
    }
    void desktopRect()
    {
        QFETCH(QRect, screen);
        QFETCH(bool, taskbarHidden);
        QFETCH(QRect, desktop);
        QWidget main;
        // Wide enough for the moved screen, whose right edge lies at 1280 + 1024 = 2304.
        main.resize(2400, 700);
        ScreenBase base(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), &main);
        base.Init();
        // Replaces the 1280 x 660 given at construction, so the last row shows that the desktop
        // follows the new geometry and not the first one.
        base.UpdateGeometry(screen);
        base.GetTaskBar()->setHidden(taskbarHidden);
        QCOMPARE(base.geometry(), screen);
        QCOMPARE(base.GetDesktopRect(), desktop);
    }

    void highlight()
    {
        QWidget main;
        ScreenBase screen(ScreenInfo(1, 1, QPoint(0, 0), QSize(800, 600)), &main);
        screen.Init();
        QVERIFY(!screen.IsDesktopHighlighted());
        screen.HighlightDesktop(true);
        QVERIFY(screen.IsDesktopHighlighted());
        screen.HighlightDesktop(false);
        QVERIFY(!screen.IsDesktopHighlighted());
    }
};

QTEST_MAIN(TestScreenBase)
#include "tst_ScreenBase.moc"
