// The missing-object, loitering and foreign-object detectors on drawn scenes (a grey picture of
// 320 x 240, analysis and frame pixels coinciding, with a square that is taken away or appears):
// when each alarms and when not per sensitivity, interval (also the long intervals that still
// wait one frame), zone or quadrangle, dwell time, object size and recent motion; the alarm box
// kept until the change has run down; the absorption into the background; the warm-up and its
// restart on a new frame size.

#include <QtTest>

#include <memory>

#include "media/VideoFrameQt.h"
#include "player/analysis/ForeignObject.h"
#include "player/analysis/Loitering.h"
#include "player/analysis/MissingObject.h"
#include "player/analysis/sDetectResult.h"

namespace {

const QSize kFrame(320, 240);
const int kGrey = 100;
// Eighty pixels square, exactly zone cells 10 to 19 each way (a cell is 8 x 8 pixels here).
const QRect kSquare(76, 76, 80, 80);

VideoFrameQt Scene(const QRect &square = QRect(), int value = kGrey, qint64 pts = 0, QSize size = kFrame)
{
    VideoFrameQt frame;
    frame.m_image = QImage(size, QImage::Format_RGB32);
    frame.m_image.fill(qRgb(kGrey, kGrey, kGrey));
    for (int y = square.top(); y <= square.bottom() && !square.isNull(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            frame.m_image.setPixel(x, y, qRgb(value, value, value));
        }
    }
    frame.m_pts = pts;
    frame.m_sessionId = 1;
    return frame;
}

// The zone text with the cells of `cells` (zone cells, inclusive) marked.
DetectionZone Zone(const QRect &cells)
{
    DetectionZone zone;
    for (int c = cells.left(); c <= cells.right(); ++c) {
        for (int r = cells.top(); r <= cells.bottom(); ++r) {
            zone.At(c, r) = 1;
        }
    }
    return zone;
}

template <class T>
std::unique_ptr<T> Make(int sensitivity, int interval)
{
    auto detector = std::make_unique<T>();
    detector->Init(0, 0, sensitivity, interval);
    detector->GetTracker().SeedRandom(7);
    return detector;
}

}  // namespace

class tst_ObjectDetectors : public QObject
{
    Q_OBJECT
private slots:
    void missingObject_data();
    void missingObject();
    void missingObjectHoldsUntilRunDown();
    void loitering_data();
    void loitering();
    void foreignObject_data();
    void foreignObject();
    void persistFrames_data();
    void persistFrames();
    void warmUpRestartsOnNewSize_data();
    void warmUpRestartsOnNewSize();
    void nullInput();
};

void tst_ObjectDetectors::missingObject_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QRect>("zoneCells");
    QTest::addColumn<int>("firstAlarm");
    const QRect onSquare(10, 10, 10, 10);
    QTest::newRow("medium, 30: sixth changed frame") << 1 << 30 << 1 << onSquare << 5;
    QTest::newRow("medium, exactly 20 is no change") << 1 << 20 << 1 << onSquare << -1;
    QTest::newRow("high, 20") << 2 << 20 << 1 << onSquare << 5;
    QTest::newRow("low, 30 is no change") << 0 << 30 << 1 << onSquare << -1;
    QTest::newRow("low, 45") << 0 << 45 << 1 << onSquare << 5;
    QTest::newRow("interval 2: third") << 1 << 30 << 2 << onSquare << 2;
    QTest::newRow("interval 7: first changed frame") << 1 << 30 << 7 << onSquare << 0;
    QTest::newRow("no interval: 60 frames") << 1 << 30 << 0 << onSquare << 59;
    QTest::newRow("change outside the zone") << 1 << 80 << 1 << QRect(0, 0, 6, 6) << -1;
}

void tst_ObjectDetectors::missingObject()
{
    QFETCH(int, sensitivity);
    QFETCH(int, change);
    QFETCH(int, interval);
    QFETCH(QRect, zoneCells);
    QFETCH(int, firstAlarm);
    auto detector = Make<MissingObject>(sensitivity, interval);
    detector->SetDetectionZone(Zone(zoneCells));
    sDetectResult result;
    // The square is there while the background is learnt, then taken away.
    for (int i = 0; i < ObjectBackground::kWarmUpFrames; ++i) {
        QCOMPARE(detector->ProcessFrame(Scene(kSquare, kGrey + change, 1000 * i), &result), 1);
        QVERIFY(result.objectRects.empty());
    }
    int first = -1;
    for (int i = 0; i < 64 && first < 0; ++i) {
        detector->ProcessFrame(Scene(QRect(), kGrey, 1000 * (i + 5)), &result);
        if (!result.objectRects.empty()) {
            first = i;
        }
    }
    QCOMPARE(first, firstAlarm);
    if (first >= 0) {
        QCOMPARE(result.objectRects.size(), size_t(1));
        QCOMPARE(result.objectRects.front(), kSquare);
    }
}

