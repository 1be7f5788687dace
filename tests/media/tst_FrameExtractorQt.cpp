// Conversion of decoded pictures into RGB32 images, at widths that are and are not multiples of
// the converter's block width, the frame's picture reused from one picture to the next, and the
// extractor every stream gets.
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <memory>

#include "media/FfmpegAttr.h"
#include "media/VideoFrameQt.h"
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

// Fills grey YUV frames by hand, runs them through an extractor and judges the resulting QImage by
// size, format, pixel values and buffer address. The tests share no objects: each builds its own
// FfmpegAttr and extractor, and those that look at an image pass in their own VideoFrameQt.
// Extracting twice into one VideoFrameQt shows when its pixel buffer is kept and when it must be
// replaced. The last test asks the factory for an extractor instead of constructing one.
class tst_FrameExtractorQt : public QObject
{
    Q_OBJECT
private slots:
    void convertsAtEveryWidth_data();
    void convertsAtEveryWidth();
    void reusesThePicture_data();
    void reusesThePicture();
    void leavesASharedPictureAlone_data();
    void leavesASharedPictureAlone();
    void refusesMissingPictures();
    void softwareForEveryStream();
};

namespace {
// A planar 4:2:0 picture of one colour: grey level `y`, neutral chroma.
AVFrame *GreyPicture(int width, int height, int y)
{
    AVFrame *pic = av_frame_alloc();
    pic->width = width;
    pic->height = height;
    pic->format = AV_PIX_FMT_YUV420P;
    // Width, height and format must be set before this call, which sizes the planes from them.
    // Alignment 0 lets FFmpeg choose the padding, so a line may be longer than the width and the
    // planes are filled row by row.
    if (av_frame_get_buffer(pic, 0) < 0)
        return nullptr;
    for (int row = 0; row < height; ++row)
        memset(pic->data[0] + row * pic->linesize[0], y, static_cast<size_t>(width));
    // Chroma has half the size, rounded up so that an odd last column or row is covered: 333x201
    // has 167x101 chroma samples.
    for (int row = 0; row < (height + 1) / 2; ++row) {
        memset(pic->data[1] + row * pic->linesize[1], 128, static_cast<size_t>((width + 1) / 2));
        memset(pic->data[2] + row * pic->linesize[2], 128, static_cast<size_t>((width + 1) / 2));
    }
    return pic;
}
} // namespace

void tst_FrameExtractorQt::convertsAtEveryWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("640x360") << 640 << 360;
    // 640 divides by 16, while 1366 leaves a remainder of 6 and the odd 333 one of 13.
    QTest::newRow("1366x768 (through the padded scratch picture)") << 1366 << 768;
    QTest::newRow("odd 333x201") << 333 << 201;
}

void tst_FrameExtractorQt::convertsAtEveryWidth()
{
    QFETCH(int, width);
    QFETCH(int, height);
    FfmpegAttr attr(false);
    // Luma 235 is white in the limited range: (235 - 16) * 255 / 219 = 255.
    attr.frame = GreyPicture(width, height, 235);
    QVERIFY(attr.frame);
    FrameExtractorQt extractor;
    QVERIFY(extractor.IsValid());
    auto frame = QSharedPointer<VideoFrameQt>::create();
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    QVERIFY(frame->m_valid);
    QCOMPARE(frame->m_image.size(), QSize(width, height));
    QCOMPARE(frame->m_image.format(), QImage::Format_RGB32);
    // Studio white becomes full white on every edge, the last column included.
    for (const QPoint &p : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(width - 1, height - 1)}) {
        const QRgb rgb = frame->m_image.pixel(p);
        QVERIFY2(qRed(rgb) > 245 && qGreen(rgb) > 245 && qBlue(rgb) > 245,
                 qPrintable(QString::number(rgb, 16)));
    }
}

void tst_FrameExtractorQt::reusesThePicture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("640x360") << 640 << 360;
    QTest::newRow("1366x768 (through the padded scratch picture)") << 1366 << 768;
}

void tst_FrameExtractorQt::reusesThePicture()
{
    QFETCH(int, width);
    QFETCH(int, height);
    FfmpegAttr attr(false);
    attr.frame = GreyPicture(width, height, 16);
    FrameExtractorQt extractor;
    auto frame = QSharedPointer<VideoFrameQt>::create();
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    // constBits() neither detaches the image nor adds a reference, so the picture stays unshared
    // and may be written again. A QImage copy here would change what is tested.
    const uchar *bits = frame->m_image.constBits();
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    QCOMPARE(frame->m_image.constBits(), bits);
    QCOMPARE(frame->m_image.size(), QSize(width, height));
    // Luma 16 is the black end of the limited range and gives exactly 0.
    QCOMPARE(qRed(frame->m_image.pixel(5, 5)), 0);
    QCOMPARE(qRed(frame->m_image.pixel(width - 1, height - 1)), 0);
}

void tst_FrameExtractorQt::leavesASharedPictureAlone_data()
{
    reusesThePicture_data();
}

void tst_FrameExtractorQt::leavesASharedPictureAlone()
{
    QFETCH(int, width);
    QFETCH(int, height);
    FfmpegAttr attr(false);
    attr.frame = GreyPicture(width, height, 235);
    FrameExtractorQt extractor;
    auto frame = QSharedPointer<VideoFrameQt>::create();
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    // The copy is shallow: both images refer to one pixel buffer until one of them lets go of it.
    const QImage shown = frame->m_image;  // the screen keeps the picture it shows
    // Turns the luma from white to black, so that the two extractions differ in content as well as
    // in address.
    for (int row = 0; row < height; ++row)
        memset(attr.frame->data[0] + row * attr.frame->linesize[0], 16, static_cast<size_t>(width));
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    QVERIFY(frame->m_image.constBits() != shown.constBits());
    QCOMPARE(frame->m_image.size(), QSize(width, height));
    QCOMPARE(qRed(frame->m_image.pixel(width - 1, height - 1)), 0);
    // The kept copy still shows the first, white picture; writing into the shared buffer would
    // have turned it black.
    QVERIFY(qRed(shown.pixel(width - 1, height - 1)) > 245);
}

void tst_FrameExtractorQt::refusesMissingPictures()
{
    FrameExtractorQt extractor;
    FfmpegAttr attr(false);
    auto frame = QSharedPointer<VideoFrameQt>::create();
    QVERIFY(!extractor.ExtractFrame(frame, &attr));
    QVERIFY(!extractor.ExtractFrame(frame, nullptr));
    attr.frame = av_frame_alloc();  // no size, no format
    QVERIFY(!extractor.ExtractFrame(frame, &attr));
    // None of the three refusals may mark the frame as valid.
    QVERIFY(!frame->m_valid);
}

void tst_FrameExtractorQt::softwareForEveryStream()
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    FfmpegAttr attr(true);
    attr.context = avcodec_alloc_context3(codec);
    std::unique_ptr<FrameExtractorBase> extractor(FrameExtractorBase::GetExtractor(&attr));
    // The cast gives null for another extractor type, which fails the check.
    QVERIFY(dynamic_cast<FrameExtractorQt *>(extractor.get()));
    QVERIFY(extractor->IsValid());
    QVERIFY(!attr.gpuDecoder);
    QVERIFY(!attr.context->opaque);
}

QTEST_GUILESS_MAIN(tst_FrameExtractorQt)
#include "tst_FrameExtractorQt.moc"
