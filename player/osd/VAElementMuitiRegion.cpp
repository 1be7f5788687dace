/*
 * Edits and draws up to three closed zones, each held twice: as standard points, the form that is
 * exported, committed and compared, and as panel pixels, which hit tests and drawing use. Both
 * copies must keep the same vertices at the same indices. Import, defaults and revert write the
 * standard points and then rebuild the pixels, while mouse edits change both copies together. A
 * press picks a zone and target, moves act on that pair until the release clears it, and without a
 * press moves only update the hover.
 */
#include "player/osd/VAElementMuitiRegion.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/osd/VAGeometry.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAUtils.h"

namespace VAElementMuitiRegion_cpp {

// Stands for "no fill" or "no outline" in the drawing calls below, which take both colours.
const QColor kTransparent(0, 0, 0, 0);


// The edge of the closed polygon nearest to p within the pick radius (the lower index wins
// ties), measured to the edge's point nearest to p; -1 for none.
int NearestEdge(const QVector<QPointF> &px, const QPointF &p, double *dist)
{
    // Distances are squared and the comparison is strict, so an edge exactly at the pick radius is
    // not hit. The modulo closes the polygon: with 4 vertices, edge 3 joins vertices 3 and 0. An
    // empty zone skips the loop and gives -1.
    int best = -1;
    double bestDist = VAGeometry::kPickDist2;
    const int n = px.size();
    for (int e = 0; e < n; ++e) {
        const double d = VAGeometry::Dist2(ProjectPoint(px[e], px[(e + 1) % n], p, true), p);
        if (d < bestDist) {
            best = e;
            bestDist = d;
        }
    }
    // With no edge in reach this is still the squared pick radius, so callers have to test the
    // returned index first.
    if (dist) {
        *dist = bestDist;
    }
    return best;
}

}  // namespace VAElementMuitiRegion_cpp


// The zone count starts at 0, so nothing is drawn or hit until SetRegionCount or Import sets one;
// UpdateStdPoint or Import fills the zones.
VAElementMuitiRegion::VAElementMuitiRegion(QWidget *panel) : VAElementBase(panel) {}

void VAElementMuitiRegion::SetRegionType(VA_REGION_TYPE type)
{
    if (type == m_type) {
        return;
    }
    m_type = type;
    if (type == VA_REGION_INCLUSIVE) {
        m_colour = VaColor(SKIN_VIDEO_ANLYSIS::REGION_DEFAULT_COLOR);
    } else if (type == VA_REGION_EXCLUSIVE) {
        m_colour = VaColor(SKIN_VIDEO_ANLYSIS::REGION_MR_EXCLUDE_COLOR);
    } else {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_WARNING, "Unsupport Region Type");
    }
    DrawConditionModified();
}

void VAElementMuitiRegion::SetRegionCount(int count)
{
    if (count < 1 || count > kZones) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_WARNING, "Invalid Region Count");
        return;
    }
    if (count != m_count) {
        m_count = count;
        DrawConditionModified();
    }
}

// Only stores the flag and leaves the zones alone. The matching default zones appear at the next
// UpdateStdPoint, so set the mode before calling that.
void VAElementMuitiRegion::SetMdMode(bool motion)
{
    m_md = motion;
    DrawConditionModified();
}

void VAElementMuitiRegion::SetMode(VA_PANEL_MODE mode)
{
    VAElementBase::SetMode(mode);
    SetVisible(mode == VA_PANEL_MODE_EDIT_MULTI_REGION || mode == VA_PANEL_MODE_VIEW_MULTI_REGION);
}

void VAElementMuitiRegion::SetDisplayInfo(int bits)
{
    // For example, 12 shows fill and outline, 4 the fill alone. DrawEditComponent ignores both
    // flags.
    m_areaShown = (bits & 4) != 0;
    m_borderShown = (bits & 8) != 0;
    DrawConditionModified();
}

