/*
 * Detects objects that cross a line by comparing each frame's brightness with a learnt background.
 * UpdateDiffAndMotion marks the pixels that differ, UpdateObject groups them into blobs, and
 * UpdateAlarm matches those blobs to the tracks of the previous frame, tests the crossing and
 * reports the boxes. The steps share m_pixels: UpdateObject clears and sets foreground flags
 * there, and UpdateBg reads them to decide how fast the background adapts. The tracks are simply
 * the last frame's blobs, so whatever must last has to be copied from track to blob.
 */
#include "player/analysis/VirtualFence.h"

#include <algorithm>
#include <cstdlib>

#include "player/analysis/sDetectResult.h"

VirtualFence::VirtualFence() = default;
VirtualFence::~VirtualFence() = default;

void VirtualFence::InitDetectorParam()
{
    m_weights.resize(m_pixelCount);
    m_pixels.assign(m_anaHeight, std::vector<DetectValueVF>(m_anaWidth));
    // A lower threshold marks more pixels as foreground, so 2 is the most sensitive setting and
    // values other than 1 and 2 the least.
    switch (m_sensitivity) {
        case 1:
            m_threshold = 48;
            break;
        case 2:
            m_threshold = 32;
            break;
        default:
            m_threshold = 64;
            break;
    }
    const long long area = static_cast<long long>(m_objMinW) * m_xf * m_objMinH * m_yf;
    // The minimum object area is scaled to the analysis size: an area of 1000 on 320 x 240 gives
    // 1000 * 768 / 76800 = 10 pixels. The lower bound of 1 prevents a division by zero when no
    // size is set.
    m_minArea = static_cast<int>(area * 768 / std::max(1, m_anaWidth * m_anaHeight));
}

// Leaves the outermost rows and columns of luma as they were.
void VirtualFence::FilterLuma(const QImage &source, QImage &luma) const
{
    for (int y = 1; y < m_anaHeight - 1; ++y) {
        uchar *out = luma.scanLine(y);
        for (int x = 1; x < m_anaWidth - 1; ++x) {
            out[x] = static_cast<uchar>(Blur(source, x, y));
        }
    }
}

// The needed difference depends on brightness: it is the full threshold at the mean, falls to half
// of it at black and to three quarters at white. Both sides are multiplied out to avoid a
// division. With threshold 64, mean 100 and luma 50 the right side is 32 * 50 + 64 * 50 = 4800, so
// the difference must exceed 48.
bool VirtualFence::IsForeground(int luma, int diff, int mean) const
{
    const int t = m_threshold;
    if (luma < mean) {
        return mean * diff > (t >> 1) * (mean - luma) + t * luma;
    }
    return (255 - mean) * diff > ((3 * t) >> 2) * (luma - mean) + t * (255 - luma);
}

void VirtualFence::UpdateDiffAndMotion()
{
    const int mean = std::max(1, m_pixelCount > 0 ? m_prevLumaSum / m_pixelCount : 0);
    for (int y = 0; y < m_anaHeight; ++y) {
        const uchar *l = m_luma.constScanLine(y);
        const uchar *b = m_background.constScanLine(y);
        for (int x = 0; x < m_anaWidth; ++x) {
            const int d = std::abs(b[x] - l[x]);
            // The weight is the share of the old background, in 64ths, that UpdateBg keeps for a
            // foreground pixel. A larger difference keeps more of it, within 31 to 47.
            m_weights[y * m_anaWidth + x] = std::max(31, std::min(47, d));
            m_pixels[y][x] = DetectValueVF{l[x], IsForeground(l[x], d, mean)};
        }
    }
}

// Background pixels copy the current luma at once, while foreground pixels move towards it
// gradually so that an object does not become background immediately. With background 100, luma
// 140 and weight 40 the result is (40 * 100 + 23 * 140) >> 6 = 112.
void VirtualFence::UpdateBg()
{
    for (int y = 0; y < m_anaHeight; ++y) {
        uchar *b = m_background.scanLine(y);
        for (int x = 0; x < m_anaWidth; ++x) {
            const DetectValueVF &v = m_pixels[y][x];
            if (v.foreground) {
                const int w = m_weights[y * m_anaWidth + x];
                b[x] = static_cast<uchar>((w * b[x] + (63 - w) * v.luma) >> 6);
            } else {
                b[x] = static_cast<uchar>(v.luma);
            }
        }
    }
}

