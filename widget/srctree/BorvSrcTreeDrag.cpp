// Drag and drop of the source tree. A press on a selected row starts a drag whose MIME data
// describes the pressed row ("DragFromSrcList" and the keys below) and carries the tree's scope
// id, so that only targets of the window that owns the tree take it. The tree also takes rows
// back: from the selected list of a camera picker and channels dragged out of a layout.

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/window/MainDialogBase.h"

namespace BorvSrcTreeDragFile {
// Only the presence of these four formats is tested here, through hasFormat, so the value stored
// under them can stay empty.
const char kFromSrcList[] = "DragFromSrcList";
const char kFromSelectedList[] = "DragFromSelectedList";
const char kFromLayoutDisplay[] = "DragFromLayoutDisplay";
const char kFromEmapView[] = "DragFromEmapView";

// A column as decimal text; a column that holds no value gives an empty value.
QByteArray ColBytes(const QTreeWidgetItem *row, int column)
{
    // The validity test keeps a missing value apart from a real zero: a column holding 0 gives
    // "0", while an unset one gives empty bytes.
    const QVariant value = row->data(column, Qt::EditRole);
    return value.isValid() ? QByteArray::number(value.toInt()) : QByteArray();
}

// Looks the manager up afresh on every call and gives null when there is no main dialog, so
// callers test the result each time.
DragDropManagerIf *Manager()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetDragDropManagerIf() : nullptr;
}

// A key that is absent reads as empty data and therefore comes back as 0, the same as a stored
// "0".
int KeyInt(const QMimeData *mime, const char *key)
{
    return mime->data(QString::fromLatin1(key)).toInt();
}
}  // namespace BorvSrcTreeDragFile

void BorvSrcTreeWidget::SetIOPortInfo(QMimeData *mime, const QTreeWidgetItem *row) const
{
    using BorvSrcTreeDragFile::ColBytes;
    // A row that is not an IO port adds none of the four keys, so the mere presence of "IsIOPort"
    // already marks a port.
    if (!mime || !row || !row->data(COL_IS_IO_PORT, Qt::EditRole).toBool()) {
        return;
    }
    mime->setData(QStringLiteral("IOPortIdx"), ColBytes(row, COL_PORT_IDX));
    mime->setData(QStringLiteral("IOPortType"), ColBytes(row, COL_PORT_TYPE));
    mime->setData(QStringLiteral("IsIOPort"), ColBytes(row, COL_IS_IO_PORT));
    mime->setData(QStringLiteral("PairedCamId"), ColBytes(row, COL_PAIRED_CAM_ID));
}