void tst_ObjectDetectors::missingObjectHoldsUntilRunDown()
{
    auto detector = Make<MissingObject>(1, 1);
    detector->SetDetectionZone(Zone(QRect(10, 10, 10, 10)));
    sDetectResult result;
    for (int i = 0; i < 5; ++i) {
        detector->ProcessFrame(Scene(kSquare, 20, 1000 * i), &result);
    }
    qint64 pts = 5000;
    for (int i = 0; i < 6; ++i) {
        detector->ProcessFrame(Scene(QRect(), kGrey, pts += 1000), &result);
    }
    QCOMPARE(detector->GetChangeCount(), 6);
    QCOMPARE(result.objectRects.size(), size_t(1));
    // The empty place is the background now: the count runs down one per matching frame while
    // the alarm box stays, and the frame after that clears the result.
    for (int left = 5; left >= 0; --left) {
        detector->ProcessFrame(Scene(QRect(), kGrey, pts += 1000), &result);
        QCOMPARE(detector->GetChangeCount(), left);
        QCOMPARE(result.objectRects.size(), size_t(1));
    }
    detector->ProcessFrame(Scene(QRect(), kGrey, pts += 1000), &result);
    QVERIFY(result.objectRects.empty());
    QVERIFY(result.blobs.empty());
}

void tst_ObjectDetectors::loitering_data()
{
    QTest::addColumn<int>("dwell");
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<QRect>("square");
    QTest::addColumn<int>("firstAlarm");
    const QRect centre(140, 100, 40, 40);
    QTest::newRow("dwell 2 s, one frame a second") << 2 << 1000 << centre << 3;
    QTest::newRow("no dwell time") << 0 << 1000 << centre << 1;
    QTest::newRow("dwell 10 s: exactly 10 s is not beyond") << 10 << 2500 << centre << 5;
    QTest::newRow("outside the quadrangle") << 0 << 1000 << QRect(10, 10, 40, 40) << -1;
}

void tst_ObjectDetectors::loitering()
{
    QFETCH(int, dwell);
    QFETCH(int, stepMs);
    QFETCH(QRect, square);
    QFETCH(int, firstAlarm);
    // The default quadrangle: the middle quarter of the picture.
    auto detector = Make<Loitering>(1, 1);
    detector->SetDetectionQuad(DetectionQuad());
    detector->SetDwellTime(dwell);
    sDetectResult result;
    qint64 pts = 0;
    for (int i = 0; i < 5; ++i) {
        detector->ProcessFrame(Scene(QRect(), kGrey, pts += stepMs), &result);
    }
    int first = -1;
    for (int i = 0; i < 8 && first < 0; ++i) {
        detector->ProcessFrame(Scene(square, 20, pts += stepMs), &result);
        if (!result.objectRects.empty()) {
            first = i;
            QVERIFY(result.objectRects.front().intersects(square));
            QVERIFY(result.blobs.front().trackedMs > qint64(dwell) * 1000);
        }
    }
    QCOMPARE(first, firstAlarm);
}

void tst_ObjectDetectors::foreignObject_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("objectSize");
    QTest::addColumn<int>("appearAt");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<int>("firstAlarm");
    QTest::addColumn<int>("alarmFrames");
    // Interval 1: six frames of motion history, six alarming frames before it becomes background.
    QTest::newRow("left behind: once its arrival has left the motion history") << 1 << 1 << 8 << false << 14 << 6;
    QTest::newRow("there once the history is full") << 1 << 1 << 0 << false << 6 << 6;
    QTest::newRow("interval 7: the next frame, then background") << 7 << 1 << 8 << false << 9 << 1;
    QTest::newRow("smaller than the object size") << 1 << 25 << 8 << false << -1 << 0;
    QTest::newRow("moving all the time") << 1 << 1 << 8 << true << -1 << 0;
}

void tst_ObjectDetectors::foreignObject()
{
    QFETCH(int, interval);
    QFETCH(int, objectSize);
    QFETCH(int, appearAt);
    QFETCH(bool, moving);
    QFETCH(int, firstAlarm);
    QFETCH(int, alarmFrames);
    auto detector = Make<ForeignObject>(1, interval);
    detector->SetObjectSize(objectSize);
    detector->SetDetectionZone(Zone(QRect(0, 0, 40, 30)));
    sDetectResult result;
    qint64 pts = 0;
    for (int i = 0; i < 5; ++i) {
        detector->ProcessFrame(Scene(QRect(), kGrey, pts += 1000), &result);
    }
    int first = -1;
    int alarms = 0;
    for (int i = 0; i < 30; ++i) {
        QRect square;
        if (i >= appearAt) {
            square = QRect(140, 100, 40, 40);
            if (moving) {
                square.translate((i % 2) * 30, 0);
            }
        }
        detector->ProcessFrame(Scene(square, 20, pts += 1000), &result);
        if (!result.objectRects.empty()) {
            first = first < 0 ? i : first;
            ++alarms;
            QCOMPARE(result.objectRects.front(), square);
        }
    }
    QCOMPARE(first, firstAlarm);
    QCOMPARE(alarms, alarmFrames);
}