void VirtualFence::UpdateObject()
{
    m_blobs.clear();
    const int width = m_anaWidth;
    const int height = m_anaHeight;
    std::vector<char> visited(static_cast<size_t>(width) * height, 0);
    std::vector<std::pair<int, int>> pixels;
    QRect box;
    auto foreground = [this](int x, int y) { return m_pixels[y][x].foreground; };
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (!foreground(x0, y0) || visited[static_cast<size_t>(x0) * height + y0]) {
                continue;
            }
            // A blob joins the foreground pixels of each member's 5 x 5 square.
            Grow(x0, y0, width, height, visited, foreground, pixels, box, 2, 1);
            // Groups that are too small count as noise. Their flags are cleared, so UpdateBg
            // treats these pixels as background.
            if (pixels.size() < static_cast<size_t>(std::max(0, m_minArea))) {
                for (const auto &p : pixels) {
                    m_pixels[p.second][p.first].foreground = false;
                }
                continue;
            }
            ArrayRectVF blob;
            blob.rect = box;
            blob.area = static_cast<unsigned long>(pixels.size());
            m_blobs.push_back(blob);
        }
    }
    // Joins boxes that overlap or lie no more than kMergeGap apart on both axes: widths of 20 and
    // 30 with centres 40 apart leave a gap of 15. The area stays a count of foreground pixels, not
    // the size of the joined box.
    MergeUntilStable(m_blobs, [](ArrayRectVF &a, const ArrayRectVF &b) {
        const QPoint ca = Centre(a.rect);
        const QPoint cb = Centre(b.rect);
        if (std::abs(ca.x() - cb.x()) > (a.rect.width() + b.rect.width()) / 2 + kMergeGap ||
            std::abs(ca.y() - cb.y()) > (a.rect.height() + b.rect.height()) / 2 + kMergeGap) {
            return false;
        }
        a.rect = a.rect.united(b.rect);
        a.area += b.area;
        return true;
    });
    for (ArrayRectVF &blob : m_blobs) {
        blob.alarmState = 0;
        blob.isCrossed = false;
        // A new blob is its own origin; UpdateAlarm replaces this with the track's origin when the
        // blob continues one.
        blob.originRect = blob.rect;
        blob.isAvailable = true;
        blob.crossDir = 0;
        // Fills the inside of the box, so that holes in an object are also blended slowly into the
        // background.
        for (int y = blob.rect.top() + 1; y < blob.rect.bottom(); ++y) {
            for (int x = blob.rect.left() + 1; x < blob.rect.right(); ++x) {
                m_pixels[y][x].foreground = true;
            }
        }
    }
}

// Testing the corners as well as the centre makes a box count as crossing as soon as one of these
// five points is on or over the line.
bool VirtualFence::CrossesToRect(const QPoint &from, const QRect &r) const
{
    return Is2PtsDiffSide(from, Centre(r)) || Is2PtsDiffSide(from, r.topLeft()) ||
           Is2PtsDiffSide(from, QPoint(r.right(), r.top())) || Is2PtsDiffSide(from, QPoint(r.left(), r.bottom())) ||
           Is2PtsDiffSide(from, r.bottomRight());
}

void VirtualFence::Report(const ArrayRectVF &b, std::list<QRect> &boxes)
{
    boxes.push_back(b.rect);
    BlobResult blob;
    blob.trackedMs = b.trackedMs;
    std::copy(std::begin(b.pathColour), std::end(b.pathColour), blob.pathColour);
    blob.path = b.path;
    blob.reportRect = b.reportRect;
    m_result->blobs.push_back(blob);
}

