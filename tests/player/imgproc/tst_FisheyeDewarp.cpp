// The fisheye dewarp stage and its rules: output sizes and subregion rectangles per mount and
// layout, the layouts a mount allows, zoom and move limits, hit tests, the lens-parameter
// queries, the trigonometric tables, the position maps of each mount (plain and turn maps,
// column offsets, the outline-only form equal to the full map's border, golden cells), and the
// stage itself on a fisheye picture made by ffmpeg's v360 filter.

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "MediaFixtures.h"
#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/FisheyeHemiPosMap.h"
#include "player/imgproc/FisheyeParamConverter.h"
#include "player/imgproc/Trigonometric.h"

// addColumn and QFETCH need a column's type known to QMetaType. The typedef also gives the list a
// name without template brackets for the macros that take it.
typedef QList<QPointF> Cells;
Q_DECLARE_METATYPE(Cells)

namespace {

// Fields not set here keep the defaults of FisheyeParameter, so a test changes just the ones it is
// about. On a 1000 x 1000 picture a radiusFactor of 0.8 gives a lens radius of 0.8 x 1000 / 2 =
// 400 pixels.
FisheyeParameter Lens(double radiusFactor = 1.0, double regionLimit = 0.9)
{
    FisheyeParameter p;
    p.valid = true;
    p.radiusFactor = radiusFactor;
    p.regionLimit = regionLimit;
    return p;
}

// The position is in thousandths of the picture, so (500, 500) is the centre, and the zoom is in
// tenths, so 25 means 2.5. The rectangle starts at (0, 0) because the map cells are counted from
// the subregion's own corner.
FisheyeSubregionInfo Sub(FISHEYE_REGION_TYPE type, QPoint position, int zoom, QSize size)
{
    FisheyeSubregionInfo sub(type, position.x(), position.y(), zoom);
    sub.rect = QRect(QPoint(0, 0), size);
    return sub;
}

// The map of a subregion, computed the way the dewarp stage does (turn map for a 360-degree panorama).
QVector<Point2D> Map(FisheyeSubregionInfo sub, QSize source, const FisheyeParameter &lens, int mount,
                     bool outlineOnly = false)
{
    // sub is taken by value, so the map made below belongs to this copy and the caller's subregion
    // stays without one. Tests rely on that when they use the same subregion again.
    const bool turn = BorvImgDewarpUtils::IsSubregionPanoramic360(mount, sub.type);
    BorvImgDewarpUtils::InitPosMap(sub, source, lens, mount, turn, outlineOnly);
    // A turn map is wider than the rectangle it serves: 9 pixels wide gives 16 columns, 401 gives
    // 800. Counting cells by the rectangle's width would cut such a map short.
    const int cells = BorvImgDewarpUtils::GetPosMapColumns(mount, sub.type, sub.rect.width()) * sub.rect.height();
    QVector<Point2D> map(cells);
    for (int i = 0; i < cells; ++i) {
        // Cells are copied out because the subregion holds its map through a shared pointer, which
        // goes away with the local copy on return.
        map[i] = sub.posMap.data()[i];
    }
    return map;
}

// Exact comparison on purpose: two runs of the same formulas must give the same bits. A cell that
// is not a number is unequal even to itself, so it makes a comparison fail.
bool Same(const Point2D &a, const Point2D &b)
{
    return a.x == b.x && a.y == b.y;
}

// Sizes are compared first because this form of std::equal reads as many cells from b as a has,
// which would run past the end of a shorter b.
bool SameMaps(const QVector<Point2D> &a, const QVector<Point2D> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), Same);
}

// Colours are compared as text so that a failed QCOMPARE prints the three channels. Alpha is left
// out, so comparisons made through this function do not notice it.
QString Colour(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

}  // namespace

// QtTest runs the private slots in the order they are declared, and a slot with a "_data" partner
// once for each row of its table. The rule tests work on plain numbers and maps; the stage tests
// at the end push whole pictures through ProcessImage, most of them the picture that initTestCase
// leaves in m_fisheye.
class tst_FisheyeDewarp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void dstImgSize_data();
    void dstImgSize();
    void subregionRect_data();
    void subregionRect();
    void regionRules_data();
    void regionRules();
    void zoomSubregion_data();
    void zoomSubregion();
    void zoomRegionDropsChangedMaps();
    void moveReclinear_data();
    void moveReclinear();
    void movePanoramic_data();
    void movePanoramic();
    void subregionIndex_data();
    void subregionIndex();
    void transformSpace();

    void trigonometricLookups();
    void radiusFactor_data();
    void radiusFactor();
    void restrictPosition_data();
    void restrictPosition();
    void limitAndTransform();

    void goldenCells_data();
    void goldenCells();
    void turnMapRadii();
    void columnOffset_data();
    void columnOffset();
    void outlineIsTheFullMapsBorder_data();
    void outlineIsTheFullMapsBorder();
    void floorIsCeilingUpsideDown_data();
    void floorIsCeilingUpsideDown();
    void wallPanoramaIgnoresPosition();
    void zoomFactorLimits();
    void centreOutsideTheLensStaysInside();
    void degenerateSizes();

    void stagePassesUndewarpedPictureOn();
    void stageSamplesBilinearly();
    void stageClipsRectanglesAndKeepsMaps();
    void fisheyeQuadrantsFromV360();

private:
    // Holds the two PNG files of initTestCase and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    // A 400 x 400 picture set once in initTestCase. Tests put it into their input frames as a
    // shared copy, so they must not write to its pixels through the member.
    QImage m_fisheye;
};

// A failure in here stops the whole run, since QtTest executes no test function after a failed
// initTestCase. Without ffmpeg the purely numeric tests do not run either.
void tst_FisheyeDewarp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // An equirectangular picture of four longitude bands seen by a fisheye lens looking down:
    // four quadrants around the lens centre.
    QImage bands(800, 400, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int x = 0; x < 800; ++x) {
        for (int y = 0; y < 400; ++y) {
            // Integer division picks the band: x = 199 gives 796 / 800 = 0 and x = 200 gives 1, so
            // a band is 200 pixels or 90 degrees of longitude wide. PNG keeps these pure colours
            // without loss, which the exact colour checks need.
            bands.setPixel(x, y, colours[x * 4 / 800]);
        }
    }
    const QString input = m_dir.filePath(QStringLiteral("bands.png"));
    const QString output = m_dir.filePath(QStringLiteral("fisheye.png"));
    QVERIFY(bands.save(input));
    // The pitch of -90 turns the lens to the pole where the four bands meet, so they become
    // quadrants. Both fields of view are 180 degrees, so the lens sees one whole hemisphere, and a
    // single frame is written because the output is a still picture.
    QVERIFY2(MediaFixtures::RunFfmpeg({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                       QStringLiteral("-i"), input, QStringLiteral("-vf"),
                                       QStringLiteral("v360=input=e:output=fisheye:h_fov=180:v_fov=180:pitch=-90:w=400:h=400"),
                                       QStringLiteral("-frames:v"), QStringLiteral("1"), output},
                                      output),
             qPrintable(MediaFixtures::LastError()));
    QVERIFY(m_fisheye.load(output));
    // The format ffmpeg writes is not fixed here, so the picture is brought to the same 32-bit
    // layout as the hand-made pictures of the other tests.
    m_fisheye = m_fisheye.convertToFormat(QImage::Format_RGB32);
}

