// The blob tracker on drawn scenes with a seeded generator: histogram bins, the overlap rule,
// small boxes ignored, a blob's first result one frame after its birth, confirmation by
// detections, an object followed as it moves (with and without detections), leaving the
// picture, splitting, the path window, and repeatable runs per seed.

#include <QtTest>

#include <algorithm>

#include "media/VideoFrameQt.h"
#include "player/analysis/Tracking.h"
#include "player/analysis/sDetectResult.h"

namespace {

// Both the drawn pictures and the size handed to Init, so the trackers' limits follow from it: 1%
// of the width is 3.2 pixels, 4% is 12.8. Changing it moves the boxes that sit close to those
// limits in smallBoxesIgnored and leavingThePicture.
const QSize kSize(320, 240);

// A grey frame at `pts` with red squares.
VideoFrameQt Frame(qint64 pts, const QList<QRect> &squares)
{
    VideoFrameQt frame;
    frame.m_pts = pts;
    frame.m_image = QImage(kSize, QImage::Format_RGB32);
    frame.m_image.fill(qRgb(128, 128, 128));
    for (const QRect &r : squares) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Cells of 4 x 4 pixels alternate between two colours, counted from the picture's
                // origin and not the square's: (100, 80) gives 25 + 20 = 45, odd, so red; (104,
                // 80) gives 46, so blue. A 40 x 40 square whose corner lies on multiples of 4
                // holds 800 pixels of each.
                frame.m_image.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(220, 30, 30) : qRgb(30, 30, 220));
            }
        }
    }
    return frame;
}

}  // namespace

// Each tracking test follows one order: Init, SeedRandom, boxes handed in with AddInitBlob
// (candidates for new blobs) or AddReferBlob (confirmations), then ProcessTracking with the frame,
// which takes up the boxes given before it. Fixed seeds keep the particle estimates, and so the
// checks, the same from run to run.
class tst_Tracking : public QObject
{
    Q_OBJECT

private slots:
    void histogramBins_data();
    void histogramBins();
    void overlap_data();
    void overlap();
    void smallBoxesIgnored();
    void firstResultAfterBirth();
    void unconfirmedBlobRemoved_data();
    void unconfirmedBlobRemoved();
    void followsMovingObject_data();
    void followsMovingObject();
    void leavingThePicture();
    void splitByDetections();
    void pathWindow();
    void seededRunsRepeat();
};

void tst_Tracking::histogramBins_data()
{
    QTest::addColumn<float>("hue");
    QTest::addColumn<float>("saturation");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("bin");
    // Greys are expected from 50 upwards by value. The white row pins the upper end: a value of
    // exactly 1 belongs to the last grey bin, 54, not to one past it.
    QTest::newRow("grey, dark") << 0.f << 0.05f << 0.1f << 50;
    QTest::newRow("grey, white") << 0.f << 0.f << 1.f << 54;
    QTest::newRow("colourful but dark is grey") << 120.f << 0.9f << 0.19f << 50;
    QTest::newRow("red, pale") << 0.f << 0.1f << 0.5f << 0;
    // The expected bin is written as an offset that grows with saturation (0 at 0.1, 10 at 0.5, 20
    // at 1) plus a hue step. Hue 72 still counts to step 0 and 73 to step 1, so the border itself
    // belongs to the lower step.
    QTest::newRow("hue 72 just under the second bin") << 72.f << 0.5f << 0.5f << 10 + 0;
    QTest::newRow("hue 73") << 73.f << 0.5f << 0.5f << 10 + 1;
    QTest::newRow("hue 359, full saturation") << 359.f << 1.f << 1.f << 20 + 4;
}

void tst_Tracking::histogramBins()
{
    QFETCH(float, hue);
    QFETCH(float, saturation);
    QFETCH(float, value);
    QFETCH(int, bin);
    QCOMPARE(Tracking::HistBin(hue, saturation, value), bin);
}

void tst_Tracking::overlap_data()
{
    QTest::addColumn<QRect>("a");
    QTest::addColumn<QRect>("b");
    QTest::addColumn<bool>("overlaps");
    // A QRect of width 10 at 0 covers pixels 0 to 9, so a box starting at 9 shares one pixel while
    // one starting at 10 only touches. Touching is not overlapping.
    QTest::newRow("corner pixel") << QRect(0, 0, 10, 10) << QRect(9, 9, 5, 5) << true;
    QTest::newRow("side by side") << QRect(0, 0, 10, 10) << QRect(10, 0, 5, 5) << false;
    QTest::newRow("inside") << QRect(0, 0, 10, 10) << QRect(2, 2, 2, 2) << true;
    QTest::newRow("below") << QRect(0, 0, 10, 10) << QRect(0, 10, 10, 10) << false;
}

