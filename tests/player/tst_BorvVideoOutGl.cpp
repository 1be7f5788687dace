// The OpenGL renderer of a video-out widget under a private Xvfb (Mesa's software OpenGL): its
// read-back matches libswscale's conversion of the same YUV picture for BT.601 and BT.709,
// limited and full range, three planes and NV12; it applies the enhancement the CPU stage
// applies to the same picture (a table of colour pairs and levels); the digital-zoom crop fills
// the widget as the CPU scale stage draws it; a widget makes its renderer (and so an OpenGL
// context) only with its first picture for it, and paints black itself before; without OpenGL,
// or in a cell with a CPU stage, the YUV picture takes the CPU road and is converted there, with
// no renderer made; a renderer that stops drawing (the picture dropped, a CPU stage switched on)
// is deleted, context and all, and made again when OpenGL draws the cell's picture again. The
// road is forced to OpenGL (this Xvfb's renderer is a software rasteriser, which the client
// would not draw with on its own). A picture that comes while the road is still being found out
// waits for the answer and is then drawn by the OpenGL renderer.

#include <QApplication>
#include <QOpenGLWidget>
#include <QSemaphore>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "core/VideoRoad.h"
#include "media/GpuImgYuv.h"
#include "media/VideoFrameQt.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutGl.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/imgproc/BorvImgEnhUtils.h"
#include "player/imgproc/BorvImgProcParam.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/imgproc/BorvImgScaleParam.h"
#include "player/imgproc/BorvImgScaleUtils.h"
#include "store/ImageAnalysisInfo.h"
#include "tests/common/XvfbDisplay.h"

namespace {

VideoRoad::Renderer ProbedRenderer(bool usable)
{
    VideoRoad::Renderer renderer;
    renderer.usable = usable;
    renderer.accelerated = usable ? 1 : -1;
    renderer.name = usable ? QStringLiteral("test device") : QString();
    return renderer;
}

void UseOpenGl(bool gl)
{
    VideoRoad::SetProbe([gl] { return ProbedRenderer(gl); });
}

struct FrameDeleter
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

const int *Coefficients(bool bt709)
{
    return sws_getCoefficients(bt709 ? SWS_CS_ITU709 : SWS_CS_ITU601);
}

// The picture in YUV as an encoder's input would be: converted by libswscale with the matrix
// and range given, and flagged with them.
FramePtr MakeYuv(const QImage &rgb, AVPixelFormat format, bool bt709, bool fullRange)
{
    const QImage src = rgb.convertToFormat(QImage::Format_RGB32);
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = src.width();
    frame->height = src.height();
    if (av_frame_get_buffer(frame.get(), 32) < 0)
        return nullptr;
    SwsContext *sws = sws_getContext(src.width(), src.height(), AV_PIX_FMT_BGRA, src.width(), src.height(), format,
                                     SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    sws_setColorspaceDetails(sws, Coefficients(bt709), 1, Coefficients(bt709), fullRange ? 1 : 0, 0, 1 << 16,
                             1 << 16);
    const uint8_t *in[4] = {src.constBits(), nullptr, nullptr, nullptr};
    const int inPitch[4] = {static_cast<int>(src.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, in, inPitch, 0, src.height(), frame->data, frame->linesize);
    sws_freeContext(sws);
    frame->colorspace = bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG;
    frame->color_range = fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return frame;
}

// libswscale's own conversion of the YUV picture back to RGB, by its matrix and range.
QImage SwsRgb(const AVFrame *yuv, bool bt709, bool fullRange)
{
    QImage out(yuv->width + 16, yuv->height + 1, QImage::Format_RGB32);
    SwsContext *sws = sws_getContext(yuv->width, yuv->height, static_cast<AVPixelFormat>(yuv->format), yuv->width,
                                     yuv->height, AV_PIX_FMT_BGRA, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr,
                                     nullptr);
    sws_setColorspaceDetails(sws, Coefficients(bt709), fullRange ? 1 : 0, Coefficients(bt709), 1, 0, 1 << 16,
                             1 << 16);
    uint8_t *dst[4] = {out.bits(), nullptr, nullptr, nullptr};
    const int dstPitch[4] = {static_cast<int>(out.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, yuv->data, yuv->linesize, 0, yuv->height, dst, dstPitch);
    sws_freeContext(sws);
    return out.copy(0, 0, yuv->width, yuv->height);
}

// Eight colour bars 16 px wide, darker towards the top, so that every channel spans a range.
QImage Bars(int height)
{
    static const QRgb kColours[8] = {0xffffff, 0xf0f000, 0x00e0e0, 0x20d020, 0xd020d0, 0xe03010, 0x1030e0, 0x303030};
    QImage image(128, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const double f = 0.3 + 0.6 * y / (height - 1);
        for (int x = 0; x < 128; ++x) {
            const QColor c(kColours[x / 16]);
            image.setPixel(x, y, qRgb(int(c.red() * f), int(c.green() * f), int(c.blue() * f)));
        }
    }
    return image;
}

QSharedPointer<VideoFrameQt> FrameOf(const AVFrame *yuv)
{
    QSharedPointer<GpuImgYuv> image(new GpuImgYuv());
    if (!image->Set(yuv))
        return {};
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_gpuImg = image;
    frame->m_valid = true;
    frame->m_pts = 40;
    return frame;
}

// The largest difference of one channel between two pictures over the pixels `use` accepts,
// and the mean difference over them.
template <class Use>
void Compare(const QImage &a, const QImage &b, Use use, int &worst, double &mean, QPoint &at)
{
    worst = 0;
    at = QPoint(0, 0);
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!use(x, y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d[3] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))};
            for (int c : d) {
                sum += c;
                ++count;
                if (c > worst) {
                    worst = c;
                    at = QPoint(x, y);
                }
            }
        }
    }
    mean = count ? double(sum) / count : 0;
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
           std::abs(qBlue(a) - qBlue(b)) <= 4;
}

}  // namespace

