/*
 * Converts points between standard coordinates, panel pixels, ratios and text, and works out which
 * edits of a polygon or polyline are possible. Conversions into pixels or standard coordinates go
 * through RoundClamp, so they yield whole numbers within range even for wild input. For moving a
 * whole shape, GetPolygonDraggableMargins gives the margins with which GetDiffInRange limits a
 * delta, and SetPolygon applies that delta. For moving one vertex, GetValidPoint searches for a
 * place free of crossings, and SetPoint stores the pixel and the standard position together. No
 * state is kept between calls. Failure is reported as the invalid point, which has to be tested
 * for before any arithmetic on it.
 */
#include "player/osd/VAGeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

#include "core/JournalSender.h"

namespace VAGeometry {

QPointF InvalidPoint()
{
    return QPointF(-5000.0, -5000.0);
}

bool IsSamePoint(const QPointF &a, const QPointF &b)
{
    // The tolerance is absolute and tiny, so this is equality but for the last bits. The invalid
    // point must therefore be passed on unchanged: once an offset is added, IsInvalidPoint no
    // longer recognises it.
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}

bool IsInvalidPoint(const QPointF &p)
{
    return IsSamePoint(p, InvalidPoint());
}

double Dist2(const QPointF &a, const QPointF &b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

int NearestWithin(const QVector<QPointF> &points, const QPointF &p, double *dist)
{
    int best = -1;
    // Starting at the pick radius makes one comparison serve as both the radius test and the
    // minimum search. The limit lies just above 64, so a point exactly 8 px away still counts.
    double bestDist = kPickDist2;
    for (int i = 0; i < points.size(); ++i) {
        const double d = Dist2(points[i], p);
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    // Without a hit this reports the radius limit itself, not a distance to some point.
    if (dist) {
        *dist = bestDist;
    }
    return best;
}

}  // namespace VAGeometry

namespace VAGeometry_cpp {

// qRound of a value known to be finite and small enough for an int, clamped to lo..hi.
double RoundClamp(double v, double hi)
{
    if (!std::isfinite(v)) {
        return 0.0;
    }
    // Bounding comes before qRound because a value beyond the int range can't be rounded to an
    // int. With hi = 10000, an input of 1e12 becomes 10001 here and 10000 in the next step.
    v = qBound(-1.0, v, hi + 1.0);
    return qBound(0.0, static_cast<double>(qRound(v)), hi);
}

bool InsideMargin(const QPointF &p, const QSize &size)
{
    return p.x() >= VAGeometry::kEdgeMargin && p.x() <= size.width() - VAGeometry::kEdgeMargin &&
           p.y() >= VAGeometry::kEdgeMargin && p.y() <= size.height() - VAGeometry::kEdgeMargin;
}

}  // namespace VAGeometry_cpp


QPointF GetPointInRange(double x, double y, const QSize &size, const QMarginsF &margins)
{
    x = qMin(x, size.width() - margins.right());
    x = qMax(x, margins.left());
    y = qMin(y, size.height() - margins.bottom());
    y = qMax(y, margins.top());
    return QPointF(x, y);
}

QPointF GetPointInRange(const QPointF &p, const QSize &size, const QMarginsF &margins)
{
    return GetPointInRange(p.x(), p.y(), size, margins);
}

QPointF GetDiffInRange(const QPointF &from, const QPointF &to, const QSize &size, const QMarginsF &margins)
{
    // Both ends are clamped, not their difference, so pointer travel outside the allowed range
    // adds nothing. With a range of 3..637, a move from 630 to 700 gives 7.
    return GetPointInRange(to, size, margins) - GetPointInRange(from, size, margins);
}

QPointF GetPixelPoint(const QPointF &std, const QSize &size)
{
    const double w = size.width();
    const double h = size.height();
    // On a 1920 px wide panel, standard x 2500 gives 480. So does 2501, because pixels are coarser
    // there; converting back yields 2500, so a round trip through pixels can change a stored
    // value.
    return QPointF(VAGeometry_cpp::RoundClamp(w * std.x() / VAGeometry::kStdMax, w), VAGeometry_cpp::RoundClamp(h * std.y() / VAGeometry::kStdMax, h));
}

QPointF GetStdPointFromPixel(const QPointF &px, const QSize &size)
{
    // A panel without a size yet would divide by zero; a divisor of 1 keeps the result finite.
    const double w = size.width() > 0 ? size.width() : 1;
    const double h = size.height() > 0 ? size.height() : 1;
    return QPointF(VAGeometry_cpp::RoundClamp(px.x() * VAGeometry::kStdMax / w, VAGeometry::kStdMax), VAGeometry_cpp::RoundClamp(px.y() * VAGeometry::kStdMax / h, VAGeometry::kStdMax));
}

QPointF GetStdPointFromRatio(const QPair<double, double> &ratio)
{
    return QPointF(VAGeometry_cpp::RoundClamp(ratio.first * VAGeometry::kStdMax, VAGeometry::kStdMax), VAGeometry_cpp::RoundClamp(ratio.second * VAGeometry::kStdMax, VAGeometry::kStdMax));
}

QPointF GetStdPointFromString(const QString &xText, const QString &yText)
{
    // toDouble gives 0 for an unreadable text.
    return GetStdPointFromRatio(qMakePair(xText.trimmed().toDouble(), yText.trimmed().toDouble()));
}

QString GetStringFromStdPoint(const QPointF &std)
{
    // Four decimals lose nothing, since one standard unit is 0.0001. QString::number ignores the
    // locale and writes a decimal point, so the comma can only be the separator.
    return QString::number(std.x() / VAGeometry::kStdMax, 'f', 4) + QLatin1Char(',') +
           QString::number(std.y() / VAGeometry::kStdMax, 'f', 4);
}

void SetPoint(QPointF &px, QPointF &std, QPointF newPx, const QSize &size)
{
    // The invalid point fails this test too, so passing on a failed GetValidPoint result leaves
    // the vertex where it was.
    if (!VAGeometry_cpp::InsideMargin(newPx, size)) {
        return;
    }
    px = newPx;
    std = GetStdPointFromPixel(newPx, size);
}

void SetPolygon(QVector<QPointF> &px, QVector<QPointF> &std, const QPointF &delta, const QSize &size)
{
    const int n = qMin(px.size(), std.size());
    for (int i = 0; i < n; ++i) {
        const QPointF q = px[i] + delta;
        // Vertices are tested one by one: one that would leave the margin stays while the others
        // move, which changes the shape. Limiting delta beforehand for the whole shape avoids
        // this.
        if (VAGeometry_cpp::InsideMargin(q, size)) {
            px[i] = q;
            std[i] = GetStdPointFromPixel(q, size);
        }
    }
}

namespace VAGeometry_cpp {

// The sign of the turn a-b-c: 1 left, -1 right, 0 in line.
int Turn(const QPointF &a, const QPointF &b, const QPointF &c)
{
    // Left holds for a y axis pointing up; with pixel y pointing down, a positive cross product
    // looks like a right turn. The callers only compare signs or test for 0, so the orientation
    // doesn't matter to them.
    const double cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    return cross > 1e-9 ? 1 : (cross < -1e-9 ? -1 : 0);
}

bool OnSegment(const QPointF &a, const QPointF &b, const QPointF &p)
{
    // This checks just the bounding box, so it proves that p is on the segment only after Turn has
    // returned 0 for the three points.
    return std::min(a.x(), b.x()) - 1e-9 <= p.x() && p.x() <= std::max(a.x(), b.x()) + 1e-9 &&
           std::min(a.y(), b.y()) - 1e-9 <= p.y() && p.y() <= std::max(a.y(), b.y()) + 1e-9;
}

// Whether segments a1-a2 and b1-b2 have a point in common (crossing or touching).
bool SegmentsMeet(const QPointF &a1, const QPointF &a2, const QPointF &b1, const QPointF &b2)
{
    const int t1 = Turn(a1, a2, b1);
    const int t2 = Turn(a1, a2, b2);
    const int t3 = Turn(b1, b2, a1);
    const int t4 = Turn(b1, b2, a2);
    // A proper crossing has the ends of each segment strictly on opposite sides of the other. Any
    // 0 means an end lies on the other's line, which the touching test below decides.
    if (t1 != t2 && t3 != t4 && t1 != 0 && t2 != 0 && t3 != 0 && t4 != 0) {
        return true;
    }
    return (t1 == 0 && OnSegment(a1, a2, b1)) || (t2 == 0 && OnSegment(a1, a2, b2)) ||
           (t3 == 0 && OnSegment(b1, b2, a1)) || (t4 == 0 && OnSegment(b1, b2, a2));
}

}  // namespace VAGeometry_cpp

bool IsSimplePolygon(const QVector<QPointF> &points)
{
    using VAGeometry_cpp::SegmentsMeet;
    using VAGeometry_cpp::Turn;
    const int n = points.size();
    if (n < 3) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (VAGeometry::IsSamePoint(points[i], points[j])) {
                return false;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        const QPointF &a1 = points[i];
        const QPointF &a2 = points[(i + 1) % n];
        for (int j = i + 1; j < n; ++j) {
            const QPointF &b1 = points[j];
            const QPointF &b2 = points[(j + 1) % n];
            // The last edge runs back to vertex 0, so it is a neighbour of edge 0 although their
            // indices are far apart. In a triangle every pair of edges is neighbouring.
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (!neighbours) {
                if (SegmentsMeet(a1, a2, b1, b2)) {
                    return false;
                }
                continue;
            }
            // Neighbours share one vertex; they may not run back over each other.
            const QPointF &shared = j == i + 1 ? a2 : a1;
            const QPointF &mine = j == i + 1 ? a1 : a2;
            const QPointF &theirs = j == i + 1 ? b2 : b1;
            // A positive dot product means both edges leave the shared vertex in the same
            // direction. For (0,0), (10,0), (4,0) it is 60 and the shape is refused; for (0,0),
            // (10,0), (20,0) it is -100, and a straight vertex is allowed.
            if (Turn(mine, shared, theirs) == 0 &&
                QPointF::dotProduct(mine - shared, theirs - shared) > 0) {
                return false;
            }
        }
    }
    return true;
}

bool IsVertexOverlap(const QVector<QPointF> &px, int idx, bool closed)
{
    const int n = px.size();
    if (idx < 0 || idx >= n) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "Invalid VertexIdx %d", idx);
        return false;
    }
    const QPointF &v = px[idx];
    const QPointF &next = px[idx == n - 1 ? 0 : idx + 1];
    const QPointF &prev = px[idx == 0 ? n - 1 : idx - 1];
    const bool onNext = VAGeometry::Dist2(v, next) < VAGeometry::kOverlapDist2;
    const bool onPrev = VAGeometry::Dist2(v, prev) < VAGeometry::kOverlapDist2;
    if (closed) {
        return onNext || onPrev;
    }
    // The neighbour lookup above wraps round even for an open polyline, so the wrapped result has
    // to be ignored at either end.
    if (idx != n - 1 && onNext) {
        return true;
    }
    return idx != 0 && onPrev;
}