void tst_Tracking::overlap()
{
    QFETCH(QRect, a);
    QFETCH(QRect, b);
    QFETCH(bool, overlaps);
    QCOMPARE(Tracking::Overlaps(a, b), overlaps);
    // The answer must not depend on which box is passed first.
    QCOMPARE(Tracking::Overlaps(b, a), overlaps);
}

void tst_Tracking::smallBoxesIgnored()
{
    Tracking tracking;
    // The third argument is the path window in seconds (pathWindow passes 2), the fourth turns on
    // the use of confirmations, the fifth the splitting.
    tracking.Init(kSize.width(), kSize.height(), 100, false, false);
    tracking.SeedRandom(1);
    // 1% of 320 is 3.2: a box 3 wide is ignored, 4 wide is taken.
    tracking.AddInitBlobs({QRect(100, 100, 3, 40), QRect(200, 100, 40, 2)});
    sDetectResult result;
    // The second box is 40 wide, so its height of 2 is what rules it out.
    tracking.ProcessTracking(Frame(0, {}), &result);
    QCOMPARE(tracking.GetBlobCount(), 0);
    tracking.AddInitBlob(QRect(100, 100, 4, 40));
    // The picture is plain grey here: a birth rests on the candidate box alone, not on what the
    // frame shows inside it.
    tracking.ProcessTracking(Frame(40, {}), &result);
    QCOMPARE(tracking.GetBlobCount(), 1);
}

void tst_Tracking::firstResultAfterBirth()
{
    Tracking tracking;
    tracking.Init(kSize.width(), kSize.height(), 100, true, false);
    tracking.SeedRandom(7);
    const QRect square(100, 80, 40, 40);
    sDetectResult result;
    tracking.AddInitBlob(square);
    tracking.ProcessTracking(Frame(1000, {square}), &result);
    QVERIFY(result.blobs.empty());
    QCOMPARE(tracking.GetBlobs().size(), size_t(1));
    QCOMPARE(tracking.GetBlobs().front().firstParticle, 0);
    // Both ends are inclusive: the first blob owns a hundred particles, 0 to 99.
    QCOMPARE(tracking.GetBlobs().front().lastParticle, 99);
    // A box overlapping the tracked blob makes no new one.
    tracking.AddInitBlob(square.translated(10, 10));
    tracking.AddReferBlob(square);
    tracking.ProcessTracking(Frame(1200, {square}), &result);
    QCOMPARE(result.blobs.size(), size_t(1));
    const BlobResult &blob = result.blobs.front();
    // Age counts from the birth frame: 1200 - 1000. The path likewise starts with the birth, hence
    // two points after one tracked frame.
    QCOMPARE(blob.trackedMs, qint64(200));
    QCOMPARE(blob.path.size(), size_t(2));
    QCOMPARE(blob.reportRect, square);
    for (unsigned char c : blob.pathColour) {
        QVERIFY(c >= 100 && c < 255);
    }
}

void tst_Tracking::unconfirmedBlobRemoved_data()
{
    QTest::addColumn<int>("confirmEvery");  // 0: never
    QTest::addColumn<int>("removedOnFrame");  // 0: survives ten frames
    // The fifth frame in a row without a confirmation removes the blob. Confirming on frames 5 and
    // 10 leaves at most four misses between, while a confirmation due on frame 6 comes one frame
    // too late.
    QTest::newRow("never confirmed") << 0 << 5;
    QTest::newRow("confirmed every fifth frame") << 5 << 0;
    QTest::newRow("confirmed every sixth frame") << 6 << 5;
}

