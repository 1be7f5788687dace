// The analytics result overlay (nothing before a size, after SetRenderConfig or while the zone
// is not ready; each drawing switch; frame edges 1 pixel inside the box on the left and top and
// 2 inside its last column and row, scaled from the analysed picture; paths of n points in n - 1
// segments; the zone reaching the last pixel) and StackBlur (against a plain triangle-weight
// reference, uniform colours kept, opaque output, the rectangle cut to the picture, the radius
// clamped, other formats kept), and the video-out widget handing its overlay the results.

#include <QtTest>

#include <QPainter>

#include <algorithm>
#include <array>
#include <random>

#include "player/BorvAnlysResultWidget.h"
#include "player/BorvVideoOutWidget.h"

namespace tst_BorvAnlysResultWidget_ {

// The background of each rendered picture. Any pixel that differs from it was painted by the
// widget.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kCyan = qRgb(0, 255, 255);

// Renders without showing the widget. Format_RGB32 reads back with full alpha, so pixels can be
// compared directly with qRgb() values.
QImage Paint(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(kBlack);
    widget.render(&image);
    return image;
}

int CountNot(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != colour;
    return count;
}

// Overlay of 100 x 100 over a picture of the same size, all switches on, zone ready.
void Ready(BorvAnlysResultWidget &w, const QSize &analysed = QSize(100, 100))
{
    // The order matters: SetRenderConfig() throws away the size, the results and the zone, so it
    // has to come before them. A test that calls it again after Ready() must set them once more.
    w.resize(100, 100);
    w.SetRenderConfig(true, true, true);
    w.SetAnalyzedImgSize(analysed);
    // Corners are x, y pairs in ten-thousandths of the widget's side, so a 1 is a hundredth of a
    // pixel here. The zone counts as ready while hardly anything of it is drawn.
    DetectionQuad tiny;
    tiny.values = {{0, 0, 1, 0, 1, 1, 0, 1}};  // a zone in the top-left corner pixel only
    w.SetVirtualZone(tiny, true);
}

BlobResult Path(std::list<QPoint> points, QRgb colour)
{
    BlobResult blob;
    blob.pathColour[0] = quint8(qRed(colour));
    blob.pathColour[1] = quint8(qGreen(colour));
    blob.pathColour[2] = quint8(qBlue(colour));
    blob.path = std::move(points);
    return blob;
}

// The blur by its definition: triangle weights over 2r + 1 pixels with the rectangle's edge
// pixels repeated, rows then columns, each pass rounded by the multiply-and-shift.
QImage ReferenceBlur(QImage image, const QRect &rect, int r)
{
    // The sum of the triangle weights: for r = 3 it is 1 + 2 + 3 + 4 + 3 + 2 + 1 = 16, which is 4
    // * 4.
    const quint32 weight = quint32(r + 1) * quint32(r + 1);
    int log2 = 0;
    while ((weight >> (log2 + 1)) != 0)
        ++log2;
    const quint32 shift = quint32(log2 + 9);
    // Replaces the division by the weight sum. For r = 9 the sum is 100, log2 is 6, the shift 15
    // and the factor 32768 / 100 rounded up, 328. Rounding up keeps a uniform colour from losing
    // one step when the shift truncates: 255 * 100 * 328 >> 15 is 255 again.
    const quint32 mul = quint32(((quint64(1) << shift) + weight - 1) / weight);
    const int w = rect.width(), h = rect.height();
    // Both buffers are indexed relative to the rectangle, so pixels outside it can never enter the
    // sums.
    std::vector<std::array<int, 3>> px(size_t(w * h)), tmp(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(rect.left() + x, rect.top() + y);
            px[size_t(y * w + x)] = {qRed(c), qGreen(c), qBlue(c)};
        }
    // One pass along rows or columns. It reads px and writes tmp, and copies back only at the end,
    // so no sum picks up a value already blurred in the same pass.
    auto pass = [&](bool rows) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    quint32 sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        // Clamping repeats the edge pixel: with w = 6, x = 5 and k = 2 the pixel
                        // read is column 5 again. The weights therefore add up to the full sum
                        // everywhere.
                        const int xx = rows ? std::clamp(x + k, 0, w - 1) : x;
                        const int yy = rows ? y : std::clamp(y + k, 0, h - 1);
                        // The weight is r + 1 at the centre and falls to 1 at a distance of r.
                        sum += quint32(r + 1 - std::abs(k)) * quint32(px[size_t(yy * w + xx)][size_t(c)]);
                    }
                    // The product stays in 32 bits up to a radius of 254: 255 * 65025 * 259 is
                    // 4294576125, just below 2^32. At 255 the shift would grow to 25 and the
                    // product would overflow.
                    tmp[size_t(y * w + x)][size_t(c)] = int((sum * mul) >> shift);
                }
        px = tmp;
    };
    // Each pass truncates, so rows and columns are not interchangeable if the result is to match
    // to the last bit.
    pass(true);
    pass(false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto &p = px[size_t(y * w + x)];
            // Alpha is not blurred but set to 255, whatever the source had.
            image.setPixel(rect.left() + x, rect.top() + y, qRgba(p[0], p[1], p[2], 255));
        }
    return image;
}

