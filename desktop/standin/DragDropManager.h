#pragma once
// Stand-in: the drag-and-drop handling of the main dialog (shortcuts and cameras dropped on the
// desktop). Replaced by the desktop drag and drop of the window manager and desktop layer; until
// then nothing can be dropped on the desktop.

#include <QDragEnterEvent>
#include <QObject>

class DragDropManager : public QObject
{
public:
    explicit DragDropManager(QObject *parent) : QObject(parent) {}

    void HandleDragEnterEvent(QDragEnterEvent *event) { event->ignore(); }
    void HandleDragMoveEvent(QDragMoveEvent *event) { event->ignore(); }
    void HandleDragLeaveEvent(QDragLeaveEvent *) {}
    void HandleDropEvent(QDropEvent *event) { event->ignore(); }
};
