// The main dialog after a sign-in on small screens: on a private X server of each size (and of a
// scale factor the user set), the dialog lies within the screen's available geometry and every
// button of the taskbar is wholly visible, none over another; with nothing stored and with a
// size stored on a larger screen. A scale factor holds for a whole process, so each row runs
// this program again as a child on an X server of its own, which reports what it shows; the
// rows judge the report.

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "core/VideoRoad.h"
#include "desktop/ScreenBase.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/ShowDesktopBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "login/LoginController.h"
#include "shell/MainDialog.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"

namespace {

const char *const kChildScreen = "VANTORY_FIT_SCREEN";
const char *const kChildScale = "VANTORY_FIT_SCALE";
const char *const kChildStored = "VANTORY_FIT_STORED";

QString Line(const QString &what, const QRect &rect, int wholly = -1)
{
    QString line = QStringLiteral("%1 %2 %3 %4 %5").arg(what).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    if (wholly >= 0) {
        line += QStringLiteral(" %1").arg(wholly);
    }
    return line;
}

// A taskbar button's place on the screen and whether all of it is drawn (no parent clips it,
// no sibling covers it).
QString ButtonLine(const QString &name, QWidget *button)
{
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    return Line(QStringLiteral("button:") + name, global, button->visibleRegion() == QRegion(button->rect()) ? 1 : 0);
}

// The child: the client's dialog as a completed sign-in shows it, with the login controller in
// place; one line per fact on the standard output.
int RunChild(int argc, char **argv)
{
    const QStringList size = qEnvironmentVariable(kChildScreen).split(QLatin1Char('x'));
    XvfbDisplay display;
    if (size.size() != 2 || !display.Start(QSize(size[0].toInt(), size[1].toInt()))) {
        std::fprintf(stderr, "child: Xvfb could not be started\n");
        return 2;
    }
    if (qEnvironmentVariableIntValue(kChildScale) > 1) {
        qputenv("QT_SCALE_FACTOR", qgetenv(kChildScale));
    }
    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // How video is drawn is decided before the application object, as the client's entry does:
    // here without the probe program, so on the CPU road, whose windows are plain raster ones.
    // Without it the first window loaded the OpenGL driver into the process to choose its visual
    // (and the driver left a block behind it when the display closed).
    VideoRoad::DecideBeforeApplication();
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 2;
    }
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                        QStringLiteral("Vantory Client"));
        store.setValue(QStringLiteral("LoginLang"), QStringLiteral("enu"));
        store.setValue(QStringLiteral("WinGeometry"), qEnvironmentVariable(kChildStored));
        store.setValue(QStringLiteral("WinStates"), int(Qt::WindowNoState));
    }
    LoginController::CreateInstance();
    MainDialog::CreateInstance();
    MainDialog *dialog = MainDialog::GetInstance();
    dialog->InitScreen();
    dialog->UpdateScreen();
    dialog->ShowWithClientSettings();
    ScreenBase *screen = dialog->GetScreenBase(0);
    const bool settled = QTest::qWaitForWindowExposed(dialog) &&
                         QTest::qWaitFor([&] { return screen->size() == dialog->size(); }, 5000);
    QStringList lines;
    lines << Line(QStringLiteral("available"), QGuiApplication::primaryScreen()->availableGeometry());
    lines << Line(QStringLiteral("dialog"), dialog->frameGeometry());
    lines << QStringLiteral("settled %1").arg(settled ? 1 : 0);
    TaskbarBase *taskbar = screen->GetTaskBar();
    lines << ButtonLine(QStringLiteral("show desktop"), taskbar->GetShowDesktopBtn());
    lines << ButtonLine(QStringLiteral("main menu"), taskbar->GetMainMenuBtn());
    for (int type = TaskbarBaseBtn::BTN_TYPE_CMS_LOCK; type <= TaskbarBaseBtn::BTN_TYPE_DESKTOP_WIDGET; ++type) {
        TaskbarBaseBtn *button = taskbar->GetTaskbarBtn(TaskbarBaseBtn::Type(type));
        if (button && button->isVisibleTo(dialog)) {
            lines << ButtonLine(QStringLiteral("type %1").arg(type), button);
        }
    }
    std::printf("%s\n", qPrintable(lines.join(QLatin1Char('\n'))));
    std::fflush(stdout);
    MainDialog::FreeInstance();
    LoginController::FreeInstance();
    return 0;
}

QRect ParseRect(const QStringList &fields, int from)
{
    return QRect(fields.value(from).toInt(), fields.value(from + 1).toInt(), fields.value(from + 2).toInt(),
                 fields.value(from + 3).toInt());
}

QString Describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace

class TestMainDialogScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QSize>("available");
        QTest::newRow("1024x768, nothing stored") << QSize(1024, 768) << 1 << QString() << QSize(1024, 768);
        QTest::newRow("1024x768, stored on a larger screen")
            << QSize(1024, 768) << 1 << QStringLiteral("100,50,1600,1000") << QSize(1024, 768);
        QTest::newRow("800x600, nothing stored") << QSize(800, 600) << 1 << QString() << QSize(800, 600);
        QTest::newRow("800x600, stored on a larger screen")
            << QSize(800, 600) << 1 << QStringLiteral("100,50,1280,660") << QSize(800, 600);
        QTest::newRow("2048x1536 at scale 2, nothing stored")
            << QSize(2048, 1536) << 2 << QString() << QSize(1024, 768);
        QTest::newRow("2048x1536 at scale 2, stored on a larger screen")
            << QSize(2048, 1536) << 2 << QStringLiteral("0,0,1920,1080") << QSize(1024, 768);
    }
    void fitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, scale);
        QFETCH(QString, stored);
        QFETCH(QSize, available);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildScreen), QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
        env.insert(QString::fromLatin1(kChildScale), QString::number(scale));
        env.insert(QString::fromLatin1(kChildStored), stored);
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(err));

        QRect screenAvailable;
        QRect dialog;
        QList<QPair<QString, QRect>> buttons;
        bool settled = false;
        const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char(' '));
            if (fields.first() == QLatin1String("available")) {
                screenAvailable = ParseRect(fields, 1);
            } else if (fields.first() == QLatin1String("dialog")) {
                dialog = ParseRect(fields, 1);
            } else if (fields.first() == QLatin1String("settled")) {
                settled = fields.value(1) == QLatin1String("1");
            } else if (fields.first().startsWith(QLatin1String("button:"))) {
                const int last = fields.size() - 1;
                const QString name = QStringList(fields.mid(0, last - 4)).join(QLatin1Char(' ')).mid(7);
                QVERIFY2(fields.value(last) == QLatin1String("1"), qPrintable(name + QStringLiteral(" is cut or covered")));
                buttons.append({name, ParseRect(fields, last - 4)});
            }
        }
        QCOMPARE(screenAvailable.size(), available);
        QVERIFY2(screenAvailable.contains(dialog), qPrintable(Describe(dialog)));
        QVERIFY2(settled, "the screens did not take the dialog's size");
        QVERIFY(buttons.size() >= 4);
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect &rect = buttons[i].second;
            QVERIFY2(screenAvailable.contains(rect), qPrintable(buttons[i].first + QLatin1Char(' ') + Describe(rect)));
            for (int j = i + 1; j < buttons.size(); ++j) {
                QVERIFY2(!rect.intersects(buttons[j].second),
                         qPrintable(buttons[i].first + QStringLiteral(" over ") + buttons[j].first));
            }
        }
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildScreen)) {
        return RunChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestMainDialogScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainDialogScreenFit.moc"
