/*
 * Turns frames into small averaged pictures and difference pictures into object boxes, as the
 * shared machinery of the derived detectors. CheckAndSetImageSize comes first for a frame: a new
 * size recomputes the cell factors, then the smallest object, then the zone grid, each relying on
 * the one before. GetDownsampledImage then averages the frame cell by cell, and GetObjectList
 * thresholds a difference of two such pictures, grows connected components inside the grid and
 * merges near boxes. Boxes stay in analysis cells until ToFramePixels scales them back. Members
 * are changed without locks, so one task at a time may drive a detector.
 */
#include "player/analysis/Detection.h"

#include <QPolygon>

#include <algorithm>
#include <vector>

#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/CamOcclusion.h"
#include "player/analysis/FocusLost.h"
#include "player/analysis/ForeignObject.h"
#include "player/analysis/Loitering.h"
#include "player/analysis/MissingObject.h"
#include "player/analysis/MotionDetection.h"
#include "player/analysis/TallyCounter.h"
#include "player/analysis/VirtualFence.h"
#include "player/analysis/sDetectResult.h"

namespace DetectionLocal {

// Per sensitivity (low, medium, high), the channel difference above which a pixel changed.
int DiffThreshold(EDetectSensitivity sensitivity)
{
    switch (sensitivity) {
        case 0:
            return 40;
        case 1:
            return 25;
        case 2:
            return 15;
        default:
            return 0;
    }
}

}  // namespace DetectionLocal

using namespace DetectionLocal;

Detection *Detection::CreateDetection(EDetectType type)
{
    // The new detector has just its constructor's defaults, since no Init runs here. An unknown
    // type gives null, which the caller has to check before use.
    switch (type) {
        case DETECT_TYPE_MOTION:
            return new MotionDetection();
        case DETECT_TYPE_MISSING_OBJECT:
            return new MissingObject();
        case DETECT_TYPE_FOREIGN_OBJECT:
            return new ForeignObject();
        case DETECT_TYPE_LOITERING:
            return new Loitering();
        case DETECT_TYPE_TALLY_COUNTER:
            return new TallyCounter();
        case DETECT_TYPE_VIRTUAL_FENCE:
            return new VirtualFence();
        case DETECT_TYPE_CAM_OCCLUSION:
            return new CamOcclusion();
        case DETECT_TYPE_FOCUS_LOST:
            return new FocusLost();
        default:
            return nullptr;
    }
}

Detection::Detection() = default;
Detection::~Detection() = default;

int Detection::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    // This overwrites an earlier SetDirection, so a caller's own direction has to be set after
    // Init.
    m_direction = 3;
    m_interval = interval;
    m_frameWidth = width;
    m_frameHeight = height;
    m_sensitivity = sensitivity;
    return 1;
}

int Detection::Free()
{
    return 1;
}

void Detection::SetCellSize()
{
    // Each axis is reduced on its own, so the aspect ratio may change. With maxima of 320 x 240, a
    // 1920 x 1080 frame gives 320 x 240 cells of 6 x 4 pixels. The division rounds down, which
    // keeps every cell inside the frame but leaves the last 120 lines out of the analysis. A frame
    // narrower than the maximum keeps its width at factor 1, and a maximum of 0 gives factor 0
    // instead of a division by zero.
    m_anaWidth = std::min(m_frameWidth, m_maxAnaWidth);
    m_xf = m_frameWidth < m_maxAnaWidth ? 1 : (m_maxAnaWidth > 0 ? m_frameWidth / m_maxAnaWidth : 0);
    m_anaHeight = std::min(m_frameHeight, m_maxAnaHeight);
    m_yf = m_frameHeight < m_maxAnaHeight ? 1 : (m_maxAnaHeight > 0 ? m_frameHeight / m_maxAnaHeight : 0);
}

void Detection::SetObjectSize(int width, int height)
{
    // A factor of 0 means the cells have not been sized yet, so the old minimum stays. Otherwise
    // frame pixels become cells, rounded down: 100 pixels at factor 6 give 16.
    if (m_xf > 0) {
        m_objMinW = std::max(1, width / m_xf);
    }
    if (m_yf > 0) {
        m_objMinH = std::max(1, height / m_yf);
    }
}

void Detection::SetInterval(int seconds)
{
    m_interval = seconds;
}

void Detection::SetObjectSize(int size)
{
    m_objectSize = std::max(1, std::min(25, size));
}

void Detection::SetDetectionZone(const DetectionZone &zone)
{
    m_zone = zone;
    m_zoneSet = true;
}

