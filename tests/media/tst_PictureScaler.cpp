// Decoded pictures converted to RGB32 at a cell's size (PictureScaler): for shrinking by less and
// more than half (picked, and halved first), by a quarter, enlarging, a digital zoom's crop, odd
// sizes, the high-quality filter, a full-range format and formats that take libswscale's own
// scaling, every pixel inside a block of a test picture of coloured blocks has the block's colour
// at the place it maps to and every pixel is opaque; the image takes the cell's pixel ratio; an
// image the caller alone holds is reused, a shared one is left alone, and one of the caller's own
// is written within its rows. A picked cell of a picture
// of noise shows exactly the pixels of the whole picture converted at its size under each of its
// pixels' centres (of a cell with fewer rows than the picture, a picture of noisy luma; of noisy
// chroma, each pair of the cell's pixels shows the chroma sample under the pair's centre); a cell
// of a quarter or less of the picture shows exactly the pixels of the picture's 2 x 2 averages
// (rounded; halved again while still twice the cell) converted at their size.
#include <QtTest>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>

#include "media/PictureScaler.h"
#include "media/VideoFrameFit.h"

namespace {

struct FrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

constexpr int kBlocksX = 8;
constexpr int kBlocksY = 6;

QRgb BlockColour(int bx, int by)
{
    static const QRgb kColours[] = {0xe0e0e0, 0xd0d020, 0x20c0c0, 0x20c020, 0xc020c0,
                                    0xc02020, 0x2020c0, 0x404040, 0x808020, 0x208080,
                                    0x802080, 0xf08040, 0x40f080, 0x8040f0, 0x101010};
    return kColours[(bx * 5 + by * 3) % (sizeof(kColours) / sizeof(kColours[0]))];
}

// The picture of kBlocksX x kBlocksY blocks of one colour each, in `format` (BT.601, limited range
// unless the format is a full-range one) as a decoder would give it.
FramePtr BlockPicture(QSize size, AVPixelFormat format)
{
    QImage rgb(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            rgb.setPixel(x, y, BlockColour(x * kBlocksX / size.width(), y * kBlocksY / size.height()));
        }
    }
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 32) < 0) {
        return nullptr;
    }
    SwsContext *sws =
        sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(), format,
                       SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    const uint8_t *src[4] = {rgb.constBits(), nullptr, nullptr, nullptr};
    const int srcPitch[4] = {static_cast<int>(rgb.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, src, srcPitch, 0, size.height(), frame->data, frame->linesize);
    sws_freeContext(sws);
    return frame;
}

VideoFrameFit Fit(QSize size, QRect crop = QRect(QPoint(0, 0), QPoint(4095, 4095)), bool smooth = false,
                  qreal ratio = 1.0)
{
    VideoFrameFit fit;
    fit.size = size;
    fit.cropLeft = crop.left();
    fit.cropTop = crop.top();
    fit.cropRight = crop.right();
    fit.cropBottom = crop.bottom();
    fit.smooth = smooth;
    fit.pixelRatio = ratio;
    return fit;
}

// Which planes of a test picture are noise; the others are flat.
enum class Noise
{
    All,
    Luma,
    Chroma
};

// A 4:2:0 picture of noise (a fixed sequence) in the planes `noise` names, in `format`; a flat
// plane holds one value (luma 140, chroma 90 and 170).
FramePtr NoisePicture(QSize size, AVPixelFormat format, Noise noise = Noise::All)
{
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 32) < 0) {
        return nullptr;
    }
    quint32 seed = 12345;
    for (int p = 0; p < 3; ++p) {
        const int rows = p == 0 ? size.height() : (size.height() + 1) / 2;
        const int columns = p == 0 ? size.width() : (size.width() + 1) / 2;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const bool noisy = noise == Noise::All || (noise == Noise::Luma) == (p == 0);
                const uint8_t flat = p == 0 ? 140 : p == 1 ? 90 : 170;
                frame->data[p][y * frame->linesize[p] + x] = noisy ? static_cast<uint8_t>(seed >> 24) : flat;
            }
        }
    }
    return frame;
}