QVector<QVector<QPointF>> VAElementMuitiRegion::GetRegions() const
{
    return {m_zones[0], m_zones[1], m_zones[2]};
}

// Tests the standard points, so the answer does not depend on the panel size. Zones at or above
// the count are skipped, although Export still writes them.
int VAElementMuitiRegion::FirstCrossedZone() const
{
    for (int z = 0; z < kZones; ++z) {
        if (IsCounted(z) && !IsSimplePolygon(m_zones[z])) {
            return z;
        }
    }
    return -1;
}

// Replaces the vertices of all three zones with the defaults. The committed copy is untouched, so
// IsDirty compares the defaults with the last commit.
void VAElementMuitiRegion::UpdateStdPoint()
{
    const QVector<QVector<QPointF>> &defaults = DefaultRegions(m_md);
    for (int z = 0; z < kZones; ++z) {
        m_zones[z].clear();
        for (const QPointF &r : defaults[z]) {
            m_zones[z].append(GetStdPointFromRatio(qMakePair(r.x(), r.y())));
        }
    }
    UpdateUIComponent();
}

// Has to run after any direct write to m_zones and after a change of the panel size; otherwise hit
// tests and drawing work on old pixels, and indices may no longer match between the two copies.
void VAElementMuitiRegion::UpdateUIComponent()
{
    const QSize size = PanelSize();
    for (int z = 0; z < kZones; ++z) {
        m_pxZones[z].clear();
        for (const QPointF &s : m_zones[z]) {
            m_pxZones[z].append(GetPixelPoint(s, size));
        }
    }
    DrawConditionModified();
}

// ---- hit tests ----------------------------------------------------------------------------

int VAElementMuitiRegion::GetNearestPointInRegion(int zone, const QPointF &p) const
{
    if (!IsCounted(zone)) {
        return -1;
    }
    return VAGeometry::NearestWithin(m_pxZones[zone], p, nullptr);
}

int VAElementMuitiRegion::GetNearestLineInRegion(int zone, const QPointF &p) const
{
    if (!IsCounted(zone)) {
        return -1;
    }
    return VAElementMuitiRegion_cpp::NearestEdge(m_pxZones[zone], p, nullptr);
}

VAElementMuitiRegion::RegionVertexPair VAElementMuitiRegion::GetNearestPointPair(const QPointF &p) const
{
    RegionVertexPair best;
    double bestDist = VAGeometry::kPickDist2;
    for (int z = 0; z < m_count && z < kZones; ++z) {
        double d = 0.0;
        const int v = VAGeometry::NearestWithin(m_pxZones[z], p, &d);
        // The index is tested first because d is meaningful only when a vertex was found. bestDist
        // shrinks from zone to zone, so a later zone wins only when strictly nearer.
        if (v >= 0 && d < bestDist) {
            best = {z, v};
            bestDist = d;
        }
    }
    return best;
}

VAElementMuitiRegion::RegionVertexPair VAElementMuitiRegion::GetNearestLinePair(const QPointF &p) const
{
    RegionVertexPair best;
    double bestDist = VAGeometry::kPickDist2;
    for (int z = 0; z < m_count && z < kZones; ++z) {
        double d = 0.0;
        const int e = VAElementMuitiRegion_cpp::NearestEdge(m_pxZones[z], p, &d);
        if (e >= 0 && d < bestDist) {
            best = {z, e};
            bestDist = d;
        }
    }
    return best;
}

// Vertices are tried first because near a vertex its two edges are in reach as well and would
// otherwise hide it.
VAElementMuitiRegion::RegionVertexPair VAElementMuitiRegion::GetNearestElement(const QPointF &p) const
{
    const RegionVertexPair vertex = GetNearestPointPair(p);
    if (vertex.zone >= 0) {
        return vertex;
    }
    const RegionVertexPair edge = GetNearestLinePair(p);
    if (edge.zone >= 0) {
        // Edges are numbered after the vertices: in a zone of 4 vertices, edge 2 becomes target 6,
        // and GetLineIndex takes the 4 off again. The number depends on the current vertex count,
        // so an edge target must not be kept across an insert or a delete.
        return {edge.zone, m_pxZones[edge.zone].size() + edge.target};
    }
    for (int z = 0; z < m_count && z < kZones; ++z) {
        // Winding fill also counts the doubly enclosed part of a self-crossing zone as inside,
        // where odd-even fill would leave a hole.
        if (QPolygonF(m_pxZones[z]).containsPoint(p, Qt::WindingFill)) {
            return {z, kInside};
        }
    }
    return {};
}

