#pragma once
// The object square of the detection-zone editor: a square whose side is sqrt(size) / 10 of
// the frame's side (size in percent of the frame area, 1..100), kept in standard coordinates
// (0..9999) by its centre and always wholly inside the frame. Dragging it moves its centre
// with the pointer; a new size keeps it inside. No outline, a translucent orange fill. GUI
// thread.

#include <QRect>

#include "player/osd/AnlysElementBase.h"

class AnlysElementObj : public AnlysElementBase
{
public:
    explicit AnlysElementObj(QWidget *panel);

    QRect GetObjectStdRect() const;
    QRect GetObjectPxRect() const;
    QPoint GetObjectStdPos(const QPoint &px) const;
    void SetObjectSize(int size);
    int GetObjectSize() const { return m_size; }
    QPoint GetCentre() const { return m_centre; }
    void ResetPosition();

    void MousePress(bool &handled, CURSOR_TYPE &cursor, const QPoint &pos) override;
    void MouseMove(bool &handled, CURSOR_TYPE &cursor, bool pressed, const QPoint &pos) override;
    void MouseRelease() override {}
    void Paint(QPainter &painter) const override;

private:
    int m_size = 1;
    QPoint m_centre;
};
