#pragma once
// The foreign-object detector (analysis type 3): alarms for objects that differ from the learned
// background while none of the last motionLength frame-to-frame differences shows motion over
// them (something was left behind), no smaller than the object-size setting. Each reported box
// carries the tracked object whose latest centre lies inside it. After persistFrames consecutive
// alarming frames the objects become background.

#include <list>

#include "player/analysis/Detection.h"
#include "player/analysis/ObjectBackground.h"
#include "player/analysis/Tracking.h"
#include "player/analysis/sDetectResult.h"

class ForeignObject : public Detection
{
public:
    static constexpr int kSlowUpdateLimit = 35;

    ForeignObject();
    ~ForeignObject() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    EDetectType GetAnlysType() const override { return DETECT_TYPE_FOREIGN_OBJECT; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE | EDIT_AREA_OBJECT_SIZE; }
    void SetInterval(int seconds) override;

    int GetPersistFrames() const { return m_persistFrames; }
    int GetMotionLength() const { return m_motionLength; }
    int GetMotionHistorySize() const { return static_cast<int>(m_motionHistory.size()); }
    const QImage &GetBackground() const { return m_background.Image(); }
    Tracking &GetTracker() { return m_tracker; }

private:
    ObjectBackground m_background;
    QImage m_previous;
    int m_motionLength = 60;
    int m_persistFrames = 60;
    // The moved pixels of each of the last motionLength frame-to-frame differences.
    std::list<long long> m_motionHistory;
    int m_alarmCount = 0;
    Tracking m_tracker;
    sDetectResult m_ownResult;
};