void tst_FisheyeDewarp::dstImgSize_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("mount");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1080p ceiling region") << QSize(1920, 1080) << 0 << 0 << QSize(614, 384);
    // The expected numbers fit fixed shares of the longer side with the fraction cut off: 1920 x
    // 0.32 = 614.4 gives 614 and 1920 x 0.2 gives 384. The layouts with several views below are
    // twice that in both directions, 1228 x 768.
    QTest::newRow("1080p ceiling panorama") << QSize(1920, 1080) << 0 << 1 << QSize(1843, 576);
    QTest::newRow("1080p ceiling double") << QSize(1920, 1080) << 0 << 2 << QSize(1228, 768);
    QTest::newRow("1080p ceiling triple") << QSize(1920, 1080) << 0 << 3 << QSize(1228, 768);
    QTest::newRow("1080p ceiling quad") << QSize(1920, 1080) << 0 << 4 << QSize(1228, 768);
    // A wall panorama is twice as high as a ceiling one of the same width, 1152 against 576.
    QTest::newRow("1080p wall panorama") << QSize(1920, 1080) << 1 << 1 << QSize(1843, 1152);
    QTest::newRow("1080p floor panorama") << QSize(1920, 1080) << 2 << 1 << QSize(1843, 576);
    QTest::newRow("portrait uses the longer side") << QSize(1080, 1920) << 0 << 0 << QSize(614, 384);
    // Small sources follow the same shares: 500 x 0.96 = 480 and 500 x 0.3 = 150.
    QTest::newRow("500 panorama is 480 wide") << QSize(500, 500) << 0 << 1 << QSize(480, 150);
    // A layout without a size gives (-1, -1), which is what a default QSize holds, so callers can
    // test the result with isValid().
    QTest::newRow("unknown layout") << QSize(1920, 1080) << 0 << 5 << QSize(-1, -1);
    QTest::newRow("no dewarping") << QSize(1920, 1080) << 0 << -1 << QSize(-1, -1);
}

void tst_FisheyeDewarp::dstImgSize()
{
    QFETCH(QSize, source);
    QFETCH(int, mount);
    QFETCH(int, layout);
    QFETCH(QSize, size);
    QCOMPARE(BorvImgDewarpUtils::GetDstImgSize(source, mount, layout), size);
}

void tst_FisheyeDewarp::subregionRect_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("type");
    // A refused index or layout must leave both outputs alone. The rows for it expect the odd
    // start values that the test puts into the rectangle and the type.
    const QRect untouched(7, 7, 7, 7);
    // A QRect made of two corners includes the second one, so a picture 1228 x 768 ends at (1227,
    // 767). The last column is the type written next to the rectangle.
    QTest::newRow("region") << 0 << 0 << QRect(QPoint(0, 0), QPoint(1227, 767)) << 0;
    QTest::newRow("panorama") << 1 << 0 << QRect(QPoint(0, 0), QPoint(1227, 767)) << 1;
    QTest::newRow("double 0") << 2 << 0 << QRect(QPoint(0, 0), QPoint(1227, 383)) << 6;
    QTest::newRow("double 1") << 2 << 1 << QRect(QPoint(0, 384), QPoint(1227, 767)) << 6;
    QTest::newRow("triple 0") << 3 << 0 << QRect(QPoint(0, 0), QPoint(613, 383)) << 5;
    QTest::newRow("triple 1") << 3 << 1 << QRect(QPoint(614, 0), QPoint(1227, 383)) << 5;
    // The triple layout mixes types: two rectilinear quarters of type 5 on top and one panorama of
    // type 6 over the full width below. Zooming such a layout therefore changes two of its three
    // views.
    QTest::newRow("triple 2") << 3 << 2 << QRect(QPoint(0, 384), QPoint(1227, 767)) << 6;
    QTest::newRow("quad 0") << 4 << 0 << QRect(QPoint(0, 0), QPoint(613, 383)) << 5;
    QTest::newRow("quad 1") << 4 << 1 << QRect(QPoint(614, 0), QPoint(1227, 383)) << 5;
    QTest::newRow("quad 2") << 4 << 2 << QRect(QPoint(0, 384), QPoint(613, 767)) << 5;
    QTest::newRow("quad 3") << 4 << 3 << QRect(QPoint(614, 384), QPoint(1227, 767)) << 5;
    QTest::newRow("index past the layout") << 2 << 2 << untouched << 9;
    QTest::newRow("region has one") << 0 << 1 << untouched << 9;
    QTest::newRow("unknown layout") << 6 << 0 << untouched << 9;
}

void tst_FisheyeDewarp::subregionRect()
{
    QFETCH(int, layout);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(int, type);
    QRect got(7, 7, 7, 7);
    // The type is a plain integer, so 9, which none of the layouts gives, can mark it as not
    // written.
    FISHEYE_REGION_TYPE gotType = 9;
    BorvImgDewarpUtils::GetSubregionRect(got, gotType, layout, index, QSize(1228, 768));
    QCOMPARE(got, rect);
    QCOMPARE(gotType, type);
}

void tst_FisheyeDewarp::regionRules_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<QString>("valid");      // layouts 0..4 allowed, as digits
    QTest::addColumn<QString>("zoomable");   // layouts 0..6 zoomable
    QTest::addColumn<QString>("rectilinear");  // subregion types 0..6
    QTest::addColumn<QString>("pano360");
    QTest::addColumn<QString>("pano180");
    // The digit at place t answers for number t. "1001100" says layouts 0, 3 and 4 can be zoomed,
    // the ones that contain a rectilinear view, and "1000010" says subregion types 0 and 5 are
    // rectilinear.
    QTest::newRow("ceiling") << 0 << "11111" << "1001100" << "1000010" << "0100001" << "0000000";
    // On a wall the double and triple layouts are refused, and the panoramic types 1 and 6 count
    // as 180 degrees instead of 360. That choice decides whether a turn map is used.
    QTest::newRow("wall") << 1 << "11001" << "1001100" << "1000010" << "0000000" << "0100001";
    QTest::newRow("floor") << 2 << "11111" << "1001100" << "1000010" << "0100001" << "0000000";
    QTest::newRow("other mount") << 3 << "00000" << "0000000" << "0000000" << "0000000" << "0000000";
}