QPointF ProjectPoint(const QPointF &a, const QPointF &b, const QPointF &p, bool clamp)
{
    // Without this, a segment of no length would make the division below 0 / 0.
    if (VAGeometry::IsSamePoint(a, b)) {
        return a;
    }
    const QPointF ab = b - a;
    // t is the position along a-b, 0 at a and 1 at b. For a = (0,0), b = (10,0), p = (15,4) it is
    // 1.5: clamped that gives b, unclamped (15,0), beyond the segment.
    const double t = QPointF::dotProduct(ab, p - a) / QPointF::dotProduct(ab, ab);
    if (clamp) {
        if (t > 1.0) {
            return b;
        }
        if (t <= 0.0) {
            return a;
        }
    }
    return a + t * ab;
}

QPointF GetInterectPoint(const QPointF &a1, const QPointF &a2, const QPointF &b1, const QPointF &b2)
{
    const QPointF dA = a2 - a1;
    const QPointF dB = b2 - b1;
    const double den = dA.y() * dB.x() - dA.x() * dB.y();
    if (den == 0.0) {
        return VAGeometry::InvalidPoint();
    }
    // GetValidPoint passes the neighbouring vertex as b1, and that vertex is itself an end of one
    // of the remaining edges. Without this exception such an edge would count as crossed at every
    // position. The argument order matters: a shared b2 still counts as touching.
    if (VAGeometry::IsSamePoint(b1, a1) || VAGeometry::IsSamePoint(b1, a2)) {
        return VAGeometry::InvalidPoint();
    }
    // t runs along a and u along b, and both must lie in 0..1. For (0,0)-(10,0) and (5,-5)-(5,5),
    // den is -100 and both are 0.5, giving (5,0).
    const double t = ((a1.x() - b1.x()) * dB.y() + (b1.y() - a1.y()) * dB.x()) / den;
    const double u = ((a1.x() - b1.x()) * dA.y() + (b1.y() - a1.y()) * dA.x()) / den;
    if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) {
        return a1 + t * dA;
    }
    return VAGeometry::InvalidPoint();
}

