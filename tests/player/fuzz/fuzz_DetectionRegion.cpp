// The analytics region texts from a camera's settings (zone cells, quadrangle corners, the line
// of the line detectors) and what a detector builds from them: the zone grid on the analysis
// picture for any frame size, its region sizes, object boxes of a difference picture, the
// conversions between standard and pixel points, and the line detectors' frames with that line.
//
// Input: 6 control bytes (analysis type, frame width and height, sensitivity, object size,
// picture seed), then the region text.
// Promises: every point and box lies inside its picture.
// An input draws pictures of up to 766 x 511 pixels (some 0.1 s under the sanitizers): CI's
// check gives this program a tenth of the others' runs (fuzz-runs-divisor: 10).
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>

#include "common/FuzzSupport.h"
#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/Detection.h"
#include "player/analysis/LineDetection.h"
#include "player/analysis/sDetectResult.h"
#include "store/ImageAnalysisInfo.h"

namespace {

const size_t kControl = 6;
const int kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8};

class FuzzDetection : public Detection
{
public:
    explicit FuzzDetection(EDetectType type) : m_type(type) {}
    int ProcessFrame(const VideoFrameQt &, sDetectResult *) override { return 0; }
    EDetectType GetAnlysType() const override { return m_type; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE; }

private:
    EDetectType m_type;
};

bool Inside(const QPoint &p, const QSize &size)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() < std::max(1, size.width()) && p.y() < std::max(1, size.height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    uint8_t control[kControl] = {};
    std::memcpy(control, data, std::min(size, kControl));
    const QString text =
        size > kControl ? QString::fromLatin1(reinterpret_cast<const char *>(data + kControl), int(size - kControl))
                        : QString();

    const QSize frame(1 + control[1] * 3, 1 + control[2] * 2);
    ImageAnalysisInfo info;
    info.analyticsType = kTypes[control[0] % 8];
    info.analyticsSens = control[3] % 4;
    info.analyticsObjSize = control[4] % 30;
    info.analyticsRegion = text;
    FuzzDetection detection(info.analyticsType);
    BorvImgAnlysUtils::ConfigureDetection(detection, info);

    QImage picture(frame, QImage::Format_RGB32);
    picture.fill(qRgb(control[5], 0, 0));
    detection.CheckAndSetImageSize(picture);
    const QSize analysis = detection.GetAnalysisSize();
    const QImage reduced = detection.GetDownsampledImage(picture);
    FuzzSupport::Require(reduced.isNull() || reduced.size() == analysis);

    // A difference picture from the text's bytes.
    QImage diff(analysis, QImage::Format_RGB32);
    const QByteArray bytes = text.toLatin1();
    for (int y = 0; y < analysis.height(); ++y) {
        for (int x = 0; x < analysis.width(); ++x) {
            const int at = bytes.isEmpty() ? 0 : (y * analysis.width() + x) % bytes.size();
            const uint8_t v = bytes.isEmpty() ? 0 : static_cast<uint8_t>(bytes.at(at));
            diff.setPixel(x, y, qRgb(v, v ^ control[5], 0));
        }
    }
    std::list<QRect> boxes;
    detection.GetObjectList(diff, diff, boxes);
    detection.GetObjectList(diff, diff, std::list<QImage>{diff}, boxes);
    for (const QRect &box : boxes) {
        FuzzSupport::Require(QRect(QPoint(0, 0), analysis).contains(box));
        FuzzSupport::Require(QRect(QPoint(0, 0), frame).contains(detection.ToFramePixels(box)));
    }

    const DetectionQuad quad = BorvImgAnlysUtils::GetDetectionQuad(text);
    for (int i = 0; i < 4; ++i) {
        const QPoint standard(quad.values[2 * i], quad.values[2 * i + 1]);
        FuzzSupport::Require(Inside(BorvImgAnlysUtils::GetPixelPoint(standard, frame), frame));
        const QPoint back = BorvImgAnlysUtils::GetStandardPoint(standard, frame);
        FuzzSupport::Require(back.x() >= 0 && back.x() <= 9999 && back.y() >= 0 && back.y() <= 9999);
    }
    BorvImgAnlysUtils::GetQuadranglePolygon(quad, frame);
    const QLine line = BorvImgAnlysUtils::GetDetectionLine(text);
    FuzzSupport::Require(Inside(BorvImgAnlysUtils::GetPixelPoint(line.p1(), analysis), analysis));
    FuzzSupport::Require(Inside(BorvImgAnlysUtils::GetPixelPoint(line.p2(), analysis), analysis));

    // The line detectors over a few frames: a bar of the text's bytes moving across the picture.
    if (info.analyticsType == 7 || info.analyticsType == 8) {
        std::unique_ptr<Detection> detector(Detection::CreateDetection(info.analyticsType));
        BorvImgAnlysUtils::ConfigureDetection(*detector, info);
        sDetectResult result;
        for (int f = 0; f < 8; ++f) {
            QImage moving = picture.copy();
            const int at = frame.width() * f / 8;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = at; x < std::min(frame.width(), at + frame.width() / 4 + 1); ++x) {
                    const uint8_t v = bytes.isEmpty() ? 255 : static_cast<uint8_t>(bytes.at((x + y) % bytes.size()));
                    moving.setPixel(x, y, qRgb(v, 255 - v, v));
                }
            }
            VideoFrameQt videoFrame;
            videoFrame.m_image = moving;
            detector->ProcessFrame(videoFrame, &result);
            for (const QRect &box : result.objectRects) {
                FuzzSupport::Require(QRect(QPoint(0, 0), frame).contains(box));
            }
            FuzzSupport::Require(result.counterA >= 0 && result.counterB >= 0);
        }
        auto *lineDetection = static_cast<LineDetection *>(detector.get());
        FuzzSupport::Require(Inside(lineDetection->GetPresetStart(), analysis));
        FuzzSupport::Require(Inside(lineDetection->GetPresetEnd(), analysis));
    }

    const DetectionZone zone = BorvImgAnlysUtils::GetDetectionZone(text);
    for (int cell : zone.cells) {
        FuzzSupport::Require(cell == 0 || cell == 1);
    }
    return 0;
}