void tst_FisheyeDewarp::regionRules()
{
    QFETCH(int, mount);
    QFETCH(QString, valid);
    QFETCH(QString, zoomable);
    QFETCH(QString, rectilinear);
    QFETCH(QString, pano360);
    QFETCH(QString, pano180);
    // Turns a rule into a string of digits, so one comparison covers a whole row of numbers and a
    // failure shows which number is wrong.
    auto digits = [](auto test, int count) {
        QString s;
        for (int t = 0; t < count; ++t) {
            s += test(t) ? QLatin1Char('1') : QLatin1Char('0');
        }
        return s;
    };
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsRegionValid(mount, t); }, 5), valid);
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsRegionZoomable(mount, t); }, 7), zoomable);
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsSubregionReclinear(mount, t); }, 7), rectilinear);
    // Compared with the rectilinear column on purpose: a subregion can be zoomed exactly when it
    // is rectilinear, so the two rules have to change together.
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsSubregionZoomable(mount, t); }, 7), rectilinear);
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsSubregionPanoramic360(mount, t); }, 7), pano360);
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsSubregionPanoramic180(mount, t); }, 7), pano180);
    // The rule for whole regions is checked against the column for subregions, so both must give
    // the same answer for the same number, including 5 and 6.
    QCOMPARE(digits([mount](int t) { return BorvImgDewarpUtils::IsRegionPanoramic180(mount, t); }, 7), pano180);
}

void tst_FisheyeDewarp::zoomSubregion_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("changed");
    // A step is 5, and the result is held within 20 to 50: 47 + 5 = 52 becomes 50, and 22 - 5 = 17
    // becomes 20.
    QTest::newRow("47 in stops at 50") << 47 << true << 50 << true;
    QTest::newRow("22 out stops at 20") << 22 << false << 20 << true;
    // At the limit the function returns false. ZoomRegion needs this answer to know which maps are
    // still good.
    QTest::newRow("50 in stays") << 50 << true << 50 << false;
    QTest::newRow("20 out stays") << 20 << false << 20 << false;
    QTest::newRow("25 in") << 25 << true << 30 << true;
    // A zoom that starts outside the range is not refused. The step is taken first and then
    // limited: 19 + 5 = 24 is kept, while 60 - 5 = 55 comes back to 50.
    QTest::newRow("19 in") << 19 << true << 24 << true;
    QTest::newRow("60 out") << 60 << false << 50 << true;
}

void tst_FisheyeDewarp::zoomSubregion()
{
    QFETCH(int, zoom);
    QFETCH(bool, zoomIn);
    QFETCH(int, result);
    QFETCH(bool, changed);
    FisheyeSubregionInfo sub(0, 500, 500, zoom);
    QCOMPARE(BorvImgDewarpUtils::ZoomSubregion(sub, zoomIn), changed);
    QCOMPARE(sub.zoom, result);
}

void tst_FisheyeDewarp::zoomRegionDropsChangedMaps()
{
    FisheyeRegionInfo region;
    region.mountType = 0;
    region.type = 3;
    for (int i = 0; i < 3; ++i) {
        FisheyeSubregionInfo sub;
        // Writes the type as well as the rectangle, so it has to come before InitPosMap, which
        // depends on both. The triple layout gives the types 5, 5 and 6.
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, 3, i, QSize(200, 100));
        // The middle subregion starts at the upper limit, so zooming in cannot change it. The
        // others start at 30 and have room to move.
        sub.zoom = i == 1 ? 50 : 30;
        BorvImgDewarpUtils::InitPosMap(sub, QSize(400, 400), Lens(), 0, sub.type == 6, false);
        region.subregions << sub;
    }
    // True as soon as one subregion changed, here the first, although the other two stay as they
    // are.
    QVERIFY(BorvImgDewarpUtils::ZoomRegion(region, true));
    QCOMPARE(region.subregions[0].zoom, 35);
    // A map is computed for one zoom, so a changed zoom has to drop the map and its flag together.
    // Otherwise the stage would go on drawing the old view.
    QVERIFY(!region.subregions[0].posMap && !region.subregions[0].posMapReady);
    QCOMPARE(region.subregions[1].zoom, 50);  // already at the top: keeps its map
    QVERIFY(region.subregions[1].posMap && region.subregions[1].posMapReady);
    QCOMPARE(region.subregions[2].zoom, 30);  // panoramic: not zoomed
    QVERIFY(region.subregions[2].posMap);

    // An unknown mount has no zoomable layout: the call reports no change, and the zoom stays at
    // the 35 reached above.
    region.mountType = 5;
    QVERIFY(!BorvImgDewarpUtils::ZoomRegion(region, false));
    QCOMPARE(region.subregions[0].zoom, 35);
}

void tst_FisheyeDewarp::moveReclinear_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QPoint>("change");
    // The result is the change of position and not the new position. The view moves against the
    // drag, so 990 + 20 = 1010 is held at 1000 and a change of 10 is left.
    QTest::newRow("wall stops at 1000") << 1 << QPoint(990, 500) << QPoint(-20, 0) << QPoint(10, 0);
    QTest::newRow("wall moves against the drag") << 1 << QPoint(500, 500) << QPoint(30, -40) << QPoint(-30, 40);
    // Ceiling and floor turn the drag by the position's angle around the centre.
    QTest::newRow("ceiling right of centre") << 0 << QPoint(750, 500) << QPoint(10, 0) << QPoint(0, -10);
    QTest::newRow("ceiling below centre") << 0 << QPoint(500, 750) << QPoint(10, 5) << QPoint(10, 5);
    QTest::newRow("floor left of centre") << 2 << QPoint(250, 500) << QPoint(0, 8) << QPoint(-8, 0);
    // At this position the drag (0, 30) turns into (30, 0), as in the row right of the centre.
    // 1000 + 30 is held at 1000, so nothing is left to move.
    QTest::newRow("ceiling clamps") << 0 << QPoint(1000, 500) << QPoint(0, 30) << QPoint(0, 0);
    QTest::newRow("other mount stays") << 4 << QPoint(500, 500) << QPoint(30, 30) << QPoint(0, 0);
    // Even without a drag the position is brought back into range. The expected change, 1000 minus
    // the largest int, still fits an int, so the row itself does not overflow.
    QTest::newRow("position beyond int range from the server")
        << 1 << QPoint(std::numeric_limits<int>::max(), 500) << QPoint(0, 0)
        << QPoint(1000 - std::numeric_limits<int>::max(), 0);
}

void tst_FisheyeDewarp::moveReclinear()
{
    QFETCH(int, mount);
    QFETCH(QPoint, position);
    QFETCH(QPoint, drag);
    QFETCH(QPoint, change);
    QCOMPARE(BorvImgDewarpUtils::MoveReclinearSubregion(mount, position, drag), change);
}

void tst_FisheyeDewarp::movePanoramic_data()
{
    QTest::addColumn<QPoint>("position");
    // The column is float, and the values in the rows must be float too, because QtTest checks the
    // type of what is streamed in. A plain 0.0 would be a double and be refused.
    QTest::addColumn<float>("angle");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("no turn") << QPoint(750, 500) << 0.0f << QPoint(750, 500);
    // The angle turns from the x axis towards the y axis, which points down in a picture, so a
    // quarter turn takes the right side to the bottom.
    QTest::newRow("quarter turn") << QPoint(750, 500) << float(M_PI / 2) << QPoint(500, 750);
    QTest::newRow("half turn") << QPoint(750, 500) << float(M_PI) << QPoint(250, 500);
    // Positions are put on a circle of radius 250 around (500, 500), keeping their direction. From
    // (0, 0) that is 500 - 250 x 0.7071 = 323.2 on both axes, so 323.
    QTest::newRow("onto the circle") << QPoint(0, 0) << 0.0f << QPoint(323, 323);
    QTest::newRow("from outside the frame") << QPoint(2000, 500) << 0.0f << QPoint(750, 500);
}

