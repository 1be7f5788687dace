// How the client chooses its video drawing road: renderer names of software rasterisers and of
// devices, the mode the user stored with what the probe found, and the probe program's report
// (tables); then under a private Xvfb, whose OpenGL is Mesa's software rasteriser as on a machine
// without a graphics card, through the probe program itself: automatic finds the rasteriser and
// draws on the CPU, a stored "OpenGL" draws with it anyway, a stored "CPU" asks no probe; nothing
// of OpenGL starts in this process; the journal says which road and why, and a mode changed
// afterwards is followed without probing again.
#include <QGuiApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "core/VideoRoad.h"
#include "platform/ClientSettingsStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"

// Checks how a drawing road is picked, first through functions that depend on their arguments
// alone (IsSoftwareName, Choose, ParseReport), then through the shared VideoRoad instance. That
// instance works from two things the tests set: the mode in the client settings and the probe to
// ask. Both outlive a single test, so cleanup resets them after each one. The runner at the end
// brings up a display before the application object, which the instance tests need. The two types
// are declared to Qt so that they can be table columns.
Q_DECLARE_METATYPE(VideoRoad::Road)
Q_DECLARE_METATYPE(VideoRoad::Reason)

namespace {

int ThreadCount()
{
    return TestSupport::ThreadCount(QCoreApplication::applicationPid());
}

// Only writes the setting. A decision already made does not change until Reconsider is called, as
// the last test shows.
void StoreMode(int mode)
{
    ClientSettingsStore::Open()->setValue(QString::fromLatin1(VideoRoad::kModeKey), mode);
}

// accelerated has three values: 1 and 0 are the window system's yes and no, -1 means it said
// nothing.
VideoRoad::Renderer Found(bool usable, int accelerated, const QString &name)
{
    VideoRoad::Renderer renderer;
    renderer.usable = usable;
    renderer.accelerated = accelerated;
    renderer.name = name;
    return renderer;
}

}  // namespace

class TestVideoRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void softwareNames_data();
    void softwareNames();
    void choice_data();
    void choice();
    void report_data();
    void report();
    void probeOnThisScreen_data();
    void probeOnThisScreen();
    void changedModeIsFollowedWithoutProbingAgain();

private:
    // Holds the settings of the whole run and is deleted with the test object, so it has to be a
    // member and not a local of initTestCase.
    QTemporaryDir m_home;
};

void TestVideoRoad::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Must come before the first store is opened, because QSettings objects that already exist
    // keep their old path. Without it the tests would write to the settings of the user who runs
    // them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    // Fails at once with a clear message; otherwise the rows that need the probe program would
    // fail later for a less obvious reason.
    QVERIFY2(!VideoRoad::ProbeProgramPath().isEmpty(), "the probe program is not built beside the tests");
}

// Qt Test runs this after each row of a table as well, and also after a failure.
void TestVideoRoad::cleanup()
{
    ClientSettingsStore::Open()->remove(QString::fromLatin1(VideoRoad::kModeKey));
    // Drops the lambda a test has set. Those lambdas refer to a local counter, which is gone once
    // the test has returned.
    VideoRoad::SetProbe(nullptr);
}

void TestVideoRoad::softwareNames_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
    QTest::newRow("softpipe") << "softpipe" << true;
    QTest::newRow("old swrast") << "Software Rasterizer" << true;
    // The software rasteriser is named inside the brackets, so looking at the start of the name is
    // not enough.
    QTest::newRow("zink on lavapipe") << "zink (Lavapipe (LLVM 15.0.6, 256 bits))" << true;
    QTest::newRow("SwiftShader") << "Google SwiftShader" << true;
    QTest::newRow("WSL's basic driver") << "D3D12 (Microsoft Basic Render Driver)" << true;
    // A renderer without a name counts as software, which leads automatic mode to the CPU.
    QTest::newRow("no name") << "" << true;
    QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
    // Drivers of real devices mention LLVM too, so that word alone must not mark a name as
    // software; the VMware row guards the same point.
    QTest::newRow("AMD, LLVM in the name")
        << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)" << false;
    QTest::newRow("NVIDIA") << "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2" << false;
    QTest::newRow("VMware's virtual GPU") << "SVGA3D; build: RELEASE; LLVM;" << false;
    QTest::newRow("virgl") << "virgl (AMD Radeon RX 580)" << false;
}

