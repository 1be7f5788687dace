#pragma once
// The common base of the client-side detectors (motion, missing and foreign object, camera
// occlusion, focus lost, loitering, tally counter, virtual fence): the factory by analysis
// type, the settings, the frame-size bookkeeping (a frame is analysed on a reduced picture of at
// most maxAnaWidth x maxAnaHeight, one analysis pixel covering xf x yf frame pixels), the zone
// grid on that picture (each zone cell holding the size of its connected zone region), and the
// extraction of objects from a difference picture as connected components, merged when near.
//
// Detectors call CheckAndSetImageSize at the start of every frame and restart their learning
// when it reports a new size. A detector is driven by one image-processing task at a time (the
// pool runs one task per cell), so its analysis takes no locks; it may move between worker
// threads. The result of its last analysis lies with it, under the analysis lock, for the next
// task to start from (BorvImgAnlysUtils::ProcessImage): a task is built from the result the cell
// last received, which is older than this one when the task waited while another ran.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

#include "player/analysis/DetectionQuad.h"
#include "player/analysis/DetectionZone.h"
#include "player/analysis/sDetectResult.h"

class VideoFrameQt;

// Analysis types.
typedef int EDetectType;
enum : int
{
    DETECT_TYPE_NONE = 0,
    DETECT_TYPE_MOTION = 1,
    DETECT_TYPE_MISSING_OBJECT = 2,
    DETECT_TYPE_FOREIGN_OBJECT = 3,
    DETECT_TYPE_CAM_OCCLUSION = 4,
    DETECT_TYPE_FOCUS_LOST = 5,
    DETECT_TYPE_LOITERING = 6,
    DETECT_TYPE_TALLY_COUNTER = 7,
    DETECT_TYPE_VIRTUAL_FENCE = 8,
};

// 0 low, 1 medium, 2 high; other values select thresholds of 0.
typedef int EDetectSensitivity;
// The direction mask of the line detectors.
typedef int DirectionInfo;
// Bits of Detection::GetEditAreaType: the editing elements a type uses on the analytics panel.
enum : int
{
    EDIT_AREA_ZONE = 1,
    EDIT_AREA_OBJECT_SIZE = 2,
    EDIT_AREA_LINE = 4,
    EDIT_AREA_QUADRANGLE = 8,
};

// The zone grid on the analysis picture, indexed [x][y].
typedef std::vector<std::vector<int>> DetectionGrid;

class Detection
{
public:
    static constexpr int kDefaultMaxAnaWidth = 320;
    static constexpr int kDefaultMaxAnaHeight = 240;
    // A component this large is an object whatever the zone region it lies in.
    static constexpr int kMinComponentPixels = 180;
    // Boxes closer than this (beyond touching) merge into one.
    static constexpr int kMergeGapX = 37;
    static constexpr int kMergeGapY = 74;

    // A new detector of the type, or null (the caller owns it).
    static Detection *CreateDetection(EDetectType type);

    Detection();
    virtual ~Detection();

    // Direction 3, the interval, the frame size (without sizing the analysis picture) and the
    // sensitivity; returns 1.
    virtual int Init(int width, int height, EDetectSensitivity sensitivity, int interval);
    // Releases the detector's history; returns 1.
    virtual int Free();
    // Recomputes the analysis size and factors from the frame size and the maxima.
    virtual void SetCellSize();
    // The smallest object in analysis cells: at least 1 each way.
    virtual void SetObjectSize(int width, int height);
    // Analyses one frame into `result`; 0 when nothing was analysed.
    virtual int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) = 0;
    virtual EDetectType GetAnlysType() const = 0;
    virtual int GetEditAreaType() const = 0;
    virtual void SetInterval(int seconds);

    void SetSensitivity(EDetectSensitivity sensitivity) { m_sensitivity = sensitivity; }
    void SetDirection(DirectionInfo direction) { m_direction = direction; }
    void SetDwellTime(int seconds) { m_dwellTime = seconds; }
    // The object-size setting, limited to 1..25.
    void SetObjectSize(int size);
    void SetDetectionZone(const DetectionZone &zone);
    void SetDetectionQuad(const DetectionQuad &quad);
    // The line of the line detectors (tally counter, virtual fence) in standard coordinates; the
    // detector converts it to analysis pixels for every frame size.
    void SetDetectionLine(const QPoint &start, const QPoint &end);
    bool HasDetectionLine() const { return m_lineSet; }
    QPoint GetDetectionLineStart() const { return m_lineStart; }
    QPoint GetDetectionLineEnd() const { return m_lineEnd; }
    DetectionQuad GetDetectionQuad() const { return m_quad; }
    DetectionZone GetDetectionZone() const { return m_zone; }
    bool IsSetZoneDone() const { return m_zoneSet; }
    const DetectionGrid &GetDetectionGrid() const { return m_grid; }
    // Copies the grid and replaces every zone cell by the size of its region.
    void SetDetectionGrid(const DetectionGrid &grid);

    EDetectSensitivity GetSensitivity() const { return m_sensitivity; }
    DirectionInfo GetDirection() const { return m_direction; }
    int GetDwellTime() const { return m_dwellTime; }
    int GetObjectSize() const { return m_objectSize; }
    int GetInterval() const { return m_interval; }
    QSize GetFrameSize() const { return QSize(m_frameWidth, m_frameHeight); }
    QSize GetAnalysisSize() const { return QSize(m_anaWidth, m_anaHeight); }
    QSize GetCellFactors() const { return QSize(m_xf, m_yf); }
    QSize GetObjectMinSize() const { return QSize(m_objMinW, m_objMinH); }

    // False when the frame's size differs from the last one (and the analysis size, the object
    // size and the zone grid were made anew for it), true otherwise.
    bool CheckAndSetImageSize(const QImage &frame);
    // The analysis picture of a frame (RGB32, the mean of each cell); null for a null frame or
    // a frame of another depth or size.
    QImage GetDownsampledImage(const QImage &frame) const;
    // Empties the result's lists and its per-frame value, time and session; keeps the counters.
    static void ClearResultList(sDetectResult &result);
    // Objects of a difference picture (analysis size, RGB32) inside the zone, as boxes in
    // analysis pixels appended to `out`.
    void GetObjectList(const QImage &diff, const QImage &ref, std::list<QRect> &out) const;
    // The same, dropping every box when a motion picture changed more than 5 % of the box's area.
    void GetObjectList(const QImage &diff, const QImage &ref, const std::list<QImage> &motion,
                       std::list<QRect> &out) const;
    // The same with each motion picture's count of moved pixels (MovedPixels), counted once when
    // the picture was made rather than at every frame it stays in a history.
    void GetObjectList(const QImage &diff, const QImage &ref, const std::list<long long> &moved,
                       std::list<QRect> &out) const;
    // The pixels of a motion picture (RGB32) that moved: a channel over 30; 0 for another depth.
    static long long MovedPixels(const QImage &motion);
    // A box of analysis pixels in frame pixels.
    QRect ToFramePixels(const QRect &box) const;

    void ReScaleDetectionZone();
    void ComputeConnected();

    // Held while a task analyses with this detector or reads its last result; a task that finds
    // it held skips its analysis rather than wait.
    std::mutex &AnalysisLock() { return m_analysisLock; }
    // The result of the last analysis, once there was one. Under AnalysisLock.
    bool HasLastResult() const { return m_hasLastResult; }
    const sDetectResult &GetLastResult() const { return m_lastResult; }
    void SetLastResult(const sDetectResult &result)
    {
        m_lastResult = result;
        m_hasLastResult = true;
    }

