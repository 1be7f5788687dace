/*
 * Models a four-sided counting zone with an enter edge and an exit edge opposite it, and draws it
 * with a flow curve, two labels and a counter panel. The standard points in m_vertices are the
 * lasting geometry; UpdateUIComponent turns them into pixels, and UpdatePPL derives turns,
 * handles, arrow, labels and panel from those. Dragging a vertex, an edge or the inside changes
 * both forms of the points at once, while a dragged flow handle takes effect only on release.
 * CommitChange saves a copy of the geometry that Revert restores and IsDirty compares with.
 */
#include "player/osd/VAElementPeopleCount.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>

#include <cmath>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/osd/VAGeometry.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace VAElementPeopleCount_cpp {

constexpr int kCount = VAElementPeopleCount::kVertexCount;
constexpr double kHintOffset = 20.0;
// Handles are kept 7 px inside the panel and the arrow 14 px, so near a border the arrow may sit
// further in than the handle it belongs to.
constexpr double kHintBorder = 7.0;
constexpr double kArrowBorder = 14.0;
// Longest distance in pixels that a dragged vertex may have from its neighbour on the same side
// edge; see UpdateLimitTunnelDist.
constexpr double kTunnelLength = 67.0;
constexpr int kLineHeight = 20;

double Length(const QPointF &v)
{
    return std::sqrt(QPointF::dotProduct(v, v));
}

// With y growing downwards, the result is positive when b lies clockwise of a on screen, and zero
// when the two are parallel or one of them is null.
double Cross(const QPointF &a, const QPointF &b)
{
    return a.x() * b.y() - a.y() * b.x();
}

QPointF Mid(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

QFont MeasureFont(bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    // Qt does not accept a pixel size of zero or less, so the skin's value is raised to at least
    // 1.
    font.setPixelSize(qMax(1, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
    font.setWeight(bold ? 75 : 50);
    return font;
}

// Empty parts are dropped, so "0.1,,0.2" gives two parts, not three. Import relies on the count of
// the parts to notice a missing number.
QStringList SplitParts(const std::string &text)
{
    return QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace VAElementPeopleCount_cpp


VAElementPeopleCount::VAElementPeopleCount(QWidget *panel, bool live) : VAElementBase(panel)
{
    qRegisterMetaType<VARect>("VARect");
    // These lengths must be set before UpdateStdPoint, whose calls write all three vectors by
    // index.
    m_pxVertices.resize(VAElementPeopleCount_cpp::kCount);
    m_hints.resize(VAElementPeopleCount_cpp::kCount);
    m_rotationTypes.resize(VAElementPeopleCount_cpp::kCount);
    BorvSessionData *session = GlobalStore::GetSession();
    // Gates the counter panel in the preview only; the edit drawing shows it regardless. Without a
    // session the debug flag counts as off.
    m_showCounters = live || (session && session->GetBoolData(QStringLiteral("IS_QVA_DEBUG_MODE"), false));
    UpdateStdPoint();
    // Makes the default zone the baseline, so a new element is not dirty and Revert has something
    // to return to.
    CommitChange();
    RetranslateUi();
}

// ---- zone and flow ------------------------------------------------------------------------

void VAElementPeopleCount::SetPeopleMode(int mode)
{
    // Mode 0 counts both directions, 1 only entering and 2 only leaving; with another value
    // neither is counted.
    m_countIn = mode == 0 || mode == 1;
    m_countOut = mode == 0 || mode == 2;
    UpdateArrowCenter();
}

// Sets one side and derives the other as the opposite edge, an invariant that the preview's split
// of the zone depends on. An index out of range leaves the flow as it was.
void VAElementPeopleCount::SetFlowIndex(VA_PPL_DIRECTION side, int edge)
{
    if (edge < 0 || edge >= VAElementPeopleCount_cpp::kCount) {
        return;
    }
    if (side == VA_PPL_ENTER) {
        m_enterEdge = edge;
        m_exitEdge = GetOppositeIdx(edge);
    } else {
        m_exitEdge = edge;
        m_enterEdge = GetOppositeIdx(edge);
    }
    UpdateArrowCenter();
}

// Stores for each vertex which way the outline turns there, and their sum. For the square (0,0),
// (10,0), (10,10), (0,10), vertex 0 has a = (0,-10) and b = (10,0), so turn is -100 and its type
// -1; all four agree and the sum is -4. A negative sum thus means clockwise on screen. One reflex
// vertex gives a sum of 2 or -2.
void VAElementPeopleCount::UpdateRotationType()
{
    m_rotationSum = 0;
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        const QPointF a = Px(i) - Px(i + 3);
        const QPointF b = Px(i + 1) - Px(i);
        const double turn = a.y() * b.x() - a.x() * b.y();
        m_rotationTypes[i] = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        m_rotationSum += m_rotationTypes[i];
    }
}

// Needs all four vertices to turn the same way. A vertex on a straight line, or one that coincides
// with its neighbour, has type 0, so the sum cannot reach 4 and the zone is handled as not convex.
bool VAElementPeopleCount::IsConvexPolygon() const
{
    return std::abs(m_rotationSum) > 3;
}

// Finds the first vertex that turns against the sum or does not turn. Types 1, 1, -1, 1 have the
// sum 2 and the products 2, 2, -2, so the result is 2. A sum of 0 gives 0, as does a convex zone.
int VAElementPeopleCount::GetExcellentAngleIdx() const
{
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        if (m_rotationTypes[i] * m_rotationSum <= 0) {
            return i;
        }
    }
    return 0;
}

// The products are integers, so "< 1" picks the same vertex as the "<= 0" in GetExcellentAngleIdx.
// The result 0 does not prove that vertex 0 is reflex; callers test IsConvexPolygon first.
int VAElementPeopleCount::ReflexVertex() const
{
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        if (m_rotationTypes[i] * m_rotationSum < 1) {
            return i;
        }
    }
    return 0;
}

// Puts one handle 20 px outside the middle of each edge. It reads m_rotationSum to know which side
// is outside, so UpdateRotationType has to run first.
void VAElementPeopleCount::UpdateHintPoint()
{
    const QSize size = PanelSize();
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        const QPointF a = Px(i);
        const QPointF b = Px(i + 1);
        const QPointF d = b - a;
        const double len = VAElementPeopleCount_cpp::Length(d);
        QPointF hint = VAElementPeopleCount_cpp::Mid(a, b);
        // An edge whose ends meet has no outward direction: its handle stays on it.
        if (len > 0.0) {
            // The edge turned by a right angle, still of length len, hence the division below. For
            // a clockwise zone the edge (100,100) to (200,100) gives (0,-100), and the handle
            // moves from (150,100) to (150,80).
            const QPointF offset = m_rotationSum < 0 ? QPointF(d.y(), -d.x()) : QPointF(-d.y(), d.x());
            hint += offset * VAElementPeopleCount_cpp::kHintOffset / len;
        }
        m_hints[i] = GetPointInRange(hint, size, QMarginsF(VAElementPeopleCount_cpp::kHintBorder, VAElementPeopleCount_cpp::kHintBorder, VAElementPeopleCount_cpp::kHintBorder, VAElementPeopleCount_cpp::kHintBorder));
    }
}

