#pragma once
// An input field that opens pop-ups: IsUnderMouse() is true when the global point is over the
// field or over a pop-up the field has open.

#include <QPoint>

class BorvUnderMouse
{
public:
    virtual ~BorvUnderMouse() {}
    virtual bool IsUnderMouse(QPoint pos) const = 0;
};
