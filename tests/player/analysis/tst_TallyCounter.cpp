// The tally counter on drawn scenes (a white square moving over a grey picture of 320 x 240,
// analysis and frame pixels coinciding, the counting line across the middle): counts per
// direction and per direction mask, the objects that are not counted (born on the line, touching
// it and turning back, the first frame with objects), counting again after turning back, the
// reports while counted, the line from the region text, the thresholds from the object size,
// the restarts that zero the counters, the line tests and the path cap.

#include <QtTest>

#include <memory>

#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysParam.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/TallyCounter.h"
#include "player/analysis/sDetectResult.h"
#include "tests/player/DetectorScene.h"

typedef QList<QPoint> Points;
Q_DECLARE_METATYPE(Points)

namespace {

const QSize kFrame(320, 240);
const QRgb kGrey = qRgb(100, 100, 100);

VideoFrameQt Scene(QPoint centre, int side = 28, QSize size = kFrame, QRgb base = kGrey)
{
    return DetectorScene::Scene(centre, side, size, base);
}

std::unique_ptr<TallyCounter> Counter(int direction)
{
    auto counter = std::make_unique<TallyCounter>();
    counter->Init(0, 0, 1, 0);
    counter->SetDirection(direction);
    counter->SetPresetPoints(QPoint(40, 120), QPoint(280, 120));
    return counter;
}

void Background(Detection &detector, sDetectResult &result, QSize size = kFrame)
{
    for (int i = 0; i < TallyCounter::kBackgroundFrames; ++i) {
        detector.ProcessFrame(Scene(QPoint(), 28, size), &result);
    }
}

using DetectorScene::Line;

}  // namespace

class tst_TallyCounter : public QObject
{
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void reportsWhileBeyond();
    void lineFromRegionText_data();
    void lineFromRegionText();
    void thresholds_data();
    void thresholds();
    void restartsZeroTheCounters();
    void rectTest_data();
    void rectTest();
    void pathCapped();
};

void tst_TallyCounter::counts_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<Points>("path");
    QTest::addColumn<int>("countedUp");
    QTest::addColumn<int>("countedDown");
    const Points up = Line(QPoint(160, 200), QPoint(160, 40), 16);
    const Points down = Line(QPoint(160, 40), QPoint(160, 200), 16);
    QTest::newRow("upwards") << 3 << up << 1 << 0;
    QTest::newRow("downwards") << 3 << down << 0 << 1;
    QTest::newRow("upwards, only direction 1 enabled") << 1 << up << 1 << 0;
    QTest::newRow("upwards, only direction 2 enabled") << 2 << up << 0 << 0;
    QTest::newRow("downwards, only direction 1 enabled") << 1 << down << 0 << 0;
    QTest::newRow("no direction enabled") << 0 << up << 0 << 0;
    QTest::newRow("touches the line and turns back") << 3 << Line(QPoint(160, 200), QPoint(160, 120), 8)
                                                               + Line(QPoint(160, 130), QPoint(160, 200), 7)
                                                      << 0 << 0;
    QTest::newRow("up, then back down") << 3 << up + down << 1 << 1;
    QTest::newRow("born on the line") << 3 << Line(QPoint(160, 120), QPoint(160, 40), 8) << 0 << 0;
    QTest::newRow("beside the line's end") << 3 << Line(QPoint(300, 200), QPoint(300, 40), 16) << 0 << 0;
    QTest::newRow("along the line") << 3 << Line(QPoint(40, 180), QPoint(280, 180), 24) << 0 << 0;
}

void tst_TallyCounter::counts()
{
    QFETCH(int, direction);
    QFETCH(Points, path);
    QFETCH(int, countedUp);
    QFETCH(int, countedDown);
    auto counter = Counter(direction);
    sDetectResult result;
    Background(*counter, result);
    bool reported = false;
    for (const QPoint &p : path) {
        QCOMPARE(counter->ProcessFrame(Scene(p), &result), 1);
        reported = reported || !result.objectRects.empty();
    }
    QCOMPARE(result.counterA, countedUp);
    QCOMPARE(result.counterB, countedDown);
    // Only counted objects are reported.
    QCOMPARE(reported, countedUp + countedDown > 0);
}