// Works from m_hints and the current arrow edge, so it must follow each change of either.
void VAElementPeopleCount::UpdateArrowCenter()
{
    m_arrowCenter = GetPointInRange(m_hints[ArrowEdge()], PanelSize(),
                                    QMarginsF(VAElementPeopleCount_cpp::kArrowBorder, VAElementPeopleCount_cpp::kArrowBorder, VAElementPeopleCount_cpp::kArrowBorder, VAElementPeopleCount_cpp::kArrowBorder));
}

// The mean of the vertices lies inside a convex zone but may fall outside one with a reflex
// vertex. There the middle of the diagonal from that vertex is used, which runs inside the zone.
QPointF VAElementPeopleCount::GetCenterPoint() const
{
    if (IsConvexPolygon()) {
        QPointF sum;
        for (const QPointF &p : m_pxVertices) {
            sum += p;
        }
        return m_pxVertices.isEmpty() ? QPointF() : sum / m_pxVertices.size();
    }
    const int c = ReflexVertex();
    return VAElementPeopleCount_cpp::Mid(Px(c), Px(c + 2));
}

QVector<QPointF> VAElementPeopleCount::GetMovableHintPointVector() const
{
    // One slot per edge is kept, even for the two edges without a movable handle, so that a slot's
    // index is its edge. GetNearestElement builds its result on that.
    QVector<QPointF> handles(VAElementPeopleCount_cpp::kCount, VAGeometry::InvalidPoint());
    handles[ArrowEdge()] = m_arrowCenter;
    handles[EndEdge()] = m_hints[EndEdge()];
    return handles;
}

// Returns 0 to 3 for a vertex, 4 to 7 for the handle of edge result - 4, 8 to 11 for edge result -
// 8, -2 for the inside and -1 for nothing. Vertices and handles come first, even if an edge is
// nearer, because each vertex also lies on two edges and could otherwise not be grabbed.
int VAElementPeopleCount::GetNearestElement(const QPointF &p)
{
    QVector<QPointF> candidates = m_pxVertices;
    candidates += GetMovableHintPointVector();
    int best = -1;
    double bestDist = VAGeometry::kPickDist2;
    for (int i = 0; i < candidates.size(); ++i) {
        const double d = VAGeometry::Dist2(candidates[i], p);
        // The strict comparison lets the earlier candidate win a tie, so a vertex beats a handle
        // at the same distance.
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    if (best >= 0) {
        return best;
    }
    int edge = -1;
    bestDist = VAGeometry::kPickDist2;
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        const double d = VAGeometry::Dist2(ProjectPoint(Px(i), Px(i + 1), p, true), p);
        if (d < bestDist) {
            edge = i;
            bestDist = d;
        }
    }
    // The enter and exit edges cannot be dragged as lines. If one of them is the nearest, no other
    // edge is tried and the point counts as inside or outside.
    if (edge >= 0 && edge != m_enterEdge && edge != m_exitEdge) {
        return 2 * VAElementPeopleCount_cpp::kCount + edge;
    }
    return QPolygonF(m_pxVertices).containsPoint(p, Qt::WindingFill) ? -2 : -1;
}

// Finds the edge whose wedge, seen from the centre, holds p, at whatever distance. It writes p - c
// as s * a + t * b, with a and b pointing to the edge's ends, and both factors must be positive.
// For a = (-10,-10), b = (10,-10) and v = (0,-30), den is 200 and s and t are both 1.5, so that
// edge is taken. The centre itself belongs to no wedge and gives -1.
int VAElementPeopleCount::GetHintpointIdxByRegion(const QPointF &p)
{
    const QPointF c = GetCenterPoint();
    const QPointF v = p - c;
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        const QPointF a = Px(i) - c;
        const QPointF b = Px(i + 1) - c;
        const double den = VAElementPeopleCount_cpp::Cross(a, b);
        // An edge in line with the centre spans no wedge and would lead to a division by zero.
        if (den == 0.0) {
            continue;
        }
        const double s = VAElementPeopleCount_cpp::Cross(v, b) / den;
        const double t = VAElementPeopleCount_cpp::Cross(a, v) / den;
        if (s > 0.0 && t > 0.0) {
            return i;
        }
    }
    return -1;
}