// The same seed gives the same picture on each run, so a mismatch can be reproduced.
QImage Noise(const QSize &size, unsigned seed)
{
    QImage image(size, QImage::Format_ARGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(int(random() % 256), int(random() % 256), int(random() % 256), 255));
    return image;
}

}  // namespace tst_BorvAnlysResultWidget_

using namespace tst_BorvAnlysResultWidget_;

// Functions ending in _data supply the rows for the test of the same name. The first group renders
// the overlay and reads single pixels, the second compares StackBlur() with ReferenceBlur() or
// with known colours.
class TestBorvAnlysResultWidget : public QObject
{
    Q_OBJECT
private slots:
    void nothingUntilReady_data();
    void nothingUntilReady();
    void frameEdges_data();
    void frameEdges();
    void paths();
    void zoneReachesLastPixel();
    void switches_data();
    void switches();
    void videoOutOwnsOverlay();

    void blurMatchesReference_data();
    void blurMatchesReference();
    void uniformColourKept_data();
    void uniformColourKept();
    void rectangleClipped_data();
    void rectangleClipped();
    void radiusClamped();
    void otherFormatKept();
};

void TestBorvAnlysResultWidget::nothingUntilReady_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("size unknown") << "size";
    QTest::newRow("zero width") << "zero";
    QTest::newRow("zone not ready") << "zone";
    QTest::newRow("render config starts over") << "config";
}

void TestBorvAnlysResultWidget::nothingUntilReady()
{
    QFETCH(QString, state);
    BorvAnlysResultWidget w;
    Ready(w);
    w.SetDetectionFrame({QRect(10, 10, 50, 50)});
    w.SetPathTracking({Path({QPoint(5, 90), QPoint(90, 90)}, qRgb(255, 0, 0))});
    // The control: with everything set the overlay does paint, so the empty picture at the end is
    // due to the one thing taken away in between.
    QVERIFY(CountNot(Paint(w), kBlack) > 0);
    if (state == QLatin1String("size")) {
        w.SetAnalyzedImgSize(QSize(-1, -1));
    } else if (state == QLatin1String("zero")) {
        // The scale is the widget's width over the analysed width, so a width of 0 must be treated
        // like an unknown size.
        w.SetAnalyzedImgSize(QSize(0, 100));
    } else if (state == QLatin1String("zone")) {
        // An unready zone holds back the frames and paths too, not only the zone itself.
        w.SetVirtualZone(DetectionQuad(), false);
    } else {
        // The same switches as before, so only the start-over can empty the picture. The
        // parameters are checked as well, since old results must not reappear when the size and
        // the zone are set again.
        w.SetRenderConfig(true, true, true);
        QCOMPARE(w.GetRenderParameter().analyzedImgSize, QSize(-1, -1));
        QVERIFY(w.GetRenderParameter().detectionFrames.empty());
        QVERIFY(w.GetRenderParameter().trackedObjects.empty());
        QVERIFY(!w.GetRenderParameter().zoneReady);
        QVERIFY(w.GetRenderParameter().zone == DetectionQuad());
    }
    QCOMPARE(CountNot(Paint(w), kBlack), 0);
}

