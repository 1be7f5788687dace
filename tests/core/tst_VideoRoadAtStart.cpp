// The client's start on a machine without a graphics card (a private Xvfb, whose OpenGL is Mesa's
// software rasteriser): the probe started as the program begins and read before the application
// object exists chooses the CPU road, makes windows plain raster ones, and so a shown window with
// widgets loads no OpenGL driver into the process (neither the rasteriser's library nor its LLVM)
// and starts none of its threads; a mode changed to OpenGL afterwards waits for the next start.
// The decision happens in main(), before the application object, as the client's does. With
// OpenGL chosen, the windows are made able to hold OpenGL children without loading the driver:
// a shown window loads none, and an OpenGL child added later is drawn on the screen.
#include <QApplication>
#include <QLabel>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <vector>

#include "core/VideoRoad.h"
#include "platform/ClientSettingsStore.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"

namespace {

int g_threadsBefore = -1;

int ThreadCount()
{
    return TestSupport::ThreadCount(QCoreApplication::applicationPid());
}

QStringList MappedGl()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList found;
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (line.contains("_dri.so") || line.contains("libLLVM")) {
                found << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
            }
        }
    }
    found.removeDuplicates();
    return found;
}

// Paints itself red, as a video cell drawing with OpenGL paints its picture.
class RedGlWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    using QOpenGLWidget::QOpenGLWidget;
    int painted = 0;

protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ++painted;
    }
};

// A start with OpenGL chosen, on the settings the parent names: the road, the OpenGL libraries
// mapped once a window is shown, and, once an OpenGL child is added, whether its red reached the
// screen; one line each.
int OpenGlStart(int argc, char **argv)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       qEnvironmentVariable("VANTORY_TEST_SETTINGS"));
    VideoRoad::StartEarly();
    VideoRoad::DecideBeforeApplication();
    std::vector<QByteArray> words(argv, argv + argc);
    for (const QString &word : VideoRoad::ApplicationArguments()) {
        words.push_back(word.toLocal8Bit());
    }
    std::vector<char *> appArgv;
    for (QByteArray &word : words) {
        appArgv.push_back(word.data());
    }
    appArgv.push_back(nullptr);
    int appArgc = int(words.size());
    QApplication app(appArgc, appArgv.data());
    std::printf("road=%d\n", int(VideoRoad::Instance()->Get().road));
    QWidget window;
    window.resize(320, 240);
    window.setStyleSheet(QStringLiteral("background: #0000ff"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    window.repaint();
    QCoreApplication::processEvents();
    std::printf("shown=%s\n", qPrintable(MappedGl().join(QLatin1Char(','))));
    auto *gl = new RedGlWidget(&window);
    gl->setGeometry(0, 0, 160, 120);
    gl->show();
    if (!QTest::qWaitFor([gl] { return gl->painted > 0; }, 10000)) {
        std::printf("painted=0\n");
        return 1;
    }
    // Composed into the window and flushed to the screen at the next repaint.
    QTest::qWait(200);
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
    std::printf("painted=%d child=%06x window=%06x\n", gl->painted, screen.pixel(20, 20) & 0xffffff,
                screen.pixel(300, 220) & 0xffffff);
    std::fflush(stdout);
    return 0;
}

}  // namespace

class TestVideoRoadAtStart : public QObject
{
    Q_OBJECT
private slots:
    void cpuRoadChosenBeforeTheApplication()
    {
        const VideoRoad::Decision decision = VideoRoad::Instance()->Get();
        QCOMPARE(decision.road, VideoRoad::ROAD_CPU);
        QCOMPARE(decision.reason, VideoRoad::REASON_SOFTWARE);
        QVERIFY2(decision.renderer.name.contains(QLatin1String("llvmpipe")),
                 qPrintable(decision.renderer.name));
        QVERIFY(VideoRoad::Instance()->IsRasterOnly());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    }

    void windowsLoadNoOpenGl()
    {
        QWidget window;
        window.resize(400, 300);
        auto *label = new QLabel(QStringLiteral("a window as the client shows them"), &window);
        label->move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Painted and flushed to the window before the look at what the process loaded.
        window.repaint();
        QCoreApplication::processEvents();
        QVERIFY2(MappedGl().isEmpty(), qPrintable(MappedGl().join(QLatin1Char('\n'))));
        // The probe's process is gone; none of the rasteriser's threads (one per core) are here.
        QVERIFY2(ThreadCount() <= g_threadsBefore + 4,
                 qPrintable(QString::number(ThreadCount() - g_threadsBefore)));
    }

    void firstStartKeepsTheAnswer()
    {
        QVERIFY(!VideoRoad::Instance()->TookKeptAnswer());
        const auto settings = ClientSettingsStore::Open();
        QCOMPARE(settings->value(QString::fromLatin1(VideoRoad::kProbeMachineKey)).toString(),
                 VideoRoad::MachineKey());
        QVERIFY(settings->value(QString::fromLatin1(VideoRoad::kProbeReportKey))
                    .toByteArray()
                    .contains("llvmpipe"));
    }