void TestVideoRoad::softwareNames()
{
    QFETCH(QString, renderer);
    QFETCH(bool, software);
    QCOMPARE(VideoRoad::IsSoftwareName(renderer), software);
}

void TestVideoRoad::choice_data()
{
    // The rows use 0 for automatic, 1 for OpenGL and 2 for CPU, the same numbers StoreMode writes.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("accelerated");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rasterOnly");
    QTest::addColumn<VideoRoad::Road>("road");
    QTest::addColumn<VideoRoad::Reason>("reason");
    const QString device = QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
    const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
    QTest::newRow("auto, a device the window system vouches for")
        << 0 << true << 1 << device << false << VideoRoad::ROAD_OPENGL << VideoRoad::REASON_DEVICE;
    QTest::newRow("auto, llvmpipe the window system names unaccelerated")
        << 0 << true << 0 << llvmpipe << false << VideoRoad::ROAD_CPU << VideoRoad::REASON_SOFTWARE;
    // The name looks like a device, but accelerated is 0 and wins. The name decides only when
    // accelerated is -1, as in the two rows that follow.
    QTest::newRow("auto, the window system's word over the name")
        << 0 << true << 0 << device << false << VideoRoad::ROAD_CPU << VideoRoad::REASON_SOFTWARE;
    QTest::newRow("auto, no word: a device's name")
        << 0 << true << -1 << device << false << VideoRoad::ROAD_OPENGL << VideoRoad::REASON_DEVICE;
    QTest::newRow("auto, no word: llvmpipe's name")
        << 0 << true << -1 << llvmpipe << false << VideoRoad::ROAD_CPU << VideoRoad::REASON_SOFTWARE;
    // usable is looked at first: neither accelerated 1 nor a device's name helps when OpenGL
    // cannot be used.
    QTest::newRow("auto, no usable OpenGL")
        << 0 << false << 1 << device << false << VideoRoad::ROAD_CPU << VideoRoad::REASON_NO_OPENGL;
    QTest::newRow("OpenGL chosen on llvmpipe")
        << 1 << true << 0 << llvmpipe << false << VideoRoad::ROAD_OPENGL << VideoRoad::REASON_CHOSEN_GL;
    // The user's choice does not force a road that cannot work: it falls back to the CPU and gives
    // the lack of OpenGL as the reason.
    QTest::newRow("OpenGL chosen, none usable")
        << 1 << false << -1 << QString() << false << VideoRoad::ROAD_CPU << VideoRoad::REASON_NO_OPENGL;
    QTest::newRow("CPU chosen on a device")
        << 2 << true << 1 << device << false << VideoRoad::ROAD_CPU << VideoRoad::REASON_CHOSEN_CPU;
    // Without rasterOnly this row would be the first one and give OpenGL. Windows made for raster
    // drawing cannot follow that in this run, so the road is the CPU and the reason names the next
    // start.
    QTest::newRow("a device, windows made raster only at the start: the CPU until the next")
        << 0 << true << 1 << device << true << VideoRoad::ROAD_CPU << VideoRoad::REASON_NEXT_START;
    QTest::newRow("OpenGL chosen after a raster-only start")
        << 1 << true << 0 << llvmpipe << true << VideoRoad::ROAD_CPU << VideoRoad::REASON_NEXT_START;
    // The decision is the CPU in any case, so the reason stays REASON_SOFTWARE; naming the next
    // start would promise a change that does not come.
    QTest::newRow("raster only, the CPU anyway")
        << 0 << true << 0 << llvmpipe << true << VideoRoad::ROAD_CPU << VideoRoad::REASON_SOFTWARE;
}

void TestVideoRoad::choice()
{
    QFETCH(int, mode);
    QFETCH(bool, usable);
    QFETCH(int, accelerated);
    QFETCH(QString, name);
    QFETCH(bool, rasterOnly);
    QFETCH(VideoRoad::Road, road);
    QFETCH(VideoRoad::Reason, reason);
    const VideoRoad::Decision decision =
        VideoRoad::Choose(static_cast<VideoRoad::Mode>(mode), Found(usable, accelerated, name), rasterOnly);
    QCOMPARE(decision.road, road);
    QCOMPARE(decision.reason, reason);
    // The decision carries the mode it was asked with, even where the road differs from it, as
    // with OpenGL chosen and none usable.
    QCOMPARE(int(decision.mode), mode);
    QVERIFY(!VideoRoad::Describe(decision).isEmpty());
}