// The 2 x 2 averages (rounded) of `size` pixels of `plane` from `origin` on, in a plane of
// half the size.
QByteArray HalvedPlane(const uint8_t *plane, int pitch, QPoint origin, QSize size)
{
    const QSize half(size.width() / 2, size.height() / 2);
    QByteArray out(half.width() * half.height(), '\0');
    for (int y = 0; y < half.height(); ++y) {
        const uint8_t *a = plane + (origin.y() + 2 * y) * pitch + origin.x();
        const uint8_t *b = a + pitch;
        for (int x = 0; x < half.width(); ++x) {
            out[y * half.width() + x] = char((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) >> 2);
        }
    }
    return out;
}

int Distance(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

}  // namespace

class tst_PictureScaler : public QObject
{
    Q_OBJECT
private slots:
    void blocksLandWhereTheyMap_data();
    void blocksLandWhereTheyMap();
    void reusesAnImageHeldAlone();
    void callersImageIsWrittenWithinItsRows_data();
    void callersImageIsWrittenWithinItsRows();
    void pickedCellShowsTheWholeConversionsPixels_data();
    void pickedCellShowsTheWholeConversionsPixels();
    void pairOfPickedPixelsSharesTheChromaUnderItsCentre_data();
    void pairOfPickedPixelsSharesTheChromaUnderItsCentre();
    void halvedCellShowsTheAveragesConverted_data();
    void halvedCellShowsTheAveragesConverted();
    void laterPicturesKeepTheColourDetails_data();
    void laterPicturesKeepTheColourDetails();
};

void tst_PictureScaler::blocksLandWhereTheyMap_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<bool>("smooth");
    const QRect whole(QPoint(0, 0), QPoint(4095, 4095));
    const int yuv = AV_PIX_FMT_YUV420P;
    QTest::newRow("16 cells: shrunk by a quarter, picked")
        << QSize(640, 360) << yuv << QSize(480, 270) << whole << false;
    QTest::newRow("64 cells: halved, then picked")
        << QSize(640, 360) << yuv << QSize(240, 135) << whole << false;
    QTest::newRow("1080p to a sixteenth: halved twice")
        << QSize(1920, 1080) << yuv << QSize(480, 270) << whole << false;
    QTest::newRow("exactly halved: converted straight into the image")
        << QSize(1280, 720) << yuv << QSize(640, 360) << whole << false;
    QTest::newRow("enlarged") << QSize(640, 360) << yuv << QSize(960, 540) << whole << false;
    QTest::newRow("zoomed into the centre") << QSize(640, 360) << yuv << QSize(480, 270)
                                            << QRect(QPoint(1024, 1024), QPoint(3071, 3071)) << false;
    QTest::newRow("zoomed into a corner, odd crop") << QSize(1920, 1080) << yuv << QSize(333, 187)
                                                    << QRect(QPoint(2001, 1501), QPoint(4095, 4095)) << false;
    QTest::newRow("odd sizes") << QSize(642, 362) << yuv << QSize(301, 171) << whole << false;
    QTest::newRow("high-quality filter") << QSize(640, 360) << yuv << QSize(480, 270) << whole << true;
    QTest::newRow("high-quality, halved or more")
        << QSize(1920, 1080) << yuv << QSize(480, 270) << whole << true;
    QTest::newRow("full range") << QSize(640, 360) << int(AV_PIX_FMT_YUVJ420P) << QSize(480, 270) << whole
                                << false;
    QTest::newRow("4:2:2 through libswscale's scaling")
        << QSize(640, 360) << int(AV_PIX_FMT_YUV422P) << QSize(480, 270) << whole << false;
    QTest::newRow("NV12 through libswscale's scaling, zoomed")
        << QSize(640, 360) << int(AV_PIX_FMT_NV12) << QSize(240, 135)
        << QRect(QPoint(0, 0), QPoint(2047, 2047)) << false;
    QTest::newRow("whole (no fit)") << QSize(640, 360) << yuv << QSize() << whole << false;
}

