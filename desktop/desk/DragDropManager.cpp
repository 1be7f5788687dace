/*
 * Tracks one drag item through a weak pointer and moves, marks, shows and deletes it as drag
 * sources, drop targets and the main dialog's forwarded events ask. Setting a different item
 * deletes the former one. Drags of outside files are tracked apart from it in m_externDrag, which
 * a drag entry or SlotSetExternDragStarted sets and a leave or drop clears.
 */
#include "desktop/desk/DragDropManager.h"

#include <QDragEnterEvent>
#include <QDropEvent>

#include "desktop/drag/BorvDragItem.h"
#include "desktop/drag/BorvDragLabel.h"
#include "desktop/drag/DragUtil.h"
#include "widget/window/MainDialogBase.h"

DragDropManager::DragDropManager(QObject *parent) : QObject(parent)
{
}

DragDropManager *DragDropManager::GetInstance()
{
    MainDialogBase *main = GetMainDialog();
    return main ? dynamic_cast<DragDropManager *>(main->GetDragDropManagerIf()) : nullptr;
}

void DragDropManager::SetDragItem(BorvDragItem *item)
{
    if (m_dragItem && m_dragItem != item) {
        DeleteDragItem();
    }
    m_dragItem = item;
    if (item && GetMainDialog() && item->parentWidget() != GetMainDialog()) {
        // setParent hides the widget, so it stays unseen until MoveDragItem or
        // HandleDragEnterEvent shows it.
        item->setParent(GetMainDialog());
    }
}

void DragDropManager::CreateDragLabel(int count)
{
    auto *label = new BorvDragLabel(GetMainDialog());
    label->SetSelectedCount(count);
    SetDragItem(label);
}

QWidget *DragDropManager::GetDragItem() const
{
    return m_dragItem.data();
}

// Gives the item up without deleting it or emitting SigBeforeDragItemDelete; its lifetime is then
// the caller's concern.
void DragDropManager::TakeDragItem()
{
    m_dragItem = nullptr;
}

void DragDropManager::SetDragItemValid(bool valid)
{
    if (m_dragItem) {
        m_dragItem->SetValid(valid);
    }
}

void DragDropManager::MoveDragItem(QWidget *target, const QPoint &pos)
{
    if (!m_dragItem || !target) {
        return;
    }
    // Global mapping also serves targets that are not (yet) inside the main dialog.
    QWidget *main = GetMainDialog();
    const QPoint global = target->mapToGlobal(pos);
    m_dragItem->MoveByMousePosition(main ? main->mapFromGlobal(global) : global);
    m_dragItem->raise();
    m_dragItem->show();
}

void DragDropManager::DeleteDragItem()
{
    if (!m_dragItem) {
        return;
    }
    BorvDragItem *item = m_dragItem.data();
    // Cleared before the signal, so a receiver that calls GetDragItem or DeleteDragItem finds none
    // and cannot delete it twice.
    m_dragItem = nullptr;
    item->disconnect();
    emit SigBeforeDragItemDelete();
    if (GetMainDialog() && item->parentWidget() == GetMainDialog()) {
        // Queued, so the item outlives the handler that is running now, which may be its own.
        QMetaObject::invokeMethod(item, "deleteLater", Qt::QueuedConnection);
    }
}

void DragDropManager::Reset()
{
    m_dragMode = 0;
    DeleteDragItem();
}

void DragDropManager::HandleDragEnterEvent(QDragEnterEvent *event)
{
    if (DragUtil::IsDraggingExternFile(event)) {
        m_externDrag = true;
        emit SigExternDragStarted();
    }
    if (m_dragItem) {
        if (m_dragMode == 0) {
            m_dragItem->SetValid(false);
        }
        m_dragItem->show();
        m_dragItem->raise();
    }
    event->accept();
}

void DragDropManager::HandleDragMoveEvent(QDragMoveEvent *event)
{
    if (!m_dragItem) {
        event->ignore();
        return;
    }
    m_dragItem->MoveByMousePosition(event->pos());
    event->accept();
}

void DragDropManager::HandleDragLeaveEvent(QDragLeaveEvent *event)
{
    SlotSetExternDragEnded();
    event->accept();
}

void DragDropManager::HandleDropEvent(QDropEvent *event)
{
    SlotSetExternDragEnded();
    event->ignore();
}

void DragDropManager::SlotSetExternDragStarted()
{
    m_externDrag = true;
    emit SigExternDragStarted();
}

void DragDropManager::SlotSetExternDragEnded()
{
    // The flag keeps leaves and drops of inner drags from emitting SigExternDragEnded, and a
    // repeated end from emitting it twice.
    if (m_externDrag) {
        m_externDrag = false;
        emit SigExternDragEnded();
    }
}