void tst_TallyCounter::reportsWhileBeyond()
{
    auto counter = Counter(3);
    sDetectResult result;
    Background(*counter, result);
    const Points path = Line(QPoint(160, 200), QPoint(160, 40), 16);
    int firstReport = -1;
    for (int i = 0; i < path.size(); ++i) {
        counter->ProcessFrame(Scene(path.at(i)), &result);
        if (firstReport < 0 && !result.objectRects.empty()) {
            firstReport = i;
            QCOMPARE(result.counterA, 1);
        }
        if (firstReport >= 0) {
            // Reported on every frame beyond the line, the count not growing again; the frame
            // value names the side.
            QCOMPARE(result.objectRects.size(), size_t(1));
            QCOMPARE(result.blobs.size(), size_t(1));
            QCOMPARE(result.counterA, 1);
            QCOMPARE(result.frameValue, 1);
            QVERIFY(result.objectRects.front().contains(path.at(i)));
            QVERIFY(result.blobs.front().path.size() >= 2);
        }
    }
    QVERIFY(firstReport > 0);
    QVERIFY(path.at(firstReport).y() < 120);
    // Once the square has gone (its trace lasts one frame), a frame without objects drops the
    // tracks; the counters stay.
    counter->ProcessFrame(Scene(QPoint()), &result);
    counter->ProcessFrame(Scene(QPoint()), &result);
    QVERIFY(result.objectRects.empty());
    QCOMPARE(result.frameValue, 0);
    QCOMPARE(result.counterA, 1);
    QVERIFY(counter->GetTracks().empty());
}

void tst_TallyCounter::lineFromRegionText_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("counts");
    QTest::newRow("the panel's default line") << "2500,5000,7500,5000," << true;
    QTest::newRow("a line above the path") << "2500,1000,7500,1000," << false;
    QTest::newRow("no line") << "" << false;
}

void tst_TallyCounter::lineFromRegionText()
{
    QFETCH(QString, region);
    QFETCH(bool, counts);
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_TALLY_COUNTER;
    param.info.analyticsDirection = 1;  // both ways
    param.info.analyticsSens = 1;
    param.info.interval = 1;
    param.info.analyticsRegion = region;
    // Cells of 2 x 2 frame pixels: the line is converted for the analysis picture.
    const QSize size(640, 480);
    sDetectResult result;
    qint64 pts = 0;
    auto feed = [&](QPoint centre) {
        VideoFrameQt frame = Scene(centre * 2, 56, size);
        pts += 1001;
        frame.m_pts = pts;
        frame.m_sessionId = 1;
        BorvImgAnlysUtils::ProcessImage(result, frame, param);
    };
    for (int i = 0; i < 4; ++i) {
        feed(QPoint());
    }
    for (const QPoint &p : Line(QPoint(160, 200), QPoint(160, 40), 16) + Line(QPoint(160, 40), QPoint(160, 200), 16)) {
        feed(p);
    }
    auto *counter = static_cast<TallyCounter *>(param.detection.data());
    QVERIFY(counter);
    if (counts) {
        QCOMPARE(counter->GetPresetStart(), QPoint(80, 120));
        QCOMPARE(counter->GetPresetEnd(), QPoint(240, 120));
    }
    // Both ways (at this frame size the moving square forms two objects, its leading and its
    // trailing edge, each counted).
    QCOMPARE(result.counterA > 0, counts);
    QCOMPARE(result.counterB > 0, counts);
}

void tst_TallyCounter::thresholds_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("objectSize");
    QTest::addColumn<int>("luma");
    QTest::addColumn<int>("minCells");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("reach");
    QTest::addColumn<int>("margin");
    QTest::newRow("smallest objects, medium") << 1 << 1 << 32 << 6 << 46 << 4 << 0;
    QTest::newRow("largest objects, high") << 2 << 25 << 16 << 768 << 512 << 16 << 10;
    QTest::newRow("low") << 0 << 4 << 48 << 99 << 184 << 6 << 3;
}