int VAElementMuitiRegion::GetVertexIndex(const RegionVertexPair &pair) const
{
    if (pair.zone < 0 || pair.zone >= kZones) {
        return -1;
    }
    // Checked against the zone's present size, so -1, kInside and edge targets all give -1, as
    // does a vertex number past the end.
    return pair.target >= 0 && pair.target < m_pxZones[pair.zone].size() ? pair.target : -1;
}

int VAElementMuitiRegion::GetLineIndex(const RegionVertexPair &pair) const
{
    if (pair.zone < 0 || pair.zone >= kZones) {
        return -1;
    }
    const int n = m_pxZones[pair.zone].size();
    return pair.target >= n && pair.target < 2 * n ? pair.target - n : -1;
}

int VAElementMuitiRegion::GetRegionIndex(const RegionVertexPair &pair) const
{
    return pair.target == kInside && IsCounted(pair.zone) ? pair.zone : -1;
}

// ---- editing ------------------------------------------------------------------------------

VAElementMuitiRegion::RegionVertexPair VAElementMuitiRegion::AddVertex(int zone, int edge, const QPointF &pos)
{
    if (zone < 0 || zone >= kZones || edge < 0 || edge >= m_pxZones[zone].size()) {
        return {};
    }
    QVector<QPointF> &px = m_pxZones[zone];
    const int n = px.size();
    const QSize size = PanelSize();
    // A vertex on the panel's edge (after an import or a resize) puts points of its edges closer
    // than 3 px to the border, where SetPoint refuses them: such a press inserts at the nearest
    // allowed place instead of leaving the new vertex at the origin.
    const QPointF p = GetPointInRange(ProjectPoint(px[edge], px[(edge + 1) % n], pos, true), size,
                                      VAGeometry::EdgeMargins());
    // A vertex on the closing edge goes to the front: with 4 vertices, edge 3 gives index 0 and
    // the old vertices become 1 to 4, so the new one still lies between the old last and the old
    // first. Edge 1 gives index 2.
    const int index = edge == n - 1 ? 0 : edge + 1;
    // Both copies get a placeholder at the same index before SetPoint fills them. The position is
    // computed earlier because the insert shifts the edge's end points.
    px.insert(index, QPointF());
    m_zones[zone].insert(index, QPointF());
    SetPoint(px[index], m_zones[zone][index], p, size);
    DrawConditionModified();
    return {zone, index};
}

void VAElementMuitiRegion::DelVertex(int zone, int vertex)
{
    if (zone < 0 || vertex < 0) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_INFO, "Invalid Index. Redion[%d] Vertex[%d]", zone, vertex);
        return;
    }
    // The vertex leaves both copies at once, and later vertices move down by one. A pressed index
    // may then name another vertex, which is why the callers clear the pressed pair after a
    // delete.
    if (zone < kZones && vertex < m_zones[zone].size() && m_zones[zone].size() > 3) {
        m_zones[zone].remove(vertex);
        m_pxZones[zone].remove(vertex);
    }
    DrawConditionModified();
}

