/*
 * Draws and edits a fence: an open line of vertices with a direction arrow beside each segment.
 * m_vertices holds the shape in standard coordinates for import, export and commit; m_pxVertices
 * and m_hints are derived from it for the panel's size and serve hit testing and drawing. The
 * three lists change together: n vertices go with n pixel vertices and n - 1 hints. A press turns
 * the position into a target number, moves drag the pressed vertex, and the release ends the drag.
 */
#include "player/osd/VAElementIntrusionDetection.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/osd/VAGeometry.h"
#include "skin/Skin.h"

namespace VAElementIntrusionDetection_cpp {

const QColor kTransparent(0, 0, 0, 0);


}  // namespace VAElementIntrusionDetection_cpp


VAElementIntrusionDetection::VAElementIntrusionDetection(QWidget *panel) : VAElementBase(panel)
{
    UpdateStdPoint();
    // Copied after the default shape is built, so that a new element is not dirty and Revert has a
    // shape to return to.
    m_committedVertices = m_vertices;
    m_committedDirection = m_direction;
}

// Targets share one row of numbers: with n vertices, 0 to n - 1 are vertices, n to 2n - 2 segments
// and 2n - 1 to 3n - 3 hints. For n = 3 that is 0 to 2, 3 to 4 and 5 to 6, so target 4 is segment
// 1. The numbers shift with n, so a target kept across an added or removed vertex may mean
// something else.
int VAElementIntrusionDetection::GetLineIndex(int t) const
{
    const int n = m_pxVertices.size();
    return t >= n && t <= 2 * n - 2 ? t - n : -1;
}

int VAElementIntrusionDetection::GetHintPointIndex(int t) const
{
    const int n = m_pxVertices.size();
    // For n = 3, target 6 gives 6 - 6 + 1 = hint 1.
    return t >= 2 * n - 1 && t <= 3 * n - 3 ? t - 2 * n + 1 : -1;
}

void VAElementIntrusionDetection::SetFenceDirection(int direction)
{
    // A refused value leaves the present direction in force. Directions 1 and 2 put the arrows on
    // one side of the line or the other; 3 draws none.
    if (direction < 1 || direction > 3) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Invalid Direction Flag");
        return;
    }
    if (direction == m_direction) {
        return;
    }
    m_direction = direction;
    UpdateAllHintPoints();
}

void VAElementIntrusionDetection::SetActivate(int frameId, bool on)
{
    if (m_activation.SetActivate(frameId, on)) {
        DrawConditionModified();
    }
}

void VAElementIntrusionDetection::Reset()
{
    m_activation.Reset();
    DrawConditionModified();
}

void VAElementIntrusionDetection::SetMode(VA_PANEL_MODE mode)
{
    VAElementBase::SetMode(mode);
    SetVisible(mode == VA_PANEL_MODE_EDIT_INTRUSION || mode == VA_PANEL_MODE_VIEW_INTRUSION);
}

void VAElementIntrusionDetection::SetDisplayInfo(int bits)
{
    // Value 16 of the bits: 17 shows the fence, 15 does not. It counts in preview drawing only;
    // edit drawing ignores it.
    m_fenceShown = (bits & 16) != 0;
    DrawConditionModified();
}

// ---- geometry -----------------------------------------------------------------------------

void VAElementIntrusionDetection::UpdateStdPoint()
{
    m_vertices.clear();
    for (const QPointF &r : DefaultFence()) {
        m_vertices.append(GetStdPointFromRatio(qMakePair(r.x(), r.y())));
    }
    UpdateUIComponent();
}

void VAElementIntrusionDetection::UpdateUIComponent()
{
    const QSize size = PanelSize();
    m_pxVertices.clear();
    for (const QPointF &s : m_vertices) {
        m_pxVertices.append(GetPixelPoint(s, size));
    }
    // One hint per segment; qMax keeps an empty fence from asking for size -1. The pixel vertices
    // must be complete by now, as each hint is computed from two of them.
    m_hints.resize(qMax(0, m_pxVertices.size() - 1));
    UpdateAllHintPoints();
}