// Shortens pos in place so that the side edge at this vertex is at most 67 px long, and returns
// the vertex at its other end. With the neighbour at (100,100), a pos of (100,234) is 134 px away
// and becomes (100,167).
QPointF VAElementPeopleCount::UpdateLimitTunnelDist(int vertex, QPointF &pos) const
{
    // Edge e runs from vertex e to e + 1. The first vertex of a flow edge therefore has its side
    // edge behind it, the second one ahead of it.
    const bool first = vertex == m_enterEdge || vertex == m_exitEdge;
    const QPointF nb = Px(first ? vertex + 3 : vertex + 1);
    const QPointF d = pos - nb;
    if (VAGeometry::Dist2(pos, nb) > VAElementPeopleCount_cpp::kTunnelLength * VAElementPeopleCount_cpp::kTunnelLength) {
        pos = nb + d * VAElementPeopleCount_cpp::kTunnelLength / VAElementPeopleCount_cpp::Length(d);
    }
    return nb;
}

// Moves the centre so that the whole label fits in the panel, then stores the top left corner in
// pixels and as a standard point. The rectangle must already have its size, which
// UpdateLabelPanelSize sets.
void VAElementPeopleCount::SetLabelPos(VA_PPL_DIRECTION side, const QPointF &centre)
{
    QRectF &rect = side == VA_PPL_ENTER ? m_enterLabelRect : m_exitLabelRect;
    const double w = rect.width();
    const double h = rect.height();
    const QPointF c = GetPointInRange(centre, PanelSize(), QMarginsF(w / 2, h / 2, w / 2, h / 2));
    rect.moveTopLeft(c - QPointF(w / 2, h / 2));
    (side == VA_PPL_ENTER ? m_enterLabelPos : m_exitLabelPos) = GetStdPointFromPixel(rect.topLeft(), PanelSize());
}

void VAElementPeopleCount::UpdateLabelPos()
{
    // Reverses the edge when the zone runs anticlockwise, so u points clockwise and nrm outwards
    // in both cases.
    const double k = m_rotationSum < 0 ? 1.0 : -1.0;
    // The loop index is cast to VA_PPL_DIRECTION, so the order here has to match the enum's
    // values.
    const int edges[2] = {m_enterEdge, m_exitEdge};
    for (int side = 0; side < 2; ++side) {
        const int e = edges[side];
        const QPointF d = Px(e + 1) - Px(e);
        const double len = VAElementPeopleCount_cpp::Length(d);
        // An edge whose ends meet gives no direction: its label stays where it was.
        if (!(len > 0.0)) {
            continue;
        }
        const QPointF u = k * d / len;
        const QPointF nrm(u.y(), -u.x());
        // For a top edge with its handle at (150,80), u is (1,0) and nrm is (0,-1), so the label
        // is centred on (175,65), clear of the handle.
        SetLabelPos(static_cast<VA_PPL_DIRECTION>(side), m_hints[e] + 25.0 * u + 15.0 * nrm);
    }
}

// The order matters: handles need the turn sum, the arrow needs the handles, labels need the
// handles and their own size, and the panel's position needs its size. Call it after each change
// to the pixel vertices.
void VAElementPeopleCount::UpdatePPL()
{
    UpdateRotationType();
    UpdateHintPoint();
    UpdateArrowCenter();
    UpdateLabelPanelSize();
    UpdateLabelPos();
    UpdatePanelPos();
}

void VAElementPeopleCount::RetranslateUi()
{
    m_enterText = StrTable::LoadStr(StrTable::vtry_common_common_enter);
    m_exitText = StrTable::LoadStr(StrTable::vtry_common_common_exit);
    m_stayingText = StrTable::LoadStr(StrTable::video_analytics_people_staying_count);
}

// ---- base overrides -----------------------------------------------------------------------

void VAElementPeopleCount::SetMode(VA_PANEL_MODE mode)
{
    VAElementBase::SetMode(mode);
    SetVisible(mode == VA_PANEL_MODE_EDIT_PEOPLE_COUNTING || mode == VA_PANEL_MODE_VIEW_PEOPLE_COUNTING);
}

// Resets only the vertices; the flow edges stay as they are. DefaultCountingRegion has to supply
// four points, because UpdateUIComponent reads that many.
void VAElementPeopleCount::UpdateStdPoint()
{
    m_vertices.clear();
    for (const QPointF &r : DefaultCountingRegion()) {
        m_vertices.append(GetStdPointFromRatio(qMakePair(r.x(), r.y())));
    }
    UpdateUIComponent();
}

// Pixels are computed from the standard points each time, so repeated changes of the panel size
// add up no rounding error in the zone.
void VAElementPeopleCount::UpdateUIComponent()
{
    const QSize size = PanelSize();
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        m_pxVertices[i] = GetPixelPoint(m_vertices[i], size);
    }
    // A starting place only: UpdatePPL then sets each label beside its edge, and this position
    // remains just for an edge of no length.
    m_enterLabelRect.moveTopLeft(GetPixelPoint(m_enterLabelPos, size));
    m_exitLabelRect.moveTopLeft(GetPixelPoint(m_exitLabelPos, size));
    UpdatePPL();
    DrawConditionModified();
}

