// The motion detector on drawn scenes: the warm-up of the history, the value bins of the
// background, when it alarms and when not per sensitivity, zone and region size, the merging
// of near boxes, learning a lighting jump, and the restart on a new frame size.

#include <QtTest>

#include <memory>

#include "media/VideoFrameQt.h"
#include "player/analysis/MotionDetection.h"
#include "player/analysis/sDetectResult.h"

// QList<QRect> is given a one-word name so that it can be a macro argument and a column type.
// addColumn<Rects> and QFETCH(Rects, ...) look the type up in Qt's meta-type system, and
// Q_DECLARE_METATYPE has to stand outside any namespace.
typedef QList<QRect> Rects;
Q_DECLARE_METATYPE(Rects)

namespace {

// Frames are 80 x 60: each analysis cell (40 x 30) is 2 x 2 frame pixels.
const QSize kFrameSize(80, 60);
// The colour background reproduces 100 exactly: it votes for bins 9 and 10, and the first of the
// tie, bin 9, is painted 100. A cell painted 135 therefore differs by a true 35. Another grey
// could be rounded to its bin's value and shift the threshold rows in alarms_data().
const QRgb kGrey = qRgb(100, 100, 100);

// A grey scene with the given analysis cells painted in `colour`.
VideoFrameQt Scene(const Rects &cells = {}, QRgb colour = kGrey, QRgb base = kGrey, QSize size = kFrameSize)
{
    VideoFrameQt frame;
    frame.m_image = QImage(size, QImage::Format_RGB32);
    frame.m_image.fill(base);
    // Frame pixels per analysis cell, by integer division: 2 x 2 at 80 x 60 and 4 x 4 at 160 x
    // 120. The frame size should be a whole multiple of 40 x 30, or the painted blocks drift away
    // from the detector's cells.
    const int fx = size.width() / MotionDetection::kMaxAnaWidth;
    const int fy = size.height() / MotionDetection::kMaxAnaHeight;
    for (const QRect &cell : cells) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int i = 0; i < fx; ++i) {
                    for (int j = 0; j < fy; ++j) {
                        frame.m_image.setPixel(x * fx + i, y * fy + j, colour);
                    }
                }
            }
        }
    }
    return frame;
}

// Marks the cells of the given regions, in analysis cells and not in frame pixels. An empty list
// leaves the zone as constructed, which is the "no zone" case.
DetectionZone Zone(const Rects &regions)
{
    DetectionZone zone;
    for (const QRect &r : regions) {
        // QRect::right() and bottom() are the last cell inside the rectangle, so the loops include
        // them: QRect(0, 0, 40, 30) covers x 0 to 39 and y 0 to 29.
        for (int x = r.left(); x <= r.right(); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                zone.At(x, y) = 1;
            }
        }
    }
    return zone;
}

const QRect kWholeZone(0, 0, 40, 30);

std::unique_ptr<MotionDetection> Detector(int sensitivity, const Rects &zone = {kWholeZone})
{
    auto detector = std::make_unique<MotionDetection>();
    detector->Init(0, 0, sensitivity, 1);
    detector->SetDetectionZone(Zone(zone));
    return detector;
}

// Feeds the still grey scene until the history is full (three frames).
void WarmUp(MotionDetection &detector, sDetectResult &result)
{
    // A filling frame adds three to the history size, so three frames reach nine. The next frame
    // is the first one compared with a background, so callers show their change only after this.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(detector.ProcessFrame(Scene(), &result), 1);
    }
}

// Keeps the order of the boxes, so a comparison with an expected list also checks the order in
// which the detector reports them.
Rects ToList(const std::list<QRect> &rects)
{
    return Rects(rects.begin(), rects.end());
}

}  // namespace

// QtTest runs each private slot as a test, except alarms_data(), which supplies the rows for
// alarms(). Each test builds its own detector, so no learnt background passes from one to another.
class tst_MotionDetection : public QObject
{
    Q_OBJECT

private slots:
    void createdByType();
    void valueBins();
    void warmUpFillsTheHistory();
    void alarms_data();
    void alarms();
    void learnsALightingJump();
    void restartsOnANewFrameSize();
    void nullInputChangesNothing();
};

