#pragma once
// The multi-region element of the analytics overlay: up to three closed detection zones of the
// region-based analyze types (0, 1, 2, 4, 5), inclusive or exclusive.
//
// All three zones are always kept and exported ("det_region", three zones of ratio texts joined
// by ";"); only zones below the zone count are drawn and hit-tested. In mode 0 the operator drags
// a vertex (its two edges may not cross another edge of the zone, and it stays 3 px inside the
// panel), drags a whole zone, inserts a vertex by a left press on an edge, and deletes one with
// the right button, the Delete key or by dropping it on a neighbour; a zone keeps at least three
// vertices. In mode 4 the zones are drawn filled, outlined, both or not at all as the display
// bits 4 and 8 say. Deep motion detection (SetMdMode) has its own default zones and, while two
// or more inclusive zones are edited, labels zone 1 "Border" and the others "Central".
//
// Import is all or nothing: a "det_region" without exactly three zones, or with a zone of fewer
// than three vertices, is logged and changes nothing. Hit-testing prefers vertices, then edges,
// then insides, the lower zone winning ties. GUI thread.

#include <QColor>
#include <QVector>

#include "player/osd/VAElementBase.h"
#include "widget/analytics/VAUtils.h"

class VAElementMuitiRegion : public VAElementBase
{
    Q_OBJECT
public:
    static constexpr int kZones = 3;
    // The target of a pair that lies inside a zone.
    static constexpr int kInside = -2;

    // A zone and a target within it: a vertex 0..n-1, an edge n..2n-1 (edge e joins vertex e and
    // e + 1, the last one closing the polygon), kInside; (-1, -1) is nothing.
    struct RegionVertexPair
    {
        int zone = -1;
        int target = -1;
        bool operator==(const RegionVertexPair &o) const { return zone == o.zone && target == o.target; }
    };

    explicit VAElementMuitiRegion(QWidget *panel);

    // Does nothing for the current type; another value than 0 or 1 is logged and stored with the
    // colour kept.
    void SetRegionType(VA_REGION_TYPE type);
    // 1..3; another count is logged and ignored.
    void SetRegionCount(int count);
    void SetMdMode(bool motion);

    RegionVertexPair GetNearestElement(const QPointF &p) const;
    RegionVertexPair GetNearestPointPair(const QPointF &p) const;
    RegionVertexPair GetNearestLinePair(const QPointF &p) const;
    int GetNearestPointInRegion(int zone, const QPointF &p) const;
    int GetNearestLineInRegion(int zone, const QPointF &p) const;
    int GetVertexIndex(const RegionVertexPair &pair) const;
    int GetLineIndex(const RegionVertexPair &pair) const;
    int GetRegionIndex(const RegionVertexPair &pair) const;

    // Inserts a vertex on edge `edge` of `zone` at the point of the edge nearest to pos (kept 3 px
    // inside the panel); returns the new vertex.
    RegionVertexPair AddVertex(int zone, int edge, const QPointF &pos);
    // Refused silently for a triangle.
    void DelVertex(int zone, int vertex);

    bool IsDrawRegionId() const;
    void DrawRegionId(QPainter &painter, int zone) const;
    // The rectangle DrawRegionId draws the label of `zone` in.
    QRectF RegionIdRect(int zone, const QString &text) const;

    void SetMode(VA_PANEL_MODE mode) override;
    void SetDisplayInfo(int bits) override;
    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos) override;
    void MouseRelease() override;
    void KeyPress(bool &handled, Qt::Key key) override;
    void Import(const Json::Value &task, int displayInfo) override;
    Json::Value Export() override;
    void UpdateStdPoint() override;
    void UpdateUIComponent() override;
    void DrawPreviewComponent(QPainter &painter) const override;
    void DrawEditComponent(QPainter &painter) const override;
    void Revert() override;
    bool IsDirty() override;
    void CommitChange() override;

    // ---- state, for the panel and for tests ----
    bool IsMotionDetection() const { return m_md; }
    VA_REGION_TYPE GetRegionType() const { return m_type; }
    int GetRegionCount() const { return m_count; }
    QColor GetRegionColor() const { return m_colour; }
    bool IsAreaShown() const { return m_areaShown; }
    bool IsBorderShown() const { return m_borderShown; }
    const QVector<QPointF> &GetZone(int zone) const { return m_zones[zone]; }
    const QVector<QPointF> &GetPixelZone(int zone) const { return m_pxZones[zone]; }
    QVector<QVector<QPointF>> GetRegions() const;
    // The first counted zone whose edges cross (not a simple polygon), or -1.
    int FirstCrossedZone() const;
    int GetPressedZone() const { return m_pressedZone; }
    int GetHoveredZone() const { return m_hoveredZone; }

private:
    bool IsCounted(int zone) const { return zone >= 0 && zone < m_count && zone < kZones; }

    QVector<QPointF> m_committed[kZones];
    QVector<QPointF> m_zones[kZones];
    QVector<QPointF> m_pxZones[kZones];
    int m_count = 0;
    VA_REGION_TYPE m_type = static_cast<VA_REGION_TYPE>(-1);
    bool m_md = false;
    QColor m_colour;
    bool m_areaShown = false;
    bool m_borderShown = false;
    int m_pressedZone = -1;
    int m_hoveredZone = -1;
};