void VAElementMuitiRegion::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton)
{
    RegionVertexPair pair = GetNearestElement(pos);
    if (pair.zone < 0) {
        return;
    }
    if (pair.target == kInside) {
        // Measured once at the press and reused by every move of this drag to limit the shift of
        // the whole zone.
        m_dragMargins = GetPolygonDraggableMargins(m_pxZones[pair.zone], pos);
        DrawConditionModified();
    } else if (GetVertexIndex(pair) >= 0) {
        if (rightButton) {
            DelVertex(pair.zone, pair.target);
            m_pressedZone = -1;
            m_pressedTarget = -1;
            DrawConditionModified();
            return;
        }
    } else {
        if (rightButton) {
            return;
        }
        // The pair now names the new vertex instead of the edge, so the following moves drag it
        // straight away.
        pair = AddVertex(pair.zone, GetLineIndex(pair), pos);
        DrawConditionModified();
    }
    m_pressedZone = pair.zone;
    m_pressedTarget = pair.target;
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    m_pressPoint = pos;
    m_hoverTarget = -1;
}

void VAElementMuitiRegion::MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos)
{
    const QSize size = PanelSize();
    const int z = m_pressedZone;
    if (m_pressedTarget == kInside && IsCounted(z)) {
        // The shift is counted from the previous move, not from the original press, because
        // m_pressPoint is updated below. With no margin in the way, a press at x 100 and moves to
        // 104 and 110 shift the zone by 4 and then 6.
        const QPointF delta = GetDiffInRange(m_pressPoint, pos, size, m_dragMargins);
        SetPolygon(m_pxZones[z], m_zones[z], delta, size);
    } else if (z >= 0 && z < kZones && GetVertexIndex({z, m_pressedTarget}) >= 0) {
        const int v = m_pressedTarget;
        // The position is first brought inside the margins and then checked against the zone's
        // other edges. If no valid place results, the vertex stays where it was but the event
        // still counts as handled.
        const QPointF q = GetPointInRange(pos, size, VAGeometry::EdgeMargins());
        const QPointF r = GetValidPoint(m_pxZones[z], v, q, true, VAGeometry::InvalidPoint());
        if (!VAGeometry::IsInvalidPoint(r)) {
            SetPoint(m_pxZones[z][v], m_zones[z][v], r, size);
        }
    } else {
        const RegionVertexPair hover = GetNearestElement(pos);
        m_hoveredZone = hover.zone;
        m_hoverTarget = hover.target;
        if (hover.zone < 0) {
            return;
        }
    }
    DrawConditionModified();
    handled = true;
    cursor = CURSOR_POINTING_HAND;
    // Also serves as the hover position, from which DrawEditComponent places the marker on a
    // hovered edge.
    m_pressPoint = pos;
}

void VAElementMuitiRegion::MouseRelease()
{
    const int z = m_pressedZone;
    // The index is checked before the overlap test uses it. In a triangle DelVertex refuses, so a
    // vertex dropped on its neighbour stays there.
    if (z >= 0 && z < kZones && GetVertexIndex({z, m_pressedTarget}) >= 0 &&
        IsVertexOverlap(m_pxZones[z], m_pressedTarget, true)) {
        DelVertex(z, m_pressedTarget);
    }
    m_pressedZone = -1;
    m_pressedTarget = -1;
    DrawConditionModified();
}

void VAElementMuitiRegion::KeyPress(bool &handled, Qt::Key key)
{
    // The release clears the pressed pair, so the key acts only while a vertex is held down. In a
    // triangle the vertex remains, but the drag ends and the key is still handled.
    if (key != Qt::Key_Delete || GetVertexIndex({m_pressedZone, m_pressedTarget}) < 0) {
        return;
    }
    DelVertex(m_pressedZone, m_pressedTarget);
    m_pressedZone = -1;
    m_pressedTarget = -1;
    handled = true;
}

// ---- task ---------------------------------------------------------------------------------