protected:
    // Grows the component of `accept`ed cells of a width x height picture from (x0, y0)
    // breadth-first, marking them in `visited` (indexed x * height + y); `cells` receives its
    // members (seed first, in the order reached), `box` its bounding box. Neighbours are the
    // cells up to `radius` away each way on the lattice of `step` through the seed: 1, 1 is
    // 8-connectivity; 2, 2 the 8 lattice neighbours of every other cell; 2, 1 the 5 x 5 square.
    template <class Accept>
    static void Grow(int x0, int y0, int width, int height, std::vector<char> &visited, Accept accept,
                     std::vector<std::pair<int, int>> &cells, QRect &box, int radius = 1, int step = 1);
    // Unites pairs of boxes whose centres are no farther apart than half their summed extents
    // plus the gap, each way, until no pair merges.
    static void MergeBoxes(std::list<QRect> &boxes, int gapX = kMergeGapX, int gapY = kMergeGapY);

    int m_interval = 0;
    int m_dwellTime = 0;
    int m_objectSize = 1;
    DetectionZone m_zone;
    DetectionQuad m_quad;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_objMinW = 0;
    int m_objMinH = 0;
    int m_anaWidth = 0;
    int m_anaHeight = 0;
    int m_xf = 0;
    int m_yf = 0;
    int m_maxAnaWidth = kDefaultMaxAnaWidth;
    int m_maxAnaHeight = kDefaultMaxAnaHeight;
    EDetectSensitivity m_sensitivity = 1;
    DirectionInfo m_direction = 0;
    DetectionGrid m_grid;
    bool m_zoneSet = false;
    QPoint m_lineStart;
    QPoint m_lineEnd;
    bool m_lineSet = false;

private:
    std::mutex m_analysisLock;
    sDetectResult m_lastResult;
    bool m_hasLastResult = false;

    // Both pictures RGB32 of the analysis size, and a grid of that size.
    bool IsUsableDiff(const QImage &diff, const QImage &ref) const;
    void ObjectBoxes(const QImage &diff, bool maskEverywhere, std::list<QRect> &boxes) const;
};

template <class Accept>
void Detection::Grow(int x0, int y0, int width, int height, std::vector<char> &visited, Accept accept,
                     std::vector<std::pair<int, int>> &cells, QRect &box, int radius, int step)
{
    cells.clear();
    cells.emplace_back(x0, y0);
    visited[static_cast<size_t>(x0) * height + y0] = 1;
    int left = x0, right = x0, top = y0, bottom = y0;
    for (size_t next = 0; next < cells.size(); ++next) {
        const int x = cells[next].first;
        const int y = cells[next].second;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        for (int dx = -radius; dx <= radius; dx += step) {
            for (int dy = -radius; dy <= radius; dy += step) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || nx >= width || ny < 0 || ny >= height) {
                    continue;
                }
                char &seen = visited[static_cast<size_t>(nx) * height + ny];
                if (!seen && accept(nx, ny)) {
                    seen = 1;
                    cells.emplace_back(nx, ny);
                }
            }
        }
    }
    box = QRect(QPoint(left, top), QPoint(right, bottom));
}
