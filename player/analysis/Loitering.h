#pragma once
// The loitering detector (analysis type 6): follows the objects that differ from the learned
// background with the blob tracker and alarms for every object tracked longer than the dwell
// time whose box centre lies in the detection quadrangle. After persistFrames consecutive
// alarming frames the objects become background and drop out of the reports.

#include "player/analysis/Detection.h"
#include "player/analysis/ObjectBackground.h"
#include "player/analysis/Tracking.h"

class Loitering : public Detection
{
public:
    static constexpr int kSlowUpdateLimit = 35;

    Loitering();
    ~Loitering() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    EDetectType GetAnlysType() const override { return DETECT_TYPE_LOITERING; }
    int GetEditAreaType() const override { return EDIT_AREA_QUADRANGLE; }
    void SetInterval(int seconds) override;

    int GetPersistFrames() const { return m_persistFrames; }
    const QImage &GetBackground() const { return m_background.Image(); }
    Tracking &GetTracker() { return m_tracker; }

private:
    ObjectBackground m_background;
    int m_persistFrames = 60;
    int m_alarmCount = 0;
    Tracking m_tracker;
};
