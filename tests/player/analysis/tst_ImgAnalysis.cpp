// The client analytics framework: zone, quadrangle and line texts (with the analytics panel),
// standard and pixel points, the analysis size and cell factors, the zone grid and its region
// sizes, object components (sizes, thresholds, merging, the motion filter), throttling by
// interval and by an injected 100 ms clock with its restart on a new play, the rate of evenly
// spaced streams (a frame one period after the last analysed one is due), a queued task going on
// from the detector's last result, a busy detector skipping the frame, and the detector's
// configuration from a cell's settings.

#include <QtTest>

#include <mutex>

#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysParam.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/Detection.h"
#include "player/analysis/sDetectResult.h"
#include "player/osd/BorvOsdAnlysPanel.h"

// Checks the analytics helpers and the Detection base class against tables worked out by hand.
// FakeDetection takes the place of a real detector: ProcessImage hands it a frame when the
// throttle lets one through, and its list of frame times shows which ones got there. The geometry
// and object tests leave ProcessImage out and drive the same class directly, either through
// CheckAndSetImageSize or, with a ready grid, through SetGrid and Objects. The wall clock is
// shared by the whole process: tests that set it feed it from g_now, and cleanup takes it away
// again.
typedef QList<QRect> Rects;
// addColumn and QFETCH carry their values by meta type, and the merging table has columns of this
// type.
Q_DECLARE_METATYPE(Rects)

namespace {

// A detector of any type that records the frames it is given and alerts on each.
class FakeDetection : public Detection
{
public:
    // The maxima bound the analysis picture. Tests pass small ones, such as 2 x 2 or 80 x 60, to
    // get cells and grids that can be counted by hand.
    explicit FakeDetection(EDetectType type, QSize maxima = QSize(320, 240)) : m_type(type)
    {
        m_maxAnaWidth = maxima.width();
        m_maxAnaHeight = maxima.height();
    }
    // Clearing the result also zeroes lastTimeMs and lastSessionId (see clearKeepsCounters), and
    // nothing here sets them again. The times the throttle tests read from the result are
    // therefore written by ProcessImage, after this call. The one fixed rectangle lets a test tell
    // that the result came from here.
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override
    {
        analysed << frame.m_pts;
        ClearResultList(*result);
        result->objectRects.push_back(QRect(1, 2, 3, 4));
        return 1;
    }
    EDetectType GetAnlysType() const override { return m_type; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE; }
    // Sets the analysis size by hand, without a frame, so that GetObjectList can be tested on a
    // zone of any shape. The grid must have the same width and height as the analysis size. It
    // comes in with ones for the cells of the zone; SetDetectionGrid replaces each by the size of
    // its connected region.
    void SetGrid(const DetectionGrid &grid, QSize analysis)
    {
        m_anaWidth = analysis.width();
        m_anaHeight = analysis.height();
        SetDetectionGrid(grid);
    }

    // Frame times in the order of analysis; a frame the throttle or the lock turned away is
    // missing here.
    QList<qint64> analysed;

private:
    EDetectType m_type;
};

// The time TestClock reports, in milliseconds. A test sets it before each ProcessImage call, so no
// test has to wait for real time to pass.
qint64 g_now = 0;
qint64 TestClock()
{
    return g_now;
}

QImage Black(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    return image;
}

// Paints the first `count` pixels of a rectangle (row by row) into a difference picture.
void Blob(QImage &diff, QRect rect, int count, QRgb value = qRgb(0, 200, 0))
{
    // Stops at the count or at the end of the rectangle, whichever comes first, so the last row
    // may be partly filled. 179 pixels in a rectangle 20 wide fill eight rows and 19 pixels of a
    // ninth, and the blob's bounding box is still 20 x 9.
    for (int y = rect.top(); y <= rect.bottom() && count > 0; ++y) {
        for (int x = rect.left(); x <= rect.right() && count > 0; ++x, --count) {
            diff.setPixel(x, y, value);
        }
    }
}

// Builds the zone as grid[x][y], column first, the way Detection stores it. The regions must lie
// inside the size, as the indices are not checked. Regions that overlap or touch become one
// connected region later.
DetectionGrid Grid(QSize size, const QList<QRect> &regions)
{
    DetectionGrid grid(size.width(), std::vector<int>(size.height(), 0));
    for (const QRect &r : regions) {
        for (int x = r.left(); x <= r.right(); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                grid[x][y] = 1;
            }
        }
    }
    return grid;
}

// Calls the form of GetObjectList that takes no motion pictures, with the same difference for both
// image arguments. The order of the objects found is kept, and merging compares it.
Rects Objects(const Detection &d, const QImage &diff)
{
    std::list<QRect> out;
    d.GetObjectList(diff, diff, out);
    return Rects(out.begin(), out.end());
}

// Makes a small black frame marked valid. Its content plays no part, as FakeDetection looks at the
// time only; pts and session are what the throttle decides on.
VideoFrameQt Frame(qint64 pts, int session)
{
    VideoFrameQt frame;
    frame.m_image = Black(QSize(64, 48));
    frame.m_pts = pts;
    frame.m_sessionId = session;
    frame.m_valid = true;
    return frame;
}

}  // namespace

class tst_ImgAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void zoneText_data();
    void zoneText();
    void quadText_data();
    void quadText();
    void lineText_data();
    void lineText();
    void panelTexts();
    void detectorRegion();
    void pixelPoint_data();
    void pixelPoint();
    void standardPoint_data();
    void standardPoint();
    void objectRatioAndPolygon();

    void analysisSize_data();
    void analysisSize();
    void downsample();
    void zoneGridAndRegionSizes();
    void quadrangleGrid();
    void componentSizes_data();
    void componentSizes();
    void thresholdBySensitivity_data();
    void thresholdBySensitivity();
    void merging_data();
    void merging();
    void motionFilter();
    void framePixels();
    void clearKeepsCounters();

    void throttleByInterval();
    void throttleByClock();
    void analysisRate_data();
    void analysisRate();
    void tasksGoOnFromTheDetectorsLastResult_data();
    void tasksGoOnFromTheDetectorsLastResult();
    void busyDetectorSkipsTheFrame();
    void typeNoneResets();
    void unknownTypeNeverAnalyses();
    void configureFromSettings_data();
    void configureFromSettings();
};

