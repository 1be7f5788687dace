#pragma once
// The geometry of the analytics overlay's shapes. Every shape is kept twice: in standard
// coordinates (whole numbers 0..10000 per axis, 10000 the full width or height; what a task
// stores) and in panel pixels (0..W, 0..H; what is drawn and hit-tested); the task's JSON and
// the server's results use ratios (0..1, as texts with four decimals). The helpers convert
// between the spaces, keep edited vertices 3 px inside the panel and keep a shape free of
// self-crossings. The invalid point (-5000, -5000) stands for no point. Pure functions.

#include <QLineF>
#include <QMarginsF>
#include <QPair>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

namespace VAGeometry {

constexpr double kStdMax = 10000.0;
// Edited vertices stay this far inside every edge of the panel.
constexpr double kEdgeMargin = 3.0;
// A pushed vertex may be at most 67 px from its anchor (the squared distance below).
constexpr double kAnchorDist2 = 4489.0;
// Squared pixel distances: the pick radius of the elements and the vertex overlap.
constexpr double kPickDist2 = 64.0001;
constexpr double kOverlapDist2 = 36.0001;

// The 3 px margin on every side.
inline QMarginsF EdgeMargins()
{
    return QMarginsF(kEdgeMargin, kEdgeMargin, kEdgeMargin, kEdgeMargin);
}
QPointF InvalidPoint();
bool IsInvalidPoint(const QPointF &p);
bool IsSamePoint(const QPointF &a, const QPointF &b);
// Squared distance.
double Dist2(const QPointF &a, const QPointF &b);
// The index of the point nearest to p within the pick radius (the lower index wins ties), or
// -1; its squared distance in *dist when given.
int NearestWithin(const QVector<QPointF> &points, const QPointF &p, double *dist = nullptr);

}  // namespace VAGeometry

// (x, y) clamped into left..W-right, top..H-bottom; the upper bound first, so an empty range
// gives the lower bound.
QPointF GetPointInRange(double x, double y, const QSize &size, const QMarginsF &margins);
QPointF GetPointInRange(const QPointF &p, const QSize &size, const QMarginsF &margins);
// clamped(to) - clamped(from).
QPointF GetDiffInRange(const QPointF &from, const QPointF &to, const QSize &size, const QMarginsF &margins);
QPointF GetPixelPoint(const QPointF &std, const QSize &size);
// The standard point of a pixel point (qRound(px * 10000 / size), clamped to 0..10000).
QPointF GetStdPointFromPixel(const QPointF &px, const QSize &size);
// A ratio that is no finite number counts as 0.
QPointF GetStdPointFromRatio(const QPair<double, double> &ratio);
// An unreadable text counts as 0.
QPointF GetStdPointFromString(const QString &xText, const QString &yText);
// "0.2500,0.5000" for (2500, 5000).
QString GetStringFromStdPoint(const QPointF &std);
// Moves the vertex when newPx lies 3 px or more inside every edge; otherwise nothing changes.
void SetPoint(QPointF &px, QPointF &std, QPointF newPx, const QSize &size);
// Moves each vertex by delta where it stays 3 px inside; the others stay.
void SetPolygon(QVector<QPointF> &px, QVector<QPointF> &std, const QPointF &delta, const QSize &size);
// Whether vertex idx lies within about 6 px of a neighbour (an open polyline's ends are no
// neighbours). A negative idx is logged and false; idx must be below the vertex count.
bool IsVertexOverlap(const QVector<QPointF> &px, int idx, bool closed);
// The projection of p on the line a-b, or with clamp on the segment; a when a and b meet.
QPointF ProjectPoint(const QPointF &a, const QPointF &b, const QPointF &p, bool clamp);
// Where the segments cross (touching ends count), or the invalid point for parallel segments
// and for segments that only share b1 with an end of a.
QPointF GetInterectPoint(const QPointF &a1, const QPointF &a2, const QPointF &b1, const QPointF &b2);
// Whether the closed polygon is simple: at least three vertices, no two vertices on one place,
// no two edges that cross or touch apart from neighbours sharing their vertex (and those not
// folding back over each other).
bool IsSimplePolygon(const QVector<QPointF> &points);
// The edges in vertex order without the two that touch skipIdx (-1 keeps all).
QVector<QLineF> GetLines(const QVector<QPointF> &px, int skipIdx, bool closed);
// Margins that keep every vertex of a shape dragged from grab 3 px inside the panel.
QMarginsF GetPolygonDraggableMargins(const QVector<QPointF> &px, const QPointF &grab);
// A place for vertex idx near candidate whose two edges cross no other edge (pushed 2 px past
// a crossed edge, within 67 px of anchor unless anchor is the invalid point), or the invalid
// point when there is none.
QPointF GetValidPoint(const QVector<QPointF> &px, int idx, const QPointF &candidate, bool closed,
                      QPointF anchor);