void TestBorvAnlysResultWidget::frameEdges_data()
{
    QTest::addColumn<QSize>("analysed");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    // Expected edges: the box covers columns 20 to 59, which gives 20 + 1 = 21 and 59 - 2 = 57.
    // Rows 30 to 59 give 31 and 57.
    QTest::newRow("same size") << QSize(100, 100) << QRect(20, 30, 40, 30) << 21 << 31 << 57 << 57;
    QTest::newRow("analysed at half width") << QSize(50, 100) << QRect(10, 30, 20, 30) << 21 << 31 << 57 << 57;
    // 100 / 30 = 3.33...: 10 * 3.33 = 33.3 -> 33, 12 * 3.33 = 40
    QTest::newRow("truncated") << QSize(30, 30) << QRect(10, 3, 12, 12) << 34 << 11 << 70 << 47;
}

void TestBorvAnlysResultWidget::frameEdges()
{
    QFETCH(QSize, analysed);
    QFETCH(QRect, box);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    BorvAnlysResultWidget w;
    Ready(w, analysed);
    // Leaves only the frames switched on, which also discards what Ready() had set. The zone is
    // then given as ready although it is not drawn, or no frame would appear.
    w.SetRenderConfig(true, false, false);
    w.SetAnalyzedImgSize(analysed);
    w.SetVirtualZone(DetectionQuad(), true);
    w.SetDetectionFrame({box});
    const QImage image = Paint(w);
    // Edges are probed at their middle, away from the corners, so a row or column crosses only the
    // two edges under test.
    const int midY = (top + bottom) / 2;
    const int midX = (left + right) / 2;
    QCOMPARE(image.pixel(left, midY), kCyan);
    QCOMPARE(image.pixel(right, midY), kCyan);
    QCOMPARE(image.pixel(midX, top), kCyan);
    QCOMPARE(image.pixel(midX, bottom), kCyan);
    // Three pixels wide around each edge, no antialiasing, no fill.
    int cyanInRow = 0;
    for (int x = 0; x < image.width(); ++x)
        cyanInRow += image.pixel(x, midY) == kCyan;
    // Two vertical edges of three pixels. In the first row of data these are columns 20 to 22 and
    // 56 to 58.
    QCOMPARE(cyanInRow, 6);
    QCOMPARE(image.pixel(left - 3, midY), kBlack);
    QCOMPARE(image.pixel(right + 3, midY), kBlack);
    QCOMPARE(image.pixel(midX, midY), kBlack);
    // Antialiasing would leave blended shades, so nothing but the two pure colours may occur.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixel(x, y) == kBlack || image.pixel(x, y) == kCyan);
}

void TestBorvAnlysResultWidget::paths()
{
    BorvAnlysResultWidget w;
    Ready(w);
    w.SetRenderConfig(false, true, false);
    // Half the widget's size, so path points are doubled: (40, 45) lands on (80, 90).
    w.SetAnalyzedImgSize(QSize(50, 50));
    w.SetVirtualZone(DetectionQuad(), true);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    // The single point comes first and in a colour of its own, so a dot drawn for it would be
    // noticed, as would a path loop that stops at it.
    w.SetPathTracking({Path({QPoint(25, 25)}, red), Path({QPoint(5, 10), QPoint(40, 10), QPoint(40, 45)}, green)});
    const QImage image = Paint(w);
    // The single point paints nothing; the other two segments, scaled by two.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixel(x, y) != red);
    QCOMPARE(image.pixel(40, 20), green);  // on the first segment (10,20)-(80,20)
    QCOMPARE(image.pixel(80, 60), green);  // on the second (80,20)-(80,90)
    QCOMPARE(image.pixel(50, 50), kBlack);  // no closing segment back to the start
    QCOMPARE(image.pixel(30, 60), kBlack);
}

void TestBorvAnlysResultWidget::zoneReachesLastPixel()
{
    BorvAnlysResultWidget w;
    Ready(w, QSize(7, 3));  // the analysed size does not matter for the zone, only that it is known
    w.SetRenderConfig(false, false, true);
    w.SetAnalyzedImgSize(QSize(7, 3));
    DetectionQuad whole;
    // 5000 is column 50 and 10000 the far border of the widget, which has to include column 99.
    whole.values = {{5000, 0, 10000, 0, 10000, 10000, 5000, 10000}};
    w.SetVirtualZone(whole, true);
    const QImage image = Paint(w);
    // The right half is tinted up to and including the last column; the left half stays clear.
    QVERIFY(image.pixel(99, 50) != kBlack);
    QVERIFY(image.pixel(75, 50) != kBlack);
    QCOMPARE(image.pixel(20, 50), kBlack);
    // The fill is the zone colour at alpha 50 over black: blue stronger than red.
    const QColor inside = QColor(image.pixel(75, 50));
    QVERIFY(inside.blue() > inside.red());
    // At alpha 50 over black a channel reaches at most about 255 * 50 / 255 = 50, so an opaque
    // fill would fail here.
    QVERIFY(inside.blue() < 100);
}