// Qt Test calls this after every test function and every data row, failed ones included. Without
// it, a test that follows throttleByClock or analysisRate would go on with TestClock and see the
// time stand still at the last g_now.
void tst_ImgAnalysis::cleanup()
{
    BorvImgAnlysUtils::SetClock(nullptr);
}

// The text lists the 40 x 30 cells row by row, so character i stands for column i % 40 and row i /
// 40.
void tst_ImgAnalysis::zoneText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QPoint>>("cells");  // (column, row) of the zone
    QTest::newRow("first cell only") << (QStringLiteral("1") + QString(1199, QLatin1Char('0'))) << QList<QPoint>{{0, 0}};
    QList<QPoint> row0;
    for (int c = 0; c < 40; ++c) {
        row0 << QPoint(c, 0);
    }
    QTest::newRow("40 characters mark row 0 at most") << QString(40, QLatin1Char('1')) << row0;
    // Character 41 is column 41 % 40 = 1 of row 41 / 40 = 1. If the text were read column by
    // column, it would land in column 1, row 11.
    QTest::newRow("row by row") << (QString(41, QLatin1Char('0')) + QLatin1Char('1')) << QList<QPoint>{{1, 1}};
    QTest::newRow("only the digit one counts") << QStringLiteral("21x1") << QList<QPoint>{{1, 0}, {3, 0}};
    // The first of the three ones is character 1199, the last cell (39, 29). The other two lie
    // past the 1200 cells and must not be written anywhere.
    QTest::newRow("cut at 1200") << (QString(1199, QLatin1Char('0')) + QStringLiteral("111"))
                                 << QList<QPoint>{{39, 29}};
    QTest::newRow("empty") << QString() << QList<QPoint>{};
}

void tst_ImgAnalysis::zoneText()
{
    QFETCH(QString, text);
    QFETCH(QList<QPoint>, cells);
    const DetectionZone zone = BorvImgAnlysUtils::GetDetectionZone(text);
    // Each marked cell has to be in the list, and the number of marked cells has to equal the
    // list's length; together this makes the two sets equal.
    int marked = 0;
    for (int c = 0; c < 40; ++c) {
        for (int r = 0; r < 30; ++r) {
            if (zone.At(c, r)) {
                ++marked;
                QVERIFY2(cells.contains(QPoint(c, r)), qPrintable(QStringLiteral("(%1, %2)").arg(c).arg(r)));
            }
        }
    }
    QCOMPARE(marked, cells.size());
    if (!cells.isEmpty()) {
        // The text runs row by row but the array column by column: cell (1, 1) is character 41 of
        // the text and element 1 * 30 + 1 = 31 of the array. Code that copies the text straight
        // into cells would turn the zone around.
        QCOMPARE(zone.cells[cells.first().x() * 30 + cells.first().y()], 1);  // column-major storage
    }
}

// A quadrangle is eight whole numbers, x and y of four corners. A field that can't be read counts
// as 0 but keeps its place, so the fields after it do not move up.
void tst_ImgAnalysis::quadText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("three fields") << "1000,2000,3000" << QList<int>{1000, 2000, 3000, 0, 0, 0, 0, 0};
    // The text the panel gives ends in a comma, which leaves an empty ninth field; it is ignored
    // like any other field past the eighth.
    QTest::newRow("panel form") << "1,2,3,4,5,6,7,8," << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("not a number") << "a,5,,7" << QList<int>{0, 5, 0, 7, 0, 0, 0, 0};
    QTest::newRow("further fields ignored") << "1,2,3,4,5,6,7,8,9,10" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
    // The first number does not fit an int and becomes 0 instead of wrapping or being cut to the
    // largest int. Negative numbers are taken as they are; it is GetPixelPoint that clamps them.
    QTest::newRow("beyond int") << "99999999999,-3" << QList<int>{0, -3, 0, 0, 0, 0, 0, 0};
}

void tst_ImgAnalysis::quadText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    const DetectionQuad quad = BorvImgAnlysUtils::GetDetectionQuad(text);
    QCOMPARE(QList<int>(quad.values.begin(), quad.values.end()), values);
}

void tst_ImgAnalysis::lineText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLine>("line");
    QTest::newRow("the panel's default") << "2500,5000,7500,5000," << QLine(2500, 5000, 7500, 5000);
    QTest::newRow("without the last comma") << "1,2,3,4" << QLine(1, 2, 3, 4);
    QTest::newRow("missing fields are 0") << "10,20" << QLine(10, 20, 0, 0);
    // Only whole numbers are read: 4e3 would be 4000 as a floating-point number, but gives 0 here.
    QTest::newRow("not numbers are 0") << "x,20,,4e3," << QLine(0, 20, 0, 0);
    QTest::newRow("empty") << "" << QLine(0, 0, 0, 0);
    QTest::newRow("further fields ignored") << "1,2,3,4,5,6" << QLine(1, 2, 3, 4);
}

void tst_ImgAnalysis::lineText()
{
    QFETCH(QString, text);
    QFETCH(QLine, line);
    QCOMPARE(BorvImgAnlysUtils::GetDetectionLine(text), line);
}

