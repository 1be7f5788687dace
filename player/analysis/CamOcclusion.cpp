/*
 * Measures the clearance and brightness of each downsampled frame and reports the whole frame when
 * either falls well below the highest of the older samples. Two histories hold these samples and
 * are filled, trimmed and cleared in step. SetInterval fixes their length, and ProcessFrame judges
 * only once more samples than that are held.
 */
#include "player/analysis/CamOcclusion.h"

#include <algorithm>

#include "media/VideoFrameQt.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgUtils.h"

CamOcclusion::CamOcclusion()
{
    m_maxAnaWidth = kMaxAnaWidth;
    m_maxAnaHeight = kMaxAnaHeight;
}

CamOcclusion::~CamOcclusion() = default;

int CamOcclusion::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    Free();
    SetInterval(interval);
    return 1;
}

int CamOcclusion::Free()
{
    m_clearanceHistory.clear();
    m_brightnessHistory.clear();
    return 1;
}

int CamOcclusion::HistoryLength(int seconds)
{
    if (seconds <= 0) {
        return 60;
    }
    // Integer division shortens the history as the interval grows: 1 s gives 6 samples, 2 s gives
    // 3, and 10 s would give 0, which is raised to 1.
    return std::max(1, 60 / (10 * seconds));
}

void CamOcclusion::SetInterval(int seconds)
{
    m_interval = seconds;
    m_historyLength = HistoryLength(seconds);
}

double CamOcclusion::MaxOfOldest(const std::list<double> &history, int count)
{
    double best = 0;
    int taken = 0;
    for (auto it = history.begin(); it != history.end() && taken < count; ++it, ++taken) {
        // The first sample seeds the maximum; an empty history returns 0.
        best = taken == 0 ? *it : std::max(best, *it);
    }
    return best;
}

void CamOcclusion::FillWarmUp(std::list<double> &history, int length, double value)
{
    const int size = static_cast<int>(history.size());
    // Copies of the current value shorten the warm-up. At length 60 the size after each frame is
    // 13, 26, 39, 52 and 60, so the sixth frame is the first one judged.
    if (length > 4 && size < length) {
        history.insert(history.end(), static_cast<size_t>(std::min(length - size, length / 5)), value);
    }
}

int CamOcclusion::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        return 0;
    }
    ClearResultList(*result);
    CheckAndSetImageSize(frame.m_image);
    const QImage analysis = GetDownsampledImage(frame.m_image);
    // A frame that cannot be measured (another format or size) is no sample: a measure of 0
    // against the history would raise a false alarm.
    if (analysis.isNull()) {
        return 0;
    }
    const double clearance = BorvImgUtils::CalClearance(analysis);
    const double brightness = BorvImgUtils::CalBrightness(analysis);
    m_clearanceHistory.push_back(clearance);
    m_brightnessHistory.push_back(brightness);
    const int length = m_historyLength;
    if (static_cast<int>(m_clearanceHistory.size()) > length) {
        double clearanceFactor = 0;
        double brightnessFactor = 0;
        switch (m_sensitivity) {
            case 0: clearanceFactor = 0.65; brightnessFactor = 0.4; break;
            case 1: clearanceFactor = 0.75; brightnessFactor = 0.5; break;
            case 2: clearanceFactor = 0.85; brightnessFactor = 0.6; break;
            // The factors stay 0, so measures of 0 or more raise nothing.
            default: break;
        }
        // With length + 1 samples held, the oldest ones leave out the sample just pushed. At
        // sensitivity 1 and a highest clearance of 100, a value below 75 reports.
        if (MaxOfOldest(m_clearanceHistory, length) * clearanceFactor > clearance ||
            MaxOfOldest(m_brightnessHistory, length) * brightnessFactor > brightness) {
            // QRect includes both corner points, hence the - 1.
            result->objectRects.push_back(QRect(QPoint(0, 0), QPoint(m_frameWidth - 1, m_frameHeight - 1)));
        }
        // Low samples stay in the history, so a lasting cover stops being reported once the clear
        // ones have been popped.
        m_clearanceHistory.pop_front();
        m_brightnessHistory.pop_front();
    } else {
        FillWarmUp(m_clearanceHistory, length, clearance);
        FillWarmUp(m_brightnessHistory, length, brightness);
    }
    return 1;
}