void tst_MotionDetection::createdByType()
{
    // The unique_ptr takes over the raw pointer that the factory returns.
    std::unique_ptr<Detection> detection(Detection::CreateDetection(DETECT_TYPE_MOTION));
    QVERIFY(dynamic_cast<MotionDetection *>(detection.get()));
    QCOMPARE(detection->GetAnlysType(), DETECT_TYPE_MOTION);
    QCOMPARE(detection->GetEditAreaType(), int(EDIT_AREA_ZONE));
    MotionDetection motion;
    QCOMPARE(motion.GetHistoryLength(), 1);
    motion.SetInterval(30);
    QCOMPARE(motion.GetHistoryLength(), 9);
}

void tst_MotionDetection::valueBins()
{
    const auto &even = MotionDetection::sBgData::EvenBin();
    const auto &odd = MotionDetection::sBgData::OddBin();
    const auto &value = MotionDetection::sBgData::BinValue();
    // A value votes in two overlapping sets of bins, each 20 wide and shifted by 10. 5 lies below
    // the first odd bin, hence -1, while 10 falls in even bin 0 and also opens odd bin 1. The
    // overlap keeps a value near the border of one bin well inside another.
    QCOMPARE(even[5], 0);
    QCOMPARE(odd[5], -1);
    QCOMPARE(even[10], 0);
    QCOMPARE(odd[10], 1);
    QCOMPARE(even[255], 24);
    QCOMPARE(odd[255], 25);
    QCOMPARE(value[0], 10);
    QCOMPARE(value[24], 250);
    QCOMPARE(value[25], 255);

    // Nine images of 5 vote only bin 0 (painted 10); 255 wins bin 24 (the first of the tie).
    MotionDetection detector;
    detector.SetInterval(1);
    MotionDetection::sBgData bg(1, 1);
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(qRgb(255, 100, 5));
    detector.GenerateBg(&bg, std::list<QImage>(9, image));
    // The first index of mode is the colour channel, in the order blue, green, red: index 0 holds
    // the bin of blue 5 and index 2 that of red 255.
    QCOMPARE(bg.mode[0][0], 0);
    QCOMPARE(bg.modeCount[0][0], 9);
    QCOMPARE(bg.mode[2][0], 24);
    QCOMPARE(qRed(bg.image.pixel(0, 0)), 250);
    // 100 votes for bins 9 and 10 alike. The lower one wins the tie, and its painted value is 100.
    QCOMPARE(qGreen(bg.image.pixel(0, 0)), 100);
    QCOMPARE(qBlue(bg.image.pixel(0, 0)), 10);

    // Five of 200 entering against four of 5 take the blue channel over, one image at a time;
    // the entering even bin 20 becomes the mode (painted 210), never the odd bin 19.
    std::list<QImage> window(9, image);
    QImage bright(1, 1, QImage::Format_RGB32);
    bright.fill(qRgb(255, 100, 200));
    for (int i = 0; i < 5; ++i) {
        // UpdateBg sees ten images, the oldest still at the front and the new one at the back, so
        // the front may be dropped only after the call. At i = 3 the count is four of 200 against
        // five of 5 and blue stays 10; at i = 4 it is five against four and blue becomes 210.
        window.push_back(bright);
        detector.UpdateBg(&bg, window);
        window.pop_front();
        QCOMPARE(qBlue(bg.image.pixel(0, 0)), i < 4 ? 10 : 210);
    }
}

void tst_MotionDetection::warmUpFillsTheHistory()
{
    auto detector = Detector(1);
    sDetectResult result;
    const QRgb changed = qRgb(160, 40, 100);
    const Rects cells{QRect(10, 10, 2, 2)};
    for (int i = 1; i <= 3; ++i) {
        // Changes while the history fills are never reported.
        QCOMPARE(detector->ProcessFrame(Scene(i == 3 ? cells : Rects(), changed), &result), 1);
        QCOMPARE(detector->GetHistorySize(), 3 * i);
        QVERIFY(result.objectRects.empty());
    }
    // The background object exists during the warm-up, but its image is built only when the fourth
    // frame is judged.
    QVERIFY(detector->GetColourBg()->image.isNull());
    QCOMPARE(detector->ProcessFrame(Scene(cells, changed), &result), 1);
    // The changed third frame makes up three of the nine history images, so grey still wins the
    // vote six to three and the same change is reported now. Cells 10 and 11 become pixels 20 to
    // 23, hence the box (20, 20, 4, 4).
    QCOMPARE(ToList(result.objectRects), Rects{QRect(20, 20, 4, 4)});
    QVERIFY(!detector->GetColourBg()->image.isNull());
}

