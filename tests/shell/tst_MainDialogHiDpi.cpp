// The main dialog on a high-density screen: a 1920 x 1080 private X server with the scale factor
// 2 that the user set in the environment, so 960 x 540 device-independent pixels. The factor
// the user set is the one the client keeps, and the window never exceeds its screen's available
// geometry: not as its minimum size, not maximised, not from a stored size of a larger screen,
// and the taskbar's buttons on its right end stay on the screen.

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "core/DpiInfo.h"
#include "desktop/ScreenBase.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "shell/CmdLineArgUtils.h"
#include "shell/MainDialog.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"

class TestMainDialogHiDpi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(InitKitTestEnv());
        MainDialog::CreateInstance();
        m_dialog = MainDialog::GetInstance();
        m_dialog->InitScreen();
        QCOMPARE(m_dialog->UpdateScreen(), 1);
    }
    void cleanupTestCase() { MainDialog::FreeInstance(); }

    // The environment's factor is the user's: the start-up keeps it, and it is in force.
    void userScaleFactorInForce()
    {
        QVERIFY(CmdLineArgUtils::HasUserScaleFactor());
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        QCOMPARE(DpiInfo::GetInstance()->GetImageDpr(), 2);
        QCOMPARE(Available().size(), QSize(960, 540));
    }

    void minimumFitsTheScreen()
    {
        const QSize minimum = m_dialog->minimumSize();
        QVERIFY2(minimum.width() <= Available().width() && minimum.height() <= Available().height(),
                 qPrintable(QStringLiteral("%1x%2").arg(minimum.width()).arg(minimum.height())));
    }

    void shownWindowStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing stored: maximised") << QString();
        QTest::newRow("stored on a larger screen") << "10,20,1300,700";
        QTest::newRow("stored partly off this screen") << "700,400,900,500";
    }
    void shownWindowStaysOnTheScreen()
    {
        QFETCH(QString, stored);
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
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        QTRY_VERIFY2(Available().contains(m_dialog->geometry()), qPrintable(Describe(m_dialog->geometry())));
        // The screens follow the window: the taskbar's right-most button is on the screen.
        ScreenBase *screen = m_dialog->GetScreenBase(0);
        QTRY_COMPARE(screen->size(), m_dialog->size());
        QWidget *settings = screen->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_SETTING);
        QVERIFY(settings);
        const QRect button(settings->mapToGlobal(QPoint(0, 0)), settings->size());
        QVERIFY2(Available().contains(button), qPrintable(Describe(button)));
    }

private:
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static QString Describe(const QRect &rect)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }

    QTemporaryDir m_home;
    MainDialog *m_dialog = nullptr;
};

static int RunMainDialogHiDpi(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start(QSize(1920, 1080))) {
        std::fprintf(stderr, "tst_MainDialogHiDpi: Xvfb could not be started\n");
        return 1;
    }
    // The user's choice, as a desktop session would set it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestMainDialogHiDpi test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunMainDialogHiDpi)

#include "tst_MainDialogHiDpi.moc"
