#pragma once
// The camera occlusion detector (analysis type 4): alarms, with one box over the whole frame,
// when the picture's clearance (edge strength) or brightness falls well below the largest
// value of the last historyLength analysed frames, as when the lens is covered or sprayed.
// The window covers about 6 s at the analysis rate; long windows fill within five frames by
// entering each of the first values several times. A permanent change stops alarming once it
// fills the window.

#include <list>

#include "player/analysis/Detection.h"

class CamOcclusion : public Detection
{
public:
    static constexpr int kMaxAnaWidth = 40;
    static constexpr int kMaxAnaHeight = 30;

    CamOcclusion();
    ~CamOcclusion() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    EDetectType GetAnlysType() const override { return DETECT_TYPE_CAM_OCCLUSION; }
    int GetEditAreaType() const override { return 0; }
    void SetInterval(int seconds) override;

    int GetHistoryLength() const { return m_historyLength; }
    int GetHistorySize() const { return static_cast<int>(m_clearanceHistory.size()); }

    // The window of the tampering detectors for an interval: 60 for 0 s or less, else
    // 60 / (10 x interval), at least 1 (a longer interval still compares with the last frame).
    static int HistoryLength(int seconds);
    // The largest of the first `count` values (0 for none).
    static double MaxOfOldest(const std::list<double> &history, int count);
    // The warm-up: fills a window of more than 4 values with copies of the first ones.
    static void FillWarmUp(std::list<double> &history, int length, double value);

private:
    int m_historyLength = 1;
    std::list<double> m_clearanceHistory;
    std::list<double> m_brightnessHistory;
};
