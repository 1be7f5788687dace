#pragma once
// The common frame pipeline of the line detectors (virtual fence, tally counter). Both work on
// the analysis picture (at most 320 x 240) reduced to luma, filtered by the detector, against a
// background built as the mean of four frames; a jump of the average luma by more than 64
// between two frames rebuilds the background. From the fifth frame on, every frame runs the
// detector's steps: changed pixels, objects, tracking and alarms, background update.
//
// The line comes in standard coordinates (SetDetectionLine, from the cell's region text) and is
// converted to analysis pixels for every frame size; SetPresetPoints sets it in analysis pixels
// directly. Object paths keep at most kMaxPathPoints centres (100 s at ten analyses a second).
//
// One task at a time drives a detector (it holds no locks); the result pointer is the caller's
// for the duration of ProcessFrame.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <list>
#include <vector>

#include "player/analysis/Detection.h"

class LineDetection : public Detection
{
public:
    static constexpr int kMaxPathPoints = 1000;
    static constexpr int kBackgroundFrames = 4;

    LineDetection();
    ~LineDetection() override;

    int Init(int width, int height, EDetectSensitivity sensitivity, int interval) override;
    int Free() override;
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override;
    int GetEditAreaType() const override { return EDIT_AREA_LINE; }
    void SetInterval(int seconds) override;

    // The line's end points in analysis pixels.
    void SetPresetPoints(const QPoint &p1, const QPoint &p2);
    QPoint GetPresetStart() const { return m_p1; }
    QPoint GetPresetEnd() const { return m_p2; }
    const QImage &GetBackground() const { return m_background; }
    int GetBackgroundFrameCount() const { return m_bgFrameCount; }

    // ((left + right) / 2, (top + bottom) / 2), halves truncated toward zero.
    static QPoint Centre(const QRect &r) { return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2); }
    // Appends a centre, dropping the oldest beyond kMaxPathPoints.
    static void AppendPathPoint(std::list<QPoint> &path, const QPoint &point);

protected:
    // The detector's own thresholds, after the shared state was made for the frame size.
    virtual void InitDetectorParam() = 0;
    // Filters the interior of the luma picture (`source` is its unfiltered copy).
    virtual void FilterLuma(const QImage &source, QImage &luma) const = 0;
    virtual void UpdateDiffAndMotion() = 0;
    virtual void UpdateObject() = 0;
    virtual void UpdateAlarm() = 0;
    virtual void UpdateBg() = 0;

    // The [1 2 1; 2 4 2; 1 2 1] / 16 blur of the interior pixel (x, y) of a Grayscale8 picture.
    static int Blur(const QImage &source, int x, int y);
    // Merges pairs of blobs, earlier with later, until no pair merges: `merge(a, b)` answers
    // whether it merged b into a; b then leaves the list and the scan starts again.
    template <class Blob, class Merge>
    static void MergeUntilStable(std::vector<Blob> &blobs, Merge merge)
    {
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t i = 0; i < blobs.size() && !merged; ++i) {
                for (size_t j = i + 1; j < blobs.size(); ++j) {
                    if (merge(blobs[i], blobs[j])) {
                        blobs.erase(blobs.begin() + static_cast<long>(j));
                        merged = true;
                        break;
                    }
                }
            }
        }
    }

    // A point (analysis pixels) in frame pixels.
    QPoint ToFramePoint(const QPoint &p) const { return QPoint(m_xf * p.x(), m_yf * p.y()); }

    QImage m_colour;
    QImage m_luma;
    QImage m_background;
    sDetectResult *m_result = nullptr;
    int m_bgFrameCount = 0;
    int m_lumaSum = 0;
    int m_prevLumaSum = 0;
    int m_pixelCount = 0;
    QPoint m_p1;
    QPoint m_p2;
    int m_dx = 0;
    int m_dy = 0;
    QPoint m_mid;
    bool m_initialised = false;

private:
    void InitParam();
    void UpdateLumaImg();
    void GenerateBg();
};