void Detection::SetDetectionQuad(const DetectionQuad &quad)
{
    m_quad = quad;
    m_zoneSet = true;
}

void Detection::SetDetectionLine(const QPoint &start, const QPoint &end)
{
    m_lineStart = start;
    m_lineEnd = end;
    m_lineSet = true;
}

void Detection::SetDetectionGrid(const DetectionGrid &grid)
{
    m_grid = grid;
    // The caller's values matter just as zone or no zone, because the positive ones are
    // overwritten with region sizes here.
    ComputeConnected();
}

bool Detection::CheckAndSetImageSize(const QImage &frame)
{
    if (frame.width() == m_frameWidth && frame.height() == m_frameHeight) {
        return true;
    }
    m_frameWidth = frame.width();
    m_frameHeight = frame.height();
    // The order matters: SetObjectSize divides by the factors set here, and ReScaleDetectionZone
    // builds its grid for the analysis size set here. The object size is a share of the frame, so
    // it has to be worked out again for each new size.
    SetCellSize();
    const double ratio = BorvImgAnlysUtils::GetObjectRatio(m_objectSize);
    SetObjectSize(static_cast<int>(ratio * m_frameWidth), static_cast<int>(ratio * m_frameHeight));
    ReScaleDetectionZone();
    return false;
}

QImage Detection::GetDownsampledImage(const QImage &frame) const
{
    if (frame.isNull() || frame.depth() != 32 || m_anaWidth <= 0 || m_anaHeight <= 0) {
        return QImage();
    }
    if (frame.width() == m_anaWidth && frame.height() == m_anaHeight) {
        // The deep copy lets a detector keep the picture for later frames without depending on the
        // frame's pixel buffer.
        return frame.copy();
    }
    // Every cell must lie inside the frame (a frame of another size than the one measured).
    if (m_xf <= 0 || m_yf <= 0 || m_anaWidth * m_xf > frame.width() || m_anaHeight * m_yf > frame.height()) {
        return QImage();
    }
    QImage reduced(m_anaWidth, m_anaHeight, QImage::Format_RGB32);
    // Each output channel is the cell's sum divided by this count, rounded down: at 6 x 4 pixels
    // per cell, a sum of 2399 gives 99.
    const int cellPixels = m_xf * m_yf;
    // A row of cells is summed over its frame lines in the order they lie in memory.
    std::vector<int> sums(static_cast<size_t>(m_anaWidth) * 3);
    const uchar *lines = frame.constBits();
    const qsizetype stride = frame.bytesPerLine();
    for (int y = 0; y < m_anaHeight; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int j = 0; j < m_yf; ++j) {
            // The line start is computed from the stride rather than by running on, because a line
            // can have padding or leftover pixels to the right of the last whole cell.
            const uchar *p = lines + (static_cast<qsizetype>(y) * m_yf + j) * stride;
            int *sum = sums.data();
            for (int x = 0; x < m_anaWidth; ++x, sum += 3) {
                for (int i = 0; i < m_xf; ++i, p += 4) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
        }
        uchar *out = reduced.scanLine(y);
        const int *sum = sums.data();
        for (int x = 0; x < m_anaWidth; ++x, out += 4, sum += 3) {
            out[0] = static_cast<uchar>(sum[0] / cellPixels);
            out[1] = static_cast<uchar>(sum[1] / cellPixels);
            out[2] = static_cast<uchar>(sum[2] / cellPixels);
            // The fourth byte is unused in RGB32 but is expected to be 255, and scanLine memory
            // starts out uninitialised.
            out[3] = 255;
        }
    }
    return reduced;
}

void Detection::ClearResultList(sDetectResult &result)
{
    result.blobs.clear();
    result.objectRects.clear();
    result.auxListA.clear();
    result.auxListB.clear();
    result.frameValue = 0;
    result.lastTimeMs = 0;
    result.lastSessionId = 0;
}