void VAElementIntrusionDetection::UpdateHintPoint(int i)
{
    // Lets callers pass both neighbours of a vertex without checking for the ends of the line.
    if (i < 0 || i >= m_hints.size()) {
        return;
    }
    const QPointF a = m_pxVertices[i];
    const QPointF b = m_pxVertices[i + 1];
    const QPointF d = b - a;
    const double len = std::sqrt(QPointF::dotProduct(d, d));
    QPointF hint = (a + b) / 2.0;
    // A segment whose ends meet has no side: its hint stays on it.
    if (len > 0.0) {
        // The hint stands beside the segment's middle at the skin's distance. From (100,100) to
        // (200,100) with a distance of 10, d is (100,0) and the middle (150,100): direction 1
        // gives (150,90), direction 2 gives (150,110).
        const QPointF offset = m_direction == 2 ? QPointF(-d.y(), d.x()) : QPointF(d.y(), -d.x());
        hint += offset * VaInt(SKIN_VIDEO_ANLYSIS::ARROW_TAIL_DIRECTION_LENGTH) / len;
    }
    m_hints[i] = GetPointInRange(hint, PanelSize(), VAGeometry::EdgeMargins());
}

void VAElementIntrusionDetection::UpdateAllHintPoints()
{
    for (int i = 0; i < m_hints.size(); ++i) {
        UpdateHintPoint(i);
    }
    DrawConditionModified();
}

// Vertices are tried first, then hints, then segments: a vertex also lies on its segments, which
// would otherwise compete for the same press.
int VAElementIntrusionDetection::GetNearestElement(const QPointF &p) const
{
    const int n = m_pxVertices.size();
    const int vertex = VAGeometry::NearestWithin(m_pxVertices, p);
    if (vertex >= 0) {
        return vertex;
    }
    // Direction 3 draws no arrows, so there is nothing to hit.
    if (m_direction != 3) {
        const int hint = VAGeometry::NearestWithin(m_hints, p);
        if (hint >= 0) {
            return 2 * n - 1 + hint;
        }
    }
    // Pressing a segment adds a vertex, so a full fence offers no segments as targets.
    if (n >= kMaxVertices || n < kMinVertices) {
        return -1;
    }
    QVector<QPointF> projections;
    for (int i = 0; i + 1 < n; ++i) {
        // One projection for each segment in order, so the index found below is the segment's own.
        projections.append(ProjectPoint(m_pxVertices[i], m_pxVertices[i + 1], p, true));
    }
    const int segment = VAGeometry::NearestWithin(projections, p);
    return segment >= 0 ? n + segment : -1;
}

int VAElementIntrusionDetection::AddVertex(int segment, const QPointF &pos)
{
    const int n = m_pxVertices.size();
    if (n >= kMaxVertices || segment < 0 || segment + 1 >= n) {
        return -1;
    }
    const QSize size = PanelSize();
    // Kept inside the 3 px margin: a point SetPoint refuses would leave the new vertex at the
    // origin.
    const QPointF p = GetPointInRange(ProjectPoint(m_pxVertices[segment], m_pxVertices[segment + 1], pos, true), size,
                                      VAGeometry::EdgeMargins());
    const int index = segment + 1;
    // All three lists grow before SetPoint fills the new entries, which keeps their sizes in step.
    // Splitting segment 0 of three vertices puts the new one at 1; the old hint 1 becomes hint 2,
    // and hints 0 and 1 are computed anew for the two halves.
    m_vertices.insert(index, QPointF());
    m_pxVertices.insert(index, QPointF());
    m_hints.insert(index, QPointF());
    SetPoint(m_pxVertices[index], m_vertices[index], p, size);
    UpdateHintPoint(segment);
    UpdateHintPoint(segment + 1);
    return index;
}

void VAElementIntrusionDetection::DelVertex(int vertex)
{
    const int n = m_vertices.size();
    if (n <= kMinVertices || vertex < 0 || vertex >= n) {
        return;
    }
    m_vertices.remove(vertex);
    m_pxVertices.remove(vertex);
    // The last vertex begins no segment, so the hint before it goes instead. Of four vertices,
    // removing 3 drops hint 2; removing 1 drops hint 1, and hint 0, which now spans the old
    // vertices 0 and 2, is recomputed below. At either end that last call falls out of range and
    // does nothing.
    m_hints.remove(vertex == n - 1 ? vertex - 1 : vertex);
    UpdateHintPoint(vertex - 1);
}

// ---- input --------------------------------------------------------------------------------