void VAElementPeopleCount::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton)
{
    if (rightButton) {
        return;
    }
    const int t = GetNearestElement(pos);
    if (t == -1) {
        return;
    }
    m_pressedTarget = t;
    if (GetHintPointIndex(t) >= 0) {
        // Keeps the arrow from jumping to the pointer. The handle at the other end of the curve
        // does not use this offset and is drawn at the pointer.
        m_grabOffset = pos - m_arrowCenter;
    } else if (t == -2) {
        m_dragMargins = GetPolygonDraggableMargins(m_pxVertices, pos);
    } else if (GetLineIndex(t) >= 0) {
        const int f = GetLineIndex(t);
        const QPointF a = Px(f);
        const QPointF b = Px(f + 1);
        // One offset per end lets MouseMove shift the edge without changing its length or
        // direction.
        m_grabOffset = pos - a;
        m_secondGrabOffset = pos - b;
        // How far the pointer must stay from each panel border so that both ends keep 3 px. With
        // ends at x 100 and 140 and a press at 110, the left margin is 13 and the right 33; in a
        // panel 640 wide the pointer stops at 607 and the right end at 637.
        m_dragMargins = QMarginsF(pos.x() - qMin(a.x(), b.x()) + 3, pos.y() - qMin(a.y(), b.y()) + 3,
                                  qMax(a.x(), b.x()) - pos.x() + 3, qMax(a.y(), b.y()) - pos.y() + 3);
    }
    DrawConditionModified();
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    m_pressPoint = pos;
    m_hoverTarget = -1;
}

void VAElementPeopleCount::MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos)
{
    // Comes before the early return below, so a highlight is also cleared when the pointer leaves
    // the last target.
    DrawConditionModified();
    const QSize size = PanelSize();
    const int t = m_pressedTarget;
    if (t == -1) {
        m_hoverTarget = GetNearestElement(pos);
        if (m_hoverTarget == -1) {
            return;
        }
    } else if (GetVertexIndex(t) >= 0) {
        QPointF q = GetPointInRange(pos, size, QMarginsF(3, 3, 3, 3));
        // Lowers q to the permitted length before GetValidPoint checks it against the rest of the
        // zone.
        const QPointF nb = UpdateLimitTunnelDist(t, q);
        const QPointF r = GetValidPoint(m_pxVertices, t, q, true, nb);
        SetPoint(m_pxVertices[t], m_vertices[t], r, size);
        UpdatePPL();
    } else if (GetHintPointIndex(t) >= 0) {
        // The zone and the flow stay the same during a handle drag. Only m_pressPoint changes, and
        // DrawDirectedCurve lets the dragged end follow it until MouseRelease decides.
        UpdatePPL();
    } else if (GetLineIndex(t) >= 0) {
        const int f = GetLineIndex(t);
        const QPointF q = GetPointInRange(pos, size, m_dragMargins);
        const QPointF a = q - m_grabOffset;
        const QPointF b = q - m_secondGrabOffset;
        // The moved edge must not cross the opposite edge, and the two side edges must not cross
        // each other; either would twist the zone. In that case the edge keeps its last valid
        // place while the drag goes on.
        const bool twistsOpposite = !VAGeometry::IsInvalidPoint(GetInterectPoint(Px(f + 2), Px(f + 3), a, b));
        const bool twistsSides = !VAGeometry::IsInvalidPoint(GetInterectPoint(a, Px(f + 3), Px(f + 2), b));
        if (!twistsOpposite && !twistsSides) {
            SetPoint(m_pxVertices[f & 3], m_vertices[f & 3], a, size);
            SetPoint(m_pxVertices[(f + 1) & 3], m_vertices[(f + 1) & 3], b, size);
        }
        UpdatePPL();
    } else if (t == -2) {
        const QPointF delta = GetDiffInRange(m_pressPoint, pos, size, m_dragMargins);
        SetPolygon(m_pxVertices, m_vertices, delta, size);
        UpdatePPL();
    }
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    m_pressPoint = pos;
}

// A handle dropped in the wedge of another edge takes its side of the flow there, and the other
// side follows to the opposite edge. Dropping the enter handle on the exit edge thus swaps the
// two. A drop that matches no wedge changes nothing.
void VAElementPeopleCount::MouseRelease()
{
    const int k = GetHintPointIndex(m_pressedTarget);
    if (k >= 0) {
        // MouseMove keeps m_pressPoint up to date, so this is where the pointer was last, not
        // where the drag began.
        const int c = GetHintpointIdxByRegion(m_pressPoint);
        if (c != -1) {
            if (k == m_enterEdge) {
                m_enterEdge = c;
                m_exitEdge = GetOppositeIdx(c);
            } else if (k == m_exitEdge) {
                m_exitEdge = c;
                m_enterEdge = GetOppositeIdx(c);
            }
            UpdateArrowCenter();
            UpdateLabelPos();
        }
    }
    DrawConditionModified();
    m_pressedTarget = -1;
}

// Writes only what can be edited here: eight numbers for the region, four for the labels with
// enter first, and the two edges. The mode, panel position, names and group flag that Import reads
// are not written.
Json::Value VAElementPeopleCount::Export()
{
    QStringList region;
    for (const QPointF &v : m_vertices) {
        region << GetStringFromStdPoint(v);
    }
    Json::Value out(Json::objectValue);
    out["people_region"] = region.join(QLatin1Char(',')).toStdString();
    out["people_hint_pos"] =
        (GetStringFromStdPoint(m_enterLabelPos) + QLatin1Char(',') + GetStringFromStdPoint(m_exitLabelPos)).toStdString();
    out["people_enter"] = m_enterEdge;
    out["people_exit"] = m_exitEdge;
    return out;
}

