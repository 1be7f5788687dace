// The client's start on a machine without a graphics card (a private Xvfb, whose OpenGL is Mesa's
// software rasteriser): the probe started as the program begins and read before the application
// object exists chooses the CPU road, makes windows plain raster ones, and so a shown window with
// widgets loads no OpenGL driver into the process (neither the rasteriser's library nor its LLVM)
// and starts none of its threads; a mode changed to OpenGL afterwards waits for the next start.
// The decision happens in main(), before the application object, as the client's does.
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "common/TestSupport.h"
#include "common/XvfbDisplay.h"
#include "core/VideoRoad.h"
#include "platform/ClientSettingsStore.h"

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
        QTest::qWait(100);
        QVERIFY2(MappedGl().isEmpty(), qPrintable(MappedGl().join(QLatin1Char('\n'))));
        // The probe's process is gone; none of the rasteriser's threads (one per core) are here.
        QVERIFY2(ThreadCount() <= g_threadsBefore + 4,
                 qPrintable(QString::number(ThreadCount() - g_threadsBefore)));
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
    XvfbDisplay display;
    if (!display.Start(QSize(640, 480))) {
        std::fprintf(stderr, "tst_VideoRoadAtStart: Xvfb could not be started\n");
        return 1;
    }
    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("settings")));
    g_threadsBefore = ThreadCount();
    VideoRoad::StartEarly();
    VideoRoad::DecideBeforeApplication();
    QApplication app(argc, argv);
    TestVideoRoadAtStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VideoRoadAtStart.moc"