// Sends region texts through the analytics panel and back. The type decides which of the panel's
// shapes is written or read: a cell zone, a quadrangle or a line.
void tst_ImgAnalysis::panelTexts()
{
    BorvOsdAnlysPanel panel;
    QString zone(1200, QLatin1Char('0'));
    zone[0] = QLatin1Char('1');
    // Characters 0, 41 and 1199 are the first cell, cell (1, 1) and the last cell. A mix-up of
    // rows and columns, or a cut at either end, would change the text read back.
    zone[41] = QLatin1Char('1');
    zone[1199] = QLatin1Char('1');
    BorvImgAnlysUtils::SetDetectionRegion(DETECT_TYPE_MOTION, zone, &panel);
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_MOTION, &panel), zone);
    // The zone was set for motion and is read for another type: the zone types share one set of
    // cells.
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_FOREIGN_OBJECT, &panel), zone);
    // A zone type leaves the default quadrangle.
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_LOITERING, &panel),
             QStringLiteral("2500,2500,7500,2500,7500,7500,2500,7500,"));

    // Given without the last comma and read back with it, so a text that was stored may differ
    // from the one read later though the corners are equal.
    BorvImgAnlysUtils::SetDetectionRegion(DETECT_TYPE_LOITERING, QStringLiteral("10,20,30,40,50,60,70,80"), &panel);
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_LOITERING, &panel),
             QStringLiteral("10,20,30,40,50,60,70,80,"));
    // Once the quadrangle is set, the cells marked for motion no longer show and the zone reads as
    // 1200 zeros. The line was not touched and keeps its default.
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_MISSING_OBJECT, &panel), QString(1200, QLatin1Char('0')));
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_TALLY_COUNTER, &panel),
             QStringLiteral("2500,5000,7500,5000,"));
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_VIRTUAL_FENCE, &panel),
             QStringLiteral("2500,5000,7500,5000,"));
    // A type without a region and a null panel both give an empty text, which the parsers read as
    // no cells or all zeros.
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_CAM_OCCLUSION, &panel), QString());
    QCOMPARE(BorvImgAnlysUtils::GetDetectionRegion(DETECT_TYPE_MOTION, nullptr), QString());
    // Nothing is compared here: the call only has to return without using the null panel.
    BorvImgAnlysUtils::SetDetectionRegion(DETECT_TYPE_MOTION, zone, nullptr);
}

// The text carries no mark of its kind, so the detector's own type decides how it is parsed. Only
// the matching shape is filled; the others stay as they were constructed, and IsSetZoneDone turns
// true for zones and lines alike.
void tst_ImgAnalysis::detectorRegion()
{
    FakeDetection zoneType(DETECT_TYPE_MISSING_OBJECT);
    QVERIFY(!zoneType.IsSetZoneDone());
    BorvImgAnlysUtils::SetDetectionRegion(QStringLiteral("01"), &zoneType);
    QVERIFY(zoneType.IsSetZoneDone());
    QCOMPARE(zoneType.GetDetectionZone().At(1, 0), 1);
    QCOMPARE(zoneType.GetDetectionZone().At(0, 0), 0);
    QCOMPARE(zoneType.GetDetectionQuad(), DetectionQuad());

    FakeDetection quadType(DETECT_TYPE_LOITERING);
    BorvImgAnlysUtils::SetDetectionRegion(QStringLiteral("1,2,3,4,5,6,7,8"), &quadType);
    QCOMPARE(quadType.GetDetectionQuad().values[7], 8);
    QCOMPARE(quadType.GetDetectionZone(), DetectionZone());

    // A quadrangle does not count as a line, so a detector can tell whether it was given one.
    QVERIFY(!quadType.HasDetectionLine());

    FakeDetection lineType(DETECT_TYPE_VIRTUAL_FENCE);
    BorvImgAnlysUtils::SetDetectionRegion(QStringLiteral("2500,5000,7500,5000,"), &lineType);
    QVERIFY(lineType.IsSetZoneDone());
    QCOMPARE(lineType.GetDetectionQuad(), DetectionQuad());
    QVERIFY(lineType.HasDetectionLine());
    QCOMPARE(lineType.GetDetectionLineStart(), QPoint(2500, 5000));
    QCOMPARE(lineType.GetDetectionLineEnd(), QPoint(7500, 5000));
}

// Standard points run from 0 to 10000 on both axes, whatever the picture's size. A pixel is the
// standard value times the side divided by 10000, rounded and then held inside the picture.
void tst_ImgAnalysis::pixelPoint_data()
{
    QTest::addColumn<QPoint>("standard");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("origin") << QPoint(0, 0) << QSize(1920, 1080) << QPoint(0, 0);
    // 10000 * 1920 / 10000 is 1920, one past the last column, so the clamp brings it back to 1919.
    // Without it the far corner would index outside the picture.
    QTest::newRow("far corner is the last pixel") << QPoint(10000, 10000) << QSize(1920, 1080) << QPoint(1919, 1079);
    QTest::newRow("middle") << QPoint(5000, 5000) << QSize(1920, 1080) << QPoint(960, 540);
    // 3333 * 576 / 10000 is 191.98, which rounds to 192; cutting the fraction off would give 191.
    QTest::newRow("rounds") << QPoint(2501, 3333) << QSize(704, 576) << QPoint(176, 192);
    QTest::newRow("negative clamps") << QPoint(-50, -1) << QSize(704, 576) << QPoint(0, 0);
    // The largest int times 704 does not fit an int, so the product has to be formed in a wider
    // type before the clamp. A product that wrapped could come out on the wrong side of the
    // picture.
    QTest::newRow("beyond int") << QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::min())
                                << QSize(704, 576) << QPoint(703, 0);
    QTest::newRow("no size") << QPoint(5000, 5000) << QSize(0, 0) << QPoint(0, 0);
}

void tst_ImgAnalysis::pixelPoint()
{
    QFETCH(QPoint, standard);
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QCOMPARE(BorvImgAnlysUtils::GetPixelPoint(standard, size), pixel);
}

void tst_ImgAnalysis::standardPoint_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("standard");
    QTest::newRow("origin") << QPoint(0, 0) << QSize(1920, 1080) << QPoint(0, 0);
    // 1919 * 10000 / 1920 is 9994.8, rounded to 9995. The way back is not exact at the far edge:
    // standard 10000 gives pixel 1919, and pixel 1919 gives 9995.
    QTest::newRow("last pixel stays below 10000") << QPoint(1919, 1079) << QSize(1920, 1080) << QPoint(9995, 9991);
    QTest::newRow("beyond the picture is 9999") << QPoint(1920, 5000) << QSize(1920, 1080) << QPoint(9999, 9999);
    QTest::newRow("middle") << QPoint(352, 288) << QSize(704, 576) << QPoint(5000, 5000);
    // Each axis is treated by itself: a width of 0 gives 0 without a division, while y 10 lies
    // beyond a height of 10 and gives 9999.
    QTest::newRow("no size") << QPoint(10, 10) << QSize(0, 10) << QPoint(0, 9999);
}

