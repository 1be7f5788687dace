// Conversion of decoded pictures into RGB32 images, at widths that are and are not multiples of
// the converter's block width, the frame's picture reused from one picture to the next, and the
// extractor every stream gets. While the stream's cell asks for a fit, the picture is made at
// the cell's size and the frame keeps the decoded picture beside it: its decoded size, and a
// snapshot at that size; the frame's reset lets the decoded picture go; a fisheye cell's whole
// picture (no fit) is converted at its own size.
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <memory>

#include "media/DecodedPicture.h"
#include "media/FfmpegAttr.h"
#include "media/GlobalInfoBase.h"
#include "media/GpuImgYuv.h"
#include "media/VideoFrameQt.h"
#include "media/gpu/Qt/Extractor/FrameExtractorQt.h"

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
    void fitsThePictureToTheCell_data();
    void fitsThePictureToTheCell();
};

namespace {
// A planar 4:2:0 picture of one colour: grey level `y`, neutral chroma.
AVFrame *GreyPicture(int width, int height, int y)
{
    AVFrame *pic = av_frame_alloc();
    pic->width = width;
    pic->height = height;
    pic->format = AV_PIX_FMT_YUV420P;
    if (av_frame_get_buffer(pic, 0) < 0)
        return nullptr;
    for (int row = 0; row < height; ++row)
        memset(pic->data[0] + row * pic->linesize[0], y, static_cast<size_t>(width));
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
    QTest::newRow("1366x768 (through the padded scratch picture)") << 1366 << 768;
    QTest::newRow("odd 333x201") << 333 << 201;
}

void tst_FrameExtractorQt::convertsAtEveryWidth()
{
    QFETCH(int, width);
    QFETCH(int, height);
    FfmpegAttr attr(false);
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
    const uchar *bits = frame->m_image.constBits();
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    QCOMPARE(frame->m_image.constBits(), bits);
    QCOMPARE(frame->m_image.size(), QSize(width, height));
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
    const QImage shown = frame->m_image;  // the screen keeps the picture it shows
    for (int row = 0; row < height; ++row)
        memset(attr.frame->data[0] + row * attr.frame->linesize[0], 16, static_cast<size_t>(width));
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    QVERIFY(frame->m_image.constBits() != shown.constBits());
    QCOMPARE(frame->m_image.size(), QSize(width, height));
    QCOMPARE(qRed(frame->m_image.pixel(width - 1, height - 1)), 0);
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
    QVERIFY(!frame->m_valid);
}

void tst_FrameExtractorQt::softwareForEveryStream()
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    FfmpegAttr attr(true);
    attr.context = avcodec_alloc_context3(codec);
    std::unique_ptr<FrameExtractorBase> extractor(FrameExtractorBase::GetExtractor(&attr));
    QVERIFY(dynamic_cast<FrameExtractorQt *>(extractor.get()));
    QVERIFY(extractor->IsValid());
    QVERIFY(!attr.gpuDecoder);
    QVERIFY(!attr.context->opaque);
}

void tst_FrameExtractorQt::fitsThePictureToTheCell_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::newRow("a 16-cell layout's cell") << QSize(480, 270);
    QTest::newRow("a 64-cell layout's cell") << QSize(240, 135);
    QTest::newRow("a fisheye cell: the whole picture") << QSize();
}

void tst_FrameExtractorQt::fitsThePictureToTheCell()
{
    QFETCH(QSize, cell);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    VideoFrameFit fit;
    fit.size = cell;
    info.SetFrameFit(fit);
    FfmpegAttr attr(false);
    attr.info = &info;
    attr.frame = GreyPicture(1920, 1080, 235);
    FrameExtractorQt extractor;
    auto frame = QSharedPointer<VideoFrameQt>::create();
    QVERIFY(extractor.ExtractFrame(frame, &attr));
    const bool fitted = cell.isValid();
    QCOMPARE(frame->m_image.size(), fitted ? cell : QSize(1920, 1080));
    QCOMPARE(frame->IsFitted(), fitted);
    QCOMPARE(frame->m_fit, fitted ? fit : VideoFrameFit());
    QCOMPARE(GpuImgYuv::FrameSize(*frame), QSize(1920, 1080));
    QCOMPARE(!frame->m_source.isNull(), fitted);
    QVERIFY(qRed(frame->m_image.pixel(cell.isValid() ? cell.width() - 1 : 0, 0)) > 245);
    // A snapshot is of the decoded picture, whatever the cell's size.
    const QImage snapshot = frame->GetSnapshotImg();
    QCOMPARE(snapshot.size(), QSize(1920, 1080));
    QVERIFY(qRed(snapshot.pixel(1919, 1079)) > 245);
    if (fitted) {
        // Back to the pool: the decoder's buffers are the frame's no more.
        QWeakPointer<DecodedPicture> source = frame->m_source;
        frame->Reset();
        QVERIFY(source.isNull());
        QVERIFY(!frame->IsFitted());
    }
}

QTEST_GUILESS_MAIN(tst_FrameExtractorQt)
#include "tst_FrameExtractorQt.moc"
