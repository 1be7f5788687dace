#pragma once
// The zone grid of the detection-zone editor: 40 x 30 cells over the picture. A press starts a
// rectangle of cells and a release paints every cell in it with the zone value (0 or 1); the
// grid takes every press that reaches it. Cells are cut at the pixels floor(c * W / 40), so the
// cell maths agree both ways at widths that are no multiple of 40. GUI thread.

#include <QRect>

#include "player/analysis/DetectionZone.h"
#include "player/osd/AnlysElementBase.h"

typedef int AnlysZoneValue;

class AnlysElementZone : public AnlysElementBase
{
public:
    static constexpr int kColumns = DetectionZone::kColumns;
    static constexpr int kRows = DetectionZone::kRows;

    explicit AnlysElementZone(QWidget *panel) : AnlysElementBase(panel) {}

    const DetectionZone &GetDetectZone() const { return m_zone; }
    void SetDetectZone(const DetectionZone &zone);
    void SetZoneValue(AnlysZoneValue value) { m_value = value; }
    AnlysZoneValue GetZoneValue() const { return m_value; }
    void FillAll(AnlysZoneValue value);
    // Drops a drag in progress (start and end cells back to (-1, -1)).
    void CancelDrag();
    QPoint GetDragStart() const { return m_dragStart; }
    QPoint GetDragEnd() const { return m_dragEnd; }

    static int ZoneToTopLeftPixel(int cell, double cellSize, int total);
    static int ZoneToBottomRightPixel(int cell, double cellSize, int total);
    static int PixelToZone(int px, double cellSize, int count);
    // The rectangle of columns and rows between two cells; empty when either is (-1, -1).
    static QRect GetDraggedZoneRect(const QPoint &start, const QPoint &end);

    void SetVisible(bool visible) override;
    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos) override;
    void MouseRelease() override;
    void Paint(QPainter &painter) const override;

private:
    QPoint CellAt(const QPoint &pos) const;

    DetectionZone m_zone;
    QPoint m_dragStart{-1, -1};
    QPoint m_dragEnd{-1, -1};
    AnlysZoneValue m_value = 1;
};
