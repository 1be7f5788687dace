/*
 * Compares each frame's edge strength with the strongest of the window before it and reports the
 * whole frame when it has dropped too far. Until the window is full, ProcessFrame just fills it
 * through the warm-up shared with CamOcclusion.
 */
#include "player/analysis/FocusLost.h"

#include "media/VideoFrameQt.h"
#include "player/analysis/CamOcclusion.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgUtils.h"

FocusLost::FocusLost()
{
    m_maxAnaWidth = CamOcclusion::kMaxAnaWidth;
    m_maxAnaHeight = CamOcclusion::kMaxAnaHeight;
}

FocusLost::~FocusLost() = default;

int FocusLost::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    Free();
    // The base Init stores the interval, but the window length is derived from it here.
    SetInterval(interval);
    return 1;
}

int FocusLost::Free()
{
    m_clearanceHistory.clear();
    return 1;
}

void FocusLost::SetInterval(int seconds)
{
    m_interval = seconds;
    m_historyLength = CamOcclusion::HistoryLength(seconds);
}

int FocusLost::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        return 0;
    }
    ClearResultList(*result);
    CheckAndSetImageSize(frame.m_image);
    const QImage analysis = GetDownsampledImage(frame.m_image);
    // A frame that cannot be measured (another format or size) is no sample.
    if (analysis.isNull()) {
        return 0;
    }
    const double clearance = BorvImgUtils::CalClearance(analysis);
    m_clearanceHistory.push_back(clearance);
    const int length = m_historyLength;
    if (static_cast<int>(m_clearanceHistory.size()) > length) {
        double factor = 0;
        switch (m_sensitivity) {
            case 0: factor = 0.6; break;
            case 1: factor = 0.75; break;
            case 2: factor = 0.9; break;
            default: break;
        }
        // The new value is already at the end of the list, so taking the oldest `length` values
        // keeps it out of its own comparison. At medium sensitivity a maximum of 20 alarms below
        // 15.
        if (CamOcclusion::MaxOfOldest(m_clearanceHistory, length) * factor > clearance) {
            result->objectRects.push_back(QRect(QPoint(0, 0), QPoint(m_frameWidth - 1, m_frameHeight - 1)));
        }
        // Alarming values stay in the window too, so a lasting loss becomes the new normal.
        m_clearanceHistory.pop_front();
    } else {
        CamOcclusion::FillWarmUp(m_clearanceHistory, length, clearance);
    }
    return 1;
}