class TestBorvVideoOutGl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void blackWithoutPicture();
    void convertsLikeLibswscale_data();
    void convertsLikeLibswscale();
    void followsEnhancement_data();
    void followsEnhancement();
    void keepsZoomViewport_data();
    void keepsZoomViewport();
    void cpuRoadWithoutGl_data();
    void cpuRoadWithoutGl();
    void releasesRendererNotDrawing_data();
    void releasesRendererNotDrawing();
    void pictureWaitsForTheRoad();

private:
    // A shown video-out widget of the size, drawing `frame` through its renderer.
    BorvVideoOutWidget *Show(const QSize &size);
    QImage Draw(BorvVideoOutWidget *widget, const QSharedPointer<VideoFrameQt> &frame);
    static QOpenGLWidget *Renderer(BorvVideoOutWidget *widget)
    {
        return qobject_cast<QOpenGLWidget *>(widget->GetGpuRenderer()->GetWidget());
    }

    std::unique_ptr<BorvVideoOutWidget> m_widget;
};

void TestBorvVideoOutGl::initTestCase()
{
    VideoFrameQt::RegisterMetaType();
    BorvImgProcParam::RegisterMetaType();
    UseOpenGl(true);
    QVERIFY(BorvVideoOutGl::IsGlAvailable());
}

void TestBorvVideoOutGl::cleanup()
{
    m_widget.reset();
    UseOpenGl(true);
    BorvImgProcThreadPool::FreeInstance();
}

BorvVideoOutWidget *TestBorvVideoOutGl::Show(const QSize &size)
{
    m_widget.reset(new BorvVideoOutWidget(nullptr));
    m_widget->resize(size);
    m_widget->show();
    if (!QTest::qWaitForWindowExposed(m_widget.get()))
        return nullptr;
    return m_widget.get();
}

