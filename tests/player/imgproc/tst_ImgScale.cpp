// The scale stage and the picture measures: crop conversion in 1/4096 units, pass-through
// without a copy, the painter and the libswscale paths (the latter byte for byte like a bare
// sws_scale of the crop), black where nothing could be drawn, and the difference, edge,
// clearance, brightness and grey measures.

#include <QImage>
#include <QtTest>

extern "C" {
#include <libswscale/swscale.h>
}

#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgScaleParam.h"
#include "player/imgproc/BorvImgScaleUtils.h"
#include "player/imgproc/BorvImgUtils.h"
#include "player/imgproc/PixelBgra.h"
#include "player/imgproc/PixelLuma.h"

namespace {

// Red runs from 0 to 255 across the width and green down the height, so a shifted crop or a
// swapped axis changes the pixels. Blue mixes both positions and wraps at 256. The max(1, ...)
// keeps a picture one pixel wide or high from dividing by zero.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                                      (x * 7 + y * 13) & 0xff));
        }
    }
    return image;
}

// Four quadrants of one colour each.
QImage Quadrants(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The two comparisons form an index from 0 to 3: with side 4, pixel (3, 0) gives 0 * 2
            // + 1 = 1, green, and (3, 3) gives 3, yellow.
            image.setPixel(x, y, colours[(y >= side / 2) * 2 + (x >= side / 2)]);
        }
    }
    return image;
}

// The crop edges are inclusive, so the defaults 0 to 4095 span all 4096 units and mean the whole
// picture.
BorvImgScaleParam Scale(QSize target, int left = 0, int top = 0, int right = 4095, int bottom = 4095)
{
    BorvImgScaleParam p;
    p.targetSize = target;
    p.cropLeft = left;
    p.cropTop = top;
    p.cropRight = right;
    p.cropBottom = bottom;
    return p;
}

// The high-quality preference for one test, off again afterwards.
struct HighQuality
{
    explicit HighQuality(bool on) { BorvImgScaleUtils::SetHighQuality(on); }
    // Runs also when a QCOMPARE or QVERIFY leaves the test early, so a failed test does not hand
    // its preference to the next one. It sets false rather than the former value, so two of these
    // must not be nested.
    ~HighQuality() { BorvImgScaleUtils::SetHighQuality(false); }
};

}  // namespace

// The choice between the painter and libswscale is static state of BorvImgScaleUtils and outlives
// a test. Tests that look at scaled pixels therefore fix it through HighQuality before the first
// ProcessImage.
class tst_ImgScale : public QObject
{
    Q_OBJECT
private slots:
    void cropRect_data();
    void cropRect();
    void equalityIgnoresFlag();
    void passThroughIsShared();
    void painterScalesAndCrops();
    void ffmpegPathIsABareScaleOfTheCrop();
    void ffmpegPathFollowsSizeChanges();
    void cropOutsideThePictureIsBlack_data();
    void cropOutsideThePictureIsBlack();
    void preferenceWithoutUserIsOff();
    void bilinear_data();
    void bilinear();

    void diffImage();
    void sobelAndClearance();
    void brightness();
    void rgbToGray();
    void measuresRefuseOtherFormats();
    void pixelTypes();
};

void tst_ImgScale::cropRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("crop");  // left, top as position; right, bottom via QRect's corners
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("full 1080p") << QSize(1920, 1080) << QRect(QPoint(0, 0), QPoint(4095, 4095))
                                << QRect(0, 0, 1920, 1080);
    // Units 1024 to 3071 are 2048 of 4096, half of each side. The left edge is 1024 * 1920 / 4096
    // = 480 and the width 960, which makes the last column 480 + 960 - 1 = 1439.
    QTest::newRow("middle half") << QSize(1920, 1080) << QRect(QPoint(1024, 1024), QPoint(3071, 3071))
                                 << QRect(QPoint(480, 270), QPoint(1439, 809));
    QTest::newRow("top-left quarter") << QSize(640, 360) << QRect(QPoint(0, 0), QPoint(2047, 2047))
                                      << QRect(0, 0, 320, 180);
    // Position and size are rounded down separately. Left is 100 * 701 / 4096 = 17 and the width
    // 201 * 701 / 4096 = 34, so the columns are 17 to 50. The height is 96 * 333 / 4096 = 7 from
    // row 325, so the crop ends at row 331 although its bottom is 4095 and the picture's last row
    // is 332.
    QTest::newRow("odd sizes") << QSize(701, 333) << QRect(QPoint(100, 4000), QPoint(300, 4095))
                               << QRect(QPoint(17, 325), QPoint(17 + ((201 * 701) >> 12) - 1, 325 + ((96 * 333) >> 12) - 1));
}