void tst_FisheyeDewarp::movePanoramic()
{
    QFETCH(QPoint, position);
    QFETCH(float, angle);
    QFETCH(QPoint, moved);
    QCOMPARE(BorvImgDewarpUtils::MovePanoramicSubregion(position, angle), moved);
}

void tst_FisheyeDewarp::subregionIndex_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("index");
    // The point is in pixels of the view and is scaled to the output first: (400, 100) in 614 x
    // 384 becomes (800, 200) in 1228 x 768, which lies in subregion 1.
    QTest::newRow("top right quarter") << QPoint(400, 100) << QSize(614, 384) << 1;
    QTest::newRow("bottom left") << QPoint(10, 300) << QSize(614, 384) << 2;
    // Scales to (612, 382), still inside the first rectangle, which ends at (613, 383).
    QTest::newRow("edge belongs to the first") << QPoint(306, 191) << QSize(614, 384) << 0;
    QTest::newRow("half rounds up") << QPoint(1, 0) << QSize(2, 2) << 1;  // 614 * 1 / 2 = 614 exactly
    // A view without width cannot be scaled. The point becomes (0, 0), which lies in the first
    // subregion, so an empty view gives index 0 and not -1.
    QTest::newRow("empty view tests (0, 0)") << QPoint(400, 300) << QSize(0, 384) << 0;
    QTest::newRow("outside") << QPoint(700, 100) << QSize(614, 384) << -1;
}

void tst_FisheyeDewarp::subregionIndex()
{
    QFETCH(QPoint, point);
    QFETCH(QSize, view);
    QFETCH(int, index);
    QList<FisheyeSubregionInfo> subs;
    for (int i = 0; i < 4; ++i) {
        FisheyeSubregionInfo sub;
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, 4, i, QSize(1228, 768));
        subs << sub;
    }
    QCOMPARE(BorvImgDewarpUtils::GetSubregionIndex(point, view, QSize(1228, 768), subs), index);
}

void tst_FisheyeDewarp::transformSpace()
{
    // Both axes are scaled on their own: 10 x 50 / 100 = 5 and 20 x 50 / 200 = 5.
    QCOMPARE(BorvImgDewarpUtils::TransformSpace(QPointF(10, 20), QSize(100, 200), QSize(50, 50)), QPointF(5, 5));
    // One empty side of the source space is enough to give (0, 0) on both axes, which avoids a
    // division by zero.
    QCOMPARE(BorvImgDewarpUtils::TransformSpace(QPointF(10, 20), QSize(0, 200), QSize(50, 50)), QPointF(0, 0));
}

void tst_FisheyeDewarp::trigonometricLookups()
{
    const Trigonometric &t = Trigonometric::GetInstance();
    // The corrected angle is in tenths of a degree: -0.05 goes up by a full turn to 359.95 and
    // becomes 3599.5. The lookup then cuts the fraction off.
    QCOMPARE(Trigonometric::CorrectAngle(-0.05f), 3599.5f);
    QCOMPARE(t.Cos(-0.05f), t.Cos(359.9f));  // index 3599
    // A full turn is not folded back to 0, so the tables need an entry for index 3600 as well,
    // 3601 in all.
    QCOMPARE(Trigonometric::CorrectAngle(360.0f), 3600.0f);
    // The expected value is built in single precision like the entry. The sine of a full turn in
    // float is a tiny number other than zero, so comparing with 0 would fail.
    QCOMPARE(t.Sin(360.0f), std::sin(3600 * float(M_PI) / 1800.0f));  // the last entry
    QCOMPARE(t.Cos(0.0f), 1.0f);
    QCOMPARE(t.Sin(90.0f), 1.0f);
    // Two full turns are taken off, and 0.55 degrees becomes index 5, the same entry as for 0.5.
    QCOMPARE(t.Cos(720.55f), t.Cos(0.5f));
    QCOMPARE(t.Tan(45.0f), std::tan(450 * float(M_PI) / 1800.0f));
    // Angles that are not numbers, or too large to step down by 360, still land in the tables.
    QCOMPARE(Trigonometric::CorrectAngle(std::nanf("")), 0.0f);
    QCOMPARE(t.Cos(std::numeric_limits<float>::infinity()), 1.0f);
    const float huge = Trigonometric::CorrectAngle(1e30f);
    QVERIFY(huge >= 0 && huge <= 3600);
}

void tst_FisheyeDewarp::radiusFactor_data()
{
    QTest::addColumn<double>("single");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("factor");
    // r1 = 1.0, r2 = 1.3, q1 = 0.5, q2 = 1.0 unless a single factor wins.
    QTest::newRow("single wins") << 1.2 << 300.0 << 405.0 << 1.2;
    QTest::newRow("up to q1") << 0.0 << 100.0 << 400.0 << 1.0;
    QTest::newRow("at q1") << 0.0 << 200.0 << 400.0 << 1.0;
    // Distance over limit is 300 / 400 = 0.75, halfway between q1 and q2, so the factor is halfway
    // between r1 and r2: 1.0 + 0.5 x 0.3 = 1.15.
    QTest::newRow("rising") << 0.0 << 300.0 << 400.0 << 1.15;
    QTest::newRow("at q2") << 0.0 << 400.0 << 400.0 << 1.3;
    QTest::newRow("beyond q2") << 0.0 << 800.0 << 400.0 << 1.3;
    // A limit of 0 leaves no ratio to form, and the factor falls back to 1.
    QTest::newRow("no limit") << 0.0 << 300.0 << 0.0 << 1.0;
}

void tst_FisheyeDewarp::radiusFactor()
{
    QFETCH(double, single);
    QFETCH(double, distance);
    QFETCH(double, limit);
    QFETCH(double, factor);
    // A single factor of 0 means there is none, and the four numbers below decide. They are filled
    // in for the "single wins" row too, to show that they are ignored there.
    FisheyeParameter p = Lens(single);
    p.radiusFactors[0] = 1.0;
    p.radiusFactors[1] = 1.3;
    p.radiusFactors[2] = 0.5;
    p.radiusFactors[3] = 1.0;
    const FisheyeParamConverter c(p);
    // The same rule is reached in two ways, with plain numbers and through a DewarpingParameter,
    // and both must agree.
    QVERIFY(qAbs(c.GetRadius(distance, limit) - factor) < 1e-12);
    DewarpingParameter dp;
    dp.distance = distance;
    dp.limit = limit;
    QVERIFY(qAbs(c.RadiusFactor(dp) - factor) < 1e-12);
    // The panorama factor applies to panoramic types only.
    p.radiusFactorPanorama = 0.7;
    const FisheyeParamConverter pano(p);
    dp.regionType = 6;
    // Holds for all rows, so the panorama factor also beats the single factor of 1.2.
    QCOMPARE(pano.RadiusFactor(dp), 0.7);
    dp.regionType = 5;
    QVERIFY(qAbs(pano.RadiusFactor(dp) - factor) < 1e-12);
    // Equal ratios give no gradient: factor 1.
    p.radiusFactor = 0;
    p.radiusFactors[3] = 0.5;
    QCOMPARE(FisheyeParamConverter(p).GetRadius(distance, 400), 1.0);
}