QImage TestBorvVideoOutGl::Draw(BorvVideoOutWidget *widget, const QSharedPointer<VideoFrameQt> &frame)
{
    widget->SlotUpdateRawVideoFrame(frame);
    // The software rasteriser shares the processors with the other tests: on a loaded machine
    // the first picture of a context can take longer than Qt Test's default five seconds.
    if (!QTest::qWaitFor([&] { return widget->GetProcParam().rawFrame == frame; }, 30000))
        return QImage();
    return Renderer(widget)->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void TestBorvVideoOutGl::blackWithoutPicture()
{
    BorvVideoOutWidget *widget = Show(QSize(64, 48));
    QVERIFY(widget);
    // No renderer, and so no OpenGL context, before a picture asks for one.
    QVERIFY(!Renderer(widget));
    const QImage out = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(out.size(), QSize(64, 48));
    for (int y = 0; y < out.height(); y += 7) {
        for (int x = 0; x < out.width(); x += 5)
            QCOMPARE(out.pixel(x, y), qRgb(0, 0, 0));
    }
}

void TestBorvVideoOutGl::convertsLikeLibswscale_data()
{
    QTest::addColumn<bool>("bt709");
    QTest::addColumn<bool>("fullRange");
    QTest::addColumn<int>("format");
    QTest::newRow("BT.601 limited") << false << false << int(AV_PIX_FMT_YUV420P);
    QTest::newRow("BT.601 full") << false << true << int(AV_PIX_FMT_YUV420P);
    QTest::newRow("BT.709 limited") << true << false << int(AV_PIX_FMT_YUV420P);
    QTest::newRow("BT.709 full") << true << true << int(AV_PIX_FMT_YUV420P);
    QTest::newRow("BT.709 limited NV12") << true << false << int(AV_PIX_FMT_NV12);
    QTest::newRow("BT.601 full NV12") << false << true << int(AV_PIX_FMT_NV12);
}

void TestBorvVideoOutGl::convertsLikeLibswscale()
{
    QFETCH(bool, bt709);
    QFETCH(bool, fullRange);
    QFETCH(int, format);
    const FramePtr yuv = MakeYuv(Bars(64), static_cast<AVPixelFormat>(format), bt709, fullRange);
    QVERIFY(yuv);
    const QImage reference = SwsRgb(yuv.get(), bt709, fullRange);
    BorvVideoOutWidget *widget = Show(QSize(128, 64));
    QVERIFY(widget);
    const QSharedPointer<VideoFrameQt> frame = FrameOf(yuv.get());
    QVERIFY(frame);
    const QImage out = Draw(widget, frame);
    QCOMPARE(out.size(), reference.size());
    QVERIFY(!Renderer(widget)->isHidden());

    // Inside the bars (chroma is interpolated differently at their edges).
    auto inside = [](int x, int) { return x % 16 >= 3 && x % 16 <= 12; };
    int worst;
    double mean;
    QPoint at;
    Compare(out, reference, inside, worst, mean, at);
    QVERIFY2(worst <= 4 && mean <= 1.5, qPrintable(QString("worst %1 at (%2, %3), mean %4")
                                                       .arg(worst).arg(at.x()).arg(at.y()).arg(mean)));
    // The snapshot of the picture is libswscale's conversion by the same flags.
    const QImage snapshot = widget->GetProcParam().rawFrame->GetSnapshotImg();
    QCOMPARE(snapshot.size(), reference.size());
    Compare(snapshot, reference, [](int, int) { return true; }, worst, mean, at);
    // libswscale's fast path against its accurately rounded one.
    QVERIFY2(worst <= 3, qPrintable(QString("snapshot worst %1").arg(worst)));
}

void TestBorvVideoOutGl::followsEnhancement_data()
{
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    QTest::addColumn<QVector<int>>("levels");  // brightness, contrast, saturation, sharpness

    QTest::newRow("brighter") << QColor(120, 110, 100) << QColor(20, 180, 230) << QVector<int>{3, 0, 0, 0};
    QTest::newRow("darker") << QColor(200, 60, 90) << QColor(8, 10, 9) << QVector<int>{-4, 0, 0, 0};
    QTest::newRow("more contrast") << QColor(40, 50, 70) << QColor(200, 190, 150) << QVector<int>{0, 5, 0, 0};
    QTest::newRow("less contrast") << QColor(30, 200, 60) << QColor(180, 40, 220) << QVector<int>{0, -3, 0, 0};
    QTest::newRow("more saturation") << QColor(150, 100, 90) << QColor(60, 120, 170) << QVector<int>{0, 0, 5, 0};
    QTest::newRow("less saturation") << QColor(230, 200, 40) << QColor(90, 40, 200) << QVector<int>{0, 0, -5, 0};
    QTest::newRow("sharper") << QColor(60, 60, 60) << QColor(190, 170, 150) << QVector<int>{0, 0, 0, 4};
    QTest::newRow("softer") << QColor(220, 90, 40) << QColor(30, 60, 120) << QVector<int>{0, 0, 0, -3};
    QTest::newRow("every stage") << QColor(100, 140, 60) << QColor(210, 120, 170) << QVector<int>{2, -2, 3, 2};
}

void TestBorvVideoOutGl::followsEnhancement()
{
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    QFETCH(QVector<int>, levels);
    QImage picture(96, 64, QImage::Format_RGB32);
    picture.fill(left);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 48; x < picture.width(); ++x)
            picture.setPixel(x, y, right.rgb());
    }
    const FramePtr yuv = MakeYuv(picture, AV_PIX_FMT_YUV420P, false, false);
    QVERIFY(yuv);
    BorvVideoOutWidget *widget = Show(picture.size());
    QVERIFY(widget);
    // The plain drawing is the CPU stage's input, so that only the enhancement is compared.
    VideoFrameQt plain;
    plain.m_image = Draw(widget, FrameOf(yuv.get()));
    QVERIFY(!plain.m_image.isNull());

    widget->SetBrightness(levels[0]);
    widget->SetContrast(levels[1]);
    widget->SetSaturation(levels[2]);
    widget->SetSharpness(levels[3]);
    const QImage out = Renderer(widget)->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    VideoFrameQt expected;
    BorvImgEnhUtils::ProcessImage(expected, plain, widget->GetImgEnhConfig());
    QCOMPARE(out.size(), expected.m_image.size());

    int worst;
    double mean;
    QPoint at;
    Compare(out, expected.m_image, [](int, int) { return true; }, worst, mean, at);
    QVERIFY2(worst <= 3, qPrintable(QString("worst %1 at (%2, %3): %4 against %5")
                                         .arg(worst).arg(at.x()).arg(at.y())
                                         .arg(QColor(out.pixel(at)).name(), QColor(expected.m_image.pixel(at)).name())));
    // The enhancement changed the picture where the CPU stage changes it.
    Compare(plain.m_image, expected.m_image, [](int, int) { return true; }, worst, mean, at);
    QVERIFY(worst > 3);
}