void tst_ImgScale::cropRect()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, crop);
    QFETCH(QRect, pixels);
    // The target size takes no part in the expected pixels; they follow from the crop and the
    // picture alone.
    const BorvImgScaleParam p = Scale(QSize(1, 1), crop.left(), crop.top(), crop.right(), crop.bottom());
    QCOMPARE(p.CropRect2RealRect(picture.width(), picture.height()), pixels);
}

void tst_ImgScale::equalityIgnoresFlag()
{
    BorvImgScaleParam a = Scale(QSize(10, 10));
    BorvImgScaleParam b = a;
    // The flag is bookkeeping and not part of what is to be drawn, so two parameters that differ
    // only in it must compare equal. A changed crop edge must not.
    b.upToDate = true;
    QVERIFY(a == b);
    b.cropRight = 4000;
    QVERIFY(a != b);
    QVERIFY(!b.IsFullCrop());
    // A fresh parameter has no usable target size yet already covers the whole picture.
    QCOMPARE(BorvImgScaleParam().targetSize, QSize(-1, -1));
    QVERIFY(BorvImgScaleParam().IsFullCrop());
}

void tst_ImgScale::passThroughIsShared()
{
    VideoFrameQt in;
    in.m_image = Gradient(64, 48);
    in.m_pts = 99;
    VideoFrameQt out;
    const BorvImgScaleParam same = Scale(QSize(64, 48));
    QVERIFY(!BorvImgScaleUtils::IsScaleNeeded(in.m_image, same));
    BorvImgScaleUtils::ProcessImage(out, in, same);
    // Equal addresses prove that both images share one buffer. constBits() matters here: bits()
    // would detach the shared image and make the copy this test rules out.
    QCOMPARE(out.m_image.constBits(), in.m_image.constBits());
    QCOMPARE(out.m_pts, qint64(99));
    QVERIFY(BorvImgScaleUtils::IsScaleNeeded(in.m_image, Scale(QSize(64, 47))));
    // One crop unit is enough to need scaling. At width 64 the remaining 4095 units make 4095 * 64
    // / 4096 = 63 whole columns, one fewer than the target.
    QVERIFY(BorvImgScaleUtils::IsScaleNeeded(in.m_image, Scale(QSize(64, 48), 1)));
}

void tst_ImgScale::painterScalesAndCrops()
{
    HighQuality off(false);
    VideoFrameQt in;
    in.m_image = Quadrants(4);
    VideoFrameQt out;
    BorvImgScaleUtils::ProcessImage(out, in, Scale(QSize(8, 8)));
    QCOMPARE(out.m_image.size(), QSize(8, 8));
    QCOMPARE(out.m_image.format(), QImage::Format_RGB32);
    // Only the corners are compared, as they lie well inside their quadrants. Pixels next to a
    // colour border depend on how the painter blends.
    QCOMPARE(out.m_image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(out.m_image.pixel(7, 0), qRgb(0, 255, 0));
    QCOMPARE(out.m_image.pixel(0, 7), qRgb(0, 0, 255));
    QCOMPARE(out.m_image.pixel(7, 7), qRgb(255, 255, 0));
    // The bottom-right quarter of the picture fills the whole target.
    BorvImgScaleUtils::ProcessImage(out, in, Scale(QSize(6, 6), 2048, 2048, 4095, 4095));
    // The crop 2048 to 4095 of a picture 4 wide is columns 2 and 3, all yellow. Every target pixel
    // is compared because a crop one pixel too wide would let another colour in at the left or top
    // edge. The same out is used again, so its earlier 8 x 8 picture must be replaced.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            QCOMPARE(out.m_image.pixel(x, y), qRgb(255, 255, 0));
        }
    }
}

