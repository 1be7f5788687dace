/*
 * Draws one synthetic YUV picture through a dozen video-out widgets that differ in enhancement
 * levels and crop. Colour gives the RGB value of a pixel, StillPicture converts it into the planes
 * of an FFmpeg frame, and the page function wraps that one picture in a frame object for each
 * widget. The levels and the crop are set before the frame is handed over. Without OpenGL the page
 * ends early with a text label, before the picture is made.
 */
#include "player/gallery/VideoOutGlPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "core/VideoRoad.h"
#include "media/FfmpegLib.h"
#include "media/GpuImgYuv.h"
#include "player/BorvVideoOutGl.h"
#include "player/BorvVideoOutWidget.h"

namespace VideoOutGlPageFile {

// Both sizes have to stay even, because the chroma planes take exactly half of each.
const int kWidth = 640;
const int kHeight = 360;

// Three bands from top to bottom: bars in rows 0 to 239, the grey ramp in rows 240 to 299 and the
// stripes in the rest. The bar constants carry no alpha, which is fine for StillPicture as it
// reads only red, green and blue.
QRgb Colour(int x, int y)
{
    static const QRgb kBars[7] = {0xc0c0c0, 0xc0c000, 0x00c0c0, 0x00c000, 0xc000c0, 0xc00000, 0x0000c0};
    if (y < kHeight * 2 / 3) {
        // For x = 639 the index is 4473 / 640 = 6, the last bar, so it stays inside the table.
        return kBars[x * 7 / kWidth];
    }
    if (y < kHeight * 5 / 6) {
        // Dividing by the width less one makes the last column reach full white: 639 * 255 / 639 =
        // 255.
        const int g = x * 255 / (kWidth - 1);
        return qRgb(g, g, g);
    }
    // Fine stripes show what sharpness does.
    return ((x / 2 + y / 2) % 2) ? qRgb(200, 190, 170) : qRgb(60, 70, 90);
}

// The picture in BT.601 limited range, three planes, as a decoder would hand it over.
QSharedPointer<GpuImgYuv> StillPicture()
{
    const int cw = kWidth / 2;
    const int ch = kHeight / 2;
    // Luma at full size plus two quarter-size chroma planes: 230400 + 2 * 57600 = 345600 bytes.
    const int size = kWidth * kHeight + 2 * cw * ch;
    auto *data = static_cast<uint8_t *>(FfmpegLib::av_malloc(size));
    AVFrame *frame = FfmpegLib::av_frame_alloc();
    QSharedPointer<GpuImgYuv> image(new GpuImgYuv());
    // Either allocation may have failed. Both release calls accept null, and the caller gets an
    // image object with no frame set instead of a null pointer.
    if (!data || !frame) {
        FfmpegLib::av_free(data);
        FfmpegLib::av_frame_free(&frame);
        return image;
    }
    // One buffer owns all three planes. Once it exists, the callback frees the memory with the
    // last reference, so data must not be freed by hand any more.
    frame->buf[0] = FfmpegLib::av_buffer_create(
        data, size, [](void *, uint8_t *bytes) { FfmpegLib::av_free(bytes); }, nullptr, 0);
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = kWidth;
    frame->height = kHeight;
    frame->data[0] = data;
    frame->data[1] = data + kWidth * kHeight;
    frame->data[2] = frame->data[1] + cw * ch;
    frame->linesize[0] = kWidth;
    frame->linesize[1] = cw;
    frame->linesize[2] = cw;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = Colour(x, y);
            const double Y = 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
            // Maps 0..255 to 16..235, with 0.5 added because the cast truncates. The first bar has
            // Y = 192, which gives 16 + 164.9 + 0.5, stored as 181.
            frame->data[0][y * kWidth + x] = static_cast<uint8_t>(16 + Y * 219 / 255 + 0.5);
            // Chroma is taken from the top left pixel of each 2x2 block, not averaged. For the
            // blue bar Y is 21.9 and u is 96, stored as 212.
            if (x % 2 == 0 && y % 2 == 0) {
                const double u = (qBlue(c) - Y) / 1.772;
                const double v = (qRed(c) - Y) / 1.402;
                frame->data[1][(y / 2) * cw + x / 2] = static_cast<uint8_t>(128 + u * 224 / 255 + 0.5);
                frame->data[2][(y / 2) * cw + x / 2] = static_cast<uint8_t>(128 + v * 224 / 255 + 0.5);
            }
        }
    }
    if (frame->buf[0]) {
        image->Set(frame);
    } else {
        // No buffer took ownership of the memory, so it is still freed here.
        FfmpegLib::av_free(data);
    }
    FfmpegLib::av_frame_free(&frame);
    return image;
}

struct Cell
{
    const char *caption;
    int brightness;
    int contrast;
    int saturation;
    int sharpness;
    bool zoom;
};

}  // namespace VideoOutGlPageFile
using namespace VideoOutGlPageFile;

QWidget *MakeVideoOutGlPage()
{
    auto *page = new QWidget();
    auto *grid = new QGridLayout(page);
    if (!BorvVideoOutGl::IsGlAvailable()) {
        // Set "VideoRenderMode" to 1 in the client settings to see the renderer on a software
        // rasteriser.
        grid->addWidget(new QLabel(VideoRoad::Describe(VideoRoad::Instance()->Get())));
        return page;
    }
    const QSharedPointer<GpuImgYuv> picture = StillPicture();
    static const Cell kCells[] = {
        {"levels 0", 0, 0, 0, 0, false},       {"brightness +3", 3, 0, 0, 0, false},
        {"brightness -3", -3, 0, 0, 0, false}, {"contrast +5", 0, 5, 0, 0, false},
        {"contrast -4", 0, -4, 0, 0, false},   {"saturation +5", 0, 0, 5, 0, false},
        {"saturation -5", 0, 0, -5, 0, false}, {"sharpness +5", 0, 0, 0, 5, false},
        {"sharpness -5", 0, 0, 0, -5, false},  {"every stage (2, 2, 3, 2)", 2, 2, 3, 2, false},
        {"digital zoom, centre", 0, 0, 0, 0, true}, {"zoom and saturation +4", 0, 0, 4, 0, true},
    };
    int i = 0;
    for (const Cell &cell : kCells) {
        auto *box = new QVBoxLayout();
        box->addWidget(new QLabel(QString::fromLatin1(cell.caption)));
        auto *videoOut = new BorvVideoOutWidget(page);
        videoOut->setFixedSize(kWidth / 2, kHeight / 2);
        videoOut->SetBrightness(cell.brightness);
        videoOut->SetContrast(cell.contrast);
        videoOut->SetSaturation(cell.saturation);
        videoOut->SetSharpness(cell.sharpness);
        if (cell.zoom) {
            // QRect built from two corners includes both, so the crop is 3071 - 1024 + 1 = 2048
            // units each way.
            videoOut->SetCropRect(QRect(QPoint(1024, 1024), QPoint(3071, 3071)));
        }
        // A frame of the picture makes the widget's renderer, which then draws it.
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
        // The cells share this one picture through the pointer; only the frame object around it is
        // new for each widget.
        frame->m_gpuImg = picture;
        frame->m_valid = true;
        videoOut->SlotUpdateRawVideoFrame(frame);
        box->addWidget(videoOut);
        grid->addLayout(box, i / 3, i % 3);
        ++i;
    }
    return page;
}