void tst_FisheyeDewarp::restrictPosition_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("restricted");
    QTest::newRow("oval pulls 400 back to 300") << "oval" << QPointF(400, 0) << QPointF(300, 0);
    // The offset is 400 long and is cut to 300 in the same direction: both parts are multiplied by
    // 0.75, which gives -180 and 240.
    QTest::newRow("oval diagonal") << "oval" << QPointF(-240, 320) << QPointF(-180, 240);
    QTest::newRow("oval inside") << "oval" << QPointF(200, 0) << QPointF(200, 0);
    // Square: limit 405 at zoom 2.5: |x| up to 405 * 0.5, |y| up to 405 * 0.2.
    QTest::newRow("square") << "square" << QPointF(-300, 100) << QPointF(-202.5, 81);
    QTest::newRow("square inside") << "square" << QPointF(100, -50) << QPointF(100, -50);
    QTest::newRow("names are case-sensitive") << "Oval" << QPointF(400, 0) << QPointF(400, 0);
    QTest::newRow("none") << "none" << QPointF(900, 900) << QPointF(900, 900);
}

void tst_FisheyeDewarp::restrictPosition()
{
    QFETCH(QString, shape);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, restricted);
    FisheyeParameter p = Lens();
    p.limitShape = shape;
    // Case is ignored here but not in the code under test. The "Oval" row thus gets the oval's
    // numbers, and the spelling alone is what keeps it unrestricted.
    if (shape.compare(QLatin1String("oval"), Qt::CaseInsensitive) == 0) {
        p.limitXMin = 0.6;
        p.limitYMin = 0.3;
    } else {
        p.limitXMin = 0.5;
        p.limitYMin = 0.2;
    }
    DewarpingParameter dp;
    dp.zoom = 2.5;
    dp.limit = 405;
    double x = offset.x();
    double y = offset.y();
    // x and y are both input and output, which is why the offset is copied into locals first.
    FisheyeParamConverter(p).RestrictDistXY(dp, x, y);
    QVERIFY2(qAbs(x - restricted.x()) < 1e-9 && qAbs(y - restricted.y()) < 1e-9,
             qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
}

void tst_FisheyeDewarp::limitAndTransform()
{
    FisheyeParameter p = Lens(1.0, 0.9);
    // Without a limit of its own a panorama uses the common one. Once regionLimitPanorama is set,
    // types 1 and 6 take it and type 5 stays at 0.9.
    QCOMPARE(BorvImgDewarpUtils::GetLimitFactor(p, 6), 0.9);
    p.regionLimitPanorama = 0.8;
    QCOMPARE(BorvImgDewarpUtils::GetLimitFactor(p, 6), 0.8);
    QCOMPARE(BorvImgDewarpUtils::GetLimitFactor(p, 1), 0.8);
    QCOMPARE(BorvImgDewarpUtils::GetLimitFactor(p, 5), 0.9);

    // The start value 9 shows that the call writes all three outputs even when the parameters hold
    // no transform: no offset and a ratio of 1.
    double ox = 9, oy = 9, ratio = 9;
    FisheyeParamConverter(p).GetXYTransformValue(ox, oy, ratio);
    QCOMPARE(QPointF(ox, oy), QPointF(0, 0));
    QCOMPARE(ratio, 1.0);
    p.transformXyRatio = 1.1;
    p.transformOffsetX = 3;
    p.transformOffsetY = -4;
    FisheyeParamConverter(p).GetXYTransformValue(ox, oy, ratio);
    QCOMPARE(QPointF(ox, oy), QPointF(3, -4));
    QCOMPARE(ratio, 1.1);

    // These four go in holding the caller's own values. A field of view that is not set in the
    // parameters leaves phi at 180; one that is set replaces it.
    float fx = 1, fy = 1, theta = 1, phi = 180;
    FisheyeParamConverter(p).GetWallMountPanoramaFactor(fx, fy, theta, phi);
    QCOMPARE(phi, 180.0f);
    p.wallMountPhiFov = 150;
    p.wallMountLimitFactorX = 0.9f;
    p.wallMountLimitFactorY = 0.7f;
    p.wallMountThetaFactor = 1.2f;
    FisheyeParamConverter(p).GetWallMountPanoramaFactor(fx, fy, theta, phi);
    QCOMPARE(phi, 150.0f);
    QCOMPARE(fx, 0.9f);
    QCOMPARE(fy, 0.7f);
    QCOMPARE(theta, 1.2f);
}

void tst_FisheyeDewarp::goldenCells_data()
{
    // Cells checked against a separate single-precision reading of the mapping formulas.
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("mount");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("rect");
    // x of these points is the row and y the column, the other way round from a pixel position.
    QTest::addColumn<QList<QPoint>>("cells");  // (row, column)
    QTest::addColumn<Cells>("values");
    QTest::newRow("ceiling quarter of 1080p")
        << QSize(1920, 1080) << 0 << 5 << QPoint(300, 700) << 35 << QSize(307, 192)
        << QList<QPoint>{{0, 0}, {0, 306}, {95, 153}, {191, 0}, {191, 306}}
        << Cells{{613.815, 879.776}, {482.710, 626.227}, {608.717, 721.876}, {786.227, 790.671}, {655.296, 537.265}};
    QTest::newRow("wall region of 720p")
        << QSize(1280, 720) << 1 << 0 << QPoint(620, 410) << 30 << QSize(614, 384)
        << QList<QPoint>{{0, 0}, {0, 613}, {191, 306}, {383, 0}, {383, 613}}
        << Cells{{677.615, 226.641}, {879.653, 235.918}, {791.619, 295.084}, {682.984, 363.588}, {885.064, 372.910}};
    QTest::newRow("ceiling centre of a square picture")
        << QSize(1000, 1000) << 0 << 0 << QPoint(500, 500) << 25 << QSize(9, 7)
        << QList<QPoint>{{0, 0}, {0, 8}, {3, 4}, {6, 0}, {6, 8}}
        << Cells{{603.8, 318.4}, {606.6, 645.1}, {443.3, 477.9}, {304.6, 329.1}, {300.0, 636.1}};
    // The values mirror around the picture's middle: 126 + 874 = 1000, and the centre column lies
    // at 500.
    QTest::newRow("wall panorama")
        << QSize(1000, 1000) << 1 << 1 << QPoint(1000, 500) << 25 << QSize(9, 5)
        << QList<QPoint>{{0, 0}, {0, 4}, {0, 8}, {4, 0}, {4, 8}}
        << Cells{{126, 250}, {500, 250}, {874, 250}, {125, 749}, {875, 749}};
}