void Detection::ReScaleDetectionZone()
{
    if (m_anaWidth <= 0 || m_anaHeight <= 0) {
        return;
    }
    // A grid that already has the analysis size is kept, region sizes included. The emptiness test
    // protects the front() call that follows it.
    if (static_cast<int>(m_grid.size()) == m_anaWidth && !m_grid.empty() &&
        static_cast<int>(m_grid.front().size()) == m_anaHeight) {
        return;
    }
    DetectionGrid grid(m_anaWidth, std::vector<int>(m_anaHeight, 0));
    const EDetectType type = GetAnlysType();
    // The range test relies on motion, missing object and foreign object having consecutive type
    // numbers. Loitering takes its cells from the quadrangle instead. Other types get a grid of
    // zeros, in which ObjectBoxes finds nothing.
    if (type >= DETECT_TYPE_MOTION && type <= DETECT_TYPE_FOREIGN_OBJECT) {
        for (int x = 0; x < m_anaWidth; ++x) {
            // Rounding can step past the last column, hence the clamp: with 320 cells, x = 319
            // gives 39.875, which rounds to 40 and is brought back to 39.
            const int cx = std::max(0, std::min(DetectionZone::kColumns - 1,
                                                qRound(x * static_cast<double>(DetectionZone::kColumns) / m_anaWidth)));
            for (int y = 0; y < m_anaHeight; ++y) {
                const int cy = std::max(0, std::min(DetectionZone::kRows - 1,
                                                    qRound(y * static_cast<double>(DetectionZone::kRows) / m_anaHeight)));
                grid[x][y] = m_zone.At(cx, cy);
            }
        }
    } else if (type == DETECT_TYPE_LOITERING) {
        const QPolygon polygon =
            BorvImgAnlysUtils::GetQuadranglePolygon(m_quad, QSize(m_frameWidth, m_frameHeight));
        for (int x = 0; x < m_anaWidth; ++x) {
            // A cell is tested by its centre in frame pixels: cell 10 at factor 6 covers pixels 60
            // to 65 and is tested at 63.
            const int fx = std::max(0, std::min(m_frameWidth - 1, qRound((2 * x + 1) * m_xf * 0.5)));
            for (int y = 0; y < m_anaHeight; ++y) {
                const int fy = std::max(0, std::min(m_frameHeight - 1, qRound((2 * y + 1) * m_yf * 0.5)));
                grid[x][y] = polygon.containsPoint(QPoint(fx, fy), Qt::WindingFill) ? 1 : 0;
            }
        }
    }
    SetDetectionGrid(grid);
}

void Detection::ComputeConnected()
{
    // Replaces each positive cell by the number of cells in its 8-connected region, so two
    // separate regions of 12 and 3 cells end up holding 12 and 3. ObjectBoxes reads these sizes to
    // judge components in small zones. Sizes are positive, so the zone's shape is unchanged and a
    // second run gives the same grid.
    const int width = static_cast<int>(m_grid.size());
    const int height = width > 0 ? static_cast<int>(m_grid.front().size()) : 0;
    std::vector<char> visited(static_cast<size_t>(width) * height, 0);
    std::vector<std::pair<int, int>> cells;
    QRect box;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (visited[static_cast<size_t>(x) * height + y] || m_grid[x][y] <= 0) {
                continue;
            }
            // Grow marks the whole region as visited before any size is written, so no cell of it
            // can seed a second count.
            Grow(x, y, width, height, visited, [this](int nx, int ny) { return m_grid[nx][ny] > 0; }, cells, box);
            const int size = static_cast<int>(cells.size());
            for (const auto &cell : cells) {
                m_grid[cell.first][cell.second] = size;
            }
        }
    }
}

void Detection::ObjectBoxes(const QImage &diff, bool maskEverywhere, std::list<QRect> &boxes) const
{
    const int width = m_anaWidth;
    const int height = m_anaHeight;
    const int threshold = DiffThreshold(m_sensitivity);
    std::vector<char> mask(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uchar *p = diff.constScanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            if (maskEverywhere || m_grid[x][y] > 0) {
                // The strongest channel decides, and it must exceed the threshold: at medium
                // sensitivity (25), differences of 10, 26 and 3 mark the pixel, while 25 in all
                // three do not.
                mask[static_cast<size_t>(x) * height + y] = std::max(std::max(p[0], p[1]), p[2]) > threshold;
            }
        }
    }
    std::vector<char> visited(static_cast<size_t>(width) * height, 0);
    auto accept = [&](int nx, int ny) { return m_grid[nx][ny] > 0 && mask[static_cast<size_t>(nx) * height + ny]; };
    std::vector<std::pair<int, int>> cells;
    QRect box;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (visited[static_cast<size_t>(x) * height + y] || !accept(x, y)) {
                continue;
            }
            Grow(x, y, width, height, visited, accept, cells, box);
            const int count = static_cast<int>(cells.size());
            // Neighbouring zone cells belong to the same region, so the seed's grid value holds
            // for the whole component. The second test lets small zones alarm: in a region of 100
            // cells, 50 changed cells are enough. From 360 cells upwards the fixed minimum of 180
            // decides.
            if (count >= kMinComponentPixels || 2 * count >= m_grid[x][y]) {
                boxes.push_back(box);
            }
        }
    }
}