void tst_ImgAnalysis::standardPoint()
{
    QFETCH(QPoint, pixel);
    QFETCH(QSize, size);
    QFETCH(QPoint, standard);
    QCOMPARE(BorvImgAnlysUtils::GetStandardPoint(pixel, size), standard);
}

// The object size is a percentage of the picture's area, and the ratio is that of its sides: the
// square root of size / 100. Size 25 is a quarter of the area and so half of each side.
void tst_ImgAnalysis::objectRatioAndPolygon()
{
    QCOMPARE(BorvImgAnlysUtils::GetObjectRatio(1), 0.1);
    QCOMPARE(BorvImgAnlysUtils::GetObjectRatio(25), 0.5);
    QCOMPARE(BorvImgAnlysUtils::GetObjectRatio(4), 0.2);
    // A quadrangle nobody set is not eight zeros but the middle of the picture, from 2500 to 7500
    // on both axes. On 320 x 240 that is x 80 to 240 and y 60 to 180.
    const QPolygon polygon = BorvImgAnlysUtils::GetQuadranglePolygon(DetectionQuad(), QSize(320, 240));
    QCOMPARE(polygon, QPolygon({QPoint(80, 60), QPoint(240, 60), QPoint(240, 180), QPoint(80, 180)}));
}

// The analysis size is the frame's, held to the maxima. A cell factor is the frame's side divided
// by the analysis side, with the fraction cut off.
void tst_ImgAnalysis::analysisSize_data()
{
    QTest::addColumn<QSize>("maxima");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("analysis");
    QTest::addColumn<QSize>("factors");
    QTest::addColumn<QSize>("objectMin");  // object size 25: half the frame, in cells
    // 1920 / 320 is 6, and 1080 / 240 is 4.5, cut to 4. Half the frame in cells is 960 / 6 = 160
    // across and 540 / 4 = 135 down. The cells reach only 240 * 4 = 960 rows, so the lowest 120
    // rows of the frame are not analysed.
    QTest::newRow("1080p") << QSize(320, 240) << QSize(1920, 1080) << QSize(320, 240) << QSize(6, 4) << QSize(160, 135);
    QTest::newRow("D1 leaves margins") << QSize(320, 240) << QSize(704, 576) << QSize(320, 240) << QSize(2, 2)
                                       << QSize(176, 144);
    QTest::newRow("small frame") << QSize(320, 240) << QSize(160, 120) << QSize(160, 120) << QSize(1, 1)
                                 << QSize(80, 60);
    QTest::newRow("motion grid") << QSize(40, 30) << QSize(1920, 1080) << QSize(40, 30) << QSize(48, 36)
                                 << QSize(20, 15);
}

void tst_ImgAnalysis::analysisSize()
{
    QFETCH(QSize, maxima);
    QFETCH(QSize, frame);
    QFETCH(QSize, analysis);
    QFETCH(QSize, factors);
    QFETCH(QSize, objectMin);
    FakeDetection d(DETECT_TYPE_MOTION, maxima);
    d.SetObjectSize(25);
    // The first frame returns false because the size is new and the grid and factors are measured
    // afresh. The same size again, at the end, returns true: nothing was rebuilt, and what a
    // detector remembers of earlier pictures still fits.
    QVERIFY(!d.CheckAndSetImageSize(Black(frame)));
    QCOMPARE(d.GetFrameSize(), frame);
    QCOMPARE(d.GetAnalysisSize(), analysis);
    QCOMPARE(d.GetCellFactors(), factors);
    QCOMPARE(d.GetObjectMinSize(), objectMin);
    QCOMPARE(int(d.GetDetectionGrid().size()), analysis.width());
    QVERIFY(d.CheckAndSetImageSize(Black(frame)));
}

void tst_ImgAnalysis::downsample()
{
    FakeDetection d(DETECT_TYPE_MOTION, QSize(2, 2));
    // Red tells the column and green the row, so each mean shows which pixels went into it:
    // columns 2 and 3 give (20 + 30) / 2 = 25, rows 2 and 3 give (40 + 60) / 2 = 50. Blue is the
    // same everywhere and must come out unchanged.
    QImage frame(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            frame.setPixel(x, y, qRgb(x * 10, y * 20, 7));
        }
    }
    QVERIFY(!d.CheckAndSetImageSize(frame));
    QCOMPARE(d.GetCellFactors(), QSize(2, 2));
    const QImage reduced = d.GetDownsampledImage(frame);
    QCOMPARE(reduced.size(), QSize(2, 2));
    QCOMPARE(reduced.pixel(0, 0), qRgb(5, 10, 7));   // x 0..1, y 0..1
    QCOMPARE(reduced.pixel(1, 1), qRgb(25, 50, 7));  // x 2..3, y 2..3; column 4 is not covered
    QCOMPARE(qAlpha(reduced.pixel(1, 0)), 255);
    const QImage small = Black(QSize(2, 2));
    // A picture that already has the analysis size comes back as it is, although it is smaller
    // than the 4 x 4 pixels the cells were measured for.
    QCOMPARE(d.GetDownsampledImage(small), small);
    QVERIFY(d.GetDownsampledImage(QImage(5, 4, QImage::Format_Grayscale8)).isNull());
    QVERIFY(d.GetDownsampledImage(Black(QSize(3, 3))).isNull());  // smaller than the cells measured
    QVERIFY(d.GetDownsampledImage(QImage()).isNull());
}

