#pragma once
// The quadrangle of the detection-zone editor: four corners in standard coordinates (0..9999)
// with a handle image each (normal, hover, pressed). A corner or the whole body is dragged;
// corners stay inside the frame by the handle padding, and a dragged body keeps its shape (the
// move is cut where the first corner meets the padding). Targets: 0..3 a corner, 4 the body,
// -1 nothing; corners are hit-tested from 3 down to 0 before the body. GUI thread.

#include <QPoint>

#include "player/analysis/DetectionQuad.h"
#include "player/osd/AnlysElementBase.h"
#include "player/osd/VertexImageSet.h"

class AnlysElementQuad : public AnlysElementBase
{
public:
    static constexpr int kBody = 4;

    explicit AnlysElementQuad(QWidget *panel);

    const DetectionQuad &GetDetectQuad() const { return m_quad; }
    void SetDetectQuad(const DetectionQuad &quad) { m_quad = quad; }
    static bool IsVertexIndex(int i) { return i >= 0 && i < 4; }
    static bool IsRegionIndex(int i) { return i == kBody; }
    // The handle padding in standard units.
    QPoint GetVertexPadding() const;
    int GetHoveredTargetIdx(const QPoint &pos) const;
    IMAGE_ANALYSIS_BUTTON_STATUS GetHandleState(int corner) const { return m_states[corner]; }
    int GetPressedTarget() const { return m_pressed; }
    // Back to rest: handle states 0, nothing pressed.
    void ClearState();

    void SetVisible(bool visible) override;
    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos) override;
    void MouseRelease() override;
    void Paint(QPainter &painter) const override;

private:
    QPoint Corner(int i) const { return QPoint(m_quad.values[2 * i], m_quad.values[2 * i + 1]); }
    void SetCorner(int i, const QPoint &p);
    QRect HandleRect(int corner) const;
    // Sets the states (`state` for `corner`, 0 for the others); whether any changed.
    bool SetStates(int corner, IMAGE_ANALYSIS_BUTTON_STATUS state);

    DetectionQuad m_quad;
    IMAGE_ANALYSIS_BUTTON_STATUS m_states[4] = {};
    int m_pressed = -1;
    QPoint m_pressPoint;
};