void TestBorvVideoOutGl::keepsZoomViewport_data()
{
    QTest::addColumn<QRect>("crop");  // in 1/4096 of the picture
    QTest::newRow("whole picture") << QRect(QPoint(0, 0), QPoint(4095, 4095));
    QTest::newRow("top-left quarter") << QRect(QPoint(0, 0), QPoint(2047, 2047));
    QTest::newRow("right half") << QRect(QPoint(2048, 0), QPoint(4095, 4095));
    QTest::newRow("centre") << QRect(QPoint(1024, 1024), QPoint(3071, 3071));
    QTest::newRow("bottom-right corner") << QRect(QPoint(3072, 2048), QPoint(4095, 4095));
}

void TestBorvVideoOutGl::keepsZoomViewport()
{
    QFETCH(QRect, crop);
    // Four quadrants of their own colours, each with a dark square in its middle.
    QImage picture(128, 96, QImage::Format_RGB32);
    const QRgb kQuadrants[4] = {qRgb(220, 40, 40), qRgb(40, 200, 60), qRgb(50, 70, 210), qRgb(230, 210, 60)};
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool inner = (x % 64) >= 24 && (x % 64) < 40 && (y % 48) >= 16 && (y % 48) < 32;
            picture.setPixel(x, y, inner ? qRgb(30, 30, 30) : kQuadrants[(y / 48) * 2 + x / 64]);
        }
    }
    const FramePtr yuv = MakeYuv(picture, AV_PIX_FMT_YUV420P, false, true);
    BorvVideoOutWidget *widget = Show(picture.size());
    QVERIFY(widget);
    VideoFrameQt plain;
    const QSharedPointer<VideoFrameQt> frame = FrameOf(yuv.get());
    plain.m_image = Draw(widget, frame);
    QVERIFY(!plain.m_image.isNull());

    widget->SetCropRect(crop);
    QTRY_COMPARE(widget->GetProcParam().scaleParam.cropLeft, crop.left());
    const QImage out = Renderer(widget)->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    BorvImgScaleParam scale = widget->GetScaleConfig();
    QImage expected(out.size(), QImage::Format_RGB32);
    BorvImgScaleUtils::PaintImage(expected, plain.m_image, scale);

    // Compared where the CPU's picture is flat (edges are interpolated differently).
    auto flat = [&expected](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint p(qBound(0, x + dx, expected.width() - 1), qBound(0, y + dy, expected.height() - 1));
                if (expected.pixel(p) != expected.pixel(x, y))
                    return false;
            }
        }
        return true;
    };
    int worst;
    double mean;
    QPoint at;
    Compare(out, expected, flat, worst, mean, at);
    QVERIFY2(worst <= 3, qPrintable(QString("worst %1 at (%2, %3)").arg(worst).arg(at.x()).arg(at.y())));
    // The crop's top-left and bottom-right pixels are where the widget's corners are.
    const QRect real = scale.CropRect2RealRect(128, 96);
    QVERIFY(Near(out.pixel(2, 2), plain.m_image.pixel(real.topLeft() + QPoint(1, 1))));
    QVERIFY(Near(out.pixel(125, 93), plain.m_image.pixel(real.bottomRight() - QPoint(1, 1))));
}