void tst_MotionDetection::alarms_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<Rects>("zone");
    QTest::addColumn<Rects>("cells");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<Rects>("expected");  // in frame pixels

    // A change of hue that keeps the grey level (and so the edges): blue-green-red 100, 40, 160.
    const QRgb hue = qRgb(160, 40, 100);
    const Rects whole{kWholeZone};
    QTest::newRow("still scene") << 1 << whole << Rects() << kGrey << Rects();
    QTest::newRow("two cells") << 1 << whole << Rects{QRect(5, 6, 1, 2)} << hue << Rects{QRect(10, 12, 2, 4)};
    QTest::newRow("one cell in a large zone region is noise")
        << 1 << whole << Rects{QRect(5, 6, 1, 1)} << hue << Rects();
    QTest::newRow("one cell in a zone region of 8 is reported")
        << 1 << Rects{QRect(4, 6, 4, 2)} << Rects{QRect(5, 6, 1, 1)} << hue << Rects{QRect(10, 12, 2, 2)};
    // This row and the one before it fix the limit: with the same single changed cell, a region of
    // 4 x 2 = 8 cells reports it and one of 3 x 3 = 9 does not.
    QTest::newRow("one cell in a zone region of 9 is noise")
        << 1 << Rects{QRect(4, 6, 3, 3)} << Rects{QRect(5, 6, 1, 1)} << hue << Rects();
    // The nine changed cells are more than the noise limit would drop, so only the zone, which
    // ends at column 19, can silence them.
    QTest::newRow("change outside the zone") << 1 << Rects{QRect(0, 0, 20, 30)} << Rects{QRect(30, 6, 3, 3)}
                                             << hue << Rects();
    QTest::newRow("no zone never alarms") << 1 << Rects() << Rects{kWholeZone} << qRgb(200, 200, 200) << Rects();
    // The distance is counted between cell positions, so columns 10 and 14 are 4 apart with three
    // empty cells between. The merged box spans columns 10 to 14, or 5 x 2 = 10 pixels. Each strip
    // is two cells big, as a single cell in the whole zone would be noise.
    QTest::newRow("row: 4 cells apart merge")
        << 1 << whole << Rects{QRect(10, 5, 1, 2), QRect(14, 5, 1, 2)} << hue << Rects{QRect(20, 10, 10, 4)};
    QTest::newRow("row: 5 cells apart stay apart")
        << 1 << whole << Rects{QRect(10, 5, 1, 2), QRect(15, 5, 1, 2)} << hue
        << Rects{QRect(20, 10, 2, 4), QRect(30, 10, 2, 4)};
    // Boxes join over a longer distance down a column than along a row. Rows 5 to 15 are 11 cells,
    // which gives the height of 22 pixels.
    QTest::newRow("column: 10 cells apart merge")
        << 1 << whole << Rects{QRect(10, 5, 2, 1), QRect(10, 15, 2, 1)} << hue << Rects{QRect(20, 10, 4, 22)};
    QTest::newRow("column: 11 cells apart stay apart")
        << 1 << whole << Rects{QRect(10, 5, 2, 1), QRect(10, 16, 2, 1)} << hue
        << Rects{QRect(20, 10, 4, 2), QRect(20, 32, 4, 2)};
    QTest::newRow("brightness +50 at medium marks every cell")
        << 1 << whole << Rects{kWholeZone} << qRgb(150, 150, 150) << Rects{QRect(0, 0, 80, 60)};
    // The same +35 is silent at low and reported at medium in the next row, so the two rows
    // enclose the step between these sensitivities.
    QTest::newRow("brightness +35 at low is below the threshold")
        << 0 << whole << Rects{kWholeZone} << qRgb(135, 135, 135) << Rects();
    QTest::newRow("brightness +35 at medium") << 1 << whole << Rects{kWholeZone} << qRgb(135, 135, 135)
                                              << Rects{QRect(0, 0, 80, 60)};
    QTest::newRow("brightness +25 at high") << 2 << whole << Rects{kWholeZone} << qRgb(125, 125, 125)
                                            << Rects{QRect(0, 0, 80, 60)};
    QTest::newRow("hue 60 at low") << 0 << whole << Rects{QRect(5, 6, 2, 2)} << hue << Rects{QRect(10, 12, 4, 4)};
    QTest::newRow("hue 15 at medium is below the threshold")
        << 1 << whole << Rects{QRect(5, 6, 2, 2)} << qRgb(115, 85, 100) << Rects();
    QTest::newRow("hue 15 at high") << 2 << whole << Rects{QRect(5, 6, 2, 2)} << qRgb(115, 85, 100)
                                    << Rects{QRect(10, 12, 4, 4)};
    // Thresholds of 0: even the quantisation of the edge background (bin 0 is painted 10) marks
    // every cell of a still scene.
    QTest::newRow("outside 0..2 any difference marks") << 7 << whole << Rects() << kGrey
                                                      << Rects{QRect(0, 0, 80, 60)};
}