// Loads a task without touching the committed copy, so IsDirty compares with the earlier baseline
// until CommitChange is called. A region that does not have eight numbers is logged and ends the
// import before a member has changed.
void VAElementPeopleCount::Import(const Json::Value &task, int displayInfo)
{
    const QStringList region = VAElementPeopleCount_cpp::SplitParts(JsonIn(task, "people_region", ""));
    const QStringList hints = VAElementPeopleCount_cpp::SplitParts(JsonIn(task, "people_hint_pos", ""));
    const int enter = JsonIn(task, "people_enter", 0);
    if (region.size() != 2 * VAElementPeopleCount_cpp::kCount) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Wrong number of vertexs in ppl");
        return;
    }
    // Has to be set before SetPeopleGrpText, which blanks the group name while this is false, and
    // before the panel is measured.
    m_groupEnabled = JsonIn(task, "isGroupEnabled", false);
    for (int i = 0; i < VAElementPeopleCount_cpp::kCount; ++i) {
        m_vertices[i] = GetStdPointFromString(region[2 * i], region[2 * i + 1]);
    }
    // Label positions are optional; with another count the current ones stay.
    if (hints.size() == 4) {
        m_enterLabelPos = GetStdPointFromString(hints[0], hints[1]);
        m_exitLabelPos = GetStdPointFromString(hints[2], hints[3]);
    }
    // Only the enter edge is read and the exit edge follows from it, so people_exit in the JSON
    // has no effect. An index out of range keeps the present flow.
    if (enter >= 0 && enter < VAElementPeopleCount_cpp::kCount) {
        m_enterEdge = enter;
        m_exitEdge = GetOppositeIdx(enter);
        UpdateArrowCenter();
    }
    SetDisplayInfo(displayInfo);
    SetPeopleMode(JsonIn(task, "people_mode", 0));
    m_panelPos = JsonIn(task, "people_display_pos", 0);
    UpdatePanelPos();
    SetPeopleGrpText(QString::fromStdString(JsonIn(task, "name", "")),
                     QString::fromStdString(JsonIn(task, "groupName", "")));
    // Runs last, since the steps above still worked with the old pixel points.
    UpdateUIComponent();
}

void VAElementPeopleCount::CommitChange()
{
    m_committedVertices = m_vertices;
    m_committedEnterLabelPos = m_enterLabelPos;
    m_committedExitLabelPos = m_exitLabelPos;
    m_committedEnterEdge = m_enterEdge;
    m_committedExitEdge = m_exitEdge;
}

// Only standard points and edges are restored; UpdateUIComponent derives all the rest from them.
void VAElementPeopleCount::Revert()
{
    m_vertices = m_committedVertices;
    m_enterLabelPos = m_committedEnterLabelPos;
    m_exitLabelPos = m_committedExitLabelPos;
    m_enterEdge = m_committedEnterEdge;
    m_exitEdge = m_committedExitEdge;
    UpdateUIComponent();
}

// Label positions are not compared: UpdateLabelPos rewrites them even when only the panel size has
// changed, which is no edit of the zone.
bool VAElementPeopleCount::IsDirty()
{
    return m_vertices != m_committedVertices || m_enterEdge != m_committedEnterEdge ||
           m_exitEdge != m_committedExitEdge;
}

// ---- drawing ------------------------------------------------------------------------------

