/*
 * Measures how far the zone as a whole has drifted from the background and lets a counter decide
 * when that becomes an alarm. m_changeCount rises on changed frames and falls on matching ones, so
 * a short match delays the alarm instead of starting over. Tracking output gathers in m_ownResult,
 * and only the alarm step copies from it into the caller's result. That result is therefore not
 * cleared at the start of a frame, and the caller has to pass the same one each time for an alarm
 * to stay visible.
 */
#include "player/analysis/MissingObject.h"

#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgUtils.h"

MissingObject::MissingObject()
{
    m_maxAnaWidth = kDefaultMaxAnaWidth;
    m_maxAnaHeight = kDefaultMaxAnaHeight;
}

MissingObject::~MissingObject() = default;

int MissingObject::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    m_tracker.Init(width, height, 100, false, false);
    m_trackingStarted = false;
    SetInterval(interval);
    return 1;
}

int MissingObject::Free()
{
    Detection::Free();
    m_tracker.Free();
    m_background.Restart();
    m_changeCount = 0;
    ClearResultList(m_ownResult);
    return 1;
}

void MissingObject::SetInterval(int seconds)
{
    m_interval = seconds;
    m_persistFrames = ObjectBackground::PersistFrames(seconds);
}

int MissingObject::ChangeThreshold(EDetectSensitivity sensitivity)
{
    switch (sensitivity) {
        case 0:
            return 30;
        case 1:
            return 20;
        case 2:
            return 10;
        default:
            // With a threshold of 0, a mean of 1 already counts as changed.
            return 0;
    }
}

int MissingObject::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        return 0;
    }
    if (!CheckAndSetImageSize(frame.m_image)) {
        m_background.Restart();
        m_tracker.Free();
        m_tracker.Init(m_frameWidth, m_frameHeight, 100, false, false);
        ClearResultList(m_ownResult);
    }
    const QImage analysis = GetDownsampledImage(frame.m_image);
    if (analysis.isNull()) {
        return 0;
    }
    // Runs ahead of the warm-up check, so the tracker also sees the frames that only train the
    // background.
    m_tracker.ProcessTracking(frame, &m_ownResult);
    // Only the last tracked object is ever reported, and only once there are two: the older
    // entries would otherwise pile up for as long as the zone keeps changing.
    while (m_ownResult.blobs.size() > 2) {
        m_ownResult.blobs.pop_front();
    }
    if (m_background.WarmUp(analysis)) {
        return 1;
    }
    const QImage diff = BorvImgUtils::GetDiffImage(m_background.Image(), analysis);
    long long sum = 0;
    long long cells = 0;
    for (int y = 0; y < m_anaHeight; ++y) {
        const uchar *p = diff.constScanLine(y);
        for (int x = 0; x < m_anaWidth; ++x, p += 4) {
            if (m_grid[x][y] > 0) {
                sum += p[0] + p[1] + p[2];
                ++cells;
            }
        }
    }
    // The mean over three channels is rounded down: 100 cells with a sum of 6299 give 20, which
    // does not exceed a threshold of 20, while 6300 give 21. A zone without cells gives 0 and
    // counts as unchanged.
    const long long mean = cells > 0 ? sum / (3 * cells) : 0;
    if (mean > ChangeThreshold(m_sensitivity)) {
        ++m_changeCount;
        std::list<QRect> objects;
        GetObjectList(diff, m_background.Image(), objects);
        if (!m_trackingStarted) {
            std::list<QRect> boxes;
            for (const QRect &box : objects) {
                boxes.push_back(ToFramePixels(box));
            }
            m_ownResult.objectRects.insert(m_ownResult.objectRects.end(), boxes.begin(), boxes.end());
            // ProcessTracking has already run for this frame, so the tracker first works with
            // these boxes on the next one.
            m_tracker.AddInitBlobs(boxes);
            m_trackingStarted = true;
        }
        if (m_changeCount >= m_persistFrames) {
            // The mean can pass the threshold without any box having been found, so the list may
            // be empty.
            if (!m_ownResult.objectRects.empty()) {
                result->objectRects.push_back(m_ownResult.objectRects.front());
            }
            if (m_ownResult.blobs.size() > 1) {
                result->blobs.push_back(m_ownResult.blobs.back());
            }
            m_background.Replace(analysis);
        }
    } else if (m_changeCount > 0) {
        // After an alarm at a count of 60, sixty matching frames bring it to 0 and the next one
        // clears the result.
        --m_changeCount;
    } else {
        m_trackingStarted = false;
        m_ownResult.blobs.clear();
        m_ownResult.objectRects.clear();
        ClearResultList(*result);
    }
    m_background.SlowUpdate(analysis, kSlowUpdateLimit);
    return 1;
}