void tst_TallyCounter::thresholds()
{
    QFETCH(int, sensitivity);
    QFETCH(int, objectSize);
    QFETCH(int, luma);
    QFETCH(int, minCells);
    QFETCH(int, density);
    QFETCH(int, reach);
    QFETCH(int, margin);
    TallyCounter counter;
    counter.SetSensitivity(sensitivity);
    counter.SetObjectSize(objectSize);
    sDetectResult result;
    counter.ProcessFrame(Scene(QPoint()), &result);
    QCOMPARE(counter.GetLumaThreshold(), luma);
    QCOMPARE(counter.GetMinimumCells(), minCells);
    QCOMPARE(counter.GetDensityThreshold(), density);
    QCOMPARE(counter.GetReachX(), reach);
    QCOMPARE(counter.GetMergeMargin(), margin);
}

void tst_TallyCounter::restartsZeroTheCounters()
{
    auto counter = Counter(3);
    sDetectResult result;
    Background(*counter, result);
    for (const QPoint &p : Line(QPoint(160, 200), QPoint(160, 40), 16)) {
        counter->ProcessFrame(Scene(p), &result);
    }
    QCOMPARE(result.counterA, 1);
    // A lighting jump builds the background anew and keeps the counts.
    counter->ProcessFrame(Scene(QPoint(), 28, kFrame, qRgb(250, 250, 250)), &result);
    QCOMPARE(counter->GetBackgroundFrameCount(), 1);
    QCOMPARE(result.counterA, 1);
    // A new frame size starts counting from 0.
    counter->ProcessFrame(Scene(QPoint(), 28, QSize(160, 120)), &result);
    QCOMPARE(result.counterA, 0);
    QCOMPARE(counter->GetAnalysisSize(), QSize(160, 120));
}

void tst_TallyCounter::rectTest_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("meets");
    QTest::newRow("across the middle") << QPoint(0, 50) << QPoint(100, 50) << QRect(40, 40, 20, 20) << true;
    QTest::newRow("above") << QPoint(0, 50) << QPoint(100, 50) << QRect(40, 10, 20, 20) << false;
    QTest::newRow("on an edge separates nothing") << QPoint(0, 50) << QPoint(100, 50) << QRect(40, 50, 20, 20)
                                                  << false;
    QTest::newRow("beside the end") << QPoint(0, 50) << QPoint(100, 50) << QRect(120, 40, 20, 20) << false;
    QTest::newRow("the line's end inside") << QPoint(0, 50) << QPoint(50, 50) << QRect(40, 40, 20, 20) << true;
    QTest::newRow("slanted through a corner") << QPoint(0, 0) << QPoint(100, 100) << QRect(45, 30, 20, 20) << true;
    QTest::newRow("slanted beside") << QPoint(0, 0) << QPoint(100, 100) << QRect(70, 10, 20, 20) << false;
    QTest::newRow("vertical") << QPoint(50, 0) << QPoint(51, 100) << QRect(40, 40, 20, 20) << true;
}

void tst_TallyCounter::rectTest()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(QRect, rect);
    QFETCH(bool, meets);
    TallyCounter counter;
    counter.SetPresetPoints(p1, p2);
    QCOMPARE(counter.IsRectDiffSide(rect), meets);
}

void tst_TallyCounter::pathCapped()
{
    // The square goes up and down across the line of a small picture for longer than a path
    // may grow; each turn counts it again.
    auto counter = std::make_unique<TallyCounter>();
    counter->SetDirection(3);
    counter->SetPresetPoints(QPoint(0, 48), QPoint(127, 48));
    sDetectResult result;
    const QSize small(128, 96);
    Background(*counter, result, small);
    size_t longest = 0;
    const int frames = TallyCounter::kMaxPathPoints + 200;
    for (int i = 0; i < frames; ++i) {
        const int phase = i % 16;
        const int y = 16 + (phase < 8 ? 8 * phase : 8 * (16 - phase));
        counter->ProcessFrame(Scene(QPoint(64, y), 20, small), &result);
        for (const BlobResult &blob : result.blobs) {
            longest = std::max(longest, blob.path.size());
        }
    }
    QVERIFY(result.counterA + result.counterB > 10);
    QCOMPARE(longest, size_t(TallyCounter::kMaxPathPoints));
}

QTEST_GUILESS_MAIN(tst_TallyCounter)
#include "tst_TallyCounter.moc"
