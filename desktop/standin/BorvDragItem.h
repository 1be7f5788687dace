#pragma once
// Stand-in: the widget that follows the cursor during a drag inside the main dialog. Replaced by
// the drag items of the main-menu and shortcut layer; the drag-and-drop manager holds one of
// these. GUI thread only.

#include <QPushButton>

class BorvDragItem : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    virtual void SetValid(bool valid) = 0;
    // pos in main-dialog coordinates.
    virtual void MoveByMousePosition(const QPoint &pos) = 0;
};