void VAElementMuitiRegion::Import(const Json::Value &task, int displayInfo)
{
    // Empty parts are dropped: a trailing ";" does no harm, but an empty zone lowers the number of
    // parts to two and the import is rejected.
    const QStringList parts =
        QString::fromStdString(JsonIn(task, "det_region", "")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != kZones) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Wrong number of regions in json");
        return;
    }
    // Every zone is read before any is applied: a bad zone leaves all three as they were.
    QVector<QPointF> zones[kZones];
    for (int z = 0; z < kZones; ++z) {
        const QStringList numbers = parts[z].split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Integer division ignores an unpaired last number: 7 numbers give 3 vertices, while 5
        // give 2 and are rejected.
        const int g = numbers.size() / 2;
        if (g < 3) {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Insufficent number of vertexs in region [%d]", z);
            return;
        }
        for (int i = 0; i < g; ++i) {
            zones[z].append(GetStdPointFromString(numbers[2 * i], numbers[2 * i + 1]));
        }
    }
    for (int z = 0; z < kZones; ++z) {
        m_zones[z] = zones[z];
    }
    SetDisplayInfo(displayInfo);
    // A task without the key reads as -1, which is no supported type, so the colour in use is
    // kept.
    const int type = JsonIn(task, "region_type", -1);
    if (type != m_type) {
        SetRegionType(static_cast<VA_REGION_TYPE>(type));
    }
    SetRegionCount(JsonIn(task, "det_region_cnt", 1));
    UpdateUIComponent();
}

// Writes all three zones whatever the count, since Import demands exactly three. Type, count and
// display bits are not written.
Json::Value VAElementMuitiRegion::Export()
{
    QStringList zones;
    for (int z = 0; z < kZones; ++z) {
        QStringList points;
        for (const QPointF &s : m_zones[z]) {
            points << GetStringFromStdPoint(s);
        }
        zones << points.join(QLatin1Char(','));
    }
    Json::Value result(Json::objectValue);
    result["det_region"] = zones.join(QLatin1Char(';')).toStdString();
    return result;
}

void VAElementMuitiRegion::CommitChange()
{
    for (int z = 0; z < kZones; ++z) {
        m_committed[z] = m_zones[z];
    }
}

// Restores the vertices only; type, count and display flags keep their current values. The pixels
// have to be rebuilt because no committed copy of them exists.
void VAElementMuitiRegion::Revert()
{
    for (int z = 0; z < kZones; ++z) {
        m_zones[z] = m_committed[z];
    }
    UpdateUIComponent();
}

// Compares vertices alone, including those of zones above the count. A change of type or count
// does not make the element dirty.
bool VAElementMuitiRegion::IsDirty()
{
    for (int z = 0; z < kZones; ++z) {
        if (m_zones[z] != m_committed[z]) {
            return true;
        }
    }
    return false;
}

// ---- drawing ------------------------------------------------------------------------------

bool VAElementMuitiRegion::IsDrawRegionId() const
{
    return VAUtils::IsEditPanelMode(m_mode) && m_md && m_type == VA_REGION_INCLUSIVE && m_count > 1;
}

QRectF VAElementMuitiRegion::RegionIdRect(int zone, const QString &text) const
{
    const QVector<QPointF> &px = m_pxZones[zone];
    if (px.isEmpty()) {
        return QRectF();
    }
    // The label hangs on the rightmost vertex, the lowest one if several share that x.
    QPointF anchor = px[0];
    for (const QPointF &p : px) {
        if (p.x() > anchor.x() || (p.x() == anchor.x() && p.y() > anchor.y())) {
            anchor = p;
        }
    }
    const int w = QFontMetrics(QFont(QStringLiteral("arial"))).horizontalAdvance(text);
    // The label ends 6 px left of the anchor, or starts 6 px right of it when the left side has no
    // room. With text 40 wide and the anchor at x 300, left is 241 and the width 53, ending at
    // 294; at x 50 left would be -9, so the label starts at 56.
    const double left = anchor.x() - 6 - (w + 1) - 12;
    const int x = left >= 0 ? static_cast<int>(left) : static_cast<int>(anchor.x() + 6);
    // Placed 6 px below the anchor if its 22 px fit in the panel, otherwise 6 px above: for an
    // anchor at y 100 the top is 106 in a panel higher than 128, else 72.
    const int y = PanelSize().height() > anchor.y() + 6 + 22 ? static_cast<int>(anchor.y() + 6)
                                                             : static_cast<int>(anchor.y() - 6 - 22);
    return QRectF(x, y, w + 13, 22);
}