void tst_PictureScaler::blocksLandWhereTheyMap()
{
    QFETCH(QSize, source);
    QFETCH(int, format);
    QFETCH(QSize, target);
    QFETCH(QRect, crop);
    QFETCH(bool, smooth);
    const FramePtr picture = BlockPicture(source, static_cast<AVPixelFormat>(format));
    QVERIFY(picture);
    const VideoFrameFit fit = Fit(target, crop, smooth, 1.5);
    PictureScaler scaler;
    QImage image;
    QVERIFY(scaler.Convert(picture.get(), fit, image));
    const QSize made = target.isValid() ? target : source;
    QCOMPARE(image.size(), made);
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), target.isValid() ? 1.5 : 1.0);
    // Opaque as RGB32 promises: the screen copies these rows as they are into a premultiplied
    // backing store (BorvImgPaintUtils).
    for (int y = 0; y < made.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < made.width(); ++x) {
            if (qAlpha(row[x]) != 0xff) {
                QFAIL(qPrintable(QStringLiteral("(%1, %2) has alpha %3").arg(x).arg(y).arg(qAlpha(row[x]))));
            }
        }
    }

    // Where each pixel's centre falls in the picture; far enough from a block's edge, it must
    // show the block (the filters, halvings and chroma reach a few pixels beside it).
    const QRect part =
        target.isValid() ? fit.CropPixels(source.width(), source.height()) : QRect(QPoint(0, 0), source);
    const double margin =
        4 + 2.0 * qMax(double(part.width()) / made.width(), double(part.height()) / made.height());
    const double blockW = double(source.width()) / kBlocksX;
    const double blockH = double(source.height()) / kBlocksY;
    int checked = 0;
    for (int y = 0; y < made.height(); y += 3) {
        for (int x = 0; x < made.width(); x += 3) {
            const double sx = part.left() + (x + 0.5) * part.width() / made.width();
            const double sy = part.top() + (y + 0.5) * part.height() / made.height();
            const int bx = int(sx / blockW);
            const int by = int(sy / blockH);
            const double edgeX = qMin(sx - bx * blockW, (bx + 1) * blockW - sx);
            const double edgeY = qMin(sy - by * blockH, (by + 1) * blockH - sy);
            if (edgeX < margin || edgeY < margin) {
                continue;
            }
            ++checked;
            const QRgb want = BlockColour(bx, by);
            const QRgb got = image.pixel(x, y);
            QVERIFY2(Distance(want, got) <= 6, qPrintable(QStringLiteral("(%1, %2): %3, block (%4, %5) is %6")
                                                              .arg(x)
                                                              .arg(y)
                                                              .arg(got, 6, 16)
                                                              .arg(bx)
                                                              .arg(by)
                                                              .arg(want, 6, 16)));
        }
    }
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
}

void tst_PictureScaler::reusesAnImageHeldAlone()
{
    const FramePtr picture = BlockPicture(QSize(640, 360), AV_PIX_FMT_YUV420P);
    PictureScaler scaler;
    QImage image;
    QVERIFY(scaler.Convert(picture.get(), Fit(QSize(480, 270)), image));
    const uchar *bits = image.constBits();
    QVERIFY(scaler.Convert(picture.get(), Fit(QSize(480, 270)), image));
    QCOMPARE(image.constBits(), bits);
    QCOMPARE(scaler.GetImagesMade(), 1);
    QCOMPARE(scaler.GetImagesReused(), 1);

    // The screen still shows it: the next picture goes into an image of its own.
    const QImage shown = image;
    QVERIFY(scaler.Convert(picture.get(), Fit(QSize(480, 270)), image));
    QVERIFY(image.constBits() != shown.constBits());
    // Another size needs another image.
    QVERIFY(scaler.Convert(picture.get(), Fit(QSize(240, 135)), image));
    QCOMPARE(image.size(), QSize(240, 135));
    QCOMPARE(scaler.GetImagesMade(), 3);
}

void tst_PictureScaler::callersImageIsWrittenWithinItsRows_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    // Widths of whole blocks, so that a plain image has the padded stride and is reused.
    QTest::newRow("fewer rows, an odd band last") << QSize(640, 360) << QSize(480, 271);
    QTest::newRow("halved, then fewer rows, odd") << QSize(640, 360) << QSize(240, 135);
    QTest::newRow("more rows, odd") << QSize(640, 360) << QSize(320, 361);
}

void tst_PictureScaler::callersImageIsWrittenWithinItsRows()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    const FramePtr picture = NoisePicture(source, AV_PIX_FMT_YUV420P);
    QVERIFY(picture);
    PictureScaler scaler;
    QImage made;
    QVERIFY(scaler.Convert(picture.get(), Fit(target), made));
    // An image of the caller's own, without the scaler's spare row: a write below its last row
    // lands outside its buffer (the sanitiser's build says so).
    QImage own(target, QImage::Format_RGB32);
    own.fill(Qt::black);
    QCOMPARE(own.bytesPerLine(), made.bytesPerLine());
    const uchar *bits = own.constBits();
    QVERIFY(scaler.Convert(picture.get(), Fit(target), own));
    QCOMPARE(own.constBits(), bits);
    for (int y = 0; y < target.height(); ++y) {
        QVERIFY2(memcmp(own.constScanLine(y), made.constScanLine(y), size_t(target.width()) * 4) == 0,
                 qPrintable(QStringLiteral("row %1").arg(y)));
    }
}

