// The virtual fence detector on drawn scenes (a white square moving over a grey picture of
// 320 x 240, so that analysis and frame pixels coincide): the four background frames, when an
// object crossing the fence alarms per direction mask and when not (parallel motion, a motion
// beside the fence's ends, no line), the line taken from the cell's region text for every frame
// size, the restart on a lighting jump, the geometric tests, and the path cap.

#include <QtTest>

#include <memory>

#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysParam.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/VirtualFence.h"
#include "player/analysis/sDetectResult.h"
#include "tests/player/DetectorScene.h"

typedef QList<QPoint> Points;
Q_DECLARE_METATYPE(Points)

namespace {

const QSize kFrame(320, 240);
const QRgb kGrey = qRgb(100, 100, 100);

VideoFrameQt Scene(QPoint centre, int side = 24, QSize size = kFrame, QRgb base = kGrey)
{
    return DetectorScene::Scene(centre, side, size, base);
}

std::unique_ptr<VirtualFence> Fence(int direction, QPoint p1 = QPoint(40, 120), QPoint p2 = QPoint(280, 120))
{
    auto fence = std::make_unique<VirtualFence>();
    fence->Init(0, 0, 1, 0);
    fence->SetDirection(direction);
    fence->SetPresetPoints(p1, p2);
    return fence;
}

// Feeds four empty frames (the background), then the square at every point of `path`; answers
// the index of the first frame that alarmed (-1 for none) and keeps the last result.
int Run(Detection &detector, const Points &path, sDetectResult &result, int side = 24)
{
    for (int i = 0; i < VirtualFence::kBackgroundFrames; ++i) {
        if (detector.ProcessFrame(Scene(QPoint()), &result) != 1 || !result.objectRects.empty()) {
            return -2;
        }
    }
    int first = -1;
    for (int i = 0; i < path.size(); ++i) {
        detector.ProcessFrame(Scene(path.at(i), side), &result);
        if (first < 0 && !result.objectRects.empty()) {
            first = i;
        }
    }
    return first;
}

using DetectorScene::Line;

}  // namespace

class tst_VirtualFence : public QObject
{
    Q_OBJECT
private slots:
    void crossing_data();
    void crossing();
    void reportsWhileTracked();
    void lineFromRegionText_data();
    void lineFromRegionText();
    void lightingJumpRestartsBackground();
    void nullInput();
    void fenceTests_data();
    void fenceTests();
    void foregroundThreshold_data();
    void foregroundThreshold();
    void pathCapped();
};

void tst_VirtualFence::crossing_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<Points>("path");
    QTest::addColumn<bool>("alarms");
    const Points up = Line(QPoint(160, 190), QPoint(160, 50), 14);
    const Points down = Line(QPoint(160, 50), QPoint(160, 190), 14);
    QTest::newRow("upwards, mask 1") << 1 << up << true;
    QTest::newRow("downwards, mask 1") << 1 << down << false;
    QTest::newRow("downwards, mask 2") << 2 << down << true;
    QTest::newRow("upwards, mask 2") << 2 << up << false;
    QTest::newRow("upwards, mask 3") << 3 << up << true;
    QTest::newRow("downwards, mask 3") << 3 << down << true;
    QTest::newRow("no direction") << 0 << up << false;
    QTest::newRow("along the fence") << 3 << Line(QPoint(60, 170), QPoint(260, 170), 20) << false;
    QTest::newRow("beside the fence's end") << 3 << Line(QPoint(300, 190), QPoint(300, 50), 14) << false;
    QTest::newRow("stays below") << 3 << Line(QPoint(160, 200), QPoint(160, 150), 5) << false;
}

void tst_VirtualFence::crossing()
{
    QFETCH(int, direction);
    QFETCH(Points, path);
    QFETCH(bool, alarms);
    auto fence = Fence(direction);
    sDetectResult result;
    const int first = Run(*fence, path, result);
    QVERIFY(first != -2);
    QCOMPARE(first >= 0, alarms);
    if (alarms) {
        // The alarm comes once the square's centre has passed the line (y 120).
        QVERIFY2(std::abs(path.at(first).y() - 120) <= 24, qPrintable(QString::number(path.at(first).y())));
    }
}

