// The main dialog's screens and placement: where a window may stand on a desktop (the fitting
// rules, with and without a neighbouring screen, and windows placed by them at scale 1 and 2),
// neighbouring screens of a position, the screen layout from the platform's list, the dialog's
// own geometry from the client settings, and the full-screen round trip; on a private X server
// whose screen is larger than the client's size.

#include <QAbstractButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "desktop/ClientSettings.h"
#include "desktop/ScreenBase.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "shell/MainDialog.h"
#include "widget/window/BorvBaseWindow.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"
#include "ScreenListHelper.h"

class TestMainDialogGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(InitKitTestEnv());
        MainDialog::CreateInstance();
        m_dialog = MainDialog::GetInstance();
        m_dialog->InitScreen();
    }
    void cleanupTestCase() { MainDialog::FreeInstance(); }
    void init()
    {
        m_screens.Set({ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660))});
        QCOMPARE(m_dialog->UpdateScreen(), 1);
    }

    void fitting_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("overlaps");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QRect>("fitted");
        // The desktop area below a 40-pixel taskbar of one 1280 x 660 screen.
        QTest::newRow("top above the desktop moves down")
            << QRect(100, 0, 400, 300) << false << false << QRect(100, 40, 400, 300);
        QTest::newRow("wide, overlapping a neighbour") << QRect(-100, 100, 2000, 300) << true << false
                                                       << QRect(10, 100, 1260, 300);
        QTest::newRow("wide, kept inside") << QRect(-100, 100, 2000, 300) << false << true << QRect(0, 100, 1280, 300);
        QTest::newRow("wide, free") << QRect(-100, 100, 2000, 300) << false << false << QRect(-100, 100, 2000, 300);
        QTest::newRow("inside, kept inside") << QRect(50, 60, 300, 200) << false << true << QRect(50, 60, 300, 200);
        QTest::newRow("too tall, kept inside") << QRect(10, 40, 300, 700) << false << true << QRect(10, 40, 300, 620);
        QTest::newRow("past the bottom right, kept inside")
            << QRect(1200, 600, 300, 200) << false << true << QRect(980, 460, 300, 200);
        QTest::newRow("past the bottom right, neighbour")
            << QRect(1200, 600, 300, 200) << true << false << QRect(970, 450, 300, 200);
    }
    void fitting()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, overlaps);
        QFETCH(bool, bound);
        QFETCH(QRect, fitted);
        QCOMPARE(MainDialog::FitNonClippedRect(rect, QRect(0, 40, 1280, 620), overlaps, bound), fitted);
    }

    void nonClippedRectOnTheScreens()
    {
        ScreenBase *screen = m_dialog->GetScreenBase(0);
        const QRect desktop = screen->GetDesktopRect();
        QCOMPARE(m_dialog->GetNonClippedRect(QRect(-100, 100, 2000, 300), screen, true),
                 QRect(desktop.left(), 100, desktop.width(), 300));
        JournalCapture journal;
        QCOMPARE(m_dialog->GetNonClippedRect(QRect(1, 2, 3, 4), nullptr, true), QRect(1, 2, 3, 4));
        QVERIFY(journal.Contains(QStringLiteral("Please specify a screen")));
    }

    void windowOpensWithinTheDesktop_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QRect>("opened");
        // A 1920 x 1080 screen is 960 x 540 at scale 2; the desktop is what the 40-pixel taskbar
        // leaves. 800 x 520 is the I/O module editor's least size and its add wizard's and LAN
        // search window's fixed one; the places are those the window manager gives (centred on
        // the desktop or the parent window).
        const QSize fullHd(1920, 1080);
        const QSize fullHdAt2(960, 540);
        QTest::newRow("scale 1, smaller") << fullHd << QRect(560, 300, 800, 520) << false << QRect(560, 300, 800, 520);
        QTest::newRow("scale 2, taller") << fullHdAt2 << QRect(80, 30, 800, 520) << false << QRect(80, 40, 800, 500);
        QTest::newRow("scale 2, taller, fixed size") << fullHdAt2 << QRect(80, 30, 800, 520) << true
                                                     << QRect(80, 40, 800, 500);
        QTest::newRow("scale 2, as large as the desktop") << fullHdAt2 << QRect(0, 40, 960, 500) << true
                                                          << QRect(0, 40, 960, 500);
        QTest::newRow("scale 2, larger both ways") << fullHdAt2 << QRect(-160, -40, 1280, 620) << false
                                                   << QRect(0, 40, 960, 500);
        QTest::newRow("scale 1, over the taskbar") << fullHd << QRect(100, 0, 800, 520) << true
                                                   << QRect(100, 40, 800, 520);
        QTest::newRow("scale 1, past the foot") << fullHd << QRect(1500, 700, 800, 520) << false
                                                << QRect(1120, 560, 800, 520);
    }
    // Every window the window manager places (bound to its screen) opens wholly on the screen's
    // desktop through the client's own main dialog; a window larger than the desktop opens as
    // large as the desktop, its least size lowered, also when its size is fixed.
    void windowOpensWithinTheDesktop()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, rect);
        QFETCH(bool, fixed);
        QFETCH(QRect, opened);
        m_screens.Set({ScreenInfo(0, 0, QPoint(0, 0), screen)});
        QCOMPARE(m_dialog->UpdateScreen(), 1);
        ScreenBase *base = m_dialog->GetScreenBase(0);
        QCOMPARE(base->GetDesktopRect(), QRect(0, 40, screen.width(), screen.height() - 40));
        BorvBaseWindow window(WINDOW_MARGIN_BORDER, base);
        if (fixed) {
            window.setFixedSize(rect.size());
        } else {
            window.setMinimumSize(rect.size());
        }
        window.FitInScreen(rect, base, true);
        QCOMPARE(window.geometry(), opened);
    }

    void adjacentScreens_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QList<bool>>("flags");
        // Two screens side by side: 0..1279 and 1280..2559, 660 high.
        QTest::newRow("middle of the left screen") << QPoint(640, 330) << QList<bool>{true, true, true, true};
        QTest::newRow("near the shared edge") << QPoint(1200, 100) << QList<bool>{true, false, true, true};
        QTest::newRow("near the outer right edge") << QPoint(2500, 600) << QList<bool>{true, true, false, false};
        QTest::newRow("top left corner") << QPoint(10, 10) << QList<bool>{false, false, true, true};
    }
    void adjacentScreens()
    {
        QFETCH(QPoint, point);
        QFETCH(QList<bool>, flags);
        const QRegion region = QRegion(0, 0, 1280, 660) + QRegion(1280, 0, 1280, 660);
        QCOMPARE(MainDialog::AdjacentFlags(region, point), flags);
    }

    void screenLayout()
    {
        QCOMPARE(m_dialog->minimumSize(), QSize(1280, 660));
        QCOMPARE(m_dialog->GetScreenMap(true).keys(), QList<int>{0});
        // An id beyond the supported number is logged and stays without a screen.
        JournalCapture journal;
        m_screens.Set(
            {ScreenInfo(1, 1, QPoint(1280, 0), QSize(1280, 660)), ScreenInfo(0, 0, QPoint(0, 0), QSize(1024, 600))});
        QCOMPARE(m_dialog->UpdateScreen(), 1);
        QVERIFY(journal.Contains(QStringLiteral("Screen id [1] exceeds the number of supported devices[1]")));
        QCOMPARE(m_dialog->minimumSize(), QSize(1024, 600));
        // No screen in use: nothing is counted.
        m_screens.Set({});
        QCOMPARE(m_dialog->UpdateScreen(), 0);
        QCOMPARE(m_dialog->GetScreenMap(true).size(), 0);
        QCOMPARE(m_dialog->GetScreenMap(false).size(), 1);
        JournalCapture unknown;
        QVERIFY(!m_dialog->GetScreen(3));
        QVERIFY(unknown.Contains(QStringLiteral("Unavailable screen id = [3]")));
    }

    void positionOnNoScreenGivesTheFirst()
    {
        JournalCapture journal;
        QCOMPARE(m_dialog->GetScreenByGlbPos(m_dialog->mapToGlobal(QPoint(5000, 5000))),
                 static_cast<ScreenBaseIf *>(m_dialog->GetScreenBase(0)));
        QVERIFY(journal.Contains(QStringLiteral("does not contain in any screens")));
    }

    void storedGeometry_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("used");
        QTest::newRow("large enough") << "10,20,1300,700" << true;
        QTest::newRow("exactly the minimum") << "10,20,1280,660" << true;
        QTest::newRow("one pixel too narrow") << "10,20,1279,800" << false;
        QTest::newRow("on no screen") << "90000,20,1300,700" << false;
    }
    void storedGeometry()
    {
        QFETCH(QString, stored);
        QFETCH(bool, used);
        m_dialog->hide();
        m_dialog->setWindowState(Qt::WindowNoState);
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                            QStringLiteral("Vantory Client"));
            store.setValue(QStringLiteral("LoginLang"), QStringLiteral("enu"));
            store.setValue(QStringLiteral("WinGeometry"), stored);
            store.setValue(QStringLiteral("WinStates"), int(Qt::WindowNoState));
        }
        m_dialog->ShowWithClientSettings();
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->isMaximized(), !used);
        if (used) {
            QCOMPARE(m_dialog->geometry(), ClientSettings().GetGeometry());
        } else {
            QCOMPARE(m_dialog->normalGeometry().size(), QSize(1280, 660));
        }
        QVERIFY(m_dialog->windowTitle().startsWith(QStringLiteral("Borvath Vantory Client - ")));
    }

    void fullScreenRoundTrip()
    {
        m_dialog->showMaximized();
        QTRY_VERIFY(m_dialog->isMaximized());
        QAbstractButton *button = m_dialog->GetScreenBase(0)->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN);
        m_dialog->ShowFullScreen(true);
        QTRY_VERIFY(m_dialog->isFullScreen());
        QVERIFY(button->isChecked());
        m_dialog->ShowFullScreen(false);
        QTRY_VERIFY(m_dialog->isMaximized());
        QVERIFY(!button->isChecked());
        // Back in the maximised state, the screens take the dialog's size again.
        QTRY_COMPARE(m_dialog->GetScreenBase(0)->size(), m_dialog->size());
        // The states are stored, except full screen.
        QCOMPARE(ClientSettings().GetWindowState() & Qt::WindowMaximized, int(Qt::WindowMaximized));
    }

private:
    QTemporaryDir m_home;
    ScreenListHelper m_screens;
    MainDialog *m_dialog = nullptr;
};

static int RunMainDialogGeometry(int argc, char **argv)
{
    // A real screen larger than the client's own size: the dialog takes its sizes as stored.
    XvfbDisplay display;
    if (!display.Start(QSize(1600, 1000))) {
        std::fprintf(stderr, "tst_MainDialogGeometry: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestMainDialogGeometry test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunMainDialogGeometry)

#include "tst_MainDialogGeometry.moc"