void tst_PictureScaler::pickedCellShowsTheWholeConversionsPixels_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<int>("noise");
    const QRect whole(QPoint(0, 0), QPoint(4095, 4095));
    const int yuv = AV_PIX_FMT_YUV420P;
    // A cell with fewer rows than the picture takes a chroma sample per pair of its pixels
    // (pairOfPickedPixelsSharesTheChromaUnderItsCentre): here only its luma is noise.
    const int luma = int(Noise::Luma);
    QTest::newRow("16 cells") << QSize(640, 360) << yuv << QSize(480, 270) << whole << luma;
    QTest::newRow("odd cell, a band of odd rows last")
        << QSize(642, 362) << yuv << QSize(401, 301) << whole << luma;
    QTest::newRow("fewer rows only") << QSize(640, 360) << yuv << QSize(640, 200) << whole << luma;
    QTest::newRow("zoomed, odd crop")
        << QSize(640, 360) << yuv << QSize(300, 150) << QRect(QPoint(1001, 777), QPoint(3999, 3333)) << luma;
    QTest::newRow("full range") << QSize(640, 360) << int(AV_PIX_FMT_YUVJ420P) << QSize(480, 270) << whole
                                << luma;
    QTest::newRow("full range, odd cell")
        << QSize(640, 360) << int(AV_PIX_FMT_YUVJ420P) << QSize(401, 301) << whole << luma;
    QTest::newRow("a little narrower, far fewer rows")
        << QSize(640, 360) << yuv << QSize(600, 100) << whole << luma;
    QTest::newRow("wider, fewer rows") << QSize(320, 180) << yuv << QSize(470, 170) << whole << luma;
    QTest::newRow("more rows than the picture")
        << QSize(640, 360) << yuv << QSize(480, 500) << whole << int(Noise::All);
}

void tst_PictureScaler::pickedCellShowsTheWholeConversionsPixels()
{
    QFETCH(QSize, source);
    QFETCH(int, format);
    QFETCH(QSize, target);
    QFETCH(QRect, crop);
    QFETCH(int, noise);
    const FramePtr picture = NoisePicture(source, static_cast<AVPixelFormat>(format), Noise(noise));
    QVERIFY(picture);
    PictureScaler scaler;
    QImage whole;
    QVERIFY(scaler.Convert(picture.get(), Fit(QSize()), whole));
    QCOMPARE(whole.size(), source);
    const VideoFrameFit fit = Fit(target, crop);
    QImage cell;
    QVERIFY(scaler.Convert(picture.get(), fit, cell));
    QCOMPARE(cell.size(), target);
    // The crop starts on whole chroma samples and is read in even sizes.
    const QRect cropped = fit.CropPixels(source.width(), source.height());
    const QPoint origin(cropped.left() & ~1, cropped.top() & ~1);
    const QSize part((cropped.right() + 1 - origin.x()) & ~1, (cropped.bottom() + 1 - origin.y()) & ~1);
    for (int y = 0; y < target.height(); ++y) {
        const int sy = origin.y() + int((2LL * y + 1) * part.height() / (2LL * target.height()));
        for (int x = 0; x < target.width(); ++x) {
            const int sx = origin.x() + int((2LL * x + 1) * part.width() / (2LL * target.width()));
            if (cell.pixel(x, y) != whole.pixel(sx, sy)) {
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, the picture's (%4, %5) is %6")
                                     .arg(x)
                                     .arg(y)
                                     .arg(cell.pixel(x, y), 8, 16)
                                     .arg(sx)
                                     .arg(sy)
                                     .arg(whole.pixel(sx, sy), 8, 16)));
            }
        }
    }
}

void tst_PictureScaler::pairOfPickedPixelsSharesTheChromaUnderItsCentre_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("crop");
    const QRect whole(QPoint(0, 0), QPoint(4095, 4095));
    QTest::newRow("16 cells") << QSize(640, 360) << QSize(480, 270) << whole;
    QTest::newRow("odd cell: the last pixel pairs with none") << QSize(642, 362) << QSize(401, 301) << whole;
    QTest::newRow("as wide as the picture") << QSize(640, 360) << QSize(640, 200) << whole;
    QTest::newRow("wider") << QSize(320, 180) << QSize(470, 170) << whole;
    QTest::newRow("zoomed, odd crop")
        << QSize(640, 360) << QSize(300, 150) << QRect(QPoint(1001, 777), QPoint(3999, 3333));
}