void VAElementPeopleCount::DrawDirectedCurve(QPainter &painter, const QColor &pen) const
{
    // When both directions count, the view has no single direction to show; the edit mode still
    // needs the curve for its handles.
    if (m_mode == VA_PANEL_MODE_VIEW_PEOPLE_COUNTING && m_countIn && m_countOut) {
        return;
    }
    const QSize size = PanelSize();
    const QMarginsF inside(3, 3, 3, 3);
    const QPointF c = GetCenterPoint();
    const int pressedHandle = GetHintPointIndex(m_pressedTarget);
    const int hoverHandle = GetHintPointIndex(m_hoverTarget);
    const bool arrowDragged = pressedHandle >= 0 && pressedHandle == ArrowEdge();
    const bool endDragged = pressedHandle >= 0 && pressedHandle == EndEdge();
    // The arrow stays where it was grabbed relative to the pointer, while the end handle goes to
    // the pointer itself.
    const QPointF start = arrowDragged ? GetPointInRange(m_pressPoint - m_grabOffset, size, inside) : m_arrowCenter;
    const QPointF end = endDragged ? GetPointInRange(m_pressPoint, size, inside) : m_hints[EndEdge()];

    QPainterPath path(start);
    // Both control points are the centre, so the curve is drawn towards the middle of the zone
    // instead of cutting straight across.
    path.cubicTo(c, c, end);
    painter.save();
    const QPoint shadowOffset =
        GetSkinInstance()->GetPoint(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::CURVE_PPL_SHADOW_OFFSET);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(VaColor(SKIN_VIDEO_ANLYSIS::CURVE_PPL_SHADOW_COLOR), VaInt(SKIN_VIDEO_ANLYSIS::CURVE_PPL_SHADOW_WIDTH),
                        Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    // The shadow is painted first so that the curve covers it.
    painter.drawPath(path.translated(shadowOffset));
    painter.setPen(QPen(pen, VaInt(SKIN_VIDEO_ANLYSIS::CURVE_PPL_WIDTH), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.drawPath(path);
    painter.restore();

    const bool endHovered = !endDragged && hoverHandle >= 0 && hoverHandle == EndEdge();
    if (m_mode == VA_PANEL_MODE_EDIT_PEOPLE_COUNTING) {
        const int fillKey = endDragged ? SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_DRAG_COLOR
                                       : (endHovered ? SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_HOVER_COLOR
                                                     : SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_DEFAULT_COLOR);
        const int radiusKey = endDragged || endHovered ? SKIN_VIDEO_ANLYSIS::VERTEX_ENLARGE_RADIUS
                                                       : SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_RADIUS;
        DrawPoints(painter, {end}, VaColor(fillKey), pen, VaInt(radiusKey));
    }
    const bool arrowHovered = !arrowDragged && hoverHandle >= 0 && hoverHandle == ArrowEdge();
    const int arrowFill = arrowDragged ? SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_DRAG_COLOR
                                       : (arrowHovered ? SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_HOVER_COLOR
                                                       : SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_DEFAULT_COLOR);
    DrawArrow(painter, start, c, arrowDragged ? VaInt(SKIN_VIDEO_ANLYSIS::ARROW_PPL_HOVER_PLUS_SIZE) : 0,
              VaColor(arrowFill), pen);
}

// Splits the zone along the line m1 to m2 into an enter part and an exit part, so that each can
// light up alone. In a convex zone the line joins the middles of the two side edges.
void VAElementPeopleCount::DrawPreviewComponent(QPainter &painter) const
{
    const int e = m_enterEdge;
    const int x = m_exitEdge;
    QPointF m1;
    QPointF m2;
    if (IsConvexPolygon()) {
        m1 = VAElementPeopleCount_cpp::Mid(Px(e + 3), Px(e));
        m2 = VAElementPeopleCount_cpp::Mid(Px(e + 1), Px(e + 2));
    } else {
        const int r = ReflexVertex();
        // The cut has to pass through the reflex vertex, or a part could reach outside the zone.
        // m1 belongs to the side edge from e + 3 to e, so it takes r if r is one of these two and
        // the opposite vertex otherwise. With e = 0 and r = 3, m1 is vertex 3 and m2 vertex 1, and
        // both parts become triangles.
        const bool rOnEnterSide = (r == (e & 3)) || (r == ((e + 3) & 3));
        m1 = rOnEnterSide ? Px(r) : Px(r + 2);
        m2 = rOnEnterSide ? Px(r + 2) : Px(r);
    }
    const bool inLit = m_passColouring && m_inActivation.IsActive();
    const bool outLit = m_passColouring && m_outActivation.IsActive();
    const QColor inRegion = VaColor(inLit ? SKIN_VIDEO_ANLYSIS::REGION_TRIGGER_COLOR : SKIN_VIDEO_ANLYSIS::REGION_DEFAULT_COLOR);
    const QColor outRegion = VaColor(outLit ? SKIN_VIDEO_ANLYSIS::REGION_TRIGGER_COLOR : SKIN_VIDEO_ANLYSIS::REGION_DEFAULT_COLOR);
    DrawPolygon(painter, {Px(e), Px(e + 1), m2, m1}, inRegion, inRegion, 1);
    // m1 and m2 change places here because the exit edge runs the opposite way round the zone; in
    // the other order the outline would cross itself.
    DrawPolygon(painter, {Px(x), Px(x + 1), m1, m2}, outRegion, outRegion, 1);
    const double lineWidth = VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH);
    DrawLines(painter, {QLineF(m1, Px(e)), QLineF(m2, Px(e + 1))},
              VaColor(inLit ? SKIN_VIDEO_ANLYSIS::LINE_TRIGGER_COLOR : SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR), lineWidth);
    DrawLines(painter, {QLineF(m2, Px(x)), QLineF(m1, Px(x + 1))},
              VaColor(outLit ? SKIN_VIDEO_ANLYSIS::LINE_TRIGGER_COLOR : SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR), lineWidth);
    DrawDirectedCurve(painter, VaColor(SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_PEN_COLOR_VIEW));
    if (m_showCounters && IsPanelVisible()) {
        DrawPanel(painter);
    }
}

void VAElementPeopleCount::DrawEditComponent(QPainter &painter) const
{
    const int e = m_enterEdge;
    const int x = m_exitEdge;
    const int radius = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_RADIUS);
    const int bigRadius = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_ENLARGE_RADIUS);
    const QColor lineColour = VaColor(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR);
    const QColor vertexPen = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_PEN_COLOR);
    const QColor vertexFill = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_BRUSH_COLOR);
    DrawPolygon(painter, m_pxVertices, VaColor(SKIN_VIDEO_ANLYSIS::REGION_DEFAULT_COLOR), QColor(QStringLiteral("#00000000")), 0);
    // Only the side edges get a line, which leaves the enter and exit edges visibly open.
    DrawLines(painter, {QLineF(Px(e), Px(e + 3)), QLineF(Px(x), Px(x + 3))}, lineColour,
              VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH));
    DrawPoints(painter, m_pxVertices, vertexFill, vertexPen, radius);
    // All four handles appear while one is dragged, to show the edges it can be dropped on.
    if (GetHintPointIndex(m_pressedTarget) >= 0) {
        DrawPoints(painter, m_hints, VaColor(SKIN_VIDEO_ANLYSIS::HINTPOINT_BRUSH_COLOR),
                   VaColor(SKIN_VIDEO_ANLYSIS::HINTPOINT_PEN_COLOR), radius);
    }
    if (GetVertexIndex(m_pressedTarget) >= 0) {
        DrawPoints(painter, {Px(m_pressedTarget)}, VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_PRESSED_BRUSH_COLOR), vertexPen, radius);
    } else if (GetVertexIndex(m_hoverTarget) >= 0) {
        DrawPoints(painter, {Px(m_hoverTarget)}, vertexFill, vertexPen, bigRadius);
    }
    // A pressed edge has priority over a hovered one. GetNearestElement does not return the enter
    // or exit edge as a line, so neither is highlighted.
    const int line = GetLineIndex(m_pressedTarget) >= 0 ? GetLineIndex(m_pressedTarget) : GetLineIndex(m_hoverTarget);
    if (line >= 0) {
        DrawLines(painter, {QLineF(Px(line), Px(line + 1))}, lineColour, VaInt(SKIN_VIDEO_ANLYSIS::LINE_TRIGGER_WIDTH));
    }
    DrawDirectedCurve(painter, VaColor(SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_PEN_COLOR));
    const QColor labelColour = VaColor(SKIN_VIDEO_ANLYSIS::LABEL_DEFAULT_COLOR);
    if (m_countIn) {
        DrawLabel(painter, m_enterLabelRect, m_enterText, labelColour);
    }
    if (m_countOut) {
        DrawLabel(painter, m_exitLabelRect, m_exitText, labelColour);
    }
    if (IsPanelVisible()) {
        DrawPanel(painter);
    }
}

