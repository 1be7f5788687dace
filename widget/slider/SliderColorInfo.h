#pragma once
// The colours of a progress slider: the played part left of the handle, the unplayed part right
// of it, the shades laid over the groove up to the pointer (backward: pointer left of the handle,
// forward: right of it), and whether the backward shade is left out.

#include <QColor>

struct SliderColorInfo
{
    QColor playedColor = QColor(0, 146, 227);
    QColor unplayedColor = QColor(114, 114, 114);
    QColor backwardHoverColor = QColor::fromRgbF(0, 0, 0, 0.1);
    QColor forwardHoverColor = QColor::fromRgbF(1, 1, 1, 0.3);
    bool noBackwardHover = false;
};