void tst_ImgAnalysis::zoneGridAndRegionSizes()
{
    FakeDetection d(DETECT_TYPE_FOREIGN_OBJECT, QSize(80, 60));
    DetectionZone zone;
    // Cells (0, 0) and (1, 1) touch at a corner only, and the test expects one region of them:
    // neighbours are counted on the diagonal too.
    zone.At(0, 0) = 1;  // a region of three cells ...
    zone.At(1, 1) = 1;
    zone.At(2, 1) = 1;
    zone.At(10, 20) = 1;  // ... and one of a single cell
    d.SetDetectionZone(zone);
    QVERIFY(!d.CheckAndSetImageSize(Black(QSize(80, 60))));
    const DetectionGrid &grid = d.GetDetectionGrid();
    // Analysis x takes zone column qRound(x / 2): x 1 and 2 take column 1, x 3 and 4 column 2.
    int cells = 0;
    for (int x = 0; x < 80; ++x) {
        for (int y = 0; y < 60; ++y) {
            if (grid[x][y] > 0) {
                ++cells;
            }
        }
    }
    QCOMPARE(grid[0][0], 9);   // x 0, y 0 and the (1..4) x (1..2) block of cells 1, 2 in row 1, connected
    QCOMPARE(grid[4][2], 9);
    QCOMPARE(grid[5][2], 0);
    QCOMPARE(grid[20][40], 4);  // zone cell (10, 20) covers x 19..20, y 39..40
    QCOMPARE(grid[19][39], 4);
    // The first region has 1 analysis cell from (0, 0) and 4 x 2 = 8 from the two cells of row 1;
    // the second has 2 x 2 = 4. Column 0 of the zone gets only x 0, because x 1 already rounds up
    // to column 1.
    QCOMPARE(cells, 13);
}

// No zone or quadrangle is set, so the default quadrangle is drawn into the grid. Its exact cell
// count depends on which border cells the polygon takes in, hence the loose limit of 19000.
void tst_ImgAnalysis::quadrangleGrid()
{
    FakeDetection d(DETECT_TYPE_LOITERING);
    QVERIFY(!d.CheckAndSetImageSize(Black(QSize(320, 240))));
    const DetectionGrid &grid = d.GetDetectionGrid();
    QVERIFY(grid[150][100] > 19000);  // the default quadrangle: about 160 x 120 connected cells
    QCOMPARE(grid[10][10], 0);
    QCOMPARE(grid[300][200], 0);
    int inside = 0;
    for (const auto &column : grid) {
        for (int v : column) {
            inside += v > 0;
        }
    }
    // Each cell of a region holds the region's size, so with a single region the value at any
    // inner point equals the number of cells inside.
    QCOMPARE(grid[150][100], inside);
    // Other types without a zone have an empty grid.
    FakeDetection occlusion(DETECT_TYPE_CAM_OCCLUSION);
    occlusion.CheckAndSetImageSize(Black(QSize(32, 24)));
    for (const auto &column : occlusion.GetDetectionGrid()) {
        QVERIFY(std::all_of(column.begin(), column.end(), [](int v) { return v == 0; }));
    }
}

void tst_ImgAnalysis::componentSizes_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("inSmallRegion");
    QTest::addColumn<bool>("kept");
    // The small region has 400 cells, the large one 3000.
    QTest::newRow("179 in 400 dropped") << 179 << true << false;
    QTest::newRow("200 in 400 kept") << 200 << true << true;
    QTest::newRow("180 kept anywhere") << 180 << false << true;
    QTest::newRow("179 in 3000 dropped") << 179 << false << false;
}

void tst_ImgAnalysis::componentSizes()
{
    QFETCH(int, pixels);
    QFETCH(bool, inSmallRegion);
    QFETCH(bool, kept);
    // The regions lie apart, so each keeps its own size: 20 x 20 = 400 and 60 x 50 = 3000. The
    // same number of changed pixels can then be tried in a small and in a large region.
    FakeDetection d(DETECT_TYPE_MOTION);
    const QRect small(0, 0, 20, 20);
    const QRect large(100, 100, 60, 50);
    d.SetGrid(Grid(QSize(200, 200), {small, large}), QSize(200, 200));
    QCOMPARE(d.GetDetectionGrid()[5][5], 400);
    QCOMPARE(d.GetDetectionGrid()[120][120], 3000);
    QImage diff = Black(QSize(200, 200));
    // Moved in by 5 cells from the left and top edges, the blob's rectangle is 55 x 45. This shows
    // that the object's box follows the changed pixels and not the region.
    const QRect where = inSmallRegion ? small : large.adjusted(5, 5, 0, 0);
    Blob(diff, where, pixels);
    const Rects objects = Objects(d, diff);
    QCOMPARE(objects.size(), kept ? 1 : 0);
    if (kept) {
        // Rounded up, as a partly filled last row still belongs to the box: 180 pixels at 55 a row
        // are three full rows and 15 pixels more, so 4 rows.
        const int rows = (pixels + where.width() - 1) / where.width();
        QCOMPARE(objects.first(), QRect(where.left(), where.top(), where.width(), rows));
    }
    // Pixels outside the zone never count.
    QImage outside = Black(QSize(200, 200));
    // 1600 pixels would be far more than enough inside a region, so it is the zone that drops
    // them.
    Blob(outside, QRect(30, 30, 40, 40), 1600);
    QVERIFY(Objects(d, outside).isEmpty());
}

// The threshold is 40 for sensitivity 0 and 25 for 1, and a pixel has changed only when it is
// above it. A sensitivity outside 0..2 is not an error but leaves no threshold, so a difference of
// 1 is enough.
void tst_ImgAnalysis::thresholdBySensitivity_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("changed");
    QTest::newRow("low: 40 is not above 40") << 0 << 40 << false;
    QTest::newRow("low: 41") << 0 << 41 << true;
    QTest::newRow("medium: 26") << 1 << 26 << true;
    QTest::newRow("medium: 25") << 1 << 25 << false;
    QTest::newRow("high: 16") << 2 << 16 << true;
    QTest::newRow("outside 0..2: any change") << 7 << 1 << true;
}

void tst_ImgAnalysis::thresholdBySensitivity()
{
    QFETCH(int, sensitivity);
    QFETCH(int, value);
    QFETCH(bool, changed);
    FakeDetection d(DETECT_TYPE_MOTION);
    d.SetSensitivity(sensitivity);
    d.SetGrid(Grid(QSize(50, 50), {QRect(0, 0, 50, 50)}), QSize(50, 50));
    QImage diff = Black(QSize(50, 50));
    // The 200 pixels are more than the 180 a component needs, so the result depends on the
    // threshold alone. Only blue is set: a mean of the three channels would be a third of the
    // value and fall short.
    Blob(diff, QRect(10, 10, 20, 10), 200, qRgb(0, 0, value));  // the largest channel counts
    QCOMPARE(Objects(d, diff).size(), changed ? 1 : 0);
}