void TestBorvAnlysResultWidget::switches_data()
{
    QTest::addColumn<bool>("frames");
    QTest::addColumn<bool>("paths");
    QTest::addColumn<bool>("zone");
    QTest::newRow("frames") << true << false << false;
    QTest::newRow("paths") << false << true << false;
    QTest::newRow("zone") << false << false << true;
    // With all three off nothing may show, although the results and the zone are supplied all the
    // same.
    QTest::newRow("none") << false << false << false;
}

void TestBorvAnlysResultWidget::switches()
{
    QFETCH(bool, frames);
    QFETCH(bool, paths);
    QFETCH(bool, zone);
    BorvAnlysResultWidget w;
    w.resize(100, 100);
    w.SetRenderConfig(frames, paths, zone);
    w.SetAnalyzedImgSize(QSize(100, 100));
    // The three shapes lie apart from each other, so each probe below can be coloured by one of
    // them only.
    w.SetDetectionFrame({QRect(10, 10, 30, 30)});
    w.SetPathTracking({Path({QPoint(60, 90), QPoint(95, 90)}, qRgb(255, 0, 0))});
    DetectionQuad quad;
    quad.values = {{6000, 10000 / 10, 9000, 1000, 9000, 4000, 6000, 4000}};
    w.SetVirtualZone(quad, true);
    const QImage image = Paint(w);
    // Compared with the switch itself, so a shape missing when on and one drawn when off both
    // fail. Column 11 is the left edge, 10 + 1.
    QCOMPARE(image.pixel(11, 25) == kCyan, frames);
    QCOMPARE(image.pixel(80, 90) == qRgb(255, 0, 0), paths);
    QCOMPARE(image.pixel(75, 25) != kBlack, zone);
}

void TestBorvAnlysResultWidget::videoOutOwnsOverlay()
{
    BorvVideoOutWidget out(nullptr);
    BorvAnlysResultWidget *overlay = out.GetAnlysResultWidget();
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), &out);
    // The overlay covers the video, so mouse events have to pass through it to the widgets
    // beneath.
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    ImageAnalysisInfo info;
    info.analyticsFrame = true;
    // Only the line flag is off, so a mix-up of it with either of the others would be seen.
    info.analyticsLine = false;
    info.analyticsVirtualFence = true;
    // Set before the analysis info on purpose: the empty list at the end shows that the new info
    // also dropped the old results.
    overlay->SetDetectionFrame({QRect(1, 2, 3, 4)});
    out.SetAnalysisInfo(info, false);
    QVERIFY(overlay->GetRenderParameter().drawDetectionFrame);
    QVERIFY(!overlay->GetRenderParameter().drawPathTracking);
    QVERIFY(overlay->GetRenderParameter().drawVirtualZone);
    QVERIFY(overlay->GetRenderParameter().detectionFrames.empty());
}

void TestBorvAnlysResultWidget::blurMatchesReference_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 1") << QRect(3, 4, 20, 15) << 1;
    QTest::newRow("radius 3") << QRect(0, 0, 40, 30) << 3;
    // The window of 19 pixels hangs over both sides of a rectangle of 6 x 4, so most of the
    // samples are repeated edge pixels.
    QTest::newRow("radius wider than the rectangle") << QRect(10, 5, 6, 4) << 9;
    QTest::newRow("one column") << QRect(7, 0, 1, 30) << 4;
    // Each sample is the same pixel, so the blur must give back its colour.
    QTest::newRow("one pixel") << QRect(7, 7, 1, 1) << 30;
}

void TestBorvAnlysResultWidget::blurMatchesReference()
{
    QFETCH(QRect, rect);
    QFETCH(int, radius);
    QImage image = Noise(QSize(40, 30), 7);
    const QImage expected = ReferenceBlur(image, rect, radius);
    StackBlur(image, rect, radius);
    // Compared without tolerance: the running sums of StackBlur() must round exactly like the
    // reference.
    QCOMPARE(image, expected);
}