void tst_ImgScale::ffmpegPathIsABareScaleOfTheCrop()
{
    HighQuality on(true);
    const QImage source = Gradient(64, 48);
    const BorvImgScaleParam param = Scale(QSize(40, 30), 1024, 1024, 3071, 3071);
    VideoFrameQt in;
    in.m_image = source;
    VideoFrameQt out;
    BorvImgScaleUtils::ProcessImage(out, in, param);
    QCOMPARE(out.m_image.size(), QSize(40, 30));

    const QRect crop(QPoint(16, 12), QPoint(47, 35));
    // The pointer arithmetic below relies on this rectangle. If the conversion changed, this line
    // would fail first and tell a wrong crop from a wrong scale.
    QCOMPARE(param.CropRect2RealRect(64, 48), crop);
    QImage expected(40, 30, QImage::Format_RGB32);
    // QImage's RGB32 pixels lie in memory as blue, green, red, alpha on a little-endian machine,
    // hence BGRA on both sides. The flag has to match the one the scale stage uses, since another
    // filter gives other bytes.
    SwsContext *bare = sws_getContext(crop.width(), crop.height(), AV_PIX_FMT_BGRA, 40, 30, AV_PIX_FMT_BGRA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
    QVERIFY(bare);
    // The crop is taken by moving the start pointer, not by copying: 12 rows of 256 bytes plus 16
    // pixels of 4 bytes is offset 3136. The stride stays that of the whole picture, so each step
    // down lands in the same column. BGRA is packed, so the other three plane pointers remain
    // null.
    const uint8_t *src[4] = {source.constBits() + crop.top() * source.bytesPerLine() + crop.left() * 4};
    const int srcStride[4] = {static_cast<int>(source.bytesPerLine())};
    uint8_t *dst[4] = {expected.bits()};
    const int dstStride[4] = {static_cast<int>(expected.bytesPerLine())};
    sws_scale(bare, src, srcStride, 0, crop.height(), dst, dstStride);
    // Freed before the comparison, because a failing QCOMPARE returns at once and would leak the
    // context.
    sws_freeContext(bare);
    QCOMPARE(out.m_image, expected);
}

void tst_ImgScale::ffmpegPathFollowsSizeChanges()
{
    // The thread's context is reused while the sizes stay and made anew when they change.
    HighQuality on(true);
    VideoFrameQt in;
    in.m_image = Quadrants(32);
    VideoFrameQt out;
    // The sequence covers a repeat of the same size, a change of both sides and a return to an
    // earlier size. A context kept from the previous size would read or write with the wrong
    // dimensions.
    for (const QSize &target : {QSize(16, 16), QSize(16, 16), QSize(64, 8), QSize(16, 16)}) {
        BorvImgScaleUtils::ProcessImage(out, in, Scale(target));
        QCOMPARE(out.m_image.size(), target);
        QCOMPARE(out.m_image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(out.m_image.pixel(target.width() - 1, target.height() - 1), qRgb(255, 255, 0));
    }
}

void tst_ImgScale::cropOutsideThePictureIsBlack_data()
{
    QTest::addColumn<bool>("highQuality");
    QTest::newRow("painter") << false;
    QTest::newRow("ffmpeg") << true;
}

void tst_ImgScale::cropOutsideThePictureIsBlack()
{
    QFETCH(bool, highQuality);
    HighQuality preference(highQuality);
    VideoFrameQt in;
    in.m_image = Quadrants(16);
    VideoFrameQt out;
    // Units beyond 4095 lie past the picture: 5000 * 16 / 4096 is column 19, while the last one is
    // 15. With nothing to draw, the target still has to be filled, because a new QImage holds
    // undefined pixels.
    BorvImgScaleUtils::ProcessImage(out, in, Scale(QSize(8, 8), 5000, 5000, 6000, 6000));
    QCOMPARE(out.m_image.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            QCOMPARE(out.m_image.pixel(x, y), qRgb(0, 0, 0));
        }
    }
}

void tst_ImgScale::preferenceWithoutUserIsOff()
{
    // Switched on by hand first, so that finding it off afterwards can only be the work of
    // RefreshHighQuality. This program signs nobody in.
    BorvImgScaleUtils::SetHighQuality(true);
    BorvImgScaleUtils::RefreshHighQuality();
    QVERIFY(!BorvImgScaleUtils::IsHighQuality());
}

void tst_ImgScale::bilinear_data()
{
    QTest::addColumn<float>("fx");
    QTest::addColumn<float>("fy");
    QTest::addColumn<int>("value");
    // c00 = 0, c10 = 100, c01 = 50, c11 = 250
    QTest::newRow("corner") << 0.0f << 0.0f << 0;
    QTest::newRow("right") << 1.0f << 0.0f << 100;
    QTest::newRow("below") << 0.0f << 1.0f << 50;
    QTest::newRow("diagonal") << 1.0f << 1.0f << 250;
    // The formula can be read as fx * 100 + fy * 50 + fx * fy * (250 - 100 - 50), which gives 50 +
    // 25 + 25 = 100. All fractions in the table are exact in binary, so no rounding blurs the
    // truncation row.
    QTest::newRow("middle") << 0.5f << 0.5f << 100;
    QTest::newRow("truncates") << 0.25f << 0.5f << 62;  // 25 + 25 + 12.5
}

void tst_ImgScale::bilinear()
{
    QFETCH(float, fx);
    QFETCH(float, fy);
    QFETCH(int, value);
    // Two pixels of 4 bytes per row; the channel at byte 1.
    const unsigned char data[16] = {9, 0, 9, 9, 9, 100, 9, 9, 9, 50, 9, 9, 9, 250, 9, 9};
    // The four corners sit at bytes 1, 5, 9 and 13: channel offset 1, pixel step 4 and row stride
    // 8. Every other byte is 9, so a wrong offset or step shows in the result.
    QCOMPARE(BorvImgScaleUtils::ProcBilinear(data, 1, 8, fx, fy, 4), value);
}

void tst_ImgScale::diffImage()
{
    QImage a(3, 1, QImage::Format_RGB32);
    QImage b(3, 1, QImage::Format_RGB32);
    a.setPixel(0, 0, qRgb(10, 200, 0));
    b.setPixel(0, 0, qRgb(20, 100, 255));
    a.setPixel(1, 0, qRgb(5, 5, 5));
    b.setPixel(1, 0, qRgb(5, 5, 5));
    a.setPixel(2, 0, qRgb(255, 0, 128));
    b.setPixel(2, 0, qRgb(0, 255, 128));
    const QImage diff = BorvImgUtils::GetDiffImage(a, b);
    QCOMPARE(diff.format(), QImage::Format_RGB32);
    // Each channel is the absolute difference, whichever image is brighter: |10 - 20|, |200 - 100|
    // and |0 - 255|. Plain unsigned subtraction would wrap for red and blue.
    QCOMPARE(diff.pixel(0, 0), qRgb(10, 100, 255));
    QCOMPARE(diff.pixel(1, 0), qRgb(0, 0, 0));
    QCOMPARE(diff.pixel(2, 0), qRgb(255, 255, 0));
    // Pictures of different size have no common pixels to pair, so the answer is a null image, as
    // it is for a null operand.
    QVERIFY(BorvImgUtils::GetDiffImage(QImage(320, 240, QImage::Format_RGB32), QImage(320, 241, QImage::Format_RGB32))
                .isNull());
    QVERIFY(BorvImgUtils::GetDiffImage(a, QImage()).isNull());
}

void tst_ImgScale::sobelAndClearance()
{
    QImage uniform(5, 4, QImage::Format_RGB32);
    uniform.fill(qRgb(90, 120, 150));
    const QImage edges = BorvImgUtils::SobelProcess(uniform);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The border has to be black too. If neighbours outside the picture counted as black,
            // a corner would keep part of its own value and a plain picture would show a frame.
            QCOMPARE(edges.pixel(x, y), qRgb(0, 0, 0));
        }
    }
    QCOMPARE(BorvImgUtils::CalClearance(uniform), 0.0);

    // One bright pixel in the middle of a 3 x 3 picture: 4 x 90 above its diagonal neighbours,
    // which each fall to 0 (1 x 0 - 90).
    QImage dot(3, 3, QImage::Format_RGB32);
    dot.fill(qRgb(0, 0, 0));
    dot.setPixel(1, 1, qRgb(90, 90, 90));
    const QImage dotEdges = BorvImgUtils::SobelProcess(dot);
    // 4 * 90 = 360 is clamped to 255.
    QCOMPARE(dotEdges.pixel(1, 1), qRgb(255, 255, 255));
    QCOMPARE(dotEdges.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(dotEdges.pixel(1, 0), qRgb(0, 0, 0));
    // Second pass: the centre (255) keeps 4 x 255 above its black diagonals; every other pixel
    // has the centre as a diagonal only when it is a corner.
    QCOMPARE(BorvImgUtils::CalClearance(dot), 255.0 / 9);
}