    void laterStart_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("kept");
        const QByteArray found = ClientSettingsStore::Open()
                                     ->value(QString::fromLatin1(VideoRoad::kProbeReportKey))
                                     .toByteArray();
        QTest::newRow("same machine") << VideoRoad::MachineKey() << found << true;
        QTest::newRow("another display") << VideoRoad::MachineKey().replace(
            QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY"), QStringLiteral("DISPLAY=:99"))
                                         << found << false;
        QTest::newRow("another driver") << VideoRoad::MachineKey() + QStringLiteral("\nlibGLX_other.so.0 1 1")
                                        << found << false;
        QTest::newRow("nothing kept") << VideoRoad::MachineKey() << QByteArray() << false;
        QTest::newRow("oversized") << VideoRoad::MachineKey()
                                   << found + QByteArray(VideoRoad::kMaxReportBytes, 'x') << false;
    }

    // Another start of this program on the same settings: it takes the kept renderer without a
    // probe only when the machine still looks as it did; otherwise it probes and keeps anew.
    void laterStart()
    {
        QFETCH(QString, machine);
        QFETCH(QByteArray, report);
        QFETCH(bool, kept);
        {
            const auto settings = ClientSettingsStore::Open();
            settings->setValue(QString::fromLatin1(VideoRoad::kProbeMachineKey), machine);
            settings->setValue(QString::fromLatin1(VideoRoad::kProbeReportKey), report);
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--later-start")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QCOMPARE(said, QStringLiteral("kept=%1 road=0 reason=1").arg(kept ? 1 : 0));
        const auto settings = ClientSettingsStore::Open();
        QCOMPARE(settings->value(QString::fromLatin1(VideoRoad::kProbeMachineKey)).toString(),
                 kept ? machine : VideoRoad::MachineKey());
        QVERIFY(settings->value(QString::fromLatin1(VideoRoad::kProbeReportKey))
                    .toByteArray()
                    .contains("llvmpipe"));
    }

    // A start on a platform without OpenGL: nothing of the road is found out early, and the
    // client settings (whose first opening makes their folder and file) are not read for it.
    void noOpenGlPlatformLeavesTheSettingsUnread_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("offscreen") << QStringLiteral("offscreen");
        QTest::newRow("minimal") << QStringLiteral("minimal");
    }
    void noOpenGlPlatformLeavesTheSettingsUnread()
    {
        QFETCH(QString, platform);
        QTemporaryDir home;
        const QString settings = home.filePath(QStringLiteral("settings"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("VANTORY_TEST_SETTINGS"), settings);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--early-only")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        // Opened, the settings would have made their folder under it.
        QVERIFY(!QFileInfo::exists(settings));
    }

    // OpenGL chosen: the probe's visual goes to the application object, a shown window loads no
    // OpenGL driver, and an OpenGL child added later still reaches the screen.
    void openGlRoadLoadsTheDriverWithTheFirstContext()
    {
        QTemporaryDir home;
        const QString settings = home.filePath(QStringLiteral("settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        ClientSettingsStore::Open()->setValue(QString::fromLatin1(VideoRoad::kModeKey),
                                              int(VideoRoad::MODE_OPENGL));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("VANTORY_TEST_SETTINGS"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTORY_TEST_SETTINGS"), settings);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--opengl-start")});
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("road=1\n")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("shown=\n")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("child=ff0000 window=0000ff")), qPrintable(said));
    }

    void openGlChosenLaterWaitsForTheNextStart()
    {
        ClientSettingsStore::Open()->setValue(QString::fromLatin1(VideoRoad::kModeKey),
                                              int(VideoRoad::MODE_OPENGL));
        VideoRoad::Instance()->Reconsider();
        const VideoRoad::Decision decision = VideoRoad::Instance()->Get();
        QCOMPARE(decision.road, VideoRoad::ROAD_CPU);
        QCOMPARE(decision.reason, VideoRoad::REASON_NEXT_START);
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--later-start") == 0) {
        // A later start, on the parent's display and settings: what it decided, on one line.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("VANTORY_TEST_SETTINGS"));
        VideoRoad::StartEarly();
        VideoRoad::DecideBeforeApplication();
        const VideoRoad::Decision decision = VideoRoad::Instance()->Get();
        std::printf("kept=%d road=%d reason=%d\n", VideoRoad::Instance()->TookKeptAnswer() ? 1 : 0,
                    int(decision.road), int(decision.reason));
        return 0;
    }
    if (argc == 2 && qstrcmp(argv[1], "--opengl-start") == 0) {
        return OpenGlStart(1, argv);
    }
    if (argc == 2 && qstrcmp(argv[1], "--early-only") == 0) {
        // The program's first step alone, on the settings the parent names.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("VANTORY_TEST_SETTINGS"));
        VideoRoad::StartEarly();
        return 0;
    }
    XvfbDisplay display;
    if (!display.Start(QSize(640, 480))) {
        std::fprintf(stderr, "tst_VideoRoadAtStart: Xvfb could not be started\n");
        return 1;
    }
    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("settings")));
    qputenv("VANTORY_TEST_SETTINGS", home.filePath(QStringLiteral("settings")).toLocal8Bit());
    g_threadsBefore = ThreadCount();
    VideoRoad::StartEarly();
    VideoRoad::DecideBeforeApplication();
    QApplication app(argc, argv);
    TestVideoRoadAtStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VideoRoadAtStart.moc"