// Describes the pressed row alone, however many are selected; the others travel only as the count.
// The pressed row must not be null, and the caller owns the result until it hands it to the drag.
QMimeData *BorvSrcTreeWidget::CreateDragMimeData(const QTreeWidgetItem *pressed, int count) const
{
    using BorvSrcTreeDragFile::ColBytes;
    auto *mime = new QMimeData();
    mime->setText(pressed->text(COL_NAME));
    mime->setData(QString::fromLatin1(BorvSrcTreeDragFile::kFromSrcList), QByteArray());
    // dragEnterEvent compares these bytes with the receiving tree's own scope id and refuses the
    // drag when they differ.
    mime->setData(QStringLiteral("DragScopeId"), m_dragScopeId);
    mime->setData(QStringLiteral("ItemSelectedCount"), QByteArray::number(count));
    mime->setData(QStringLiteral("ItemType"), ColBytes(pressed, COL_TYPE));
    // Unlike the keys written through ColBytes, this one is never empty: a row without a device
    // type sends "0".
    mime->setData(QStringLiteral("ItemDeviceType"),
                  QByteArray::number(pressed->data(COL_DEVICE_TYPE, Qt::EditRole).toInt()));
    mime->setData(QStringLiteral("ItemCrvId"), ColBytes(pressed, COL_CRV_ID));
    mime->setData(QStringLiteral("ItemId"), ColBytes(pressed, COL_ITEM_ID));
    mime->setData(QStringLiteral("ItemIdOnRecServer"), ColBytes(pressed, COL_ID_ON_REC_SERVER));
    const int type = pressed->data(COL_TYPE, Qt::EditRole).toInt();
    if (type == EMAP_ITEM_CAMERA || type == EMAP_ITEM_IO_MODULE) {
        SetIOPortInfo(mime, pressed);
    }
    // Each type with a status has its own column and its own key, so a receiver must pick the key
    // by "ItemType"; other types send no status at all.
    switch (type) {
        case EMAP_ITEM_CAMERA:
            mime->setData(QStringLiteral("ItemCamStatus"), ColBytes(pressed, COL_STATUS));
            break;
        case EMAP_ITEM_DOOR:
            mime->setData(QStringLiteral("ItemDoorStatus"), ColBytes(pressed, COL_DOOR_STATUS));
            break;
        case EMAP_ITEM_IO_MODULE:
            mime->setData(QStringLiteral("ItemIOModuleStatus"), ColBytes(pressed, COL_IOMODULE_STATUS));
            break;
        case EMAP_ITEM_POS:
            mime->setData(QStringLiteral("ItemPosStatus"), ColBytes(pressed, COL_POS_STATUS));
            break;
        case EMAP_ITEM_SPEAKER:
        case EMAP_ITEM_SPEAKER_GROUP:
            mime->setData(QStringLiteral("ItemSpeakerStatus"), ColBytes(pressed, COL_SPEAKER_STATUS));
            break;
        case EMAP_ITEM_VA_TASK:
            mime->setData(QStringLiteral("ItemVAStatus"), ColBytes(pressed, COL_VA_STATUS));
            break;
        default:
            break;
    }
    return mime;
}

// Runs the whole drag from press to release: exec returns only once the drag has ended, and
// FinishDrag then applies the outcome to the rows that still exist.
void BorvSrcTreeWidget::SlotItemPressed(QTreeWidgetItem *pItem)
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (!pItem || selected.isEmpty()) {
        return;
    }
    const int count = selected.size();
    emit SigItemSelectedCount(count);
    // The drag runs a loop of its own, in which a layout push or a finished load may rebuild the
    // tree (deleting these rows) or the window may go: the rows are held as persistent indexes,
    // which a rebuild invalidates, and the tree and the drag as guarded pointers.
    QList<QPersistentModelIndex> selectedIndexes;
    selectedIndexes.reserve(count);
    for (QTreeWidgetItem *row : selected) {
        selectedIndexes.append(QPersistentModelIndex(indexFromItem(row)));
    }
    const QPersistentModelIndex pressedIndex(indexFromItem(pItem));
    const QPointer<BorvSrcTreeWidget> self(this);
    const QPointer<QDrag> drag(new QDrag(this));
    drag->setMimeData(CreateDragMimeData(pItem, count));
    drag->setPixmap(
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_DRAG_CURSOR)));
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);
    DragDropManagerIf *manager = BorvSrcTreeDragFile::Manager();
    // The label must exist before exec, which blocks until the drag is over.
    if (manager) {
        manager->CreateDragLabel(count);
    }
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    // The manager is asked for again because the main dialog may have gone during exec. This comes
    // before the check of the tree, so the label is removed even when the tree was deleted.
    if ((manager = BorvSrcTreeDragFile::Manager())) {
        manager->DeleteDragItem();
    }
    // Past a deleted tree no member may be touched, so this return has to precede everything that
    // uses one.
    if (!self) {
        return;
    }
    // QDrag deletes itself later: its target is still readable here.
    const bool targetInApp = drag && drag->target() != nullptr;
    // Asks for the keys held at this moment, as the state remembered from the last delivered event
    // may be stale after the drag loop.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    QList<QTreeWidgetItem *> rows;
    // An index invalidated by a rebuild yields no item and is skipped: with three rows selected
    // and one deleted meanwhile, two reach FinishDrag.
    for (const QPersistentModelIndex &index : qAsConst(selectedIndexes)) {
        if (QTreeWidgetItem *row = itemFromIndex(index)) {
            rows.append(row);
        }
    }
    // The pressed row can be null here for the same reason. Shift or Ctrl alone is enough to make
    // the last argument true.
    FinishDrag(rows, itemFromIndex(pressedIndex), action, targetInApp,
               modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
}