void tst_ImgScale::brightness()
{
    QImage half(4, 2, QImage::Format_RGB32);
    half.fill(qRgb(0, 0, 0));
    for (int x = 0; x < 4; ++x) {
        half.setPixel(x, 1, qRgb(255, 255, 255));
    }
    // Four black and four white pixels average to 127.5, so the result must not be rounded to an
    // integer.
    QCOMPARE(BorvImgUtils::CalBrightness(half), 127.5);
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(qRgb(30, 60, 90));
    // The plain mean of the three channels, (30 + 60 + 90) / 3. A weighted luma would give about
    // 54.
    QCOMPARE(BorvImgUtils::CalBrightness(one), 60.0);
}

void tst_ImgScale::rgbToGray()
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    // Starts at -1 to show that the sum is assigned and not added to: adding would end at 284
    // instead of 285.
    int sum = -1;
    const QImage gray = BorvImgUtils::RgbToGray(image, sum);
    QCOMPARE(gray.format(), QImage::Format_Grayscale8);
    // White comes out as 207, not 255, so limits applied to these grey values must be chosen on
    // that scale.
    QCOMPARE(int(gray.constScanLine(0)[0]), 207);
    QCOMPARE(int(gray.constScanLine(0)[1]), 63);
    QCOMPARE(int(gray.constScanLine(0)[2]), 15);
    QCOMPARE(sum, 207 + 63 + 15);
}