void tst_FisheyeDewarp::goldenCells()
{
    QFETCH(QSize, source);
    QFETCH(int, mount);
    QFETCH(int, type);
    QFETCH(QPoint, position);
    QFETCH(int, zoom);
    QFETCH(QSize, rect);
    QFETCH(QList<QPoint>, cells);
    QFETCH(Cells, values);
    const QVector<Point2D> map = Map(Sub(type, position, zoom, rect), source, Lens(), mount);
    const double tolerance = rect.width() < 20 ? 0.6 : 0.01;  // small rows were read to 0.1 or 1 pixel
    for (int i = 0; i < cells.size(); ++i) {
        // None of the rows is a 360-degree panorama, so a line of the map is as wide as the
        // rectangle. In the first row, cell (95, 153) of a 307 wide map is 95 x 307 + 153 = 29318.
        const Point2D &cell = map.at(cells[i].x() * rect.width() + cells[i].y());
        QVERIFY2(qAbs(cell.x - values[i].x()) < tolerance && qAbs(cell.y - values[i].y()) < tolerance,
                 qPrintable(QStringLiteral("cell %1: %2, %3").arg(i).arg(cell.x).arg(cell.y)));
    }
}

void tst_FisheyeDewarp::turnMapRadii()
{
    // R = 0.8 x 1000 / 2 = 400: the first row turns on 0.9 R = 360, the last on 0.15 R = 60,
    // 22.5 degrees per column for a subregion 9 wide (16 columns).
    FisheyeSubregionInfo sub = Sub(1, QPoint(1000, 500), 25, QSize(9, 5));
    const QVector<Point2D> map = Map(sub, QSize(1000, 1000), Lens(0.8), 0);
    QCOMPARE(map.size(), 16 * 5);
    // Column 0 points right from the centre at (500, 500), so the first cell is 500 + 360 = 860,
    // and the first cell of the last row is 500 + 60 = 560.
    QCOMPARE(map[0].x, 860.0f);
    QCOMPARE(map[0].y, 500.0f);
    QCOMPARE(map[4 * 16].x, 560.0f);
    // Column 4 is 4 x 22.5 = 90 degrees. A small difference in x is allowed because the cosine of
    // 90 degrees is not exactly 0 in single precision.
    QVERIFY(qAbs(map[4].x - 500) < 1e-3 && map[4].y == 860.0f);   // 90 degrees
    QVERIFY(qAbs(map[8].x - 140) < 1e-3 && qAbs(map[8].y - 500) < 1e-3);  // 180 degrees
    // The turn map does not depend on the position (panning moves the window, not the map) ...
    QVERIFY(SameMaps(map, Map(Sub(1, QPoint(0, 0), 25, QSize(9, 5)), QSize(1000, 1000), Lens(0.8), 0)));
    // ... and the stage marks it valid.
    BorvImgDewarpUtils::InitPosMap(sub, QSize(1000, 1000), Lens(0.8), 0, true, false);
    QVERIFY(sub.posMapReady);
}

void tst_FisheyeDewarp::columnOffset_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("firstColumn");
    // The window is centred on the direction of the position. Right is column 0 of 800, and half
    // of the 401 wide window lies before it, so it starts at -200, which wraps to column 600.
    QTest::newRow("right") << QPoint(1000, 500) << -200 << 600;
    QTest::newRow("below") << QPoint(500, 1000) << 0 << 0;
    QTest::newRow("left") << QPoint(0, 500) << 200 << 200;
    // Above is three quarters around, column 600, or -200 counted backwards. Less half a window
    // this is -400, which wraps to 400.
    QTest::newRow("above") << QPoint(500, 0) << -400 << 400;
}

void tst_FisheyeDewarp::columnOffset()
{
    QFETCH(QPoint, position);
    QFETCH(int, offset);
    QFETCH(int, firstColumn);
    FisheyeSubregionInfo sub = Sub(6, position, 25, QSize(401, 3));
    const FisheyeHemiPosMap view(sub);
    QCOMPARE(view.GetFullWidth(), 800);
    QCOMPARE(view.GetOffsetX(), offset);
    QCOMPARE(view.GetHemiPos(0), QPoint(firstColumn, 0));
    // Cell 801 of the window is the last one of its second line. For the "right" row the column
    // wraps: (600 + 400) % 800 = 200.
    QCOMPARE(view.GetHemiPos(401 + 400), QPoint((firstColumn + 400) % 800, 1));
    // No map has been made for sub yet, so its pointer is null, and the view must compare equal to
    // exactly that.
    QVERIFY(view == sub.posMap.data());
}

void tst_FisheyeDewarp::outlineIsTheFullMapsBorder_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("ceiling region") << 0 << 0 << QPoint(650, 300);
    QTest::newRow("wall region") << 1 << 5 << QPoint(400, 620);
    QTest::newRow("floor region") << 2 << 0 << QPoint(200, 700);
    QTest::newRow("ceiling panorama") << 0 << 1 << QPoint(1000, 500);
    QTest::newRow("floor half panorama, offset window") << 2 << 6 << QPoint(700, 900);
    QTest::newRow("wall panorama") << 1 << 1 << QPoint(500, 500);
}

void tst_FisheyeDewarp::outlineIsTheFullMapsBorder()
{
    QFETCH(int, mount);
    QFETCH(int, type);
    QFETCH(QPoint, position);
    const QSize rect(41, 23);
    const FisheyeSubregionInfo sub = Sub(type, position, 30, rect);
    const QSize source(1280, 960);
    // Both maps come from the same subregion, since Map works on copies. The comparison below is
    // exact, so the short form has to run the same arithmetic as the full one.
    const QVector<Point2D> full = Map(sub, source, Lens(), mount);
    const QVector<Point2D> outline = Map(sub, source, Lens(), mount, true);
    const int columns = BorvImgDewarpUtils::GetPosMapColumns(mount, type, rect.width());
    // The border of what the subregion shows: through the turn map's window where there is one.
    const bool turn = BorvImgDewarpUtils::IsSubregionPanoramic360(mount, type);
    const FisheyeHemiPosMap view(sub);
    QSet<int> border;
    for (int r = 0; r < rect.height(); ++r) {
        for (int c = 0; c < rect.width(); ++c) {
            if (r == 0 || r == rect.height() - 1 || c == 0 || c == rect.width() - 1) {
                // A panorama shows just a window of its turn map, so the border's side columns
                // come from the view: at position (1000, 500) a 41 wide window starts at column 60
                // of 80.
                const int column = turn ? view.GetHemiPos(c).x() : c;
                border.insert(r * columns + column);
            }
        }
    }
    for (int i = 0; i < full.size(); ++i) {
        if (border.contains(i)) {
            QVERIFY2(Same(full[i], outline[i]), qPrintable(QStringLiteral("border cell %1").arg(i)));
        } else {
            // Inner cells must be exactly zero, and so must the cells of a turn map that lie
            // outside the window.
            QVERIFY2(outline[i].x == 0 && outline[i].y == 0, qPrintable(QStringLiteral("inner cell %1").arg(i)));
        }
    }
    // The outline form leaves the valid flag as it was.
    FisheyeSubregionInfo outlined = sub;
    BorvImgDewarpUtils::InitPosMap(outlined, source, Lens(), mount, turn, true);
    QVERIFY(!outlined.posMapReady);
}