void tst_VirtualFence::reportsWhileTracked()
{
    auto fence = Fence(1);
    sDetectResult result;
    const Points path = Line(QPoint(160, 190), QPoint(160, 40), 15);
    const int first = Run(*fence, path.mid(0, 10), result);
    QVERIFY(first > 0);
    // Once alarmed, reported on every frame while its track continues, with a growing path.
    size_t pathLength = 0;
    for (const QPoint &p : path.mid(10)) {
        fence->ProcessFrame(Scene(p), &result);
        QCOMPARE(result.objectRects.size(), size_t(1));
        QCOMPARE(result.blobs.size(), size_t(1));
        QVERIFY(result.blobs.front().path.size() > pathLength);
        pathLength = result.blobs.front().path.size();
        QVERIFY(result.objectRects.front().contains(p));
        // The newest path point is the centre of the box (which trails the square a little).
        QVERIFY(result.objectRects.front().contains(result.blobs.front().path.back()));
        QVERIFY(result.blobs.front().path.back().y() < result.blobs.front().path.front().y());
    }
    // Gone: nothing more to report.
    fence->ProcessFrame(Scene(QPoint()), &result);
    QVERIFY(result.objectRects.empty());
}

void tst_VirtualFence::lineFromRegionText_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<bool>("alarms");
    QTest::newRow("the panel's default line, 320 x 240") << "2500,5000,7500,5000," << QSize(320, 240) << true;
    QTest::newRow("the same at 640 x 480 (cells of 2 x 2)") << "2500,5000,7500,5000," << QSize(640, 480) << true;
    QTest::newRow("a line in the upper quarter") << "2500,2000,7500,2000," << QSize(320, 240) << false;
    QTest::newRow("no line") << "" << QSize(320, 240) << false;
    QTest::newRow("not numbers") << "a,b,c,d," << QSize(320, 240) << false;
}

void tst_VirtualFence::lineFromRegionText()
{
    QFETCH(QString, region);
    QFETCH(QSize, frameSize);
    QFETCH(bool, alarms);
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_VIRTUAL_FENCE;
    param.info.analyticsDirection = 1;  // both ways
    param.info.analyticsSens = 1;
    param.info.interval = 1;
    param.info.analyticsRegion = region;
    sDetectResult result;
    const int scale = frameSize.width() / 320;
    bool alarmed = false;
    qint64 pts = 0;
    auto feed = [&](QPoint centre) {
        VideoFrameQt frame = Scene(centre * scale, 24 * scale, frameSize);
        pts += 1001;
        frame.m_pts = pts;
        frame.m_sessionId = 1;
        BorvImgAnlysUtils::ProcessImage(result, frame, param);
        alarmed = alarmed || !result.objectRects.empty();
    };
    for (int i = 0; i < 4; ++i) {
        feed(QPoint());
    }
    // Crosses y 120 (the middle), but not y 48 (a fifth of the height).
    for (const QPoint &p : Line(QPoint(160, 200), QPoint(160, 70), 13)) {
        feed(p);
    }
    QVERIFY(param.detection);
    QCOMPARE(alarmed, alarms);
    if (alarms) {
        auto *fence = static_cast<VirtualFence *>(param.detection.data());
        QCOMPARE(fence->GetPresetStart(), QPoint(80, 120));
        QCOMPARE(fence->GetPresetEnd(), QPoint(240, 120));
        QVERIFY(result.objectRects.front().width() >= 20 * scale);
    }
}

void tst_VirtualFence::lightingJumpRestartsBackground()
{
    auto fence = Fence(3);
    sDetectResult result;
    QCOMPARE(Run(*fence, Line(QPoint(160, 200), QPoint(160, 180), 2), result), -1);
    QCOMPARE(fence->GetBackgroundFrameCount(), VirtualFence::kBackgroundFrames);
    // The whole picture much brighter: the background is built anew, nothing is reported.
    fence->ProcessFrame(Scene(QPoint(), 24, kFrame, qRgb(250, 250, 250)), &result);
    QCOMPARE(fence->GetBackgroundFrameCount(), 1);
    QVERIFY(result.objectRects.empty());
    // A change of frame size builds it anew too.
    fence->ProcessFrame(Scene(QPoint(), 24, QSize(160, 120)), &result);
    QCOMPARE(fence->GetBackgroundFrameCount(), 1);
    QCOMPARE(fence->GetAnalysisSize(), QSize(160, 120));
}

void tst_VirtualFence::nullInput()
{
    auto fence = Fence(3);
    sDetectResult result;
    result.objectRects.push_back(QRect(1, 1, 1, 1));
    QCOMPARE(fence->ProcessFrame(VideoFrameQt(), &result), 0);
    QCOMPARE(result.objectRects.size(), size_t(1));
    QCOMPARE(fence->ProcessFrame(Scene(QPoint()), nullptr), 0);
    // A frame of another depth is not analysed.
    VideoFrameQt grey;
    grey.m_image = QImage(kFrame, QImage::Format_Grayscale8);
    grey.m_image.fill(0);
    QCOMPARE(fence->ProcessFrame(grey, &result), 0);
    QVERIFY(result.objectRects.empty());
}