void TestBorvAnlysResultWidget::uniformColourKept_data()
{
    QTest::addColumn<int>("radius");
    // From no blur at all up to the largest radius, where the multiply-and-shift comes closest to
    // the 32-bit limit.
    for (int r : {0, 1, 2, 4, 30, 127, 254})
        QTest::newRow(qPrintable(QStringLiteral("radius %1").arg(r))) << r;
}

void TestBorvAnlysResultWidget::uniformColourKept()
{
    QFETCH(int, radius);
    // The last colour is partly transparent: inside the rectangle it must come out opaque, outside
    // it must keep its alpha of 40.
    for (QRgb colour : {qRgba(255, 255, 255, 255), qRgba(1, 128, 254, 255), qRgba(200, 17, 99, 40)}) {
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(colour);
        StackBlur(image, QRect(4, 4, 50, 40), radius);
        QCOMPARE(image.pixel(30, 20), qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255));
        QCOMPARE(image.pixel(4, 4), qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255));
        // The last pixel of the rectangle: 4 + 50 - 1 = 53 and 4 + 40 - 1 = 43.
        QCOMPARE(image.pixel(53, 43), qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255));
        QCOMPARE(image.pixel(2, 2), colour);  // outside the rectangle: untouched
    }
}

void TestBorvAnlysResultWidget::rectangleClipped_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("inside");
    QTest::newRow("over the bottom-right corner") << QRect(30, 20, 100, 100) << QRect(30, 20, 10, 10);
    // Columns -50 to 9 and rows -50 to 4 leave 10 x 5 pixels of the picture.
    QTest::newRow("over the top-left corner") << QRect(-50, -50, 60, 55) << QRect(0, 0, 10, 5);
    QTest::newRow("wholly outside") << QRect(100, 100, 10, 10) << QRect();
    // The second point lies before the first, which makes the width and height -9. An empty
    // expected rectangle stands for an unchanged picture.
    QTest::newRow("negative size") << QRect(QPoint(20, 20), QPoint(10, 10)) << QRect();
}

void TestBorvAnlysResultWidget::rectangleClipped()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, inside);
    const QImage original = Noise(QSize(40, 30), 3);
    QImage image = original;
    StackBlur(image, rect, 30);
    // The reference gets the rectangle already cut, so repeated edge pixels must come from the cut
    // border and not from the rectangle as it was passed.
    const QImage expected = inside.isNull() ? original : ReferenceBlur(original, inside, 30);
    QCOMPARE(image, expected);
}

void TestBorvAnlysResultWidget::radiusClamped()
{
    const QImage original = Noise(QSize(40, 30), 5);
    QImage big = original;
    // Anything above 254 must behave like 254, and anything below 0 like 0.
    StackBlur(big, QRect(0, 0, 40, 30), 1000);
    QImage max = original;
    StackBlur(max, QRect(0, 0, 40, 30), 254);
    QCOMPARE(big, max);
    QImage negative = original;
    StackBlur(negative, QRect(0, 0, 40, 30), -3);
    QCOMPARE(negative, original);  // radius 0: unchanged colours, already opaque
}

void TestBorvAnlysResultWidget::otherFormatKept()
{
    QImage image(20, 20, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    // The painter is a temporary that ends with this statement, so it no longer holds the image
    // when StackBlur() changes it.
    QPainter(&image).fillRect(QRect(0, 0, 10, 20), Qt::white);
    StackBlur(image, QRect(0, 0, 20, 20), 3);
    QCOMPARE(image.format(), QImage::Format_RGB888);
    // Blurred across the edge: between the two colours.
    const QColor edge = image.pixelColor(10, 10);
    // Column 10 is the first dark one. With radius 3 the white columns 7 to 9 weigh 1 + 2 + 3 of
    // 16, so red comes to (6 * 255 + 10 * 10) / 16, about 101.
    QVERIFY(edge.red() > 10 && edge.red() < 255);
    // The window at column 0 reaches only to column 3, all of it white, so the colour stays exact.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

QTEST_MAIN(TestBorvAnlysResultWidget)
#include "tst_BorvAnlysResultWidget.moc"
