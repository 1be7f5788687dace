// The camera occlusion and focus-lost detectors on drawn scenes: the window per interval and
// its warm-up (the first judged frame), the longer intervals that still judge (a window of at
// least one frame), and which detector alarms for a blur, a darkening and per sensitivity.

#include <QtTest>

#include <memory>

#include "media/VideoFrameQt.h"
#include "player/analysis/CamOcclusion.h"
#include "player/analysis/FocusLost.h"
#include "player/analysis/sDetectResult.h"

namespace {

// Vertical stripes one analysis cell (2 x 2 frame pixels) wide: grey `low` and `low + contrast`.
VideoFrameQt Stripes(int low, int contrast)
{
    VideoFrameQt frame;
    frame.m_image = QImage(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const int v = (x / 2) % 2 ? low + contrast : low;
            frame.m_image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return frame;
}

std::unique_ptr<Detection> Make(EDetectType type, int sensitivity, int interval)
{
    std::unique_ptr<Detection> detector(Detection::CreateDetection(type));
    detector->Init(0, 0, sensitivity, interval);
    return detector;
}

}  // namespace

class tst_TamperDetectors : public QObject
{
    Q_OBJECT

private slots:
    void window_data();
    void window();
    void alarms_data();
    void alarms();
    void nullInput();
};

void tst_TamperDetectors::window_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("firstJudged");
    QTest::newRow("0 s: 60 values filled in five frames") << 0 << 60 << 6;
    QTest::newRow("1 s: 6") << 1 << 6 << 4;
    QTest::newRow("2 s: 3, no copies") << 2 << 3 << 4;
    QTest::newRow("6 s: 1") << 6 << 1 << 2;
    QTest::newRow("7 s still compares with the last frame") << 7 << 1 << 2;
    QTest::newRow("60 s") << 60 << 1 << 2;
}

void tst_TamperDetectors::window()
{
    QFETCH(int, interval);
    QFETCH(int, length);
    QFETCH(int, firstJudged);
    for (EDetectType type : {DETECT_TYPE_CAM_OCCLUSION, DETECT_TYPE_FOCUS_LOST}) {
        // Sharp frames, then a blur on the first judged frame: it alarms.
        auto detector = Make(type, 1, interval);
        sDetectResult result;
        for (int frame = 1; frame < firstJudged; ++frame) {
            QCOMPARE(detector->ProcessFrame(Stripes(60, 40), &result), 1);
            QVERIFY(result.objectRects.empty());
        }
        detector->ProcessFrame(Stripes(80, 0), &result);
        QVERIFY(!result.objectRects.empty());
        auto *occlusion = dynamic_cast<CamOcclusion *>(detector.get());
        auto *focus = dynamic_cast<FocusLost *>(detector.get());
        QCOMPARE(occlusion ? occlusion->GetHistoryLength() : focus->GetHistoryLength(), length);
        QCOMPARE(occlusion ? occlusion->GetHistorySize() : focus->GetHistorySize(), length);

        // A blur on the last frame of the warm-up is not judged.
        auto warming = Make(type, 1, interval);
        for (int frame = 1; frame < firstJudged; ++frame) {
            warming->ProcessFrame(frame + 1 < firstJudged ? Stripes(60, 40) : Stripes(80, 0), &result);
            QVERIFY(result.objectRects.empty());
        }
    }
}

void tst_TamperDetectors::alarms_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<bool>("occlusion");
    QTest::addColumn<bool>("focusLost");
    QTest::newRow("the same scene") << 1 << 60 << 40 << false << false;
    QTest::newRow("slightly softer") << 1 << 62 << 36 << false << false;
    QTest::newRow("blurred") << 1 << 80 << 0 << true << true;
    // The edge measure saturates above a contrast of about 16: 40 is the largest it gives.
    QTest::newRow("edges much weaker") << 1 << 76 << 8 << true << true;
    QTest::newRow("edges a bit weaker, medium") << 1 << 73 << 14 << false << false;
    QTest::newRow("edges a bit weaker, high") << 2 << 73 << 14 << true << true;
    QTest::newRow("darkened, same edges") << 1 << 10 << 40 << true << false;
    QTest::newRow("blurred, sensitivity outside 0..2") << 5 << 80 << 0 << false << false;
    QTest::newRow("blurred, low") << 0 << 80 << 0 << true << true;
}

void tst_TamperDetectors::alarms()
{
    QFETCH(int, sensitivity);
    QFETCH(int, low);
    QFETCH(int, contrast);
    QFETCH(bool, occlusion);
    QFETCH(bool, focusLost);
    const QList<QPair<EDetectType, bool>> cases{{DETECT_TYPE_CAM_OCCLUSION, occlusion},
                                                {DETECT_TYPE_FOCUS_LOST, focusLost}};
    for (const auto &c : cases) {
        auto detector = Make(c.first, sensitivity, 1);
        sDetectResult result;
        for (int i = 0; i < 3; ++i) {
            detector->ProcessFrame(Stripes(60, 40), &result);
            QVERIFY(result.objectRects.empty());
        }
        detector->ProcessFrame(Stripes(low, contrast), &result);
        QCOMPARE(!result.objectRects.empty(), c.second);
        if (c.second) {
            QCOMPARE(result.objectRects.front(), QRect(0, 0, 80, 60));
        }
    }
}

void tst_TamperDetectors::nullInput()
{
    CamOcclusion occlusion;
    occlusion.Init(0, 0, 1, 1);
    sDetectResult result;
    QCOMPARE(occlusion.ProcessFrame(VideoFrameQt(), &result), 0);
    QCOMPARE(occlusion.ProcessFrame(Stripes(60, 40), nullptr), 0);
    QCOMPARE(occlusion.GetHistorySize(), 0);
    // A frame that cannot be measured (24-bit) is no sample of either detector: a measure of 0
    // would later read as occluded or out of focus.
    VideoFrameQt unmeasurable = Stripes(60, 40);
    unmeasurable.m_image = unmeasurable.m_image.convertToFormat(QImage::Format_RGB888);
    FocusLost focus;
    focus.Init(0, 0, 1, 1);
    QCOMPARE(occlusion.ProcessFrame(unmeasurable, &result), 0);
    QCOMPARE(focus.ProcessFrame(unmeasurable, &result), 0);
    QCOMPARE(occlusion.GetHistorySize(), 0);
    QCOMPARE(focus.GetHistorySize(), 0);
}

QTEST_GUILESS_MAIN(tst_TamperDetectors)
#include "tst_TamperDetectors.moc"
