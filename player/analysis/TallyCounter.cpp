/*
 * Turns the difference between a sharpened luma picture and its background into object boxes,
 * follows the boxes from frame to frame and counts their line crossings. The steps share the state
 * grid m_cells: UpdateDiffAndMotion rewrites it for the frame, UpdateObject adds object marks and
 * collects m_blobs from them, and UpdateBg reads the marks to decide how fast each pixel is
 * learned. UpdateAlarm then uses up m_blobs, matching them to the tracks that outlive the frame.
 * InitDetectorParam has to size the grid before any of this runs.
 */
#include "player/analysis/TallyCounter.h"

#include <algorithm>
#include <cstdlib>

#include "player/analysis/sDetectResult.h"

namespace TallyCounterLocal {

// Sign of a 64-bit value: -1, 0 or 1.
int Sign(long long v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// v clamped to lo..hi, then rounded up to an even number.
int EvenClamp(long long v, int lo, int hi)
{
    const int c = static_cast<int>(std::max<long long>(lo, std::min<long long>(hi, v)));
    // With even limits the rounding cannot exceed hi: 5 becomes 6 and 15 becomes 16.
    return (c + 1) & ~1;
}

}  // namespace TallyCounterLocal

using namespace TallyCounterLocal;

TallyCounter::TallyCounter() = default;
TallyCounter::~TallyCounter() = default;

// Derives the size-dependent limits from the ratio of the scaled minimum object area a to n, a
// ninth of the picture, so larger objects demand more cells, denser change and wider windows. For
// a = 250 and n = 1000 this gives 48 minimum cells, a density threshold of 128, reaches of 4 and 4
// and a merge margin of 2.
void TallyCounter::InitDetectorParam()
{
    m_cells.assign(m_anaHeight, std::vector<DetectValueTC>(m_anaWidth));
    m_blobsLastFrame = 0;
    switch (m_sensitivity) {
        case 1:
            m_threshold = 32;
            break;
        case 2:
            m_threshold = 16;
            break;
        default:
            m_threshold = 48;
            break;
    }
    const long long a = static_cast<long long>(m_objMinW) * m_xf * m_objMinH * m_yf;
    // At least 1, because n divides everything below.
    const long long n = std::max(1, m_pixelCount / 9);
    // Grows with the square of a / n, dividing after each multiplication: 768 * 250 / 1000 = 192,
    // then 192 * 250 / 1000 = 48. The cap is applied in 64 bits, before the narrowing to int.
    m_minCells = static_cast<int>(std::min<long long>(768, ((768 * a / n) * a) / n));
    m_densityThreshold = static_cast<int>(std::min<long long>(512, 512 * a / n));
    m_kx = EvenClamp(16 * a / n, 4, 16);
    m_ky = EvenClamp(12 * a / n, 4, 12);
    m_mergeMargin = static_cast<int>(std::min<long long>(10, 10 * a / n));
}

// Sharpens by adding twice the difference between a pixel and its blurred surroundings: 100 over a
// blur of 90 becomes 120, while 200 over 150 would be 300 and is clamped to 255. The outermost
// rows and columns of luma are not written.
void TallyCounter::FilterLuma(const QImage &source, QImage &luma) const
{
    for (int y = 1; y < m_anaHeight - 1; ++y) {
        const uchar *mid = source.constScanLine(y);
        uchar *out = luma.scanLine(y);
        for (int x = 1; x < m_anaWidth - 1; ++x) {
            const int c = mid[x];
            out[x] = static_cast<uchar>(std::max(0, std::min(255, c + 2 * (c - Blur(source, x, y)))));
        }
    }
}

void TallyCounter::UpdateDiffAndMotion()
{
    for (int y = 0; y < m_anaHeight; ++y) {
        const uchar *l = m_luma.constScanLine(y);
        const uchar *b = m_background.constScanLine(y);
        for (int x = 0; x < m_anaWidth; ++x) {
            // Overwrites every state, so object marks of the previous frame end here. The
            // comparison is strict: at a threshold of 48 a difference of 48 still counts as
            // unchanged.
            m_cells[y][x].state = std::abs(b[x] - l[x]) > m_threshold ? kStateChanged : kStateUnchanged;
        }
    }
}

// Object cells creep by one grey level per call, so an object that stops fades into the background
// slowly; every other pixel, changed or not, takes the current value at once. It relies on the
// marks UpdateObject left in the grid. As those lie on even coordinates only, pixels at odd ones
// are copied even inside an object.
void TallyCounter::UpdateBg()
{
    for (int y = 0; y < m_anaHeight; ++y) {
        const uchar *l = m_luma.constScanLine(y);
        uchar *b = m_background.scanLine(y);
        for (int x = 0; x < m_anaWidth; ++x) {
            if (m_cells[y][x].state == kStateObject) {
                if (b[x] < l[x]) {
                    ++b[x];
                } else if (b[x] > l[x]) {
                    --b[x];
                }
            } else {
                b[x] = l[x];
            }
        }
    }
}

// Marks a lattice pixel as object when enough pixels in the window of m_kx columns and m_ky rows
// to either side are not unchanged. Summing columns first and then sliding over them avoids
// recounting the whole window for each pixel. The window is cut off at the picture border while
// the threshold stays the same, so border pixels need a denser share.
void TallyCounter::MarkDensity()
{
    const int width = m_anaWidth;
    const int height = m_anaHeight;
    std::vector<int> columns(static_cast<size_t>(width), 0);
    for (int y = 0; y < height; y += 2) {
        // Column counts of the row window, taken before this row marks anything.
        const int top = std::max(0, y - m_ky);
        const int bottom = std::min(height - 1, y + m_ky);
        std::fill(columns.begin(), columns.end(), 0);
        for (int r = top; r <= bottom; ++r) {
            for (int x = 0; x < width; ++x) {
                // Object marks set by earlier rows of this pass count as well, even where the
                // pixel itself was unchanged, so marks can spread downwards.
                columns[x] += m_cells[r][x].state != kStateUnchanged;
            }
        }
        // The window sum slides two columns at a time.
        int sum = 0;
        int lo = 0;
        // Starting at -1 lets the first step add columns 0 to m_kx; afterwards each column enters
        // and leaves the sum at most once.
        int hi = -1;
        for (int x = 0; x < width; x += 2) {
            const int newLo = std::max(0, x - m_kx);
            const int newHi = std::min(width - 1, x + m_kx);
            while (hi < newHi) {
                sum += columns[++hi];
            }
            while (lo < newLo) {
                sum -= columns[lo++];
            }
            // With a threshold of 128, 43 pixels are enough (129 > 128) and 42 are not; with
            // reaches of 4 the full window holds 81.
            if (3 * sum > m_densityThreshold) {
                State(x, y) = kStateObject;
            }
        }
    }
}

// Fills gaps between object cells and never clears one. It works in place, so a cell filled here
// already counts for the cells to its right and below.
void TallyCounter::CloseObjects()
{
    const int width = m_anaWidth;
    const int height = m_anaHeight;
    for (int r = 0; r < height; r += 2) {
        for (int x = 0; x < width; x += 2) {
            // Only lattice pixels are ever object cells.
            int count = 0;
            for (int yy = std::max(0, r - 4); yy <= std::min(height - 1, r + 4); yy += 2) {
                for (int xx = std::max(0, x - 4); xx <= std::min(width - 1, x + 4); xx += 2) {
                    count += m_cells[yy][xx].state == kStateObject;
                }
            }
            // Ten of the 25 lattice cells in the 5 x 5 neighbourhood are needed, the cell itself
            // included. In a picture corner only 9 are in range, so a corner cell is never filled
            // here.
            if (count > 9) {
                State(x, r) = kStateObject;
            }
        }
    }
}

// Collects connected object cells into blobs and drops those with fewer than m_minCells. Sizes are
// in lattice cells, each standing for about four pixels.
void TallyCounter::LabelObjects()
{
    m_blobs.clear();
    const int width = m_anaWidth;
    const int height = m_anaHeight;
    std::vector<char> visited(static_cast<size_t>(width) * height, 0);
    std::vector<std::pair<int, int>> cells;
    QRect box;
    // Object cells lie on the lattice of every other pixel: a blob joins lattice neighbours.
    auto object = [this](int x, int y) { return m_cells[y][x].state == kStateObject; };
    for (int y0 = 0; y0 < height; y0 += 2) {
        for (int x0 = 0; x0 < width; x0 += 2) {
            // The visited flags are stored column by column, x * height + y, unlike the [y][x]
            // order of the grid.
            if (visited[static_cast<size_t>(x0) * height + y0] || !object(x0, y0)) {
                continue;
            }
            Grow(x0, y0, width, height, visited, object, cells, box, 2, 2);
            const int n = static_cast<int>(cells.size());
            if (n >= m_minCells) {
                ArrayRectTC blob;
                blob.cellCount = n;
                // The right and bottom edges reach at least one pixel past the seed, so a lone
                // cell at (10, 6) still spans 10..11 and 6..7.
                blob.rect =
                    QRect(box.topLeft(), QPoint(std::max(x0 + 1, box.right()), std::max(y0 + 1, box.bottom())));
                m_blobs.push_back(blob);
            }
        }
    }
}

// Unites blobs whose centres are close on both axes and whose common box is well filled. Returning
// false leaves both blobs untouched; returning true means a has taken over b's box and cells.
void TallyCounter::MergeObjects()
{
    MergeUntilStable(m_blobs, [this](ArrayRectTC &a, const ArrayRectTC &b) {
        const QPoint ca = Centre(a.rect);
        const QPoint cb = Centre(b.rect);
        // Two boxes 20 wide with a margin of 2 may have their centres at most (20 + 20) / 4 + 2 =
        // 12 apart, so at this size they must overlap, not just touch.
        if (std::abs(ca.x() - cb.x()) > (a.rect.width() + b.rect.width()) / 4 + m_mergeMargin ||
            std::abs(ca.y() - cb.y()) > (a.rect.height() + b.rect.height()) / 4 + m_mergeMargin) {
            return false;
        }
        // Only when object cells fill at least an eighth of the united box.
        const QRect u = a.rect.united(b.rect);
        long long cells = 0;
        // Steps by two from the corner of the united box, so that corner has to be even for the
        // walk to meet object cells at all.
        for (int y = u.top(); y <= u.bottom(); y += 2) {
            for (int x = u.left(); x <= u.right(); x += 2) {
                cells += x >= 0 && y >= 0 && x < m_anaWidth && y < m_anaHeight && m_cells[y][x].state == kStateObject;
            }
        }
        // Only a quarter of the pixels are on the lattice, so an eighth of the area means about
        // half of the lattice cells: a box with extents 40 and 20 needs 100.
        if (static_cast<long long>(u.right() - u.left()) * (u.bottom() - u.top()) > 8 * cells) {
            return false;
        }
        a.rect = u;
        a.cellCount += b.cellCount;
        return true;
    });
}

// Replaces each box by one of the mean row and column span, centred on the centroid of the object
// cells inside it, so a thin protrusion hardly widens it: row spans of 10, 10 and 4 give a width
// of 8. The cell count stays that of the labelled blob. Blobs without a usable span are erased.
void TallyCounter::RefineObjects()
{
    for (size_t i = 0; i < m_blobs.size();) {
        QRect &r = m_blobs[i].rect;
        bool keep = r.top() <= r.bottom() && r.left() <= r.right();
        int meanWidth = 0;
        int meanHeight = 0;
        if (keep) {
            const int left = std::max(0, r.left());
            const int right = std::min(m_anaWidth - 1, r.right());
            const int top = std::max(0, r.top());
            const int bottom = std::min(m_anaHeight - 1, r.bottom());
            long long widthSum = 0;
            int rows = 0;
            long long sx = 0, sy = 0, count = 0;
            for (int y = top; y <= bottom; ++y) {
                int first = -1, last = -1;
                for (int x = left; x <= right; ++x) {
                    if (m_cells[y][x].state == kStateObject) {
                        if (first < 0) {
                            first = x;
                        }
                        last = x;
                        sx += x;
                        sy += y;
                        ++count;
                    }
                }
                // Rows with no cell or a single one have no span and would only pull the mean
                // down.
                if (first >= 0 && last > first) {
                    widthSum += last - first;
                    ++rows;
                }
            }
            meanWidth = static_cast<int>(widthSum / std::max(1, rows));
            long long heightSum = 0;
            int columnsCounted = 0;
            for (int x = left; x <= right; ++x) {
                int first = -1, last = -1;
                for (int y = top; y <= bottom; ++y) {
                    if (m_cells[y][x].state == kStateObject) {
                        if (first < 0) {
                            first = y;
                        }
                        last = y;
                    }
                }
                if (first >= 0 && last > first) {
                    heightSum += last - first;
                    ++columnsCounted;
                }
            }
            meanHeight = static_cast<int>(heightSum / std::max(1, columnsCounted));
            // If no row or column had a span the mean is 0, so the blob goes; this also keeps the
            // centroid division below from dividing by zero.
            keep = meanWidth > 1 && meanHeight > 1 && count > 0;
            if (keep) {
                const int cx = static_cast<int>(sx / count);
                const int cy = static_cast<int>(sy / count);
                r = QRect(QPoint(std::max(0, cx - meanWidth / 2), std::max(0, cy - meanHeight / 2)),
                          QPoint(std::min(m_anaWidth - 1, cx + meanWidth / 2),
                                 std::min(m_anaHeight - 1, cy + meanHeight / 2)));
            }
        }
        if (keep) {
            ++i;
        } else {
            // The index stays, since the next blob has moved into this place.
            m_blobs.erase(m_blobs.begin() + static_cast<long>(i));
        }
    }
}

// The order matters: merging samples the lattice from the box corners, and refining can move those
// corners to odd coordinates, so it comes last.
void TallyCounter::UpdateObject()
{
    MarkDensity();
    CloseObjects();
    LabelObjects();
    MergeObjects();
    RefineObjects();
    for (ArrayRectTC &blob : m_blobs) {
        // Free to start a new track until UpdateAlarm finds a track within reach of it.
        blob.isAvailable = true;
    }
}

// Uses the sign of the cross product of the motion with the line vector. For m_dx = 0 and m_dy =
// 10, a move of +3 in x gives 30 and code 1, and -3 gives code 2. The codes are also bits, which
// callers mask with m_direction. No motion at all gives 0.
int TallyCounter::DirectionCode(const QPoint &a, const QPoint &b) const
{
    const long long k = static_cast<long long>(b.x() - a.x()) * m_dy - static_cast<long long>(b.y() - a.y()) * m_dx;
    return k > 0 ? 1 : (k < 0 ? 2 : 0);
}

// Tests against the endless line, not just the drawn segment. A line within 2 pixels of upright or
// level is treated as exactly so, at the position of m_p1. Signs are multiplied instead of the
// values themselves, which keeps the product small.
bool TallyCounter::IsStrictlyApart(const QPoint &a, const QPoint &b) const
{
    if (std::abs(m_dx) <= 2) {
        return Sign(a.x() - m_p1.x()) * Sign(b.x() - m_p1.x()) < 0;
    }
    if (std::abs(m_dy) <= 2) {
        return Sign(a.y() - m_p1.y()) * Sign(b.y() - m_p1.y()) < 0;
    }
    auto side = [this](const QPoint &p) {
        return static_cast<long long>(m_p2.x() - p.x()) * m_dy + static_cast<long long>(p.y() - m_p2.y()) * m_dx;
    };
    return Sign(side(a)) * Sign(side(b)) < 0;
}

// Needs both halves: e and f on different sides of the counting line, and the line's ends on
// different sides of e-f. Without the second half a box beyond the end of the drawn line would
// count as touching it. Mere contact at an end point is not a crossing.
bool TallyCounter::SegmentCrosses(const QPoint &e, const QPoint &f) const
{
    if (!IsStrictlyApart(e, f)) {
        return false;
    }
    const int ex = f.x() - e.x();
    const int ey = f.y() - e.y();
    if (std::abs(ex) <= 2) {
        return Sign(m_p1.x() - f.x()) * Sign(m_p2.x() - f.x()) < 0;
    }
    if (std::abs(ey) <= 2) {
        return Sign(m_p1.y() - f.y()) * Sign(m_p2.y() - f.y()) < 0;
    }
    auto side = [&](const QPoint &p) {
        return static_cast<long long>(f.x() - p.x()) * ey + static_cast<long long>(p.y() - f.y()) * ex;
    };
    return Sign(side(m_p1)) * Sign(side(m_p2)) < 0;
}

// The diagonals catch what strict edge tests miss: a line exactly through two opposite corners
// separates the ends of no edge, but it crosses the other diagonal.
bool TallyCounter::IsRectDiffSide(const QRect &r) const
{
    const QPoint tl = r.topLeft();
    const QPoint tr(r.right(), r.top());
    const QPoint bl(r.left(), r.bottom());
    const QPoint br = r.bottomRight();
    return SegmentCrosses(tl, br) || SegmentCrosses(bl, tr) || SegmentCrosses(tl, tr) || SegmentCrosses(bl, br) ||
           SegmentCrosses(tl, bl) || SegmentCrosses(tr, br);
}

// The extents are right - left and bottom - top, one less than the QRect width and height: centre
// 50 with extent 9 gives 46..55.
QRect TallyCounter::BoxAround(const QPoint &centre, int extentX, int extentY)
{
    const int left = centre.x() - extentX / 2;
    const int top = centre.y() - extentY / 2;
    return QRect(QPoint(left, top), QPoint(left + extentX, top + extentY));
}

void TallyCounter::StartTrack(const ArrayRectTC &blob)
{
    ArrayBlobTC track;
    // A track that begins on the line has no clear starting side; UpdateAlarm follows it but skips
    // the crossing test for it.
    track.bornOnLine = IsRectDiffSide(blob.rect);
    track.cellCount = blob.cellCount;
    const QPoint c = Centre(blob.rect);
    track.startPoint = c;
    track.rect = blob.rect;
    track.analysisResult.path.push_back(c);
    track.frameResult.path.push_back(ToFramePoint(c));
    track.frameResult.reportRect = QRect();
    m_tracks.push_back(track);
}

// Matches tracks to blobs, tests the matched tracks for crossings, writes the result, re-arms
// tracks that have crossed and finally starts tracks for unclaimed blobs. A single frame without
// blobs drops all tracks.
void TallyCounter::UpdateAlarm()
{
    if (m_blobs.empty()) {
        m_tracks.clear();
        m_blobsLastFrame = 0;
        return;
    }
    // With no blobs in the previous frame there is nothing to match, so every blob starts a track
    // and none can be counted yet.
    if (m_blobsLastFrame == 0) {
        for (const ArrayRectTC &blob : m_blobs) {
            StartTrack(blob);
        }
        m_blobsLastFrame = static_cast<int>(m_blobs.size());
        m_blobs.clear();
        return;
    }
    m_crossings1 = 0;
    m_crossings2 = 0;
    int sideFlags = 0;
    std::list<QRect> boxes;
    std::list<BlobResult> reports;
    for (size_t ti = 0; ti < m_tracks.size();) {
        ArrayBlobTC &t = m_tracks[ti];
        const QPoint p = t.analysisResult.path.back();
        const QPoint s = t.startPoint;
        const int trackDir = DirectionCode(s, p);
        int chosen = -1;
        bool chosenAlongTrack = false;
        long long nearest = -1;
        for (size_t bi = 0; bi < m_blobs.size(); ++bi) {
            ArrayRectTC &b = m_blobs[bi];
            const QPoint cb = Centre(b.rect);
            // A candidate must lie within half the summed sizes on both axes and differ at most
            // fourfold in cells: a track of 40 cells accepts 10 to 160.
            if (std::abs(cb.x() - p.x()) > (t.rect.width() + b.rect.width()) / 2 ||
                std::abs(cb.y() - p.y()) > (t.rect.height() + b.rect.height()) / 2 ||
                static_cast<long long>(b.cellCount) > 4LL * t.cellCount ||
                static_cast<long long>(t.cellCount) > 4LL * b.cellCount) {
                continue;
            }
            // Claims every blob within reach, not just the chosen one, so no second track starts
            // beside an existing one.
            b.isAvailable = false;
            // A blob that continues the track's direction across the line beats any nearer one,
            // and the last such blob wins; distance decides only while none has been found.
            if (DirectionCode(p, cb) == trackDir) {
                chosen = static_cast<int>(bi);
                chosenAlongTrack = true;
            } else if (!chosenAlongTrack) {
                const long long dx = cb.x() - p.x();
                const long long dy = cb.y() - p.y();
                const long long distance = dx * dx + dy * dy;
                if (nearest < 0 || distance < nearest) {
                    nearest = distance;
                    chosen = static_cast<int>(bi);
                }
            }
        }
        if (chosen < 0) {
            m_tracks.erase(m_tracks.begin() + static_cast<long>(ti));
            continue;
        }
        // Advanced here so that the early continue below cannot stall the loop; t stays valid, as
        // nothing is erased past this point.
        ++ti;
        const ArrayRectTC &b = m_blobs[static_cast<size_t>(chosen)];
        const QPoint cb = Centre(b.rect);
        // Taken before the resize, so the box tested against the line has the track's previous
        // size around its new centre.
        const int extentX = t.rect.right() - t.rect.left();
        const int extentY = t.rect.bottom() - t.rect.top();
        t.cellCount = b.cellCount;
        // Only the size of t.rect is kept up to date; its corner stays where the track started,
        // and the current position is the last path point.
        t.rect.setWidth(b.rect.width());
        t.rect.setHeight(b.rect.height());
        AppendPathPoint(t.analysisResult.path, cb);
        const QPoint framePoint = ToFramePoint(cb);
        if (t.frameResult.path.empty()) {
            AppendPathPoint(t.frameResult.path, framePoint);
        } else {
            const QPoint last = t.frameResult.path.back();
            // Smooths the reported path by going halfway to the new point: from 100 towards 110 it
            // records 105.
            AppendPathPoint(t.frameResult.path,
                            QPoint((last.x() + framePoint.x()) >> 1, (last.y() + framePoint.y()) >> 1));
        }
        if (t.bornOnLine) {
            continue;
        }
        const QRect moved = BoxAround(cb, extentX, extentY);
        const QPoint movedCentre = Centre(moved);
        bool report = false;
        // The counted flag is never cleared, so the object is reported again whenever its centre
        // is on an enabled side, without being added to the counters.
        if (t.counted) {
            const int side = DirectionCode(m_mid, movedCentre) & m_direction;
            sideFlags |= side;
            report = side != 0;
        }
        // Two stages over several frames: the box first touches the line, and only a later frame
        // with the box clear of it and the centre opposite the start decides the crossing. An
        // object that jumps over the line without touching it in any frame is not counted.
        if (t.crossSide == 0) {
            if (IsRectDiffSide(moved)) {
                t.touched = true;
            } else if (t.touched && IsStrictlyApart(s, movedCentre)) {
                // Set for a disabled direction too, which ends the test for this track without
                // counting it.
                t.crossSide = DirectionCode(s, movedCentre);
                const int side = t.crossSide & m_direction;
                sideFlags |= side;
                if (side == 1) {
                    ++m_crossings1;
                } else if (side == 2) {
                    ++m_crossings2;
                }
                if (side != 0) {
                    t.counted = true;
                    report = true;
                }
            }
        }
        if (report) {
            boxes.push_back(moved);
            reports.push_back(t.frameResult);
        }
    }
    for (const QRect &box : boxes) {
        m_result->objectRects.push_back(ToFramePixels(box));
    }
    m_result->blobs.insert(m_result->blobs.end(), reports.begin(), reports.end());
    // The counters accumulate over frames, while frameValue is replaced each time.
    m_result->counterA += m_crossings1;
    m_result->counterB += m_crossings2;
    m_result->frameValue = sideFlags;
    // Objects that turned back off the line after a decided crossing: re-armed, or dropped when
    // another track already follows them.
    for (size_t ti = 0; ti < m_tracks.size();) {
        ArrayBlobTC &t = m_tracks[ti];
        if (t.crossSide == 0 || !t.touched || t.analysisResult.path.size() < 2) {
            ++ti;
            continue;
        }
        const QPoint p = t.analysisResult.path.back();
        const QPoint q = *std::prev(t.analysisResult.path.end(), 2);
        const QRect around = BoxAround(p, t.rect.right() - t.rect.left(), t.rect.bottom() - t.rect.top());
        // Still on the line or still moving in the crossing direction: nothing to re-arm. A step
        // with code 0, such as standing still, does not stop here.
        if (IsRectDiffSide(around) || DirectionCode(q, p) == t.crossSide) {
            ++ti;
            continue;
        }
        bool duplicate = false;
        for (size_t ui = 0; ui < m_tracks.size() && !duplicate; ++ui) {
            if (ui == ti) {
                continue;
            }
            const ArrayBlobTC &u = m_tracks[ui];
            const QPoint pu = u.analysisResult.path.back();
            const QRect uAround = BoxAround(pu, u.rect.right() - u.rect.left(), u.rect.bottom() - u.rect.top());
            // The same nearness and fourfold size limits as in the matching above. Of two tracks
            // on one object the first is erased, and the second then no longer finds a duplicate.
            duplicate = !IsRectDiffSide(uAround) && std::abs(p.x() - pu.x()) <= (t.rect.width() + u.rect.width()) / 2 &&
                        std::abs(p.y() - pu.y()) <= (t.rect.height() + u.rect.height()) / 2 &&
                        static_cast<long long>(t.cellCount) <= 4LL * u.cellCount &&
                        static_cast<long long>(u.cellCount) <= 4LL * t.cellCount;
        }
        if (duplicate) {
            m_tracks.erase(m_tracks.begin() + static_cast<long>(ti));
            continue;
        }
        t.crossSide = 0;
        t.touched = false;
        t.bornOnLine = false;
        // The new start lies on the side just reached, so touching the line again and leaving it
        // on the other side counts as a fresh crossing.
        t.startPoint = q;
        ++ti;
    }
    // Runs after the re-arming pass, so new tracks cannot be taken for duplicates of old ones.
    for (const ArrayRectTC &blob : m_blobs) {
        if (blob.isAvailable) {
            StartTrack(blob);
        }
    }
    m_blobsLastFrame = static_cast<int>(m_blobs.size());
    m_blobs.clear();
}
