#pragma once
// The virtual fence detector (analysis type 8): finds moving objects against a learned luma
// background, follows each from frame to frame and alarms for an object that crosses the fence
// line in an enabled direction (direction mask bit 1: the motion crosses the line drawn left to
// right upwards; bit 2: downwards). An alarmed object is reported, with its path, on every frame
// for as long as its track continues. Paths are in frame pixels; boxes, the fence and all tests
// in analysis pixels.

#include <QVector>

#include <vector>

#include "player/analysis/BlobResult.h"
#include "player/analysis/LineDetection.h"

struct DetectValueVF
{
    int luma = 0;
    bool foreground = false;
};

struct ArrayRectVF
{
    QRect rect;
    QRect originRect;
    int crossDir = 0;
    unsigned long area = 0;
    int alarmState = 0;
    bool isCrossed = false;
    bool isAvailable = false;
    qint64 trackedMs = 0;
    unsigned char pathColour[3] = {0, 0, 0};
    std::list<QPoint> path;
    QRect reportRect;
    std::vector<unsigned long> matchedIdx;
};

class VirtualFence : public LineDetection
{
public:
    static constexpr int kMergeGap = 10;
    static constexpr int kBorderMargin = 30;

    VirtualFence();
    ~VirtualFence() override;

    EDetectType GetAnlysType() const override { return DETECT_TYPE_VIRTUAL_FENCE; }

    const std::vector<ArrayRectVF> &GetTracks() const { return m_tracks; }
    int GetLumaThreshold() const { return m_threshold; }
    int GetMinimumArea() const { return m_minArea; }
    // The foreground test of a pixel of luma `luma` that differs by `diff` from the background,
    // with `mean` the previous frame's mean luma (at least 1).
    bool IsForeground(int luma, int diff, int mean) const;

    // Fence tests, in analysis pixels.
    bool Is2PtsDiffSide(const QPoint &a, const QPoint &b) const;
    int CheckDir(const QPoint &a, const QPoint &b) const;
    bool IsRectDiffSide(const QRect &r) const;
    static bool IsAreaClose(unsigned long a, unsigned long b, unsigned long k);
    static bool IsAreaDiffSmall(int a, int b, int k);
    static bool IsPointClose(const QPoint &p, const QPoint &q, int mx, int my);
    bool IsOnBoundary(const QRect &r, int m) const;
    static long long Distance0f2Pts(const QPoint &a, const QPoint &b);

protected:
    void InitDetectorParam() override;
    void FilterLuma(const QImage &source, QImage &luma) const override;
    void UpdateDiffAndMotion() override;
    void UpdateObject() override;
    void UpdateAlarm() override;
    void UpdateBg() override;

private:
    // The fence separates `from` and the centre or a corner of `r`.
    bool CrossesToRect(const QPoint &from, const QRect &r) const;
    void Report(const ArrayRectVF &b, std::list<QRect> &boxes);

    QVector<int> m_weights;
    // Luma and foreground of every analysis pixel, indexed [y][x] (the zone grid is the base's
    // m_grid).
    std::vector<std::vector<DetectValueVF>> m_pixels;
    std::vector<ArrayRectVF> m_blobs;
    std::vector<ArrayRectVF> m_tracks;
    int m_threshold = 64;
    int m_minArea = 0;
};