void tst_ImgScale::measuresRefuseOtherFormats()
{
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(Qt::white);
    int sum = 42;
    QVERIFY(BorvImgUtils::RgbToGray(argb, sum).isNull());
    // On refusal the output parameter keeps the caller's value, so the sum may be used only when
    // the returned image is not null.
    QCOMPARE(sum, 42);
    QVERIFY(BorvImgUtils::SobelProcess(argb).isNull());
    // A refusal yields 0.0 here, the same as a picture without edges, so callers cannot tell the
    // two apart by the number.
    QCOMPARE(BorvImgUtils::CalClearance(argb), 0.0);
    QCOMPARE(BorvImgUtils::CalBrightness(QImage()), 0.0);
    QVERIFY(BorvImgUtils::GetDiffImage(argb, argb).isNull());
}

void tst_ImgScale::pixelTypes()
{
    QCOMPARE(PixelLuma::BytesPerPixel(), 1);
    QCOMPARE(PixelBgra::BytesPerPixel(), 4);
    QCOMPARE(int(PixelLuma().luma), 0);
    // A const object without an initialiser compiles only if the type initialises its own members,
    // which the zero sum then confirms.
    const PixelBgra p;
    QCOMPARE(p.blue + p.green + p.red + p.alpha, 0);
}

QTEST_GUILESS_MAIN(tst_ImgScale)
#include "tst_ImgScale.moc"