void VAElementIntrusionDetection::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton)
{
    int t = GetNearestElement(pos);
    // Cleared before the early returns, so a press that grabs nothing leaves no earlier vertex to
    // be dragged.
    m_pressedTarget = -1;
    if (GetLineIndex(t) >= 0) {
        if (rightButton) {
            return;
        }
        // The target becomes the new vertex, so the same press goes on to drag it.
        t = AddVertex(GetLineIndex(t), pos);
        if (t < 0) {
            return;
        }
    } else if (GetHintPointIndex(t) >= 0) {
        if (!rightButton) {
            // Swaps the two sides: 1 ^ 3 = 2 and 2 ^ 3 = 1. Direction 3 does not come here, since
            // its hints are no targets.
            SetFenceDirection(m_direction ^ 3);
            DrawConditionModified();
        }
        return;
    } else if (GetVertexIndex(t) >= 0 && rightButton) {
        if (m_vertices.size() > kMinVertices) {
            DelVertex(t);
        }
        DrawConditionModified();
        return;
    } else if (t < 0) {
        return;
    }
    m_pressedTarget = t;
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    m_pressPoint = pos;
    m_hoverTarget = -1;
    DrawConditionModified();
}

void VAElementIntrusionDetection::MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos)
{
    const int v = GetVertexIndex(m_pressedTarget);
    if (v >= 0) {
        const QSize size = PanelSize();
        const QPointF q = GetPointInRange(pos, size, VAGeometry::EdgeMargins());
        const QPointF r = GetValidPoint(m_pxVertices, v, q, false, VAGeometry::InvalidPoint());
        // When no valid place is found, the vertex stays where it last was.
        if (!VAGeometry::IsInvalidPoint(r)) {
            SetPoint(m_pxVertices[v], m_vertices[v], r, size);
        }
        // A vertex ends segment v - 1 and begins segment v, so both arrows follow it.
        UpdateHintPoint(v);
        UpdateHintPoint(v - 1);
        DrawConditionModified();
    } else {
        m_hoverTarget = GetNearestElement(pos);
        if (m_hoverTarget < 0) {
            return;
        }
        DrawConditionModified();
    }
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    // Kept while hovering too: edit drawing projects this point onto the hovered segment. The
    // repaint asked for above runs later and sees the new value.
    m_pressPoint = pos;
}

void VAElementIntrusionDetection::MouseRelease()
{
    const int v = GetVertexIndex(m_pressedTarget);
    // A vertex let go on top of another is removed, unless the fence would fall below its minimum.
    if (v >= 0 && m_vertices.size() > kMinVertices && IsVertexOverlap(m_pxVertices, v, false)) {
        DelVertex(v);
        DrawConditionModified();
    }
    m_pressedTarget = -1;
}

void VAElementIntrusionDetection::KeyPress(bool &handled, Qt::Key key)
{
    const int v = GetVertexIndex(m_pressedTarget);
    // Delete acts only on a vertex that is held down. The key counts as handled even when the
    // minimum number of vertices forbids the removal.
    if (key != Qt::Key_Delete || v < 0) {
        return;
    }
    if (m_vertices.size() > kMinVertices) {
        DelVertex(v);
    }
    m_pressedTarget = -1;
    handled = true;
    DrawConditionModified();
}

// ---- task ---------------------------------------------------------------------------------

void VAElementIntrusionDetection::Import(const Json::Value &task, int displayInfo)
{
    const QStringList parts =
        QString::fromStdString(JsonIn(task, "fence_line", "")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Two parts make a point; a single part left over is dropped, so seven parts give three
    // points. A count out of range leaves the present fence untouched.
    const int c = parts.size() / 2;
    if (c < kMinVertices || c > kMaxVertices) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Number of vertexs [%d] is out of range", c);
        return;
    }
    m_vertices.clear();
    for (int i = 0; i < c; ++i) {
        m_vertices.append(GetStdPointFromString(parts[2 * i], parts[2 * i + 1]));
    }
    // May refresh the hints while the pixel vertices are still the old ones; those two lists still
    // match, and UpdateUIComponent below rebuilds both from the new shape. The committed copy is
    // not changed, so IsDirty compares with the earlier shape until CommitChange.
    SetFenceDirection(JsonIn(task, "fence_dir_flag", 0));
    m_fenceShown = (displayInfo & 16) != 0;
    UpdateUIComponent();
}