void TestBorvVideoOutGl::cpuRoadWithoutGl_data()
{
    QTest::addColumn<bool>("gl");
    QTest::addColumn<int>("analytics");
    QTest::newRow("no OpenGL") << false << 0;
    QTest::newRow("OpenGL, client analytics") << true << 1;
}

void TestBorvVideoOutGl::cpuRoadWithoutGl()
{
    QFETCH(bool, gl);
    QFETCH(int, analytics);
    UseOpenGl(gl);
    QCOMPARE(BorvVideoOutGl::IsGlAvailable(), gl);
    BorvImgProcThreadPool::CreateInstance(1);
    BorvVideoOutWidget *widget = Show(QSize(128, 64));
    QVERIFY(widget);
    if (analytics) {
        ImageAnalysisInfo info;
        info.analyticsType = analytics;
        widget->SetAnalysisInfo(info, false);
    }
    const FramePtr yuv = MakeYuv(Bars(64), AV_PIX_FMT_YUV420P, true, false);
    const QSharedPointer<VideoFrameQt> frame = FrameOf(yuv.get());
    widget->SlotUpdateRawVideoFrame(frame);
    QTRY_VERIFY(widget->GetProcParam().rawFrame == frame);
    // Neither road holds an OpenGL renderer (nor a context) for a picture converted on the CPU.
    QVERIFY(!Renderer(widget));
    QVERIFY(widget->findChildren<QOpenGLWidget *>().isEmpty());
    QVERIFY(widget->GetGpuRenderer()->IsHidden());
    // Converted on the CPU by the picture's own matrix and range, then drawn by the widget.
    const QImage out = widget->GetProcParam().outFrame.m_image;
    QCOMPARE(out.size(), QSize(128, 64));
    int worst;
    double mean;
    QPoint at;
    Compare(out, SwsRgb(yuv.get(), true, false), [](int, int) { return true; }, worst, mean, at);
    QVERIFY2(worst <= 3, qPrintable(QString("worst %1").arg(worst)));
}

void TestBorvVideoOutGl::releasesRendererNotDrawing_data()
{
    QTest::addColumn<bool>("dropPicture");
    QTest::newRow("picture dropped (the cell stopped)") << true;
    QTest::newRow("client analytics switched on") << false;
}