void tst_PictureScaler::pairOfPickedPixelsSharesTheChromaUnderItsCentre()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QRect, crop);
    // Flat luma: a pixel of the whole conversion shows the chroma sample it lies on.
    const FramePtr picture = NoisePicture(source, AV_PIX_FMT_YUV420P, Noise::Chroma);
    QVERIFY(picture);
    PictureScaler scaler;
    QImage whole;
    QVERIFY(scaler.Convert(picture.get(), Fit(QSize()), whole));
    const VideoFrameFit fit = Fit(target, crop);
    QImage cell;
    QVERIFY(scaler.Convert(picture.get(), fit, cell));
    QCOMPARE(cell.size(), target);
    const QRect cropped = fit.CropPixels(source.width(), source.height());
    const QPoint origin(cropped.left() & ~1, cropped.top() & ~1);
    const QSize part((cropped.right() + 1 - origin.x()) & ~1, (cropped.bottom() + 1 - origin.y()) & ~1);
    for (int y = 0; y < target.height(); ++y) {
        const int sy = origin.y() + int((2LL * y + 1) * part.height() / (2LL * target.height()));
        for (int x = 0; x < target.width(); ++x) {
            // The pair's centre is the left edge of its second pixel.
            const int pair = x / 2;
            const int sample =
                qMin(int((2LL * pair + 1) * part.width() / (2LL * target.width())), part.width() / 2 - 1);
            const int sx = origin.x() + 2 * sample;
            if (cell.pixel(x, y) != whole.pixel(sx, sy)) {
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, the picture's (%4, %5) is %6")
                                     .arg(x)
                                     .arg(y)
                                     .arg(cell.pixel(x, y), 8, 16)
                                     .arg(sx)
                                     .arg(sy)
                                     .arg(whole.pixel(sx, sy), 8, 16)));
            }
        }
    }
}

void tst_PictureScaler::halvedCellShowsTheAveragesConverted_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<int>("noise");
    const QRect whole(QPoint(0, 0), QPoint(4095, 4095));
    // Widths that leave every plane a part row after the wide steps, and crops that start the
    // planes on unaligned bytes.
    // A cell left with fewer rows than the averages picks a chroma sample per pair of its pixels:
    // there only the luma is noise.
    const int all = int(Noise::All);
    QTest::newRow("4 cells of 1080p: exactly halved") << QSize(1920, 1080) << QSize(960, 540) << whole << all;
    QTest::newRow("halved twice, part rows, then picked")
        << QSize(1316, 748) << QSize(329, 187) << whole << all;
    QTest::newRow("1080p to a sixteenth") << QSize(1920, 1080) << QSize(480, 270) << whole << all;
    QTest::newRow("zoomed, odd crop, fewer rows than the averages")
        << QSize(1920, 1080) << QSize(300, 150) << QRect(QPoint(1001, 777), QPoint(3999, 3333))
        << int(Noise::Luma);
    QTest::newRow("64 cells: halved, then fewer rows")
        << QSize(640, 360) << QSize(240, 135) << whole << int(Noise::Luma);
}

