#pragma once
// The missing-object detector (analysis type 2): alarms when the zone has looked different from
// the learned background for persistFrames analysed frames (something was taken away or the
// scene changed) and then takes the new picture as its background. The first changed frame
// starts the blob tracker on the changed boxes; the alarm reports the first of those boxes and
// the tracker's latest object. The alarm box stays in the result until the change count has run
// down (one step for every frame that matches the background), which also clears the result.

#include "player/analysis/Detection.h"
#include "player/analysis/ObjectBackground.h"
#include "player/analysis/Tracking.h"
#include "player/analysis/sDetectResult.h"

class MissingObject : public Detection
{
public:
    static constexpr int kSlowUpdateLimit = 55;

    MissingObject();
    ~MissingObject() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    EDetectType GetAnlysType() const override { return DETECT_TYPE_MISSING_OBJECT; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE; }
    void SetInterval(int seconds) override;

    int GetPersistFrames() const { return m_persistFrames; }
    int GetChangeCount() const { return m_changeCount; }
    const QImage &GetBackground() const { return m_background.Image(); }
    Tracking &GetTracker() { return m_tracker; }
    // The channel mean above which the zone counts as changed: 30, 20, 10 by sensitivity.
    static int ChangeThreshold(EDetectSensitivity sensitivity);

private:
    ObjectBackground m_background;
    int m_persistFrames = 60;
    int m_changeCount = 0;
    bool m_trackingStarted = false;
    Tracking m_tracker;
    sDetectResult m_ownResult;
};