void tst_FisheyeDewarp::floorIsCeilingUpsideDown_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("region") << 0;
    QTest::newRow("panorama") << 1;
}

void tst_FisheyeDewarp::floorIsCeilingUpsideDown()
{
    QFETCH(int, type);
    const QSize rect(17, 9);
    const FisheyeSubregionInfo sub = Sub(type, QPoint(620, 330), 30, rect);
    const QVector<Point2D> ceiling = Map(sub, QSize(800, 600), Lens(), 0);
    const QVector<Point2D> floor = Map(sub, QSize(800, 600), Lens(), 2);
    // Taken from the size of the map because it depends on the type: 17 columns for the region, 32
    // for the panorama.
    const int columns = ceiling.size() / rect.height();
    for (int r = 0; r < rect.height(); ++r) {
        for (int c = 0; c < columns; ++c) {
            QVERIFY(Same(floor[r * columns + c], ceiling[(rect.height() - 1 - r) * columns + c]));
        }
    }
}

void tst_FisheyeDewarp::wallPanoramaIgnoresPosition()
{
    const QVector<Point2D> a = Map(Sub(1, QPoint(100, 900), 25, QSize(33, 12)), QSize(640, 480), Lens(), 1);
    // The zoom differs as well as the position, so the map may depend on neither.
    const QVector<Point2D> b = Map(Sub(1, QPoint(500, 500), 40, QSize(33, 12)), QSize(640, 480), Lens(), 1);
    QVERIFY(SameMaps(a, b));
}

void tst_FisheyeDewarp::zoomFactorLimits()
{
    // Zoom outside 20..50 counts as 2.5, like 25.
    auto map = [](int zoom) { return Map(Sub(0, QPoint(620, 430), zoom, QSize(21, 13)), QSize(640, 480), Lens(), 0); };
    const QVector<Point2D> z25 = map(25);
    QVERIFY(SameMaps(map(19), z25));
    QVERIFY(SameMaps(map(51), z25));
    // Both ends of the range are valid zooms of their own and must not fall back to 2.5.
    QVERIFY(!SameMaps(map(20), z25));
    QVERIFY(!SameMaps(map(50), z25));
}

void tst_FisheyeDewarp::centreOutsideTheLensStaysInside()
{
    // A small lens radius with a wide limit puts the view centre outside the lens circle: the
    // angle is taken at the rim and every cell stays a point of the picture.
    for (int mount = 0; mount <= 2; ++mount) {
        for (const QPoint &position : {QPoint(1000, 1000), QPoint(0, 1000), QPoint(1000, 0)}) {
            const QVector<Point2D> map =
                Map(Sub(0, position, 20, QSize(25, 15)), QSize(640, 480), Lens(0.3, 3.0), mount);
            for (const Point2D &cell : map) {
                QVERIFY(std::isfinite(cell.x) && std::isfinite(cell.y));
                // The upper limits are the last column and line of the 640 x 480 source. The stage
                // reads pixels at these places, so a cell beyond them would point outside the
                // picture.
                QVERIFY(cell.x >= 0 && cell.x <= 639 && cell.y >= 0 && cell.y <= 479);
            }
        }
    }
    // Lens numbers that are not numbers at all leave cells at the origin.
    FisheyeParameter broken = Lens(std::nan(""), std::nan(""));
    // With factors that are not numbers the angles are not numbers either. The table lookup has to
    // turn them into a valid index before it reads.
    for (const Point2D &cell : Map(Sub(0, QPoint(600, 600), 25, QSize(9, 9)), QSize(640, 480), broken, 1)) {
        QVERIFY(std::isfinite(cell.x) && std::isfinite(cell.y));
    }
}

void tst_FisheyeDewarp::degenerateSizes()
{
    // A source without pixels computes nothing: the map stays zero-filled.
    FisheyeSubregionInfo sub = Sub(0, QPoint(600, 600), 25, QSize(5, 4));
    BorvImgDewarpUtils::InitPosMap(sub, QSize(0, 480), Lens(), 0, false, false);
    // The map is still allocated, with 5 x 4 = 20 cells, so code that looks at the pointer alone
    // finds a readable map.
    QVERIFY(sub.posMap);
    for (int i = 0; i < 20; ++i) {
        QVERIFY(sub.posMap.data()[i].x == 0 && sub.posMap.data()[i].y == 0);
    }
    // A panorama one pixel wide has no turn map; an empty rectangle has no map.
    FisheyeSubregionInfo thin = Sub(1, QPoint(600, 600), 25, QSize(1, 4));
    // The turn map has 2 x (width - 1) columns, which is 0 for a width of 1. There is nothing to
    // allocate, and the flag stays off.
    BorvImgDewarpUtils::InitPosMap(thin, QSize(640, 480), Lens(), 0, true, false);
    QVERIFY(!thin.posMap && !thin.posMapReady);
    FisheyeSubregionInfo empty;
    BorvImgDewarpUtils::InitPosMap(empty, QSize(640, 480), Lens(), 0, false, false);
    QVERIFY(!empty.posMap);
    // With a full width of 0 there is no column to wrap around, so the view has to answer (0, 0)
    // instead of taking a remainder by zero.
    const FisheyeHemiPosMap view(thin);
    QCOMPARE(view.GetHemiPos(3), QPoint(0, 0));
}

void tst_FisheyeDewarp::stagePassesUndewarpedPictureOn()
{
    VideoFrameQt in;
    in.m_image = m_fisheye;
    in.m_pts = 40;
    VideoFrameQt out;
    BorvImgDewarpParam param;
    BorvImgDewarpUtils::ProcessImage(out, in, param);
    // Equal addresses show that the picture is shared and not copied. constBits() is needed here,
    // because bits() would detach the picture and change the address.
    QCOMPARE(out.m_image.constBits(), in.m_image.constBits());
    QCOMPARE(out.m_pts, qint64(40));
}

