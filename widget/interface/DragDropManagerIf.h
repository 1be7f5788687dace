#pragma once
// What the widget kit needs of the desktop's drag-and-drop manager: a label following the cursor
// that shows how many items a drag carries, and its removal when the drag ends. The desktop
// layer's manager implements it and the main dialog hands it out (MainDialogBase::
// GetDragDropManagerIf); without one a drag simply shows no label. GUI thread only.

class QPoint;
class QWidget;

class DragDropManagerIf
{
public:
    virtual ~DragDropManagerIf() = default;
    // Creates the label for count items and makes it the current drag item.
    virtual void CreateDragLabel(int count) = 0;
    // Removes the current drag item, if any.
    virtual void DeleteDragItem() = 0;
    // Tells the current drag item whether the widget under the cursor would take the drop.
    virtual void SetDragItemValid(bool valid) = 0;
    // Moves the current drag item to pos, given in target's coordinates, and shows it.
    virtual void MoveDragItem(QWidget *target, const QPoint &pos) = 0;
};
