#pragma once
// The focus-lost detector (analysis type 5): alarms, with one box over the whole frame, when
// the picture's clearance (edge strength) falls well below the largest value of the last
// historyLength analysed frames, as when the camera is defocused. The window and its warm-up
// are those of CamOcclusion.

#include <list>

#include "player/analysis/Detection.h"

class FocusLost : public Detection
{
public:
    FocusLost();
    ~FocusLost() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    EDetectType GetAnlysType() const override { return DETECT_TYPE_FOCUS_LOST; }
    int GetEditAreaType() const override { return 0; }
    void SetInterval(int seconds) override;

    int GetHistoryLength() const { return m_historyLength; }
    int GetHistorySize() const { return static_cast<int>(m_clearanceHistory.size()); }

private:
    int m_historyLength = 1;
    std::list<double> m_clearanceHistory;
};