void TestVideoRoad::report_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("accelerated");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("visual");
    QTest::newRow("llvmpipe") << QByteArray(
                                     "context=1\nshaders=1\nframebuffers=1\nrenderer=llvmpipe (LLVM 15.0.6, "
                                     "256 bits)\naccelerated=0\nvisual=0x3b7\n")
                              << true << "llvmpipe (LLVM 15.0.6, 256 bits)" << 0 << false << "0x3b7";
    // Lines may come in any order, blanks around key and value are dropped, the last line needs no
    // line end, and the id is put in lower case: 0x2A becomes 0x2a.
    QTest::newRow("a device, lines in another order, spaces")
        << QByteArray(
               "accelerated = 1\nvisual= 0x2A \nrenderer= NVIDIA "
               "GeForce\nframebuffers=1\nshaders=1\ncontext=1")
        << true << "NVIDIA GeForce" << 1 << false << "0x2a";
    // One 0 among context, shaders and framebuffers is enough to make it unusable. The name is
    // kept, accelerated stays -1 for want of a line, and an error text is set although the report
    // has none.
    QTest::newRow("no shaders") << QByteArray("context=1\nshaders=0\nframebuffers=1\nrenderer=old\n") << false
                                << "old" << -1 << true << QString();
    QTest::newRow("no context, the probe's reason")
        << QByteArray("context=0\nerror=no OpenGL context could be made\n") << false << QString() << -1
        << true << QString();
    // An empty report must not pass for a usable one: every field keeps its "nothing known" value
    // and an error is given.
    QTest::newRow("nothing (the probe crashed)")
        << QByteArray() << false << QString() << -1 << true << QString();
    // A visual that is not an X id would reach the window system's arguments: it is left out.
    QTest::newRow("noise and an unknown word") << QByteArray(
                                                      "garbage\n=1\ncontext=1\nshaders=1\nframebuffers=1\n"
                                                      "accelerated=maybe\nrenderer=x\nvisual=-sync\n")
                                               << true << "x" << -1 << false << QString();
    // An X id has 32 bits, at most eight hex digits; 0x123456789 has nine. The rest of the report
    // still counts, so the renderer remains usable.
    QTest::newRow("a visual too long for an id")
        << QByteArray("context=1\nshaders=1\nframebuffers=1\nrenderer=x\nvisual=0x123456789\n") << true << "x"
        << -1 << false << QString();
}

void TestVideoRoad::report()
{
    QFETCH(QByteArray, report);
    QFETCH(bool, usable);
    QFETCH(QString, name);
    QFETCH(int, accelerated);
    QFETCH(bool, error);
    QFETCH(QString, visual);
    const VideoRoad::Renderer renderer = VideoRoad::ParseReport(report);
    QCOMPARE(renderer.usable, usable);
    QCOMPARE(renderer.name, name);
    // "maybe" is neither 0 nor 1 and reads as -1, the same as a missing line, so the name decides
    // later.
    QCOMPARE(renderer.accelerated, accelerated);
    // Compares whether there is an error text, not its wording.
    QCOMPARE(!renderer.error.isEmpty(), error);
    QCOMPARE(renderer.visual, visual);
}

void TestVideoRoad::probeOnThisScreen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<VideoRoad::Road>("road");
    QTest::addColumn<VideoRoad::Reason>("reason");
    QTest::addColumn<QString>("line");
    QTest::newRow("automatic: the software rasteriser is found")
        << 0 << VideoRoad::ROAD_CPU << VideoRoad::REASON_SOFTWARE << "is a software rasteriser";
    QTest::newRow("OpenGL chosen: drawn with it anyway")
        << 1 << VideoRoad::ROAD_OPENGL << VideoRoad::REASON_CHOSEN_GL
        << "Video drawn with OpenGL, as the client";
    QTest::newRow("CPU chosen") << 2 << VideoRoad::ROAD_CPU << VideoRoad::REASON_CHOSEN_CPU
                                << "Video drawn by the CPU, as the client settings ask";
}