// Each blob has 15 * 15 = 225 pixels and is an object by itself; the rows only move them apart. At
// 52 across there are 37 free columns between the boxes, at 89 down 74 free rows, and one more
// keeps them separate.
void tst_ImgAnalysis::merging_data()
{
    QTest::addColumn<Rects>("blobs");
    QTest::addColumn<Rects>("objects");
    // Two 15 x 15 blobs: centres may be up to 15 + 37 apart across and 15 + 74 down.
    QTest::newRow("52 across merge") << Rects{{10, 10, 15, 15}, {62, 10, 15, 15}} << Rects{{10, 10, 67, 15}};
    QTest::newRow("53 across stay") << Rects{{10, 10, 15, 15}, {63, 10, 15, 15}}
                                    << Rects{{10, 10, 15, 15}, {63, 10, 15, 15}};
    QTest::newRow("89 down merge") << Rects{{10, 10, 15, 15}, {10, 99, 15, 15}} << Rects{{10, 10, 15, 104}};
    QTest::newRow("90 down stay") << Rects{{10, 10, 15, 15}, {10, 100, 15, 15}}
                                  << Rects{{10, 10, 15, 15}, {10, 100, 15, 15}};
    // After a merge the scan starts again with the grown box.
    QTest::newRow("three in a row") << Rects{{10, 10, 15, 15}, {114, 10, 15, 15}, {62, 10, 15, 15}}
                                    << Rects{{10, 10, 119, 15}};
}

// The grid is one region covering the whole picture, so the zone neither drops nor divides a blob.
// The objects are compared in order as well as in size.
void tst_ImgAnalysis::merging()
{
    QFETCH(Rects, blobs);
    QFETCH(Rects, objects);
    FakeDetection d(DETECT_TYPE_MOTION);
    d.SetGrid(Grid(QSize(200, 200), {QRect(0, 0, 200, 200)}), QSize(200, 200));
    QImage diff = Black(QSize(200, 200));
    for (const QRect &b : blobs) {
        Blob(diff, b, b.width() * b.height());
    }
    QCOMPARE(Objects(d, diff), objects);
}

// The motion filter looks at the whole picture: the moving pixels are painted in the bottom rows,
// far from the object at 10..29, and still decide whether it is kept. One busy picture among the
// calm ones is enough to drop it.
void tst_ImgAnalysis::motionFilter()
{
    FakeDetection d(DETECT_TYPE_FOREIGN_OBJECT);
    d.SetGrid(Grid(QSize(100, 100), {QRect(0, 0, 100, 100)}), QSize(100, 100));
    QImage diff = Black(QSize(100, 100));
    Blob(diff, QRect(10, 10, 20, 20), 400);  // a 20 x 20 box allows 20 moving pixels
    std::list<QImage> calm{Black(QSize(100, 100))};
    QImage busy = Black(QSize(100, 100));
    Blob(busy, QRect(0, 90, 100, 10), 21, qRgb(31, 0, 0));
    std::list<QRect> out;
    d.GetObjectList(diff, diff, calm, out);
    QCOMPARE(out.size(), size_t(1));
    out.clear();
    calm.push_back(busy);
    d.GetObjectList(diff, diff, calm, out);
    QVERIFY(out.empty());
    QImage edge = Black(QSize(100, 100));
    // Exactly 20 moving pixels are still allowed; the 21 of the busy picture are the first count
    // that is not.
    Blob(edge, QRect(0, 90, 100, 10), 20, qRgb(31, 0, 0));
    out.clear();
    d.GetObjectList(diff, diff, {edge}, out);
    QCOMPARE(out.size(), size_t(1));
    // A difference of another size than the analysis picture finds nothing.
    out.clear();
    // The grid is 100 x 100, so a 50 x 50 picture can't be matched to its cells. The result is an
    // empty list and not a reading past the picture.
    d.GetObjectList(Black(QSize(50, 50)), Black(QSize(50, 50)), out);
    QVERIFY(out.empty());
}

void tst_ImgAnalysis::framePixels()
{
    FakeDetection d(DETECT_TYPE_MOTION);
    d.CheckAndSetImageSize(Black(QSize(1920, 1080)));
    // The factors are 6 and 4. The first corner goes to the first pixel of its cell, (1 * 6, 2 *
    // 4), and the last corner to the last pixel of its cell, (4 * 6 - 1, 5 * 4 - 1) = (23, 19), so
    // the box covers its border cells whole.
    QCOMPARE(d.ToFramePixels(QRect(QPoint(1, 2), QPoint(3, 4))), QRect(QPoint(6, 8), QPoint(23, 19)));
}

// The counters go on from frame to frame, so emptying the lists before an analysis must leave them
// alone. Only Reset sets them back to 0.
void tst_ImgAnalysis::clearKeepsCounters()
{
    sDetectResult r;
    r.objectRects.push_back(QRect(1, 1, 1, 1));
    r.blobs.push_back(BlobResult());
    r.auxListA.push_back(QRect());
    r.counterA = 3;
    r.counterB = 4;
    r.frameValue = 5;
    r.lastTimeMs = 6;
    r.lastSessionId = 7;
    Detection::ClearResultList(r);
    QVERIFY(r.objectRects.empty() && r.blobs.empty() && r.auxListA.empty());
    QCOMPARE(r.counterA, 3);
    QCOMPARE(r.counterB, 4);
    QCOMPARE(r.frameValue + r.lastTimeMs + r.lastSessionId, qint64(0));
    r.Reset();
    QCOMPARE(r.counterA, 0);
}