// Each track claims blobs that overlap it and have a similar area, and isAvailable keeps a second
// track from claiming the same one. Blobs on both sides of the line are treated as a split;
// otherwise the nearest blob continues the track. A track without a match ends here, as the list
// is replaced by the blobs at the end.
void VirtualFence::UpdateAlarm()
{
    if (m_blobs.empty()) {
        m_tracks.clear();
        return;
    }
    if (m_tracks.empty()) {
        m_tracks = m_blobs;
        return;
    }
    // Takes over the history of track t.
    auto inherit = [](ArrayRectVF &c, const ArrayRectVF &t) {
        c.trackedMs = t.trackedMs;
        std::copy(std::begin(t.pathColour), std::end(t.pathColour), c.pathColour);
        c.path = t.path;
        c.reportRect = t.reportRect;
    };
    std::list<QRect> reported;
    for (ArrayRectVF &t : m_tracks) {
        const QPoint ct = Centre(t.rect);
        const QPoint origin = Centre(t.originRect);
        bool beyond = false;
        bool before = false;
        size_t nearest = 0;
        long long nearestDistance = -1;
        for (size_t i = 0; i < m_blobs.size();) {
            ArrayRectVF &c = m_blobs[i];
            const QPoint cc = Centre(c.rect);
            if (!c.isAvailable || std::abs(cc.x() - ct.x()) > (c.rect.width() + t.rect.width()) / 2 ||
                std::abs(cc.y() - ct.y()) > (c.rect.height() + t.rect.height()) / 2) {
                ++i;
                continue;
            }
            if (!IsAreaClose(c.area, t.area, 4)) {
                if (t.area > c.area) {
                    // A fragment under a quarter of the track's area is removed. The indices
                    // gathered so far, nearest included, are all below i, so the erase does not
                    // shift them.
                    m_blobs.erase(m_blobs.begin() + static_cast<long>(i));
                } else {
                    ++i;
                }
                continue;
            }
            t.matchedIdx.push_back(i);
            c.isAvailable = false;
            (Is2PtsDiffSide(cc, origin) ? beyond : before) = true;
            const long long distance = Distance0f2Pts(cc, ct);
            if (nearestDistance < 0 || distance < nearestDistance) {
                nearestDistance = distance;
                nearest = i;
            }
            ++i;
        }
        if (t.matchedIdx.empty()) {
            continue;
        }
        const QPoint ctFrame = ToFramePoint(ct);
        // The track has parted across the line. Parts away from the origin carry on its history;
        // parts on the origin's side start a new path at the track's position, with the track's
        // box as their origin.
        if (t.matchedIdx.size() >= 2 && beyond && before) {
            for (unsigned long idx : t.matchedIdx) {
                ArrayRectVF &b = m_blobs[idx];
                const QPoint cb = Centre(b.rect);
                if (Is2PtsDiffSide(cb, origin)) {
                    b.originRect = t.originRect;
                    b.isCrossed = t.isCrossed || CrossesToRect(ct, b.rect);
                    if (b.isCrossed && !t.isCrossed) {
                        b.crossDir = CheckDir(ct, cb);
                    }
                    inherit(b, t);
                    AppendPathPoint(b.path, ToFramePoint(cb));
                } else {
                    b.originRect = t.rect;
                    b.isCrossed = true;
                    b.path.clear();
                    b.path.push_back(ctFrame);
                    b.path.push_back(ToFramePoint(cb));
                    b.crossDir = CheckDir(ct, cb);
                }
            }
        } else {
            // The other candidates are released so that later tracks can still claim them.
            for (unsigned long idx : t.matchedIdx) {
                if (idx != nearest) {
                    m_blobs[idx].isAvailable = true;
                }
            }
            ArrayRectVF &c = m_blobs[nearest];
            const long long areaC = static_cast<long long>(c.area);
            const long long areaT = static_cast<long long>(t.area);
            // Similar means that the larger area is less than twice the smaller: 100 and 199 pass,
            // 100 and 200 do not. A blob that has just reached the border is excused, since the
            // frame edge cuts off part of it.
            const bool similar = std::llabs(areaC - areaT) < std::min(areaC, areaT);
            const bool reachedBorder = IsOnBoundary(c.rect, kBorderMargin) && !IsOnBoundary(t.rect, kBorderMargin);
            if (!similar && !reachedBorder) {
                c.isAvailable = true;
                continue;
            }
            c.alarmState = t.alarmState;
            c.originRect = t.originRect;
            c.isCrossed = t.isCrossed || CrossesToRect(ct, c.rect);
            // The direction is taken in the frame of the first crossing, when the step from the
            // track to the blob spans the line.
            if (c.isCrossed && !t.isCrossed) {
                c.crossDir = CheckDir(ct, Centre(c.rect));
            }
            inherit(c, t);
            AppendPathPoint(c.path, ToFramePoint(Centre(c.rect)));
        }
        // State 2 marks an alarm. A blob that continues a track takes the state over and is
        // reported in the following frames too. Released candidates still have state 0 and no
        // crossing, so they pass through without effect.
        for (unsigned long idx : t.matchedIdx) {
            ArrayRectVF &b = m_blobs[idx];
            if (b.alarmState > 1) {
                Report(b, reported);
            } else if (b.isCrossed && (b.crossDir & m_direction) != 0) {
                b.alarmState = 2;
                Report(b, reported);
            }
        }
    }
    for (ArrayRectVF &b : m_blobs) {
        if (b.isAvailable) {
            AppendPathPoint(b.path, ToFramePoint(Centre(b.rect)));
        }
    }
    for (const QRect &box : reported) {
        m_result->objectRects.push_back(ToFramePixels(box));
    }
    m_tracks = m_blobs;
    for (ArrayRectVF &t : m_tracks) {
        t.matchedIdx.clear();
    }
}