void tst_Tracking::unconfirmedBlobRemoved()
{
    QFETCH(int, confirmEvery);
    QFETCH(int, removedOnFrame);
    Tracking tracking;
    tracking.Init(kSize.width(), kSize.height(), 100, true, false);
    tracking.SeedRandom(3);
    const QRect square(100, 80, 40, 40);
    sDetectResult result;
    tracking.AddInitBlob(square);
    tracking.ProcessTracking(Frame(0, {square}), &result);
    // 0 can stand for "survived" because the frames after the birth are numbered from 1.
    int removed = 0;
    for (int frame = 1; frame <= 10 && removed == 0; ++frame) {
        if (confirmEvery > 0 && frame % confirmEvery == 0) {
            // Has to come before this frame's ProcessTracking; handed in after it, the
            // confirmation for frame 5 would miss the frame that decides.
            tracking.AddReferBlob(square);
        }
        // Emptied so that whatever the result holds afterwards comes from this call.
        result.blobs.clear();
        tracking.ProcessTracking(Frame(frame * 100, {square}), &result);
        if (tracking.GetBlobs().empty()) {
            removed = frame;
        }
    }
    QCOMPARE(removed, removedOnFrame);
}

void tst_Tracking::followsMovingObject_data()
{
    QTest::addColumn<bool>("useDetections");
    QTest::addColumn<QPoint>("step");
    QTest::newRow("detections, to the right") << true << QPoint(8, 0);
    QTest::newRow("detections, down and left, faster") << true << QPoint(-12, 6);
    QTest::newRow("colour alone, to the right") << false << QPoint(8, 0);
    QTest::newRow("colour alone, diagonally") << false << QPoint(6, 4);
}

void tst_Tracking::followsMovingObject()
{
    QFETCH(bool, useDetections);
    QFETCH(QPoint, step);
    Tracking tracking;
    tracking.Init(kSize.width(), kSize.height(), 100, useDetections, false);
    tracking.SeedRandom(17);
    // Leftward runs start at the right so that twelve steps stay inside the picture: 240 - 12 x 12
    // = 96, and 40 + 12 x 8 = 136 the other way.
    QRect square(step.x() < 0 ? 240 : 40, 60, 40, 40);
    const QPoint start = square.center();
    sDetectResult result;
    // The detectors hand in every frame's boxes as candidates, and as confirmations when the
    // tracker uses them: a box over the followed object must make no new blob.
    auto feed = [&]() {
        // The square is captured by reference, so each call hands in its current place; feed must
        // therefore follow the translate.
        tracking.AddInitBlob(square);
        if (useDetections) {
            tracking.AddReferBlob(square);
        }
    };
    feed();
    tracking.ProcessTracking(Frame(0, {square}), &result);
    QCOMPARE(tracking.GetBlobs().size(), size_t(1));
    unsigned char colour[3] = {0, 0, 0};
    const int frames = 12;
    for (int i = 1; i <= frames; ++i) {
        square.translate(step);
        feed();
        result.blobs.clear();
        tracking.ProcessTracking(Frame(100 * i, {square}), &result);
        QCOMPARE(tracking.GetBlobs().size(), size_t(1));
        QCOMPARE(result.blobs.size(), size_t(1));
        const BlobResult &blob = result.blobs.front();
        // The same object all along: its colour, its age and a path that grows by one centre.
        if (i == 1) {
            // Frame 1 is the first with a result, so its colour is the reference. A blob lost and
            // born again could show up as a changed colour, a smaller age or a shorter path.
            std::copy(std::begin(blob.pathColour), std::end(blob.pathColour), colour);
        }
        QVERIFY(std::equal(std::begin(colour), std::end(colour), std::begin(blob.pathColour)));
        QCOMPARE(blob.trackedMs, qint64(100) * i);
        QCOMPARE(blob.path.size(), size_t(i + 1));
        QVERIFY2(Tracking::Overlaps(blob.reportRect, square),
                 qPrintable(QStringLiteral("frame %1: box %2,%3 away from %4,%5")
                                .arg(i)
                                .arg(blob.reportRect.center().x())
                                .arg(blob.reportRect.center().y())
                                .arg(square.center().x())
                                .arg(square.center().y())));
        // With confirmations the reported box is the detected one exactly. By colour alone it is
        // an estimate from random particles, so overlapping the square is all that is asked.
        if (useDetections) {
            QCOMPARE(blob.reportRect, square);
        }
    }
    // The path runs from where the object started to near where it is now.
    const BlobResult &blob = result.blobs.front();
    QCOMPARE(blob.path.front(), start);
    const QPoint travelled = blob.path.back() - start;
    const QPoint expected = step * frames;
    // The allowed error is a quarter of the way travelled: 24 pixels for the step (8, 0), whose
    // way is 96, and 30 for (6, 4), whose way is 72 + 48.
    QVERIFY((travelled - expected).manhattanLength() <= expected.manhattanLength() / 4);
}