// ---- counters -----------------------------------------------------------------------------

void VAElementPeopleCount::SetDisplayInfo(int bits)
{
    // Each option is one bit: 162 = 128 + 32 + 2 turns on passing colours, the in and out lines
    // and the staying line, and leaves both group options off.
    m_passColouring = bits & 2;
    m_showInOut = bits & 32;
    m_showStaying = bits & 128;
    m_showGroupInOut = bits & 256;
    m_showGroupStaying = bits & 512;
    UpdateLabelPanelSize();
    UpdatePanelPos();
}

void VAElementPeopleCount::SetPeopleCount(int in, int out, int groupIn, int groupOut)
{
    if (in == m_peopleIn && out == m_peopleOut && groupIn == m_groupIn && groupOut == m_groupOut) {
        return;
    }
    m_peopleIn = in;
    m_peopleOut = out;
    m_groupIn = groupIn;
    m_groupOut = groupOut;
    // A number with more digits can widen the panel, and a panel on the right then has to be
    // placed anew.
    UpdateLabelPanelSize();
    UpdatePanelPos();
    DrawConditionModified();
}

void VAElementPeopleCount::SetActivate(int frameId, bool in, bool out, bool groupIn, bool groupOut)
{
    bool changed = m_inActivation.SetActivate(frameId, in);
    // The call stands to the left of || on purpose: with changed first, a true value would skip it
    // and that activation would miss the frame.
    changed = m_outActivation.SetActivate(frameId, out) || changed;
    changed = m_groupInActivation.SetActivate(frameId, groupIn) || changed;
    changed = m_groupOutActivation.SetActivate(frameId, groupOut) || changed;
    if (changed) {
        DrawConditionModified();
    }
}

void VAElementPeopleCount::SetCrowed(bool stayLimit, bool groupStayLimit)
{
    if (stayLimit == m_stayLimit && groupStayLimit == m_groupStayLimit) {
        return;
    }
    m_stayLimit = stayLimit;
    m_groupStayLimit = groupStayLimit;
    DrawConditionModified();
}

void VAElementPeopleCount::Reset()
{
    m_inActivation.Reset();
    m_outActivation.Reset();
    m_groupInActivation.Reset();
    m_groupOutActivation.Reset();
    // Returns early when the counts are already zero, so the redraw for the activations and limits
    // is requested separately below.
    SetPeopleCount(0, 0, 0, 0);
    m_stayLimit = false;
    m_groupStayLimit = false;
    DrawConditionModified();
}

void VAElementPeopleCount::SetPeopleGrpText(const QString &name, const QString &groupName)
{
    m_itemTexts[0] = name;
    m_itemTexts[4] = m_groupEnabled ? groupName : QString();
    UpdateLabelPanelSize();
    UpdatePanelPos();
}

void VAElementPeopleCount::SetPeopleGrpPos(int position)
{
    m_panelPos = position;
    UpdatePanelPos();
}

QString VAElementPeopleCount::ItemLine(const QString &label, int number) const
{
    if (m_mode == VA_PANEL_MODE_VIEW_PEOPLE_COUNTING) {
        return QStringLiteral("%1: %2").arg(label).arg(number);
    }
    return label;
}

// Items 1 to 3 are the item's own lines and 5 to 7 the group's; names at 0 and 4 come from
// SetPeopleGrpText. Staying is in minus out but not below zero, so 3 in and 5 out shows 0.
void VAElementPeopleCount::UpdatePanelItemString()
{
    m_itemTexts[1] = ItemLine(m_enterText, m_peopleIn);
    m_itemTexts[2] = ItemLine(m_exitText, m_peopleOut);
    m_itemTexts[3] = ItemLine(m_stayingText, qMax(m_peopleIn - m_peopleOut, 0));
    m_itemTexts[5] = ItemLine(m_enterText, m_groupIn);
    m_itemTexts[6] = ItemLine(m_exitText, m_groupOut);
    m_itemTexts[7] = ItemLine(m_stayingText, qMax(m_groupIn - m_groupOut, 0));
}

void VAElementPeopleCount::UpdatePanelItemVisible()
{
    // A name line appears only if at least one of its own counter lines does.
    m_itemShown[0] = (m_showInOut && (m_countIn || m_countOut)) || m_showStaying;
    m_itemShown[1] = m_countIn && m_showInOut;
    m_itemShown[2] = m_countOut && m_showInOut;
    m_itemShown[3] = m_showStaying;
    m_itemShown[4] = m_groupEnabled && (m_showGroupInOut || m_showGroupStaying);
    // The group lines depend on the display bits alone and ignore which directions this item
    // counts.
    m_itemShown[5] = m_groupEnabled && m_showGroupInOut;
    m_itemShown[6] = m_groupEnabled && m_showGroupInOut;
    m_itemShown[7] = m_groupEnabled && m_showGroupStaying;
}

