/*
 * Turns changed regions into tracked blobs and reports those that stay too long over marked grid
 * cells. The comparison runs at analysis size while tracker and result use frame pixels, so boxes
 * are scaled up on the way in and centres scaled down for the grid lookup. Background and tracker
 * hold state tied to the picture size, hence both restart when it changes.
 */
#include "player/analysis/Loitering.h"

#include "media/VideoFrameQt.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgUtils.h"

Loitering::Loitering()
{
    m_maxAnaWidth = kDefaultMaxAnaWidth;
    m_maxAnaHeight = kDefaultMaxAnaHeight;
}

Loitering::~Loitering() = default;

int Loitering::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    m_tracker.Init(width, height, 100, true, false);
    SetInterval(interval);
    return 1;
}

int Loitering::Free()
{
    Detection::Free();
    m_tracker.Free();
    m_background.Restart();
    m_alarmCount = 0;
    return 1;
}

void Loitering::SetInterval(int seconds)
{
    m_interval = seconds;
    m_persistFrames = ObjectBackground::PersistFrames(seconds);
}

int Loitering::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        return 0;
    }
    ClearResultList(*result);
    if (!CheckAndSetImageSize(frame.m_image)) {
        m_background.Restart();
        m_tracker.Free();
        m_tracker.Init(m_frameWidth, m_frameHeight, 100, true, false);
    }
    const QImage analysis = GetDownsampledImage(frame.m_image);
    if (analysis.isNull()) {
        return 0;
    }
    if (m_background.WarmUp(analysis)) {
        return 1;
    }
    const QImage diff = BorvImgUtils::GetDiffImage(m_background.Image(), analysis);
    std::list<QRect> objects;
    GetObjectList(diff, m_background.Image(), objects);
    if (!objects.empty()) {
        std::list<QRect> boxes;
        for (const QRect &box : objects) {
            boxes.push_back(ToFramePixels(box));
        }
        // The boxes go in before ProcessTracking, whose blobs the loop below reads.
        m_tracker.AddInitBlobs(boxes);
        m_tracker.AddReferBlobs(boxes);
    }
    m_tracker.ProcessTracking(frame, result);
    const qint64 dwellMs = static_cast<qint64>(m_dwellTime) * 1000;
    for (const BlobResult &blob : result->blobs) {
        // With a dwell time of 10, a blob at 10000 ms is passed over and one at 10001 ms goes on
        // to the grid test.
        if (blob.trackedMs <= dwellMs) {
            continue;
        }
        const QPoint centre = blob.reportRect.center();
        // Bounds are tested before dividing, since -1 / 2 is 0 and would pass for the first
        // column. At a scale of 2, centre x 101 reads column 50.
        const bool inGrid = centre.x() >= 0 && centre.y() >= 0 && centre.x() < m_anaWidth * m_xf &&
                            centre.y() < m_anaHeight * m_yf;
        if (inGrid && m_grid[centre.x() / m_xf][centre.y() / m_yf] > 0) {
            result->objectRects.push_back(blob.reportRect);
        }
    }
    if (!result->objectRects.empty()) {
        if (++m_alarmCount >= m_persistFrames) {
            m_alarmCount = 0;
            // Takes in every box found in this frame, not only the alarming ones.
            for (const QRect &box : objects) {
                m_background.Absorb(analysis, box);
            }
        }
    } else {
        m_alarmCount = 0;
    }
    m_background.SlowUpdate(analysis, kSlowUpdateLimit);
    return 1;
}
