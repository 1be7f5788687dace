/*
 * Takes a frame through the steps the line detectors share: scale down, convert to luma, filter,
 * then either feed the background or run the four detector hooks. m_bgFrameCount switches between
 * the two: below kBackgroundFrames a frame only adds to the background. m_initialised guards the
 * state tied to the picture size, so a null frame, a size change, Init or Free forces a rebuild
 * before luma is next computed. The hooks take their input from members, so their order in
 * ProcessFrame matters.
 */
#include "player/analysis/LineDetection.h"

#include <cstdlib>

#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgUtils.h"

LineDetection::LineDetection()
{
    m_maxAnaWidth = kDefaultMaxAnaWidth;
    m_maxAnaHeight = kDefaultMaxAnaHeight;
}

LineDetection::~LineDetection() = default;

int LineDetection::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    SetInterval(interval);
    m_initialised = false;
    return 1;
}

int LineDetection::Free()
{
    Detection::Free();
    m_initialised = false;
    return 1;
}

void LineDetection::SetInterval(int seconds)
{
    m_interval = seconds;
}

void LineDetection::SetPresetPoints(const QPoint &p1, const QPoint &p2)
{
    m_p1 = p1;
    m_p2 = p2;
    m_dx = p2.x() - p1.x();
    m_dy = p2.y() - p1.y();
    m_mid = QPoint((p1.x() + p2.x()) >> 1, (p1.y() + p2.y()) >> 1);
}

int LineDetection::Blur(const QImage &source, int x, int y)
{
    // The weights add up to 16, so the shift yields the mean rounded down. The caller keeps x and
    // y at least one pixel inside the border, as neighbours are read unchecked.
    const uchar *up = source.constScanLine(y - 1) + x;
    const uchar *mid = source.constScanLine(y) + x;
    const uchar *down = source.constScanLine(y + 1) + x;
    return (up[-1] + 2 * up[0] + up[1] + 2 * mid[-1] + 4 * mid[0] + 2 * mid[1] + down[-1] + 2 * down[0] + down[1]) >> 4;
}

void LineDetection::AppendPathPoint(std::list<QPoint> &path, const QPoint &point)
{
    path.push_back(point);
    while (path.size() > static_cast<size_t>(kMaxPathPoints)) {
        path.pop_front();
    }
}

int LineDetection::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        m_initialised = false;
        return 0;
    }
    m_result = result;
    ClearResultList(*result);
    if (!CheckAndSetImageSize(frame.m_image)) {
        m_initialised = false;
    }
    if (m_lineSet) {
        const QSize size = GetAnalysisSize();
        SetPresetPoints(BorvImgAnlysUtils::GetPixelPoint(m_lineStart, size),
                        BorvImgAnlysUtils::GetPixelPoint(m_lineEnd, size));
    }
    m_colour = GetDownsampledImage(frame.m_image);
    if (m_colour.isNull()) {
        return 0;
    }
    if (m_colour.format() != QImage::Format_RGB32) {
        m_colour = m_colour.convertToFormat(QImage::Format_RGB32);
    }
    if (!m_initialised) {
        InitParam();
        m_initialised = true;
    }
    UpdateLumaImg();
    // Comparing sums saves a division: at 320 x 240 they must differ by more than 76800 * 64 =
    // 4915200.
    if (static_cast<long long>(m_pixelCount) * 64 < std::llabs(static_cast<long long>(m_prevLumaSum) - m_lumaSum)) {
        m_bgFrameCount = 0;
        GenerateBg();
        ++m_bgFrameCount;
        return 1;
    }
    if (m_bgFrameCount >= kBackgroundFrames) {
        UpdateDiffAndMotion();
        UpdateObject();
        UpdateAlarm();
        UpdateBg();
        return 1;
    }
    GenerateBg();
    ++m_bgFrameCount;
    return 1;
}

void LineDetection::InitParam()
{
    m_result->counterA = 0;
    m_result->counterB = 0;
    m_pixelCount = m_anaWidth * m_anaHeight;
    m_background = QImage(m_anaWidth, m_anaHeight, QImage::Format_Grayscale8);
    m_lumaSum = 0;
    m_prevLumaSum = 0;
    m_bgFrameCount = 0;
    InitDetectorParam();
}

void LineDetection::UpdateLumaImg()
{
    m_prevLumaSum = m_lumaSum;
    m_lumaSum = 0;
    m_luma = BorvImgUtils::RgbToGray(m_colour, m_lumaSum);
    if (m_anaWidth > 2 && m_anaHeight > 2) {
        // The filter reads an untouched copy, otherwise already filtered neighbours would leak
        // into later pixels.
        const QImage source = m_luma.copy();
        FilterLuma(source, m_luma);
    }
    // Equal sums during the build keep the jump test from restarting it.
    if (m_bgFrameCount < kBackgroundFrames) {
        m_prevLumaSum = m_lumaSum;
    }
}

void LineDetection::GenerateBg()
{
    if (m_bgFrameCount == 0) {
        m_background.fill(0);
    }
    for (int y = 0; y < m_anaHeight; ++y) {
        const uchar *l = m_luma.constScanLine(y);
        uchar *b = m_background.scanLine(y);
        for (int x = 0; x < m_anaWidth; ++x) {
            // Each of the four frames adds a quarter, so the byte cannot overflow: 4 * (255 >> 2)
            // = 252. A steady 203 ends up as 4 * 50 = 200.
            b[x] = static_cast<uchar>(b[x] + (l[x] >> 2));
        }
    }
}