void tst_Tracking::leavingThePicture()
{
    Tracking tracking;
    tracking.Init(kSize.width(), kSize.height(), 100, false, false);
    tracking.SeedRandom(5);
    // Right edge 11 < 0.04 x 320 = 12.8.
    const QRect atTheEdge(0, 100, 12, 40);
    sDetectResult result;
    tracking.AddInitBlob(atTheEdge);
    tracking.ProcessTracking(Frame(0, {atTheEdge}), &result);
    // The box is wide enough to be born; the edge rule takes effect on the next call, although the
    // object is still drawn there.
    QCOMPARE(tracking.GetBlobs().size(), size_t(1));
    tracking.ProcessTracking(Frame(100, {atTheEdge}), &result);
    QVERIFY(tracking.GetBlobs().empty());
}

void tst_Tracking::splitByDetections()
{
    Tracking tracking;
    tracking.Init(kSize.width(), kSize.height(), 100, true, true);
    tracking.SeedRandom(11);
    const QRect pair(100, 80, 90, 40);
    sDetectResult result;
    tracking.AddInitBlob(pair);
    tracking.ProcessTracking(Frame(0, {pair}), &result);
    tracking.AddReferBlob(pair);
    tracking.ProcessTracking(Frame(100, {pair}), &result);
    QCOMPARE(tracking.GetBlobs().size(), size_t(1));
    // All three lie within the pair's box, 100 to 189, with gaps of 10 pixels between them, so
    // each overlaps the tracked blob but none overlaps another.
    const QList<QRect> parts{QRect(100, 80, 25, 40), QRect(135, 80, 20, 40), QRect(165, 80, 25, 40)};
    for (const QRect &r : parts) {
        tracking.AddReferBlob(r);
    }
    result.blobs.clear();
    tracking.ProcessTracking(Frame(200, parts), &result);
    QCOMPARE(tracking.GetBlobs().size(), size_t(3));
    for (const auto &blob : tracking.GetBlobs()) {
        // The parent's two points and the split's own.
        QCOMPARE(blob.path.size(), size_t(3));
        // The start time is that of the split, although the inherited path reaches back to the
        // parent's birth at 0.
        QCOMPARE(blob.startTime, qint64(200));
    }
}

void tst_Tracking::pathWindow()
{
    Tracking tracking;
    tracking.Init(kSize.width(), kSize.height(), 2, true, false);
    tracking.SeedRandom(13);
    const QRect square(100, 80, 40, 40);
    sDetectResult result;
    tracking.AddInitBlob(square);
    tracking.ProcessTracking(Frame(0, {square}), &result);
    for (int i = 1; i <= 8; ++i) {
        tracking.AddReferBlob(square);
        result.blobs.clear();
        tracking.ProcessTracking(Frame(i * 500, {square}), &result);
    }
    // Points of the last 2 s only (4000 - 2000 .. 4000), in the result and in the blob.
    QCOMPARE(result.blobs.size(), size_t(1));
    // Nine points were made, at 0 to 4000 in steps of 500. Those at 2000, 2500, 3000, 3500 and
    // 4000 remain: a point exactly 2 s old is kept.
    QCOMPARE(result.blobs.front().path.size(), size_t(5));
    QCOMPARE(tracking.GetBlobs().front().path.size(), size_t(5));
}

void tst_Tracking::seededRunsRepeat()
{
    // Each run builds its own tracker, so nothing but the seed and the frames can shape the boxes.
    // Confirmations are off, which leaves the boxes to the random particles.
    auto run = [](unsigned seed) {
        Tracking tracking;
        tracking.Init(kSize.width(), kSize.height(), 100, false, false);
        tracking.SeedRandom(seed);
        QRect square(60, 80, 40, 40);
        sDetectResult result;
        tracking.AddInitBlob(square);
        QList<QRect> boxes;
        for (int i = 0; i < 12; ++i) {
            result.blobs.clear();
            tracking.ProcessTracking(Frame(i * 100, {square}), &result);
            square.translate(8, 0);
            for (const BlobResult &b : result.blobs) {
                boxes << b.reportRect;
            }
        }
        return boxes;
    };
    const QList<QRect> first = run(42);
    // Two empty lists would compare equal and prove nothing.
    QVERIFY(!first.isEmpty());
    QCOMPARE(run(42), first);
}

QTEST_GUILESS_MAIN(tst_Tracking)
#include "tst_Tracking.moc"