QVector<QLineF> GetLines(const QVector<QPointF> &px, int skipIdx, bool closed)
{
    QVector<QLineF> lines;
    const int n = px.size();
    // An open polyline has one edge fewer than vertices; for an empty list this is -1 and the loop
    // doesn't run.
    const int end = closed ? n : n - 1;
    lines.reserve(qMax(end, 0));
    for (int i = 0; i < end; ++i) {
        if (i == skipIdx) {
            continue;
        }
        const int j = (closed && i == n - 1) ? 0 : i + 1;
        if (j == skipIdx) {
            continue;
        }
        lines.append(QLineF(px[i], px[j]));
    }
    return lines;
}

QMarginsF GetPolygonDraggableMargins(const QVector<QPointF> &px, const QPointF &grab)
{
    double minX = 2147483647.0;
    double minY = 2147483647.0;
    double maxX = -1.0;
    double maxY = -1.0;
    for (const QPointF &p : px) {
        minX = qMin(minX, p.x());
        minY = qMin(minY, p.y());
        maxX = qMax(maxX, p.x());
        maxY = qMax(maxY, p.y());
    }
    // Each margin is the reach of the shape from the grab point plus 3 px. With vertices from x
    // 100 to 200 grabbed at 150, left and right are 53; the pointer then stops at 53, which puts
    // the leftmost vertex at 3.
    return QMarginsF(grab.x() - minX + VAGeometry::kEdgeMargin, grab.y() - minY + VAGeometry::kEdgeMargin, maxX - grab.x() + VAGeometry::kEdgeMargin,
                     maxY - grab.y() + VAGeometry::kEdgeMargin);
}

