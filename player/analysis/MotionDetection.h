#pragma once
// The client-side motion detector (analysis type 1). It learns a background of the picture from
// the last historyLength analysis images (at most 40 x 30, one pixel per zone cell), both in
// colour and as an edge image, marks the zone cells whose colour or edge strength departs from
// that background, groups them into boxes and reports every box as a detection frame: a
// non-empty rectangle list is the motion alarm.
//
// The background of each pixel and channel is the most voted of 26 overlapping value bins 20
// wide (even bin 2k covers 20k..20k+19, odd bin 2k+1 covers 20k+10..20k+29), updated
// incrementally as one image leaves the window and the next enters.
//
// Learning restarts at construction, on Init, Free and every change of frame size; detection
// starts on the fourth processed frame after a restart (the first three fill the history of 9,
// each entered three times).

#include <QImage>

#include <array>
#include <list>
#include <memory>
#include <vector>

#include "player/analysis/Detection.h"

class MotionDetection : public Detection
{
public:
    static constexpr int kMaxAnaWidth = 40;
    static constexpr int kMaxAnaHeight = 30;
    static constexpr int kHistoryLength = 9;
    static constexpr int kBins = 26;
    // Boxes merge when this close (beyond touching), in analysis pixels.
    static constexpr int kMotionMergeGapX = 3;
    static constexpr int kMotionMergeGapY = 9;

    // A running most-frequent-value background of one W x H RGB32 image sequence.
    struct sBgData
    {
        sBgData(int width, int height);
        // Index of pixel (x, y).
        int Index(int x, int y) const { return y * width + x; }

        QImage image;
        // Per pixel and channel (0 blue, 1 green, 2 red) the votes of every bin.
        std::vector<std::array<int, kBins>> hist[3];
        std::vector<int> modeCount[3];
        std::vector<int> mode[3];
        int width;
        int height;

        static const std::array<int, kBins> &BinValue();
        static const std::array<int, 256> &EvenBin();
        // -1 (no bin) for values under 10.
        static const std::array<int, 256> &OddBin();
    };

    MotionDetection();
    ~MotionDetection() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    EDetectType GetAnlysType() const override { return DETECT_TYPE_MOTION; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE; }
    // The history is 9 whatever the interval.
    void SetInterval(int seconds) override;

    void CleanBg();
    void GenerateBg(sBgData *bg, const std::list<QImage> &images) const;
    void UpdateBg(sBgData *bg, const std::list<QImage> &images) const;
    static void CleanBgData(sBgData *bg);
    void MotionDetect(const QImage &current, const QImage &edge, sDetectResult *result) const;

    int GetHistoryLength() const { return m_historyLength; }
    int GetHistorySize() const { return static_cast<int>(m_frames.size()); }
    const sBgData *GetColourBg() const { return m_colourBg.get(); }

private:
    static void PaintChannel(sBgData *bg, int x, int y, int channel);

    int m_historyLength = 1;
    std::unique_ptr<sBgData> m_colourBg;
    std::unique_ptr<sBgData> m_edgeBg;
    std::list<QImage> m_frames;
    std::list<QImage> m_edges;
};