void tst_ObjectDetectors::persistFrames_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("frames");
    QTest::newRow("none: 60") << 0 << 60;
    QTest::newRow("1 s: 6") << 1 << 6;
    QTest::newRow("4 s: 1") << 4 << 1;
    QTest::newRow("6 s: 1") << 6 << 1;
    QTest::newRow("7 s still waits one frame") << 7 << 1;
    QTest::newRow("an hour") << 3600 << 1;
}

void tst_ObjectDetectors::persistFrames()
{
    QFETCH(int, interval);
    QFETCH(int, frames);
    QCOMPARE(Make<MissingObject>(1, interval)->GetPersistFrames(), frames);
    QCOMPARE(Make<Loitering>(1, interval)->GetPersistFrames(), frames);
    auto foreign = Make<ForeignObject>(1, interval);
    QCOMPARE(foreign->GetPersistFrames(), frames);
    QCOMPARE(foreign->GetMotionLength(), frames);
}

void tst_ObjectDetectors::warmUpRestartsOnNewSize_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("missing object") << int(DETECT_TYPE_MISSING_OBJECT);
    QTest::newRow("foreign object") << int(DETECT_TYPE_FOREIGN_OBJECT);
    QTest::newRow("loitering") << int(DETECT_TYPE_LOITERING);
}

void tst_ObjectDetectors::warmUpRestartsOnNewSize()
{
    QFETCH(int, type);
    std::unique_ptr<Detection> detector(Detection::CreateDetection(type));
    QVERIFY(detector);
    QCOMPARE(detector->GetAnlysType(), type);
    detector->SetInterval(7);
    detector->SetDwellTime(0);
    detector->SetDetectionZone(Zone(QRect(0, 0, 40, 30)));
    sDetectResult result;
    qint64 pts = 0;
    for (int i = 0; i < 5; ++i) {
        detector->ProcessFrame(Scene(kSquare, 20, pts += 1000), &result);
    }
    // A new size: five frames of learning again, whatever they show; the first after them
    // compares with the new background.
    const QSize half(160, 120);
    for (int i = 0; i < 5; ++i) {
        detector->ProcessFrame(Scene(i % 2 ? QRect(10, 10, 30, 30) : QRect(), 20, pts += 1000, half), &result);
        QVERIFY(result.objectRects.empty());
    }
    QCOMPARE(detector->GetAnalysisSize(), half);
    // The background is the new size's, made of a fifth of each of those five frames alone:
    // 100 where all five are grey, 3 x 20 + 2 x 4 where two showed the dark square. A sixth frame
    // is compared with it and adds nothing more.
    auto background = [&detector]() {
        if (auto *missing = dynamic_cast<MissingObject *>(detector.get())) {
            return missing->GetBackground();
        }
        if (auto *foreign = dynamic_cast<ForeignObject *>(detector.get())) {
            return foreign->GetBackground();
        }
        return dynamic_cast<Loitering &>(*detector).GetBackground();
    };
    QCOMPARE(background().size(), half);
    QCOMPARE(qRed(background().pixel(100, 100)), kGrey);
    QCOMPARE(qRed(background().pixel(20, 20)), 3 * kGrey / 5 + 2 * 20 / 5);
    detector->ProcessFrame(Scene(QRect(), kGrey, pts += 1000, half), &result);
    QCOMPARE(qRed(background().pixel(100, 100)), kGrey);
}

void tst_ObjectDetectors::nullInput()
{
    MissingObject missing;
    ForeignObject foreign;
    Loitering loitering;
    for (Detection *d : std::initializer_list<Detection *>{&missing, &foreign, &loitering}) {
        sDetectResult result;
        result.objectRects.push_back(QRect(1, 2, 3, 4));
        QCOMPARE(d->ProcessFrame(VideoFrameQt(), &result), 0);
        QCOMPARE(d->ProcessFrame(Scene(), nullptr), 0);
        QCOMPARE(result.objectRects.size(), size_t(1));
        QCOMPARE(d->GetFrameSize(), QSize(0, 0));
    }
}

QTEST_GUILESS_MAIN(tst_ObjectDetectors)
#include "tst_ObjectDetectors.moc"
