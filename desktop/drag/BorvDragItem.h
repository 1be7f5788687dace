#pragma once
// Base of every widget that follows the mouse inside the main dialog while something is dragged
// there (the count label of dragged list items, the picture of a dragged app icon, the e-map's
// placed items). The platform's own drag picture stays empty; the drag-and-drop manager keeps one
// of these as a child of the main dialog, places it for every mouse position and tells it whether
// a drop there would be accepted. GUI thread only.

#include <QPushButton>

class BorvDragItem : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvDragItem(QWidget *parent);

    // Shows whether a drop at the current place would be accepted.
    virtual void SetValid(bool valid) = 0;
    // Places the item for a mouse position given in its parent's coordinates.
    virtual void MoveByMousePosition(QPoint pos) = 0;
};