void tst_MotionDetection::alarms()
{
    QFETCH(int, sensitivity);
    QFETCH(Rects, zone);
    QFETCH(Rects, cells);
    QFETCH(QRgb, colour);
    QFETCH(Rects, expected);

    auto detector = Detector(sensitivity, zone);
    sDetectResult result;
    WarmUp(*detector, result);
    QCOMPARE(detector->ProcessFrame(Scene(cells, colour), &result), 1);
    QCOMPARE(ToList(result.objectRects), expected);
    // The next frame without the change is quiet again: no alarm state persists.
    QCOMPARE(detector->ProcessFrame(Scene(), &result), 1);
    // In the row with sensitivity 7 even the still scene alarms, so there the list must not be
    // empty. In the other rows a single changed image is too few to move the background's vote,
    // and the grey scene matches it again.
    QCOMPARE(result.objectRects.empty(), sensitivity >= 0 && sensitivity <= 2);
}

void tst_MotionDetection::learnsALightingJump()
{
    auto detector = Detector(1);
    sDetectResult result;
    WarmUp(*detector, result);
    const QRgb lit = qRgb(180, 180, 180);
    QList<int> alarms;
    for (int i = 0; i < 8; ++i) {
        detector->ProcessFrame(Scene({}, lit, lit), &result);
        alarms << static_cast<int>(result.objectRects.size());
    }
    // The new light wins the background's vote once it fills five of the nine images.
    QCOMPARE(alarms, (QList<int>{1, 1, 1, 1, 1, 0, 0, 0}));
}

void tst_MotionDetection::restartsOnANewFrameSize()
{
    auto detector = Detector(1);
    sDetectResult result;
    WarmUp(*detector, result);
    detector->ProcessFrame(Scene(), &result);
    // Once the history is full, a frame adds one instead of three: 9 + 1 = 10.
    QCOMPARE(detector->GetHistorySize(), 10);
    const QSize larger(160, 120);
    const QRgb hue = qRgb(160, 40, 100);
    QCOMPARE(detector->ProcessFrame(Scene({QRect(5, 5, 2, 2)}, hue, kGrey, larger), &result), 1);
    // The size is 3 and not 11 or more, so the images of the old size were dropped and this frame
    // begins a new warm-up. That is also why its drawn change goes unreported.
    QCOMPARE(detector->GetHistorySize(), 3);
    QVERIFY(result.objectRects.empty());
    detector->ProcessFrame(Scene({}, kGrey, kGrey, larger), &result);
    detector->ProcessFrame(Scene({}, kGrey, kGrey, larger), &result);
    detector->ProcessFrame(Scene({QRect(5, 5, 2, 2)}, hue, kGrey, larger), &result);
    // The fourth frame of the new size is the first to be judged. Cells are now 4 x 4 pixels, so
    // cell 5 starts at pixel 20 and two cells are 8 wide.
    QCOMPARE(ToList(result.objectRects), Rects{QRect(20, 20, 8, 8)});
    // Free restarts the learning as well.
    detector->Free();
    QCOMPARE(detector->GetHistorySize(), 0);
    // After Free the background object itself is gone, unlike in the warm-up, where it exists with
    // a null image. Callers of GetColourBg() have to allow for both.
    QVERIFY(!detector->GetColourBg());
}

void tst_MotionDetection::nullInputChangesNothing()
{
    auto detector = Detector(1);
    sDetectResult result;
    WarmUp(*detector, result);
    QCOMPARE(detector->ProcessFrame(VideoFrameQt(), &result), 0);
    QCOMPARE(detector->ProcessFrame(Scene(), nullptr), 0);
    // The size is still the nine of the warm-up, so neither call added to the history, not even
    // the second one, whose frame was valid.
    QCOMPARE(detector->GetHistorySize(), 9);
}

// QImage needs no GUI application, so the test runs without a display. The .moc include below is
// needed because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_MotionDetection)
#include "tst_MotionDetection.moc"