void tst_ImgAnalysis::throttleByInterval()
{
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_MOTION;
    param.info.interval = 5;
    // param.detection owns the detector and deletes it with param; the plain pointer is kept only
    // to read the list of analysed frames, and must not outlive param.
    auto *detector = new FakeDetection(DETECT_TYPE_MOTION);
    param.detection.reset(detector);
    sDetectResult result;
    const struct
    {
        qint64 pts;
        int session;
    } frames[] = {{1000, 1}, {3000, 1}, {6000, 1}, {6001, 1}, {6002, 2}, {100, 2}, {11002, 2}, {11003, 2}};
    for (const auto &f : frames) {
        BorvImgAnlysUtils::ProcessImage(result, Frame(f.pts, f.session), param);
    }
    // Once per 5 s of frame time; a new play at once; back in time waits for the period again.
    QCOMPARE(detector->analysed, (QList<qint64>{1000, 6000, 6002, 11002}));
    // The frame at 11003 was turned away and left no trace in the result: the time stays that of
    // the last analysed frame, from which the next period is counted.
    QCOMPARE(result.lastTimeMs, qint64(11002));
    QCOMPARE(result.lastSessionId, 2);
    QCOMPARE(result.objectRects.size(), size_t(1));
    // Frame times at the ends of the range do not wrap around.
    BorvImgAnlysUtils::ProcessImage(result, Frame(std::numeric_limits<qint64>::min(), 2), param);
    // The smallest qint64 minus 11002 would wrap to a huge positive number and look like a period
    // long past. The frame lies back in time and must not be analysed.
    QCOMPARE(detector->analysed.size(), 4);
}

// The frame times are just 1 to 7 and serve as labels; without an interval only g_now decides.
// 5100 is exactly 100 ms after 5000 and due, 5150 is 50 ms after 5100 and not, 5151 is a new
// session and due at once, 5260 is 109 ms later.
void tst_ImgAnalysis::throttleByClock()
{
    BorvImgAnlysUtils::SetClock(&TestClock);
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_FOREIGN_OBJECT;
    auto *detector = new FakeDetection(DETECT_TYPE_FOREIGN_OBJECT);
    param.detection.reset(detector);
    sDetectResult result;
    const struct
    {
        qint64 now;
        int session;
        qint64 pts;
    } frames[] = {{5000, 1, 1}, {5050, 1, 2}, {5100, 1, 3}, {5101, 1, 4}, {5150, 1, 5}, {5151, 3, 6}, {5260, 3, 7}};
    for (const auto &f : frames) {
        g_now = f.now;
        BorvImgAnlysUtils::ProcessImage(result, Frame(f.pts, f.session), param);
    }
    // Without an interval: at most every 100 ms of wall clock, a new play at once.
    QCOMPARE(detector->analysed, (QList<qint64>{1, 3, 6, 7}));
    // Without an interval the result holds the clock's time and not the frame's, which was 7.
    QCOMPARE(result.lastTimeMs, qint64(5260));
}

// Streams of evenly spaced frames: the analysis keeps the interval (or the default period), a
// frame one whole period after the last analysed one being due.
void tst_ImgAnalysis::analysisRate_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("spacingMs");
    QTest::addColumn<qint64>("lastPts");
    QTest::addColumn<QList<qint64>>("analysed");
    QTest::newRow("1 fps, interval 1 s")
        << 1 << qint64(1000) << qint64(4000) << QList<qint64>{1000, 2000, 3000, 4000};
    QTest::newRow("25 fps, interval 1 s")
        << 1 << qint64(40) << qint64(3000) << QList<qint64>{1000, 2000, 3000};
    QTest::newRow("1 fps, interval 5 s")
        << 5 << qint64(1000) << qint64(11000) << QList<qint64>{1000, 6000, 11000};
    QTest::newRow("10 fps, default period")
        << 0 << qint64(100) << qint64(1300) << QList<qint64>{1000, 1100, 1200, 1300};
    // Frames come at 1000, 1040, 1080 and 1120. 1080 is only 80 ms after the first, so 1120 is the
    // next one due: the real spacing is 120 ms, as the period is counted from the analysed frame.
    QTest::newRow("25 fps, default period")
        << 0 << qint64(40) << qint64(1240) << QList<qint64>{1000, 1120, 1240};
}

void tst_ImgAnalysis::analysisRate()
{
    QFETCH(int, interval);
    QFETCH(qint64, spacingMs);
    QFETCH(qint64, lastPts);
    QFETCH(QList<qint64>, analysed);
    BorvImgAnlysUtils::SetClock(&TestClock);
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_MOTION;
    param.info.interval = interval;
    auto *detector = new FakeDetection(DETECT_TYPE_MOTION);
    param.detection.reset(detector);
    sDetectResult result;
    for (qint64 pts = 1000; pts <= lastPts; pts += spacingMs) {
        g_now = pts;  // the wall clock keeps pace with the stream
        BorvImgAnlysUtils::ProcessImage(result, Frame(pts, 1), param);
    }
    QCOMPARE(detector->analysed, analysed);
}

// Two tasks built from the same result, run one after the other as the pool runs a cell's tasks:
// the second goes on from the first one's analysis, not from the result it was given.
void tst_ImgAnalysis::tasksGoOnFromTheDetectorsLastResult_data()
{
    QTest::addColumn<qint64>("given");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QList<qint64>>("analysed");
    QTest::addColumn<qint64>("secondLast");
    // Measured from the given 50000, the second frame would be due after 2300 ms. It is only 300
    // ms after the first task's analysis, so it is skipped, and its result takes over 52000 from
    // the detector.
    QTest::newRow("second too soon after the first")
        << qint64(50000) << qint64(52000) << qint64(52300) << QList<qint64>{52000} << qint64(52000);
    QTest::newRow("second a period after the first")
        << qint64(50000) << qint64(52000) << qint64(53001) << QList<qint64>{52000, 53001} << qint64(53001);
    // The first is 500 ms after the given time and is turned away, so it must not move the start
    // of the period: the second, 1001 ms after 50000, is due.
    QTest::newRow("first gated, second due")
        << qint64(50000) << qint64(50500) << qint64(51001) << QList<qint64>{51001} << qint64(51001);
}