void tst_FisheyeDewarp::stageSamplesBilinearly()
{
    // A hand-made map: the middle of four pixels, a point on the last column, one beyond.
    QImage source(3, 3, QImage::Format_RGB32);
    source.fill(qRgb(0, 0, 0));
    source.setPixel(0, 0, qRgb(0, 10, 200));
    source.setPixel(1, 0, qRgb(100, 20, 0));
    source.setPixel(0, 1, qRgb(200, 30, 0));
    source.setPixel(1, 1, qRgb(40, 40, 40));
    BorvImgDewarpParam param;
    // A wall mount with a single region uses no turn map, so a 3 x 1 rectangle needs exactly the
    // three cells given below.
    param.region.mountType = 1;
    param.region.type = 0;
    param.outputSize = QSize(3, 1);
    FisheyeSubregionInfo sub = Sub(0, QPoint(500, 500), 25, QSize(3, 1));
    // The array needs its own deleter, because QSharedPointer would otherwise release it with
    // plain delete.
    sub.posMap = QSharedPointer<Point2D>(new Point2D[3]{{0.5f, 0.5f}, {2.0f, 0.0f}, {-0.5f, 0.0f}},
                                         [](Point2D *p) { delete[] p; });
    // Marks the map as finished, so that the stage takes it as it is instead of computing one from
    // the position and the lens.
    sub.posMapReady = true;
    param.region.subregions << sub;
    VideoFrameQt in;
    in.m_image = source;
    VideoFrameQt out;
    BorvImgDewarpUtils::ProcessImage(out, in, param);
    // Halfway between four pixels each of them weighs a quarter: red (0 + 100 + 200 + 40) / 4 =
    // 85, green 100 / 4 = 25, blue 240 / 4 = 60.
    QCOMPARE(Colour(out.m_image.pixel(0, 0)), Colour(qRgb(85, 25, 60)));
    QCOMPARE(out.m_image.pixel(1, 0), qRgb(0, 0, 0));
    // A point left of the picture stays black. Holding it at the edge would have given the first
    // pixel, (0, 10, 200).
    QCOMPARE(out.m_image.pixel(2, 0), qRgb(0, 0, 0));
    QCOMPARE(out.m_image.constBits()[3], uchar(255));
    // The given map was used, not replaced.
    QCOMPARE(param.region.subregions[0].posMap.data(), sub.posMap.data());
}

void tst_FisheyeDewarp::stageClipsRectanglesAndKeepsMaps()
{
    BorvImgDewarpParam param;
    param.region.param = Lens();
    param.region.mountType = 0;
    param.region.type = 4;
    param.outputSize = QSize(200, 100);
    for (int i = 0; i < 4; ++i) {
        FisheyeSubregionInfo sub(5, 300 + 100 * i, 400, 25);
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, 4, i, param.outputSize);
        param.region.subregions << sub;
    }
    // The last subregion reaches beyond the output picture: it is cut at the edge.
    param.region.subregions[3].rect = QRect(150, 60, 100, 100);
    VideoFrameQt in;
    in.m_image = m_fisheye;
    VideoFrameQt out;
    BorvImgDewarpUtils::ProcessImage(out, in, param);
    QCOMPARE(out.m_image.size(), QSize(200, 100));
    for (const FisheyeSubregionInfo &sub : param.region.subregions) {
        // ProcessImage writes the computed maps back into the parameter it is given, which is how
        // a later frame gets them without new work.
        QVERIFY(sub.posMap && sub.posMapReady);
    }
    // Drawn inside every rectangle (the fisheye has no black), black where none reaches.
    QVERIFY(out.m_image.pixel(175, 80) != qRgb(0, 0, 0));
    // The third subregion ends at x = 99 and the moved one starts at 150, so nothing draws here.
    QCOMPARE(out.m_image.pixel(120, 80), qRgb(0, 0, 0));
    // Maps carried in a second run are reused as they are.
    const Point2D *first = param.region.subregions[0].posMap.data();
    BorvImgDewarpUtils::ProcessImage(out, in, param);
    QCOMPARE(param.region.subregions[0].posMap.data(), first);
}

void tst_FisheyeDewarp::fisheyeQuadrantsFromV360()
{
    // The fisheye's four quadrants (green top left, blue top right, red bottom left, yellow
    // bottom right) seen by a rectilinear view aimed at each, and by a double panorama.
    const QRgb green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0);
    // Checks the fixture before the code under test: a change in how ffmpeg orients the picture
    // shows up here and not as a wrong dewarp.
    QCOMPARE(Colour(m_fisheye.pixel(100, 100)), Colour(green));
    QCOMPARE(Colour(m_fisheye.pixel(300, 300)), Colour(yellow));
    const struct
    {
        QPoint position;
        QRgb colour;
    } views[] = {{{300, 300}, green}, {{700, 300}, blue}, {{300, 700}, red}, {{700, 700}, yellow}};
    for (const auto &v : views) {
        BorvImgDewarpParam param;
        param.region.param = Lens();
        param.region.mountType = 0;
        param.region.type = 0;
        param.outputSize = BorvImgDewarpUtils::GetDstImgSize(m_fisheye.size(), 0, 0);
        FisheyeSubregionInfo sub(0, v.position.x(), v.position.y(), 30);
        // Sets the rectangle and the type but leaves position and zoom alone, so the aim given in
        // the constructor is kept.
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, 0, 0, param.outputSize);
        param.region.subregions << sub;
        VideoFrameQt in;
        in.m_image = m_fisheye;
        VideoFrameQt out;
        BorvImgDewarpUtils::ProcessImage(out, in, param);
        // The middle of a rectilinear view looks towards the subregion's position, so it has the
        // colour of the quadrant aimed at, well away from the borders between colours.
        const QPoint middle = out.m_image.rect().center();
        QCOMPARE(Colour(out.m_image.pixel(middle)), Colour(v.colour));
    }

    BorvImgDewarpParam param;
    param.region.param = Lens();
    param.region.mountType = 0;
    param.region.type = 2;
    param.outputSize = BorvImgDewarpUtils::GetDstImgSize(m_fisheye.size(), 0, 2);
    for (int i = 0; i < 2; ++i) {
        // The two halves look in opposite directions, right and left of the centre, so their
        // windows lie half a turn apart and do not show the same side twice.
        FisheyeSubregionInfo sub(6, i == 0 ? 1000 : 0, 500, 25);
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, 2, i, param.outputSize);
        param.region.subregions << sub;
    }
    VideoFrameQt in;
    in.m_image = m_fisheye;
    VideoFrameQt out;
    BorvImgDewarpUtils::ProcessImage(out, in, param);
    // The two halves together go once around: every quadrant takes about a quarter of the columns.
    QMap<QRgb, int> count;
    int columns = 0;
    for (const FisheyeSubregionInfo &sub : param.region.subregions) {
        // One line through the middle of each half is enough, because the columns stand for the
        // angle around the lens and the colours depend on that angle.
        const int y = sub.rect.center().y();
        for (int x = sub.rect.left(); x <= sub.rect.right(); ++x, ++columns) {
            ++count[out.m_image.pixel(x, y)];
        }
    }
    for (QRgb c : {green, blue, red, yellow}) {
        // Blended pixels at the borders between quadrants count as colours of their own, so some
        // room is left. For 512 columns a colour may take 116 to 140 of them instead of exactly
        // 128.
        QVERIFY2(qAbs(count.value(c) * 4 - columns) <= columns / 10,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(Colour(c)).arg(count.value(c)).arg(columns)));
    }
}

// Runs with a QCoreApplication and needs no display. QImage works without a GUI application, so
// nothing more is required here.
QTEST_GUILESS_MAIN(tst_FisheyeDewarp)
#include "tst_FisheyeDewarp.moc"