void tst_PictureScaler::halvedCellShowsTheAveragesConverted()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(QRect, crop);
    QFETCH(int, noise);
    const FramePtr picture = NoisePicture(source, AV_PIX_FMT_YUV420P, Noise(noise));
    QVERIFY(picture);
    const VideoFrameFit fit = Fit(target, crop);
    PictureScaler scaler;
    QImage cell;
    QVERIFY(scaler.Convert(picture.get(), fit, cell));
    QCOMPARE(cell.size(), target);

    // The planes the scaler converts: the crop from whole chroma samples in even sizes, halved
    // while at least twice the cell (each halving of even size).
    const QRect cropped = fit.CropPixels(source.width(), source.height());
    const QPoint origin(cropped.left() & ~1, cropped.top() & ~1);
    QSize size((cropped.right() + 1 - origin.x()) & ~1, (cropped.bottom() + 1 - origin.y()) & ~1);
    QByteArray planes[3];
    int pitches[3] = {picture->linesize[0], picture->linesize[1], picture->linesize[2]};
    const uint8_t *data[3] = {picture->data[0], picture->data[1], picture->data[2]};
    QPoint at[3] = {origin, origin / 2, origin / 2};
    int halvings = 0;
    while (size.width() >= 2 * target.width() && size.height() >= 2 * target.height()) {
        const QSize half((size.width() / 2) & ~1, (size.height() / 2) & ~1);
        for (int p = 0; p < 3; ++p) {
            const QSize planeHalf = p == 0 ? half : half / 2;
            planes[p] = HalvedPlane(data[p], pitches[p], at[p], planeHalf * 2);
            data[p] = reinterpret_cast<const uint8_t *>(planes[p].constData());
            pitches[p] = planeHalf.width();
            at[p] = QPoint();
        }
        size = half;
        ++halvings;
    }
    QVERIFY(halvings > 0);
    FramePtr halved(av_frame_alloc());
    halved->format = AV_PIX_FMT_YUV420P;
    halved->width = size.width();
    halved->height = size.height();
    QVERIFY(av_frame_get_buffer(halved.get(), 32) >= 0);
    for (int p = 0; p < 3; ++p) {
        const QSize planeSize = p == 0 ? size : size / 2;
        for (int y = 0; y < planeSize.height(); ++y) {
            memcpy(halved->data[p] + y * halved->linesize[p], data[p] + y * pitches[p], size_t(planeSize.width()));
        }
    }
    QImage converted;
    QVERIFY(scaler.Convert(halved.get(), Fit(QSize()), converted));
    QCOMPARE(converted.size(), size);
    for (int y = 0; y < target.height(); ++y) {
        const int sy = int((2LL * y + 1) * size.height() / (2LL * target.height()));
        for (int x = 0; x < target.width(); ++x) {
            const int sx = int((2LL * x + 1) * size.width() / (2LL * target.width()));
            if (cell.pixel(x, y) != converted.pixel(sx, sy)) {
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, the averages' (%4, %5) converted are %6")
                                     .arg(x)
                                     .arg(y)
                                     .arg(cell.pixel(x, y), 8, 16)
                                     .arg(sx)
                                     .arg(sy)
                                     .arg(converted.pixel(sx, sy), 8, 16)));
            }
        }
    }
}

void tst_PictureScaler::laterPicturesKeepTheColourDetails_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("bt709");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<bool>("smooth");
    const int yuv = AV_PIX_FMT_YUV420P;
    const int full = AV_PIX_FMT_YUVJ420P;
    // libswscale changes its own flags for an odd width: its cache then makes a context anew for
    // every picture, with the default details.
    QTest::newRow("full range, odd cell, high quality") << full << false << QSize(401, 301) << true;
    QTest::newRow("BT.709, odd cell, high quality") << yuv << true << QSize(401, 301) << true;
    QTest::newRow("BT.709, odd cell") << yuv << true << QSize(401, 301) << false;
    QTest::newRow("BT.709, odd whole picture") << yuv << true << QSize() << false;
}

void tst_PictureScaler::laterPicturesKeepTheColourDetails()
{
    QFETCH(int, format);
    QFETCH(bool, bt709);
    QFETCH(QSize, target);
    QFETCH(bool, smooth);
    const QSize source = target.isValid() ? QSize(640, 360) : QSize(401, 301);
    const FramePtr picture = NoisePicture(source, static_cast<AVPixelFormat>(format));
    QVERIFY(picture);
    if (bt709) {
        picture->colorspace = AVCOL_SPC_BT709;
    }
    const VideoFrameFit fit =
        target.isValid() ? Fit(target, QRect(QPoint(0, 0), QPoint(4095, 4095)), smooth) : Fit(QSize());
    QImage first;
    {
        PictureScaler fresh;
        QVERIFY(fresh.Convert(picture.get(), fit, first));
    }
    PictureScaler scaler;
    for (int i = 0; i < 4; ++i) {
        QImage image;
        QVERIFY(scaler.Convert(picture.get(), fit, image));
        QCOMPARE(image.size(), first.size());
        for (int y = 0; y < image.height(); ++y) {
            QVERIFY2(memcmp(image.constScanLine(y), first.constScanLine(y), size_t(image.width()) * 4) == 0,
                     qPrintable(QStringLiteral("picture %1, row %2").arg(i + 1).arg(y)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_PictureScaler)
#include "tst_PictureScaler.moc"