void tst_ImgAnalysis::tasksGoOnFromTheDetectorsLastResult()
{
    QFETCH(qint64, given);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(QList<qint64>, analysed);
    QFETCH(qint64, secondLast);
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_MOTION;
    param.info.interval = 1;
    auto *detector = new FakeDetection(DETECT_TYPE_MOTION);
    param.detection.reset(detector);
    sDetectResult last;
    last.lastTimeMs = given;
    last.lastSessionId = 1;
    // Both copies are taken before either task runs, so queued knows nothing of what running is
    // about to do.
    sDetectResult running = last;
    sDetectResult queued = last;
    BorvImgAnlysUtils::ProcessImage(running, Frame(first, 1), param);
    BorvImgAnlysUtils::ProcessImage(queued, Frame(second, 1), param);
    QCOMPARE(detector->analysed, analysed);
    QCOMPARE(queued.lastTimeMs, secondLast);
    // Whoever takes over the results in this order never gets an older analysis time after a newer
    // one.
    QVERIFY(queued.lastTimeMs >= running.lastTimeMs);
}

// A task that finds the detector analysing for another does not wait for it.
void tst_ImgAnalysis::busyDetectorSkipsTheFrame()
{
    BorvImgAnlysParam param;
    param.info.analyticsType = DETECT_TYPE_MOTION;
    param.info.interval = 1;
    auto *detector = new FakeDetection(DETECT_TYPE_MOTION);
    param.detection.reset(detector);
    sDetectResult result;
    {
        std::lock_guard<std::mutex> held(detector->AnalysisLock());
        BorvImgAnlysUtils::ProcessImage(result, Frame(5000, 1), param);
    }
    QVERIFY(detector->analysed.isEmpty());
    // A skipped frame is not entered as analysed. Otherwise the frame at 5100, only 100 ms later
    // with an interval of 1 s, would be turned away as well.
    QCOMPARE(result.lastTimeMs, qint64(0));
    BorvImgAnlysUtils::ProcessImage(result, Frame(5100, 1), param);
    QCOMPARE(detector->analysed, QList<qint64>{5100});
}

// A param as constructed has no analysis type. ProcessImage then resets the whole result, counters
// included, so nothing found earlier stays on show once the analysis is turned off.
void tst_ImgAnalysis::typeNoneResets()
{
    BorvImgAnlysParam param;
    QVERIFY(!BorvImgAnlysUtils::IsAnlysNeeded(param));
    sDetectResult result;
    result.objectRects.push_back(QRect(1, 1, 1, 1));
    result.counterA = 9;
    BorvImgAnlysUtils::ProcessImage(result, Frame(1, 1), param);
    QVERIFY(result.objectRects.empty());
    QCOMPARE(result.counterA, 0);
    param.info.analyticsType = DETECT_TYPE_TALLY_COUNTER;
    QVERIFY(BorvImgAnlysUtils::IsAnlysNeeded(param));
}

// A type without a detector leaves the result as it was, unlike no type at all, which resets it.
// Each frame has a session of its own, so it is not the throttle that holds the analysis back.
void tst_ImgAnalysis::unknownTypeNeverAnalyses()
{
    BorvImgAnlysParam param;
    param.info.analyticsType = 9;
    sDetectResult result;
    result.lastTimeMs = 77;
    for (int i = 0; i < 3; ++i) {
        BorvImgAnlysUtils::ProcessImage(result, Frame(1000 * i, i), param);
        QVERIFY(!param.detection);
    }
    QCOMPARE(result.lastTimeMs, qint64(77));
    QVERIFY(!Detection::CreateDetection(0));
    QVERIFY(!Detection::CreateDetection(-1));
}

// The cell's settings count directions from 0 while the detector has values of its own: 0 becomes
// 1 and 1 becomes 3. The object size is held to 1..25.
void tst_ImgAnalysis::configureFromSettings_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("objectSize");
    QTest::addColumn<int>("configuredDirection");
    QTest::addColumn<int>("configuredSize");
    QTest::newRow("direction 0 is one way") << 0 << 5 << 1 << 5;
    QTest::newRow("direction 1 is both ways") << 1 << 25 << 3 << 25;
    QTest::newRow("other directions unchanged") << 2 << 30 << 7 << 25;
    QTest::newRow("object size at least 1") << 0 << 0 << 1 << 1;
}

void tst_ImgAnalysis::configureFromSettings()
{
    QFETCH(int, direction);
    QFETCH(int, objectSize);
    QFETCH(int, configuredDirection);
    QFETCH(int, configuredSize);
    ImageAnalysisInfo info;
    info.analyticsType = DETECT_TYPE_MOTION;
    info.analyticsSens = 2;
    info.analyticsDirection = direction;
    info.analyticsDwellTime = 12;
    info.analyticsObjSize = objectSize;
    info.interval = 3;
    info.analyticsRegion = QStringLiteral("001");
    FakeDetection d(DETECT_TYPE_MOTION);
    // 7 is a mark: it is still there after ConfigureDetection only if the setting's direction was
    // passed over, as in the row with direction 2.
    d.SetDirection(7);
    BorvImgAnlysUtils::ConfigureDetection(d, info);
    QCOMPARE(d.GetSensitivity(), 2);
    QCOMPARE(d.GetDirection(), configuredDirection);
    QCOMPARE(d.GetDwellTime(), 12);
    QCOMPARE(d.GetObjectSize(), configuredSize);
    QCOMPARE(d.GetInterval(), 3);
    // The region's third character is column 2 of row 0. The detector has to know its type by
    // then, as the text is parsed by it.
    QCOMPARE(d.GetDetectionZone().At(2, 0), 1);
    QVERIFY(d.IsSetZoneDone());
    QCOMPARE(d.Init(640, 480, 0, 9), 1);
    // Init sets the direction to 3 in every row, also where 1 or 7 stood before, so a configured
    // direction lasts only when it is set after Init.
    QCOMPARE(d.GetDirection(), 3);
    QCOMPARE(d.GetFrameSize(), QSize(640, 480));
    QCOMPARE(d.GetAnalysisSize(), QSize(0, 0));  // sized on the first frame
    QCOMPARE(d.Free(), 1);
}

QTEST_MAIN(tst_ImgAnalysis)
#include "tst_ImgAnalysis.moc"