// Tests against the endless line, not just the piece between its end points, and a point on the
// line counts as being on the other side. A nearly vertical or horizontal line is compared on one
// axis alone: with m_p1.x() 100, the x values 90 and 105 give -10 * 5, which is different sides.
bool VirtualFence::Is2PtsDiffSide(const QPoint &a, const QPoint &b) const
{
    if (std::abs(m_dx) <= 9) {
        return static_cast<long long>(a.x() - m_p1.x()) * (b.x() - m_p1.x()) <= 0;
    }
    if (std::abs(m_dy) <= 9) {
        return static_cast<long long>(a.y() - m_p1.y()) * (b.y() - m_p1.y()) <= 0;
    }
    auto side = [this](const QPoint &p) {
        return static_cast<long long>(m_p2.x() - p.x()) * m_dy + static_cast<long long>(p.y() - m_p2.y()) * m_dx;
    };
    const long long sa = side(a);
    const long long sb = side(b);
    // The sign of the product, without forming it (each side may need 40 bits).
    return sa == 0 || sb == 0 || ((sa < 0) != (sb < 0));
}

int VirtualFence::CheckDir(const QPoint &a, const QPoint &b) const
{
    const long long mx = b.x() - a.x();
    const long long my = b.y() - a.y();
    const long long e1 = (m_p1.x() - a.x()) * my - (m_p1.y() - a.y()) * mx;
    const long long e2 = (m_p2.x() - a.x()) * my - (m_p2.y() - a.y()) * mx;
    // Equal signs mean that both fence ends lie on one side of the path through a and b, so the
    // movement passes beside the fence.
    if ((e1 > 0 && e2 > 0) || (e1 < 0 && e2 < 0)) {
        return 0;
    }
    // The results 1 and 2 are bits to be tested against m_direction. For a fence from (100, 0) to
    // (100, 200) with m_dx 0 and m_dy 200, a step from (90, 50) to (110, 50) gives k = 4000 and so
    // 1; the way back gives 2.
    const long long k = mx * m_dy - my * m_dx;
    return k > 0 ? 1 : (k < 0 ? 2 : 0);
}

// A line that cuts the box separates the ends of at least one diagonal, so the two diagonals are
// enough.
bool VirtualFence::IsRectDiffSide(const QRect &r) const
{
    return Is2PtsDiffSide(r.topLeft(), r.bottomRight()) || Is2PtsDiffSide(QPoint(r.left(), r.bottom()),
                                                                          QPoint(r.right(), r.top()));
}

bool VirtualFence::IsAreaClose(unsigned long a, unsigned long b, unsigned long k)
{
    // The larger area may be up to k times the smaller: with k 4, 25 and 100 are close, 24 and 100
    // are not.
    return b * k >= a && a * k >= b;
}

bool VirtualFence::IsAreaDiffSmall(int a, int b, int k)
{
    // The difference must stay under one k-th of the smaller value: with k 4, 10 and 12 pass (8 <
    // 10), 10 and 13 do not.
    return static_cast<long long>(std::abs(a - b)) * k < std::min(a, b);
}

bool VirtualFence::IsPointClose(const QPoint &p, const QPoint &q, int mx, int my)
{
    return std::abs(p.x() - q.x()) <= mx && std::abs(p.y() - q.y()) <= my;
}

bool VirtualFence::IsOnBoundary(const QRect &r, int m) const
{
    return m >= r.left() || m >= r.top() || m_anaWidth - r.right() <= m || m_anaHeight - r.bottom() <= m;
}

// Returns the squared distance, which is enough to find the nearest blob and needs no root.
long long VirtualFence::Distance0f2Pts(const QPoint &a, const QPoint &b)
{
    const long long dx = a.x() - b.x();
    const long long dy = a.y() - b.y();
    return dx * dx + dy * dy;
}
