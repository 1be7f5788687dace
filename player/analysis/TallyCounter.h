#pragma once
// The tally counter detector (analysis type 7): counts the objects that cross the counting line,
// separately per direction (counterA for direction 1, counterB for direction 2 of the result;
// both grow from frame to frame and start at 0 for every frame size), and keeps reporting a
// counted object while its centre stays on an enabled side of the line's midpoint. Objects form
// on a lattice of every second pixel from a density map of changed pixels; an object is counted
// once its box, having touched the line, has left it again with its centre on the other side
// from where its track started. frameValue holds the enabled sides of the counted objects seen
// in the frame.

#include <vector>

#include "player/analysis/BlobResult.h"
#include "player/analysis/LineDetection.h"

struct DetectValueTC
{
    int state = 0;  // 1 unchanged, 2 changed, 4 object cell
};

struct ArrayRectTC
{
    QRect rect;
    int cellCount = 0;
    bool isAvailable = false;
};

struct ArrayBlobTC
{
    bool bornOnLine = false;
    bool touched = false;
    bool counted = false;
    int crossSide = 0;
    int cellCount = 0;
    QPoint startPoint;
    QRect rect;
    BlobResult analysisResult;
    BlobResult frameResult;
};

class TallyCounter : public LineDetection
{
public:
    static constexpr int kStateUnchanged = 1;
    static constexpr int kStateChanged = 2;
    static constexpr int kStateObject = 4;

    TallyCounter();
    ~TallyCounter() override;

    EDetectType GetAnlysType() const override { return DETECT_TYPE_TALLY_COUNTER; }

    // The counting line segment crosses a diagonal or an edge of `r`.
    bool IsRectDiffSide(const QRect &r) const;
    // 1 or 2 by the side of the line the motion a -> b runs to, 0 when parallel.
    int DirectionCode(const QPoint &a, const QPoint &b) const;
    // a and b lie strictly on different sides of the line (a point on it separates nothing).
    bool IsStrictlyApart(const QPoint &a, const QPoint &b) const;

    const std::vector<ArrayBlobTC> &GetTracks() const { return m_tracks; }
    int GetLumaThreshold() const { return m_threshold; }
    int GetMinimumCells() const { return m_minCells; }
    int GetDensityThreshold() const { return m_densityThreshold; }
    int GetReachX() const { return m_kx; }
    int GetReachY() const { return m_ky; }
    int GetMergeMargin() const { return m_mergeMargin; }

protected:
    void InitDetectorParam() override;
    void FilterLuma(const QImage &source, QImage &luma) const override;
    void UpdateDiffAndMotion() override;
    void UpdateObject() override;
    void UpdateAlarm() override;
    void UpdateBg() override;

private:
    int &State(int x, int y) { return m_cells[y][x].state; }
    bool SegmentCrosses(const QPoint &e, const QPoint &f) const;
    void StartTrack(const ArrayRectTC &blob);
    // A box of the given extent (right - left, bottom - top) centred on `centre`.
    static QRect BoxAround(const QPoint &centre, int extentX, int extentY);
    void MarkDensity();
    void CloseObjects();
    void LabelObjects();
    void MergeObjects();
    void RefineObjects();

    // The state of every analysis pixel, indexed [y][x] (the zone grid is the base's m_grid).
    std::vector<std::vector<DetectValueTC>> m_cells;
    std::vector<ArrayRectTC> m_blobs;
    std::vector<ArrayBlobTC> m_tracks;
    int m_threshold = 48;
    int m_minCells = 0;
    int m_densityThreshold = 0;
    int m_kx = 4;
    int m_ky = 4;
    int m_mergeMargin = 0;
    int m_crossings1 = 0;
    int m_crossings2 = 0;
    int m_blobsLastFrame = 0;
};
