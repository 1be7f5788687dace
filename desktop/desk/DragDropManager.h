#pragma once
// The program-wide owner of the drag item that follows the cursor inside the main dialog while
// something is dragged there, and the place where drop targets say whether the current position
// would accept the drop. It also notices drags of files from outside the program.
//
// Contract: the main dialog makes one manager (its child) and forwards its four drag events here;
// GetInstance finds it through the main dialog. A drag source hands over its item (SetDragItem,
// CreateDragLabel) and ends the drag with Reset, DeleteDragItem or TakeDragItem; the item is
// re-parented to the main dialog. The item is held weakly, so a deleted item reads as none.
// DeleteDragItem emits SigBeforeDragItemDelete first (receivers clean up drag state), and deletes
// only items whose parent is the main dialog. In mode 0 an entry into the bare main dialog marks
// the item invalid; in mode 1 (shortcut drags) the item's validity is left as it is. A drop on the
// bare main dialog is never accepted. GUI thread only.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "widget/interface/DragDropManagerIf.h"

class BorvDragItem;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

using DRAG_MODE = int;

class DragDropManager : public QObject, public DragDropManagerIf
{
    Q_OBJECT
public:
    explicit DragDropManager(QObject *parent);

    // The main dialog's manager, or null without main dialog or manager.
    static DragDropManager *GetInstance();

    void SetDragMode(DRAG_MODE mode) { m_dragMode = mode; }
    DRAG_MODE GetDragMode() const { return m_dragMode; }
    bool IsExternDrag() const { return m_externDrag; }
    void SetDragItem(BorvDragItem *item);
    void CreateDragLabel(int count) override;
    QWidget *GetDragItem() const;
    void TakeDragItem();
    void SetDragItemValid(bool valid) override;
    // pos in target's coordinates.
    void MoveDragItem(QWidget *target, const QPoint &pos) override;
    void DeleteDragItem() override;
    void Reset();

    void HandleDragEnterEvent(QDragEnterEvent *event);
    void HandleDragMoveEvent(QDragMoveEvent *event);
    void HandleDragLeaveEvent(QDragLeaveEvent *event);
    void HandleDropEvent(QDropEvent *event);

signals:
    void SigExternDragStarted();
    void SigExternDragEnded();
    void SigBeforeDragItemDelete();

public slots:
    void SlotSetExternDragStarted();
    void SlotSetExternDragEnded();

private:
    DRAG_MODE m_dragMode = 0;
    bool m_externDrag = false;
    QPointer<BorvDragItem> m_dragItem;
};
