#pragma once
// The intrusion-fence element of the analytics overlay (analyze type 8): an open polyline of 2
// to 18 vertices with one direction hint per segment.
//
// Direction: 1 and 2 are one way, towards one side of the fence or the other (the hints and
// their arrows sit on that side); 3 is both ways (no arrows, hints not hit-tested); 0 is none
// set yet. In mode 2 the operator drags vertices (kept 3 px inside the panel, never crossing
// another segment), inserts one by a left press on a segment (at most 18), deletes one with the
// right button, the Delete key or by dropping it on a neighbour (at least 2 remain), and flips a
// one-way direction by clicking a hint. In mode 6 the fence is drawn when display bit 16 asks,
// in the trigger colour for 600 frame-id units (ms) after the last frame with a detected object.
//
// Targets (pressed and hover), n vertices: 0..n-1 vertex, n..2n-2 segment t - n, 2n-1..3n-3
// hint t - 2n + 1, -1 nothing. Task keys "fence_line" (ratio texts) and "fence_dir_flag". GUI
// thread.

#include <QVector>

#include "player/osd/VAElementBase.h"
#include "player/osd/VATimeEventChecker.h"

class VAElementIntrusionDetection : public VAElementBase
{
    Q_OBJECT
public:
    static constexpr int kMinVertices = 2;
    static constexpr int kMaxVertices = 18;
    static constexpr int kHold = 600;

    explicit VAElementIntrusionDetection(QWidget *panel);

    // 1..3; another value is logged and ignored.
    void SetFenceDirection(int direction);
    void SetActivate(int frameId, bool on);

    int GetNearestElement(const QPointF &p) const;
    int GetVertexIndex(int t) const { return t >= 0 && t < m_pxVertices.size() ? t : -1; }
    int GetLineIndex(int t) const;
    int GetHintPointIndex(int t) const;
    // The index of the new vertex, or -1 at the limit.
    int AddVertex(int segment, const QPointF &pos);
    void DelVertex(int vertex);
    void UpdateHintPoint(int i);
    void UpdateAllHintPoints();
    void DrawArrows(QPainter &painter, const QColor &pen) const;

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
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    void CommitChange() override;

    // ---- state, for the panel and for tests ----
    int GetFenceDirection() const { return m_direction; }
    bool IsActive() const { return m_activation.IsActive(); }
    bool IsFenceShown() const { return m_fenceShown; }
    const QVector<QPointF> &GetVertices() const { return m_vertices; }
    const QVector<QPointF> &GetPixelVertices() const { return m_pxVertices; }
    const QVector<QPointF> &GetHintPoints() const { return m_hints; }

private:
    QVector<QPointF> m_committedVertices;
    int m_committedDirection = 0;
    QVector<QPointF> m_vertices;
    QVector<QPointF> m_pxVertices;
    QVector<QPointF> m_hints;
    int m_direction = 0;
    bool m_fenceShown = false;
    VATimeEventChecker m_activation{kHold};
};