void TestBorvVideoOutGl::releasesRendererNotDrawing()
{
    QFETCH(bool, dropPicture);
    BorvImgProcThreadPool::CreateInstance(1);
    const FramePtr yuv = MakeYuv(Bars(64), AV_PIX_FMT_YUV420P, false, false);
    QVERIFY(yuv);
    BorvVideoOutWidget *widget = Show(QSize(128, 64));
    QVERIFY(widget);
    const QSharedPointer<VideoFrameQt> frame = FrameOf(yuv.get());
    QVERIFY(!Draw(widget, frame).isNull());
    QVERIFY(Renderer(widget));

    ImageAnalysisInfo analytics;
    analytics.analyticsType = 1;
    if (dropPicture) {
        widget->ResetRawImage();
    } else {
        widget->SetAnalysisInfo(analytics, false);
    }
    // The renderer is gone with its context, not only hidden.
    QVERIFY(!Renderer(widget));
    QVERIFY(widget->findChildren<QOpenGLWidget *>().isEmpty());
    QVERIFY(widget->GetGpuRenderer()->IsHidden());
    if (dropPicture) {
        const QImage black = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(black.pixel(64, 32), qRgb(0, 0, 0));
    }

    // Drawing with OpenGL again makes a renderer again, which draws the picture.
    const QSharedPointer<VideoFrameQt> next = FrameOf(yuv.get());
    if (dropPicture) {
        widget->SlotUpdateRawVideoFrame(next);
    } else {
        analytics.analyticsType = 0;
        widget->SetAnalysisInfo(analytics, false);
        widget->SlotUpdateRawVideoFrame(next);
    }
    QTRY_VERIFY_WITH_TIMEOUT(widget->GetProcParam().rawFrame == next, 30000);
    QVERIFY(Renderer(widget));
    QVERIFY(!Renderer(widget)->isHidden());
    QCOMPARE(widget->findChildren<QOpenGLWidget *>().size(), 1);
    const QImage out = Renderer(widget)->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int worst;
    double mean;
    QPoint at;
    Compare(
        out, SwsRgb(yuv.get(), false, false), [](int x, int) { return x % 16 >= 3 && x % 16 <= 12; }, worst,
        mean, at);
    QVERIFY2(worst <= 4, qPrintable(QString("worst %1 at (%2, %3)").arg(worst).arg(at.x()).arg(at.y())));
}

void TestBorvVideoOutGl::pictureWaitsForTheRoad()
{
    // The road's probe answers only when the test lets it: the widget shows (and so starts
    // finding out) and has its first picture before the answer.
    auto answer = std::make_shared<QSemaphore>(0);
    VideoRoad::SetProbe([answer] {
        answer->acquire();
        return ProbedRenderer(true);
    });
    struct Release
    {
        std::shared_ptr<QSemaphore> gate;
        ~Release() { gate->release(); }  // a failed check leaves no probe waiting
    } release{answer};
    const FramePtr yuv = MakeYuv(Bars(64), AV_PIX_FMT_YUV420P, false, false);
    QVERIFY(yuv);
    BorvVideoOutWidget *widget = Show(QSize(128, 64));
    QVERIFY(widget);
    QVERIFY(!VideoRoad::Instance()->IsDecided());
    const QSharedPointer<VideoFrameQt> frame = FrameOf(yuv.get());
    widget->SlotUpdateRawVideoFrame(frame);
    QCoreApplication::processEvents();
    QVERIFY(!Renderer(widget));
    QVERIFY(widget->GetProcParam().rawFrame != frame);

    answer->release();
    QTRY_VERIFY_WITH_TIMEOUT(widget->GetProcParam().rawFrame == frame, 30000);
    QVERIFY(Renderer(widget));
    QVERIFY(!Renderer(widget)->isHidden());
    const QImage out = Renderer(widget)->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    int worst;
    double mean;
    QPoint at;
    Compare(out, SwsRgb(yuv.get(), false, false), [](int x, int) { return x % 16 >= 3 && x % 16 <= 12; }, worst,
            mean, at);
    QVERIFY2(worst <= 4, qPrintable(QString("worst %1 at (%2, %3)").arg(worst).arg(at.x()).arg(at.y())));
}

static int RunBorvVideoOutGl(int argc, char **argv)
{
    XvfbDisplay display;
    if (!display.Start(QSize(1024, 768))) {
        std::fprintf(stderr, "tst_BorvVideoOutGl: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestBorvVideoOutGl test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunBorvVideoOutGl)

#include "tst_BorvVideoOutGl.moc"