void Detection::MergeBoxes(std::list<QRect> &boxes, int gapX, int gapY)
{
    // The search starts over after every merge, because the united box may now reach one that was
    // already passed. Each merge removes a box, so the loop ends.
    bool merged = true;
    while (merged) {
        merged = false;
        for (auto a = boxes.begin(); a != boxes.end() && !merged; ++a) {
            for (auto b = std::next(a); b != boxes.end(); ++b) {
                const QPoint ca = a->center();
                const QPoint cb = b->center();
                // With widths of 10 and 20 and a gap of 37, the centres may lie up to 52 apart.
                // Both axes must pass.
                if (std::abs(ca.x() - cb.x()) <= (a->width() + b->width()) / 2 + gapX &&
                    std::abs(ca.y() - cb.y()) <= (a->height() + b->height()) / 2 + gapY) {
                    *a = a->united(*b);
                    boxes.erase(b);
                    merged = true;
                    break;
                }
            }
        }
    }
}

bool Detection::IsUsableDiff(const QImage &diff, const QImage &ref) const
{
    // The reference picture is checked here but its pixels are not read by the object search,
    // which works on the difference alone.
    if (diff.isNull() || ref.isNull() || diff.size() != ref.size() || diff.format() != QImage::Format_RGB32 ||
        ref.format() != QImage::Format_RGB32) {
        return false;
    }
    // The grid is the analysis picture's size; a difference of another size has no zone.
    return diff.size() == GetAnalysisSize() && static_cast<int>(m_grid.size()) == m_anaWidth &&
           (m_anaWidth == 0 || static_cast<int>(m_grid.front().size()) == m_anaHeight);
}

void Detection::GetObjectList(const QImage &diff, const QImage &ref, std::list<QRect> &out) const
{
    if (!IsUsableDiff(diff, ref)) {
        return;
    }
    // Merging happens in a local list, so boxes the caller already has in `out` are neither merged
    // nor changed.
    std::list<QRect> boxes;
    ObjectBoxes(diff, false, boxes);
    MergeBoxes(boxes);
    out.splice(out.end(), boxes);
}

void Detection::GetObjectList(const QImage &diff, const QImage &ref, const std::list<QImage> &motion,
                              std::list<QRect> &out) const
{
    std::list<long long> moved;
    for (const QImage &image : motion) {
        moved.push_back(MovedPixels(image));
    }
    GetObjectList(diff, ref, moved, out);
}

void Detection::GetObjectList(const QImage &diff, const QImage &ref, const std::list<long long> &moved,
                              std::list<QRect> &out) const
{
    if (!IsUsableDiff(diff, ref)) {
        return;
    }
    std::list<QRect> boxes;
    ObjectBoxes(diff, true, boxes);
    MergeBoxes(boxes);
    // The counts cover whole motion pictures, so movement outside a box also counts against it.
    // The largest count decides for all boxes, and an empty history drops none.
    const long long most = moved.empty() ? 0 : *std::max_element(moved.begin(), moved.end());
    for (auto box = boxes.begin(); box != boxes.end();) {
        // The limit follows the merged box, not its changed pixels: a 40 x 20 box allows 40 moved
        // pixels and is dropped at 41.
        const long long allowed = static_cast<long long>(0.05 * box->width() * box->height());
        box = most > allowed ? boxes.erase(box) : std::next(box);
    }
    out.splice(out.end(), boxes);
}

long long Detection::MovedPixels(const QImage &motion)
{
    if (motion.isNull() || motion.depth() != 32) {
        return 0;
    }
    long long count = 0;
    const int width = motion.width();
    for (int y = 0; y < motion.height(); ++y) {
        const uchar *p = motion.constScanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            // This limit is fixed and does not follow the sensitivity, so counts kept in a history
            // stay comparable when the setting changes.
            if (p[0] > 30 || p[1] > 30 || p[2] > 30) {
                ++count;
            }
        }
    }
    return count;
}

QRect Detection::ToFramePixels(const QRect &box) const
{
    // QRect's right and bottom are inclusive, hence the +1 and -1: cells 10 to 19 at factor 6
    // become pixels 60 to 119, the full width of ten cells.
    return QRect(QPoint(box.left() * m_xf, box.top() * m_yf),
                 QPoint(m_xf * (box.right() + 1) - 1, m_yf * (box.bottom() + 1) - 1));
}
