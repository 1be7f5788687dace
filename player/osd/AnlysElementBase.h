#pragma once
// One shape of the detection-zone editor (zone grid, object square, quadrangle). Not a QObject:
// the editor panel owns its three elements, hands them input in a fixed order (the first
// visible element that takes a press gets the moves and the release alone) and paints the
// visible ones in that order. Positions handed in are panel pixels already clamped to
// 0..W-1 x 0..H-1. Cursor values: 0 arrow, 1 open hand, 2 closed hand. GUI thread.

#include <QPoint>
#include <QSize>

#include "skin/CursorMgr.h"

class QPainter;
class QWidget;

class AnlysElementBase
{
public:
    explicit AnlysElementBase(QWidget *panel) : m_panel(panel) {}
    virtual ~AnlysElementBase() = default;

    virtual bool IsVisible() const { return m_visible; }
    // Repaints the panel when the value changes.
    virtual void SetVisible(bool visible);
    virtual void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos) = 0;
    virtual void MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos) = 0;
    virtual void MouseRelease() = 0;
    virtual void Paint(QPainter &painter) const = 0;

protected:
    QSize PanelSize() const;
    void Repaint() const;

    QWidget *m_panel;
    bool m_visible = false;
};