void TestVideoRoad::probeOnThisScreen()
{
    QFETCH(int, mode);
    QFETCH(VideoRoad::Road, road);
    QFETCH(VideoRoad::Reason, reason);
    QFETCH(QString, line);
    JournalCapture journal;
    StoreMode(mode);
    // With no probe set, the separate probe program is asked, which is what this test is about.
    VideoRoad::SetProbe(nullptr);
    // Taken before Prepare, as the base for the check at the end. That check allows one thread
    // more and retries, because threads may take a moment to end.
    const int threads = ThreadCount();
    // Connected before Prepare, so that the signal cannot be missed.
    QSignalSpy decided(VideoRoad::Instance(), &VideoRoad::SigDecided);
    VideoRoad::Instance()->Prepare();
    const VideoRoad::Decision decision = VideoRoad::Instance()->Get();
    QCOMPARE(decision.road, road);
    QCOMPARE(decision.reason, reason);
    // A stored CPU mode is decided without a probe, so the renderer stays empty and there is
    // nothing of Xvfb's to compare.
    if (mode != 2) {
        // What Xvfb's OpenGL is, as the probe program found it.
        QVERIFY2(decision.renderer.usable, qPrintable(decision.renderer.error));
        QVERIFY2(decision.renderer.name.contains(QLatin1String("llvmpipe")),
                 qPrintable(decision.renderer.name));
        QCOMPARE(decision.renderer.accelerated, 0);
    } else {
        QVERIFY(decision.renderer.name.isEmpty());
    }
    // Runs the event loop until the signal has arrived, so it may come after Get has already
    // returned the decision.
    QTRY_COMPARE(decided.count(), 1);
    QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join(QLatin1Char('\n'))));
    // The rasteriser ran in the probe's process: none of its threads are here (it starts one
    // per core and keeps them).
    QTRY_VERIFY2(ThreadCount() <= threads + 1, qPrintable(QString::number(ThreadCount() - threads)));
}

void TestVideoRoad::changedModeIsFollowedWithoutProbingAgain()
{
    // Counts the calls of both fake probes below; the numbers are running totals, 1 after the
    // first part and 2 at the end.
    int probes = 0;
    VideoRoad::SetProbe([&probes] {
        ++probes;
        return Found(true, 0, QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"));
    });
    // No mode is stored at this point, since cleanup removed it, so automatic applies and the fake
    // llvmpipe leads to the CPU.
    QCOMPARE(VideoRoad::Instance()->Get().road, VideoRoad::ROAD_CPU);
    StoreMode(1);
    // Decides again from the new mode and the renderer already found. The count of 1 below covers
    // both calls of Reconsider.
    VideoRoad::Instance()->Reconsider();
    QCOMPARE(VideoRoad::Instance()->Get().road, VideoRoad::ROAD_OPENGL);
    StoreMode(0);
    VideoRoad::Instance()->Reconsider();
    QCOMPARE(VideoRoad::Instance()->Get().reason, VideoRoad::REASON_SOFTWARE);
    QCOMPARE(probes, 1);

    // Chosen CPU from the start: no probe until another mode asks for one.
    StoreMode(2);
    // Setting a probe also drops the decision held so far: the next Get gives REASON_CHOSEN_CPU
    // although Reconsider was not called. This probe reports a device, so the two parts cannot be
    // mixed up.
    VideoRoad::SetProbe([&probes] {
        ++probes;
        return Found(true, 1, QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    });
    QCOMPARE(VideoRoad::Instance()->Get().reason, VideoRoad::REASON_CHOSEN_CPU);
    QCOMPARE(probes, 1);
    StoreMode(0);
    // Automatic needs to know the renderer, and this probe has not been asked yet, so it runs now
    // and the total becomes 2.
    VideoRoad::Instance()->Reconsider();
    QCOMPARE(VideoRoad::Instance()->Get().road, VideoRoad::ROAD_OPENGL);
    QCOMPARE(probes, 2);
}

static int RunVideoRoad(int argc, char **argv)
{
    // Must stand before the application object, which connects to the display as it is built.
    // Being declared first, the display is also destroyed last, after the application has closed
    // its connection.
    XvfbDisplay display;
    // A missing Xvfb makes the program fail with 1, so it cannot be taken for a passed test.
    if (!display.Start(QSize(640, 480))) {
        std::fprintf(stderr, "tst_VideoRoad: Xvfb could not be started\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    TestVideoRoad test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunVideoRoad)

#include "tst_VideoRoad.moc"
