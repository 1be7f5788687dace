/*
 * Reports objects that stand out from a learned background while the picture is otherwise still,
 * and attaches a matching track to each. After the background's warm-up, every frame is compared
 * with the previous one for motion and with the background for objects. Still objects raise the
 * alarm, while all objects feed the tracker. An alarm that lasts long enough puts its objects into
 * the background, which ends it.
 */
#include "player/analysis/ForeignObject.h"

#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgUtils.h"

ForeignObject::ForeignObject()
{
    m_maxAnaWidth = kDefaultMaxAnaWidth;
    m_maxAnaHeight = kDefaultMaxAnaHeight;
}

ForeignObject::~ForeignObject() = default;

int ForeignObject::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    m_tracker.Init(width, height, 100, true, true);
    SetInterval(interval);
    return 1;
}

int ForeignObject::Free()
{
    m_motionHistory.clear();
    Detection::Free();
    m_tracker.Free();
    m_background.Restart();
    m_alarmCount = 0;
    ClearResultList(m_ownResult);
    return 1;
}

void ForeignObject::SetInterval(int seconds)
{
    m_interval = seconds;
    m_persistFrames = ObjectBackground::PersistFrames(seconds);
    m_motionLength = ObjectBackground::PersistFrames(seconds);
}

int ForeignObject::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        return 0;
    }
    ClearResultList(*result);
    m_ownResult.blobs.clear();
    if (!CheckAndSetImageSize(frame.m_image)) {
        m_background.Restart();
        // Without a previous picture the next analysed frame adds no motion count, which avoids
        // comparing pictures from before and after the size change.
        m_previous = QImage();
        // Differences of the old size say nothing about motion in the new picture.
        m_motionHistory.clear();
        m_tracker.Free();
        ClearResultList(m_ownResult);
        m_tracker.Init(m_frameWidth, m_frameHeight, 100, true, true);
    }
    const QImage analysis = GetDownsampledImage(frame.m_image);
    if (analysis.isNull()) {
        return 0;
    }
    if (m_background.WarmUp(analysis)) {
        return 1;
    }
    if (!m_previous.isNull()) {
        m_motionHistory.push_back(MovedPixels(BorvImgUtils::GetDiffImage(m_previous, analysis)));
        if (static_cast<int>(m_motionHistory.size()) > m_motionLength) {
            m_motionHistory.pop_front();
        }
    }
    m_previous = analysis;
    const QImage diff = BorvImgUtils::GetDiffImage(m_background.Image(), analysis);
    std::list<QRect> still;
    // Nothing is reported until the motion window is full, since stillness cannot be judged
    // earlier.
    if (static_cast<int>(m_motionHistory.size()) == m_motionLength) {
        GetObjectList(diff, m_background.Image(), m_motionHistory, still);
        std::list<QRect> all;
        // This list skips the motion filter, so the tracker can also follow objects that are still
        // moving and have a path ready once they come to rest.
        GetObjectList(diff, m_background.Image(), all);
        if (!all.empty()) {
            std::list<QRect> boxes;
            for (const QRect &box : all) {
                boxes.push_back(ToFramePixels(box));
            }
            m_tracker.AddInitBlobs(boxes);
            m_tracker.AddReferBlobs(boxes);
        }
        m_tracker.ProcessTracking(frame, &m_ownResult);
    }
    for (const QRect &box : still) {
        // Both sizes are in analysis cells, so the test comes before the conversion to frame
        // pixels.
        if (box.width() < m_objMinW || box.height() < m_objMinH) {
            continue;
        }
        result->objectRects.push_back(ToFramePixels(box));
        for (const BlobResult &blob : m_ownResult.blobs) {
            if (blob.path.empty()) {
                continue;
            }
            const QPoint last = blob.path.back();
            // Track points are compared in frame pixels. The first blob whose path ends strictly
            // inside the box is taken, so an object gets at most one track.
            if (m_xf * box.left() < last.x() && last.x() < m_xf * box.right() && m_yf * box.top() < last.y() &&
                last.y() < m_yf * box.bottom()) {
                result->blobs.push_back(blob);
                break;
            }
        }
    }
    if (!result->objectRects.empty()) {
        // Only consecutive alarm frames count: with a persistence of 3, the third in a row absorbs
        // the boxes, and one frame without an alarm starts the count again.
        if (++m_alarmCount >= m_persistFrames) {
            m_alarmCount = 0;
            for (const QRect &box : still) {
                m_background.Absorb(analysis, box);
            }
        }
    } else {
        m_alarmCount = 0;
    }
    m_background.SlowUpdate(analysis, kSlowUpdateLimit);
    return 1;
}
