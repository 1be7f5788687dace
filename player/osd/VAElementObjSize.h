#pragma once
// The object-size element of the analytics overlay: one axis-aligned rectangle whose area, in
// percent of the video area (0.2 to 25, one decimal), is an object size of the task. Visible
// only in mode 3; draws nothing in the viewing modes and keeps nothing in the task's JSON.
//
// SetOjbectSize rebuilds the rectangle with its bottom-left corner at (15 %, 85 %) and emits
// nothing. Dragging a corner resizes the rectangle against the opposite corner (keeping its
// proportions at 25 %, its shorter side of at least 2 px at 0.2 %), dragging the inside moves
// it; every move of a drag emits SigObjectSizeChanged with the new size. Corners are numbered
// 0..3 round the rectangle; a drag across the opposite corner may reverse their order, and the
// top-left index follows. Targets: 0..3 corner, -2 inside, -1 nothing. GUI thread.

#include <QVector>

#include "player/osd/VAElementBase.h"

class VAElementObjSize : public VAElementBase
{
    Q_OBJECT
public:
    static constexpr double kMaxPercent = 25.0;
    static constexpr double kMinPercent = 0.2;

    explicit VAElementObjSize(QWidget *panel);

    void SetOjbectSize(double percent);
    int GetMaxArea() const;
    int GetMinArea() const;
    double GetSqureEdgeRatio() const;
    double GetAreaPercent(const QPointF &diagonal) const;
    double GetRoundFloatNumber(double value) const;
    int GetOppositeIdx(int i) const { return (i + 2) & 3; }
    int GetVertexIndex(int i) const { return i >= 0 && i < m_pxCorners.size() ? i : -1; }
    int GetNearestElement(const QPointF &p) const;
    void UpdateLeftTopVertexIndex();
    void UpdateOjbectSize();

    void SetMode(VA_PANEL_MODE mode) override;
    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos) override;
    void MouseRelease() override;
    void UpdateStdPoint() override;
    void UpdateUIComponent() override;
    void DrawPreviewComponent(QPainter &) const override {}
    void DrawEditComponent(QPainter &painter) const override;

    // ---- state, for the panel and for tests ----
    double GetObjectSize() const { return m_objectSize; }
    int GetLeftTopIndex() const { return m_topLeft; }
    const QVector<QPointF> &GetCorners() const { return m_corners; }
    const QVector<QPointF> &GetPixelCorners() const { return m_pxCorners; }
    // The rectangle of the size label.
    QRectF LabelRect() const;

signals:
    void SigObjectSizeChanged(double percent);

public slots:
    // The panel's entry for a typed size: SetOjbectSize.
    void SlotSetObjectSize(double percent) { SetOjbectSize(percent); }

private:
    QVector<QPointF> m_corners;
    QVector<QPointF> m_pxCorners;
    int m_topLeft = 0;
    double m_objectSize = kMaxPercent;
};