void VAElementPeopleCount::UpdateLabelPanelSize()
{
    const QFontMetrics regular(VAElementPeopleCount_cpp::MeasureFont(false));
    const QFontMetrics bold(VAElementPeopleCount_cpp::MeasureFont(true));
    // Texts and visibility must be current before anything is measured.
    UpdatePanelItemString();
    UpdatePanelItemVisible();
    m_enterLabelRect.setSize(QSizeF(qMax(50, regular.boundingRect(m_itemTexts[1]).width() + 16), 20));
    m_exitLabelRect.setSize(QSizeF(qMax(50, regular.boundingRect(m_itemTexts[2]).width() + 16), 20));
    // Each name line has 8 px above it and the panel 8 px at the bottom: 16 with one name, 24 with
    // two. A name with three counters gives 16 + 4 * 20 = 96.
    int height = m_itemShown[0] && m_itemShown[4] ? 24 : 16;
    int widest = 0;
    bool any = false;
    for (int i = 0; i < kItemCount; ++i) {
        if (!m_itemShown[i]) {
            continue;
        }
        height += VAElementPeopleCount_cpp::kLineHeight;
        const QFontMetrics &fm = IsNameItem(i) ? bold : regular;
        widest = qMax(widest, fm.boundingRect(m_itemTexts[i]).width() + 1);
        any = true;
    }
    const int m = any ? widest : 0;
    // Text plus 12 px on each side, at most a third of the panel, but never under 124. At a panel
    // width of 640 a text of 250 px is cut to 213; at 300 the floor of 124 wins over the third.
    const int width = qMax(124, qMin(m + 24, PanelSize().width() / 3));
    m_panelRect.setSize(QSizeF(width, height));
}

void VAElementPeopleCount::UpdatePanelPos()
{
    const QSize size = PanelSize();
    const double w = m_panelRect.width();
    const double h = m_panelRect.height();
    switch (m_panelPos) {
    case 0: m_panelRect.moveTopLeft(QPointF(size.width() - 6 - w, 4)); break;
    case 1: m_panelRect.moveTopLeft(QPointF(size.width() - 6 - w, size.height() - 4 - h)); break;
    case 2: m_panelRect.moveTopLeft(QPointF(6, 4)); break;
    case 3: m_panelRect.moveTopLeft(QPointF(6, size.height() - 4 - h)); break;
    // An unknown position leaves the panel where it was, and the status signal is still sent.
    default:
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_WARNING, "People Couting Position is out of range");
        break;
    }
    EmitPanelStatus();
}

void VAElementPeopleCount::EmitPanelStatus()
{
    emit SigGrpPanelVisibleUpdated(IsPanelVisible(), m_panelRect);
}

bool VAElementPeopleCount::IsOsdHasSufficientSpaceShowPanel() const
{
    const QSize size = PanelSize();
    // The 8 px are the 4 px gaps above and below that UpdatePanelPos leaves.
    return size.width() > 355 && size.height() >= m_panelRect.height() + 8;
}

bool VAElementPeopleCount::IsPanelVisible() const
{
    return m_visible && IsOsdHasSufficientSpaceShowPanel() && (m_itemShown[0] || m_itemShown[4]);
}

bool VAElementPeopleCount::IsHighlight(int item) const
{
    switch (item) {
    case 1: return m_inActivation.IsActive();
    case 2: return m_outActivation.IsActive();
    case 3: return m_stayLimit;
    case 5: return m_groupInActivation.IsActive();
    case 6: return m_groupOutActivation.IsActive();
    case 7: return m_groupStayLimit;
    default: return false;
    }
}

QColor VAElementPeopleCount::GetHighlightColor(int item) const
{
    switch (item) {
    case 1:
    case 2:
    case 5:
    case 6: return VaColor(SKIN_VIDEO_ANLYSIS::PANEL_PASSING_COLOR);
    case 3:
    case 7: return VaColor(SKIN_VIDEO_ANLYSIS::PANEL_STAY_COLOR);
    default: return QColor(QStringLiteral("#00000000"));
    }
}

void VAElementPeopleCount::DrawPanel(QPainter &painter) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(m_panelRect, VaColor(SKIN_VIDEO_ANLYSIS::PANEL_DEFAULT_COLOR));
    QRect line(static_cast<int>(m_panelRect.x() + 12), static_cast<int>(m_panelRect.y()),
               static_cast<int>(m_panelRect.width() - 24), VAElementPeopleCount_cpp::kLineHeight);
    const QColor word = VaColor(SKIN_VIDEO_ANLYSIS::WORD_COLOR);
    for (int i = 0; i < kItemCount; ++i) {
        if (!m_itemShown[i]) {
            continue;
        }
        if (IsNameItem(i)) {
            // Matches the height computed in UpdateLabelPanelSize: in a panel at y = 4 the first
            // name starts at 12 and the next line at 32.
            line.translate(0, 8);
            SetPainterFont(&painter, 75, 12, QStringLiteral("Verdana"));
        } else {
            SetPainterFont(&painter, 50, 12, QStringLiteral("Verdana"));
        }
        if (IsHighlight(i)) {
            painter.setPen(Qt::NoPen);
            // The band reaches 6 px past the text on both sides and is filled before the text is
            // drawn, so it cannot cover it.
            painter.fillRect(QRect(line.left() - 6, line.top(), line.width() + 12, line.height()), GetHighlightColor(i));
        }
        painter.setPen(word);
        // Needed because the panel's width is capped, so a long name may not fit.
        const QString text = painter.fontMetrics().elidedText(m_itemTexts[i], Qt::ElideRight, line.width());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
        line.translate(0, VAElementPeopleCount_cpp::kLineHeight);
    }
    painter.restore();
}
