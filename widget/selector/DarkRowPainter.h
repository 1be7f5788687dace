#pragma once
// What the dark row delegates (SourceDelegate, CameraDelegate) share: the slate or blue row
// background from x = 0, and the white display text elided on the right, left-aligned and
// vertically centred after an indent.

#include <QColor>

class QModelIndex;
class QPainter;
class QRect;

namespace DarkRowPainter {

QColor SlateColor();
QColor HoverColor();
// Fills the row (from x = 0 with the cell's top, width and height) and draws the text in the
// painter's current font.
void Paint(QPainter *painter, const QRect &cell, const QModelIndex &index, bool highlighted, int indent);

}  // namespace DarkRowPainter