void BorvSrcTreeWidget::FinishDrag(const QList<QTreeWidgetItem *> &selected, QTreeWidgetItem *pressed,
                                   Qt::DropAction action, bool targetInApp, bool modifiers)
{
    // A press that ended without a drop, a move over this tree or a modifier counts as a plain
    // click and makes the pressed row current. With Shift or Ctrl held the selection is left as
    // the press made it.
    if (action == Qt::IgnoreAction && !m_dragMoved && !modifiers && pressed) {
        setCurrentItem(pressed);
    }
    // Cleared after the test above and ahead of the return below, so that the next press starts
    // without a move on record.
    m_dragMoved = false;
    // The target is null when the drop landed in another application; such a drop changes no rows
    // and ends in SigItemDrop, as a refused one does.
    if (action != Qt::IgnoreAction && targetInApp) {
        for (QTreeWidgetItem *row : selected) {
            // Only a move takes the row out of the tree: a leaf is hidden, a row with children
            // just stops being selectable. After a copy or link the row stays available and is
            // merely deselected.
            if (action == Qt::MoveAction) {
                SetItemAvailable(row, false, false);
            }
            row->setSelected(false);
        }
        // Hiding the rows does not touch their parents, so with a filter text set a parent whose
        // last shown child has just gone would stay visible without this pass.
        if (!IsCamAtTopLevel()) {
            UpdateParentItemVisible();
        }
        return;
    }
    emit SigItemDrop();
}

bool BorvSrcTreeWidget::IsDragMimeAccepted(const QMimeData *mime) const
{
    return mime && (mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromSrcList)) ||
                    mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromSelectedList)) ||
                    mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromLayoutDisplay)));
}

void BorvSrcTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // The scope is checked on entry only; the move and drop handlers look at the formats alone.
    if (!mime || mime->data(QStringLiteral("DragScopeId")) != m_dragScopeId || !IsDragMimeAccepted(mime)) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = BorvSrcTreeDragFile::Manager()) {
        manager->SetDragItemValid(true);
    }
    event->accept();
}

void BorvSrcTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // Set before the format check, so even a refused move keeps FinishDrag from taking the drag
    // for a click.
    m_dragMoved = true;
    if (!IsDragMimeAccepted(event->mimeData())) {
        event->ignore();
        return;
    }
    if (DragDropManagerIf *manager = BorvSrcTreeDragFile::Manager()) {
        manager->MoveDragItem(this, event->pos());
    }
    event->accept();
}

void BorvSrcTreeWidget::dropEvent(QDropEvent *event)
{
    using BorvSrcTreeDragFile::KeyInt;
    const QMimeData *mime = event->mimeData();
    // The tree's own rows are accepted while moving over it but refused on the drop, so releasing
    // them here moves nothing.
    if (!mime || mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromSrcList)) ||
        mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromEmapView))) {
        event->ignore();
        return;
    }
    if (mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromLayoutDisplay))) {
        QByteArray nameBytes = mime->data(QStringLiteral("ItemName"));
        // The name ends at the first zero byte, if there is one: "Gate", a zero and further bytes
        // are matched as "Gate".
        const int zero = nameBytes.indexOf('\0');
        if (zero >= 0) {
            nameBytes.truncate(zero);
        }
        const BorvSrcItem item(KeyInt(mime, "ItemType"), KeyInt(mime, "ItemCrvId"), KeyInt(mime, "ItemSubId"),
                               KeyInt(mime, "ItemId"), KeyInt(mime, "ItemArchId"));
        // The channel's row becomes available again only if its name passes the current filter
        // text; otherwise it stays hidden. The call also refreshes the parent rows.
        SetItemAvailable(item, IsNameMatched(QString::fromUtf8(nameBytes)));
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    // The drop is only acknowledged as a move here; no row of the tree is changed.
    if (mime->hasFormat(QString::fromLatin1(BorvSrcTreeDragFile::kFromSelectedList))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}