void VAElementMuitiRegion::DrawRegionId(QPainter &painter, int zone) const
{
    if (zone < 0 || zone >= kZones) {
        return;
    }
    const QString text = StrTable::LoadStr(zone == 1 ? StrTable::video_analytics_common_border
                                                     : StrTable::video_analytics_common_central);
    DrawLabel(painter, RegionIdRect(zone, text), text, VaColor(SKIN_VIDEO_ANLYSIS::LABEL_DEFAULT_COLOR));
}

void VAElementMuitiRegion::DrawPreviewComponent(QPainter &painter) const
{
    // qMin takes references; the cast hands it a temporary, so kZones needs no definition of its
    // own.
    const int count = qMin(m_count, static_cast<int>(kZones));
    if (m_areaShown) {
        for (int z = 0; z < count; ++z) {
            DrawPolygon(painter, m_pxZones[z], m_colour, VAElementMuitiRegion_cpp::kTransparent, 0);
        }
    }
    // A separate pass after all fills, so that the fill of a later zone cannot cover the outline
    // of an earlier one.
    if (m_borderShown) {
        for (int z = 0; z < count; ++z) {
            DrawPolygon(painter, m_pxZones[z], VAElementMuitiRegion_cpp::kTransparent,
                        VaColor(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR), VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH));
        }
    }
}

void VAElementMuitiRegion::DrawEditComponent(QPainter &painter) const
{
    const int count = qMin(m_count, static_cast<int>(kZones));
    const QColor transparent = VAElementMuitiRegion_cpp::kTransparent;
    const QColor vertexFill = VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_BRUSH_COLOR);
    const double radius = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_RADIUS);
    const double enlarged = VaInt(SKIN_VIDEO_ANLYSIS::VERTEX_ENLARGE_RADIUS);
    for (int z = 0; z < count; ++z) {
        DrawPolygon(painter, m_pxZones[z], m_colour, transparent, 0);
    }
    for (int z = 0; z < count; ++z) {
        DrawPoints(painter, m_pxZones[z], vertexFill, transparent, radius);
        DrawPolygon(painter, m_pxZones[z], transparent, VaColor(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_COLOR),
                    VaInt(SKIN_VIDEO_ANLYSIS::LINE_DEFAULT_WIDTH));
    }
    // While something is pressed no hover marker is drawn. A held vertex is painted again over the
    // normal one; a zone dragged by its inside gets no highlight.
    if (m_pressedZone >= 0) {
        const int v = GetVertexIndex({m_pressedZone, m_pressedTarget});
        if (v >= 0) {
            DrawPoints(painter, {m_pxZones[m_pressedZone][v]}, VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_PRESSED_BRUSH_COLOR),
                       transparent, radius);
        }
    } else if (IsCounted(m_hoveredZone)) {
        const RegionVertexPair hover{m_hoveredZone, m_hoverTarget};
        const QVector<QPointF> &px = m_pxZones[m_hoveredZone];
        const int v = GetVertexIndex(hover);
        const int e = GetLineIndex(hover);
        if (v >= 0) {
            DrawPoints(painter, {px[v]}, vertexFill, transparent, enlarged);
        } else if (e >= 0) {
            // Previews where a press would insert a vertex: the point of the hovered edge nearest
            // to the pointer, before AddVertex applies the panel margins.
            DrawPoints(painter, {ProjectPoint(px[e], px[(e + 1) % px.size()], m_pressPoint, true)}, vertexFill,
                       VaColor(SKIN_VIDEO_ANLYSIS::VERTEX_DEFAULT_PEN_COLOR), enlarged);
        }
    }
    if (IsDrawRegionId()) {
        for (int z = 0; z < count; ++z) {
            DrawRegionId(painter, z);
        }
    }
}