namespace VAGeometry_cpp {

struct Crossing
{
    QLineF edge;
    QPointF projected;
};

// The first pushed point of the list that makes neither neighbour edge cross another edge;
// found false when none. done is set when a crossing lies exactly at the candidate.
QPointF Pick(const QVector<Crossing> &list, const QVector<QLineF> &others, const QPointF &candidate,
             const QPointF &prev, const QPointF &next, const QPointF &anchor, bool &found, bool &done)
{
    found = false;
    for (const Crossing &c : list) {
        const QPointF away = c.projected - candidate;
        const double d = std::sqrt(QPointF::dotProduct(away, away));
        // With the candidate exactly on the edge's line there is no direction to push in. Setting
        // done ends the whole search, so GetValidPoint doesn't try its second list.
        if (d == 0.0) {
            done = true;
            return VAGeometry::InvalidPoint();
        }
        // The push goes from the candidate through its projection and 2 px beyond, back across the
        // edge. For an edge along y = 0 and a candidate at (30,5), the result is (30,-2).
        const QPointF pushed = c.projected + 2.0 * away / d;
        bool ok = true;
        for (const QLineF &e : others) {
            // The projection isn't limited to the edge's length and the push may run into a
            // different edge, so the new place is tested against all remaining edges again.
            if (!VAGeometry::IsInvalidPoint(GetInterectPoint(e.p1(), e.p2(), next, pushed)) ||
                !VAGeometry::IsInvalidPoint(GetInterectPoint(e.p1(), e.p2(), prev, pushed))) {
                ok = false;
                break;
            }
        }
        if (ok && !VAGeometry::IsInvalidPoint(anchor) && VAGeometry::Dist2(pushed, anchor) > VAGeometry::kAnchorDist2) {
            ok = false;
        }
        if (ok) {
            found = true;
            return pushed;
        }
    }
    return VAGeometry::InvalidPoint();
}

}  // namespace VAGeometry_cpp

QPointF GetValidPoint(const QVector<QPointF> &px, int idx, const QPointF &candidate, bool closed, QPointF anchor)
{
    const int n = px.size();
    if (idx < 0 || idx >= n) {
        return VAGeometry::InvalidPoint();
    }
    const QPointF next = px[idx == n - 1 ? 0 : idx + 1];
    const QPointF prev = px[idx == 0 ? n - 1 : idx - 1];
    const bool checkNext = closed || idx < n - 1;
    const bool checkPrev = closed || idx > 0;
    // The two edges at idx move with the vertex, so they are left out of the obstacles.
    const QVector<QLineF> others = GetLines(px, idx, closed);

    QVector<VAGeometry_cpp::Crossing> nextList;
    QVector<VAGeometry_cpp::Crossing> prevList;
    for (const QLineF &e : others) {
        if (checkNext && !VAGeometry::IsInvalidPoint(GetInterectPoint(e.p1(), e.p2(), next, candidate))) {
            nextList.append({e, ProjectPoint(e.p1(), e.p2(), candidate, false)});
        }
        if (checkPrev && !VAGeometry::IsInvalidPoint(GetInterectPoint(e.p1(), e.p2(), prev, candidate))) {
            prevList.append({e, ProjectPoint(e.p1(), e.p2(), candidate, false)});
        }
    }
    bool found = false;
    bool done = false;
    // Crossings of the edge to the previous vertex are tried first, and the first place that
    // passes wins, not the nearest one.
    QPointF p = VAGeometry_cpp::Pick(prevList, others, candidate, prev, next, anchor, found, done);
    if (found || done) {
        return p;
    }
    p = VAGeometry_cpp::Pick(nextList, others, candidate, prev, next, anchor, found, done);
    if (found || done) {
        return p;
    }
    // There were crossings but no push helped, so the candidate itself must not be returned.
    if (!nextList.isEmpty() || !prevList.isEmpty()) {
        return VAGeometry::InvalidPoint();
    }
    // An uncrossed candidate comes back as it is: the anchor distance limits pushed places only,
    // and the panel margin is left to SetPoint.
    return candidate;
}