Json::Value VAElementIntrusionDetection::Export()
{
    QStringList points;
    for (const QPointF &s : m_vertices) {
        points << GetStringFromStdPoint(s);
    }
    Json::Value result(Json::objectValue);
    result["fence_line"] = points.join(QLatin1Char(',')).toStdString();
    result["fence_dir_flag"] = m_direction;
    return result;
}

void VAElementIntrusionDetection::CommitChange()
{
    m_committedVertices = m_vertices;
    m_committedDirection = m_direction;
}

void VAElementIntrusionDetection::Revert()
{
    // Only the standard shape and the direction are kept; pixels and hints are derived again,
    // which also brings them to the panel's present size.
    m_vertices = m_committedVertices;
    m_direction = m_committedDirection;
    UpdateUIComponent();
    DrawConditionModified();
}

bool VAElementIntrusionDetection::IsDirty()
{
    return m_vertices != m_committedVertices || m_direction != m_committedDirection;
}

// ---- drawing ------------------------------------------------------------------------------

void VAElementIntrusionDetection::DrawArrows(QPainter &painter, const QColor &pen) const
{
    if (m_direction == 3) {
        return;
    }
    for (int i = 0; i < m_hints.size(); ++i) {
        const QPointF d = m_pxVertices[i + 1] - m_pxVertices[i];
        // The same side as in UpdateHintPoint, and the two must agree. DrawArrow points away from
        // its second point, here the hint less v, so the arrow points along v, away from the line:
        // for d = (100,0) and direction 1, v is (0,-100) and the arrow points up.
        const QPointF v = m_direction == 1 ? QPointF(d.y(), -d.x()) : QPointF(-d.y(), d.x());
        const bool hovered = GetHintPointIndex(m_hoverTarget) == i;
        const int extra = hovered ? VaInt(SKIN_VIDEO_ANLYSIS::ARROW_PPL_HOVER_PLUS_SIZE) : 0;
        const QColor fill = VaColor(hovered ? SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_HOVER_COLOR
                                            : SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_DEFAULT_COLOR);
        DrawArrow(painter, m_hints[i], m_hints[i] - v, extra, fill, pen);
    }
}

void VAElementIntrusionDetection::DrawPreviewComponent(QPainter &painter) const
{
    if (!m_fenceShown) {
        return;
    }
    DrawLines(painter, GetLines(m_pxVertices, -1, false),
              VaColor(IsActive() ? SKIN_VIDEO_ANLYSIS::LINE_TRIGGER_COLOR : SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR),
              VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH));
    DrawArrows(painter, VaColor(SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_PEN_COLOR_VIEW));
}

void VAElementIntrusionDetection::DrawEditComponent(QPainter &painter) const
{
    const QColor fill = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_BRUSH_COLOR);
    const QColor pen = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_PEN_COLOR);
    const double radius = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_RADIUS);
    const double enlarged = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_ENLARGE_RADIUS);
    DrawLines(painter, GetLines(m_pxVertices, -1, false), VaColor(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR),
              VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH));
    DrawPoints(painter, m_pxVertices, fill, pen, radius);
    DrawArrows(painter, VaColor(SKIN_VIDEO_ANLYSIS::ACTION_POINT_PPL_PEN_COLOR));
    const int pressed = GetVertexIndex(m_pressedTarget);
    if (pressed >= 0) {
        DrawPoints(painter, {m_pxVertices[pressed]}, VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_PRESSED_BRUSH_COLOR),
                   VAElementIntrusionDetection_cpp::kTransparent, radius);
        // While a vertex is held, its pressed dot covers the normal one and no hover mark is
        // drawn.
        return;
    }
    const int hovered = GetVertexIndex(m_hoverTarget);
    const int segment = GetLineIndex(m_hoverTarget);
    if (hovered >= 0) {
        DrawPoints(painter, {m_pxVertices[hovered]}, fill, pen, enlarged);
    } else if (segment >= 0) {
        // Marks the spot on the segment under the cursor where a press would add a vertex.
        DrawPoints(painter, {ProjectPoint(m_pxVertices[segment], m_pxVertices[segment + 1], m_pressPoint, true)},
                   fill, pen, enlarged);
    }
}