void tst_VirtualFence::fenceTests_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<bool>("apart");
    QTest::addColumn<int>("dir");
    QTest::newRow("horizontal, upwards") << QPoint(0, 100) << QPoint(200, 100) << QPoint(50, 150) << QPoint(50, 50)
                                         << true << 1;
    QTest::newRow("horizontal, downwards") << QPoint(0, 100) << QPoint(200, 100) << QPoint(50, 50)
                                           << QPoint(50, 150) << true << 2;
    QTest::newRow("on the line counts as crossed") << QPoint(0, 100) << QPoint(200, 100) << QPoint(50, 100)
                                                   << QPoint(50, 150) << true << 2;
    // The direction only asks whether the motion's line passes between the fence's ends.
    QTest::newRow("same side") << QPoint(0, 100) << QPoint(200, 100) << QPoint(50, 110) << QPoint(60, 150)
                               << false << 2;
    QTest::newRow("nearly horizontal is horizontal") << QPoint(0, 100) << QPoint(200, 109) << QPoint(50, 101)
                                                     << QPoint(50, 150) << false << 2;
    QTest::newRow("nearly vertical is vertical at x1") << QPoint(100, 0) << QPoint(109, 200) << QPoint(99, 50)
                                                       << QPoint(105, 50) << true << 1;
    QTest::newRow("slanted") << QPoint(0, 0) << QPoint(200, 200) << QPoint(150, 50) << QPoint(50, 150) << true << 2;
    QTest::newRow("beside the end") << QPoint(0, 100) << QPoint(200, 100) << QPoint(250, 150) << QPoint(250, 50)
                                    << true << 0;
    QTest::newRow("no line: x = 0") << QPoint(0, 0) << QPoint(0, 0) << QPoint(10, 50) << QPoint(20, 60) << false
                                    << 0;
    QTest::newRow("far points in 64 bits") << QPoint(-1000000, -1000000) << QPoint(1000000, 1000000)
                                           << QPoint(1000000, -1000000) << QPoint(-1000000, 1000000) << true << 2;
}

void tst_VirtualFence::fenceTests()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(bool, apart);
    QFETCH(int, dir);
    VirtualFence fence;
    fence.SetPresetPoints(p1, p2);
    QCOMPARE(fence.Is2PtsDiffSide(a, b), apart);
    QCOMPARE(fence.CheckDir(a, b), dir);
}

void tst_VirtualFence::foregroundThreshold_data()
{
    QTest::addColumn<int>("luma");
    QTest::addColumn<int>("firstForeground");
    // T 48 (medium), previous mean luma 100.
    QTest::newRow("black") << 0 << 25;
    QTest::newRow("the mean") << 100 << 49;
    QTest::newRow("white") << 255 << 37;
}

void tst_VirtualFence::foregroundThreshold()
{
    QFETCH(int, luma);
    QFETCH(int, firstForeground);
    auto fence = Fence(3);
    sDetectResult result;
    Run(*fence, {}, result);
    QCOMPARE(fence->GetLumaThreshold(), 48);
    QVERIFY(!fence->IsForeground(luma, firstForeground - 1, 100));
    QVERIFY(fence->IsForeground(luma, firstForeground, 100));
}

void tst_VirtualFence::pathCapped()
{
    // A small picture keeps this cheap: 64 x 48 with the fence across the middle; the square
    // goes up and down across it for longer than a path may grow.
    auto fence = std::make_unique<VirtualFence>();
    fence->SetDirection(3);
    fence->SetPresetPoints(QPoint(0, 24), QPoint(63, 24));
    sDetectResult result;
    const QSize small(64, 48);
    for (int i = 0; i < 4; ++i) {
        fence->ProcessFrame(Scene(QPoint(), 8, small), &result);
    }
    size_t longest = 0;
    const int frames = VirtualFence::kMaxPathPoints + 200;
    for (int i = 0; i < frames; ++i) {
        const int phase = i % 20;
        const int y = 14 + (phase < 10 ? 2 * phase : 2 * (20 - phase));
        fence->ProcessFrame(Scene(QPoint(32, y), 8, small), &result);
        for (const BlobResult &blob : result.blobs) {
            longest = std::max(longest, blob.path.size());
        }
    }
    QVERIFY(!result.blobs.empty());
    QCOMPARE(longest, size_t(VirtualFence::kMaxPathPoints));
}

QTEST_GUILESS_MAIN(tst_VirtualFence)
#include "tst_VirtualFence.moc"
