/*
 * Shows a list of standard items through a proxy model, passes mouse events on to its delegate and
 * reports selection changes once per input event. The selection model's signal only records a
 * change in SlotSelectionChanged; the mouse and key handlers wrap Qt's handling in
 * ReportSelectionChange, which emits SigAfterSelectionEvent when that handling is over. Items go
 * into the source model, while indexes seen by the view belong to the proxy and have to be mapped
 * back. A drag begins in mouseMoveEvent from a press on a row, and its result is reported as
 * source rows for the owner to remove. The context menu is built on first use from queued entries.
 */
#include "widget/itemview/BorvAddDelListView.h"

#include <QApplication>
#include <QDrag>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/itemview/BorvAddDelListViewDelegate.h"
#include "widget/itemview/BorvAddDelListViewModel.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/scroll/BorvFloatScrollBar.h"
#include "widget/window/MainDialogBase.h"

BorvAddDelListView::BorvAddDelListView(QWidget *parent, bool dragEnabled)
    : QListView(parent), m_blDragEnabled(dragEnabled)
{
    // Its font size, colours and borders come from the application style sheet (a sheet of its
    // own, set over the built viewport and scroll bars, would style them all again).
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The policies above keep Qt's own bars out of sight. The vertical one still exists with its
    // range and value and is handed to the floating bar.
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, 0));

    m_pSourceModel = new QStandardItemModel(this);
    auto *proxy = new BorvAddDelListViewModel(this);
    proxy->setSourceModel(m_pSourceModel);
    m_pProxyModel = proxy;
    setModel(m_pProxyModel);
    SetItemDelegate(new BorvAddDelListViewDelegate(this));
    // Has to follow setModel, which creates the selection model. Whoever sets another model later
    // must connect this slot again.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BorvAddDelListView::SlotSelectionChanged);
}

// Replaces the item at that source row, deleting the former one, and lengthens the model if the
// row lies beyond its end. InsertItem moves the following rows down instead.
void BorvAddDelListView::SetItem(int row, QStandardItem *item)
{
    m_pSourceModel->setItem(row, 0, item);
}

void BorvAddDelListView::InsertItem(int row, QStandardItem *item)
{
    m_pSourceModel->insertRow(row, item);
}

// Adds the whole batch as one insertion, so the proxy and the view handle one change instead of
// one per item.
void BorvAddDelListView::AppendItems(const QList<QStandardItem *> &items)
{
    if (!items.isEmpty())
        m_pSourceModel->invisibleRootItem()->appendRows(items);
}

void BorvAddDelListView::Clear()
{
    m_pSourceModel->clear();
}

// Accepts an index of the proxy or of the source model: the index's own model tells whether it
// must be mapped first. The item stays owned by the source model.
QStandardItem *BorvAddDelListView::GetItem(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return nullptr;
    }
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
    return m_pSourceModel->itemFromIndex(proxy ? proxy->mapToSource(index) : index);
}

// Sorts the source rows, using the role from SetSortRole below. The proxy has a sort role and
// order of its own, and its order is what the view shows.
void BorvAddDelListView::SortItems(int column, Qt::SortOrder order)
{
    m_pSourceModel->sort(column, order);
}

void BorvAddDelListView::SetSortRole(int role)
{
    m_pSourceModel->setSortRole(role);
}

// The view owns its delegate. Qt's setItemDelegate neither takes ownership nor deletes the former
// one, so that is done here, after the new one is in place. Null is allowed; the mouse handlers
// check for it.
void BorvAddDelListView::SetItemDelegate(BorvAddDelListViewDelegate *delegate)
{
    BorvAddDelListViewDelegate *previous = m_pDelegate;
    m_pDelegate = delegate;
    setItemDelegate(delegate);
    if (delegate) {
        delegate->SetListView(this);
    }
    if (previous && previous != delegate) {
        delete previous;
    }
}

void BorvAddDelListView::AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *reference,
                                            QObject *receiver)
{
    if (m_pContextMenu) {
        m_pContextMenu->AddAction(id, slot, reference, receiver);
        return;
    }
    // Whether a reference was given is stored separately: once the object is destroyed the pointer
    // reads null, just as for an entry that never had one, and GetContextMenu treats the two
    // differently.
    m_pendingEntries.append({id, slot, reference, receiver, reference != nullptr});
}

BorvContextMenu *BorvAddDelListView::GetContextMenu()
{
    if (!m_pContextMenu) {
        m_pContextMenu = new BorvContextMenu(this, ITEM_FIT_CONTENT);
        // An entry whose reference is gone by now would stay hidden: it is left out.
        for (const PendingEntry &entry : qAsConst(m_pendingEntries)) {
            if (!entry.hasReference || entry.reference) {
                m_pContextMenu->AddAction(entry.id, entry.slot, entry.reference.data(), entry.receiver.data());
            }
        }
        m_pendingEntries.clear();
    }
    return m_pContextMenu;
}

// Queued entries need nothing here, since they hold string ids and get their text when the menu is
// made.
void BorvAddDelListView::RetranslateUi()
{
    if (m_pContextMenu) {
        m_pContextMenu->RetranslateUi();
    }
}

void BorvAddDelListView::SetShowTopBorder(bool show)
{
    m_blShowTopBorder = show;
    // Qt evaluates a style sheet's property conditions when it polishes a widget, so a changed
    // flag shows only after another polish.
    RepolishIfPolished(this);
}

void BorvAddDelListView::SlotSelectionChanged(const QItemSelection &selected,
                                              const QItemSelection &deselected)
{
    m_Selected = selected;
    m_Deselected = deselected;
}

// Runs the event's handling and then reports what it did to the selection. With row 0 selected, a
// press on row 2 records row 2 as selected and row 0 as deselected, and the signal follows once Qt
// has finished with the press. Another press on row 2 records nothing: no signal is sent, and the
// previous change is put back so that the members keep describing the last real one.
template <typename Handling>
void BorvAddDelListView::ReportSelectionChange(Handling handling)
{
    const QItemSelection selected = m_Selected;
    const QItemSelection deselected = m_Deselected;
    m_Selected.clear();
    m_Deselected.clear();
    handling();
    if (!m_Selected.isEmpty() || !m_Deselected.isEmpty()) {
        emit SigAfterSelectionEvent(m_Selected, m_Deselected);
    } else {
        m_Selected = selected;
        m_Deselected = deselected;
    }
}

// Over empty space indexAt gives an invalid index, whose visual rectangle is empty and so not
// valid.
bool BorvAddDelListView::IsOnRow(const QPoint &pos) const
{
    return visualRect(indexAt(pos)).isValid();
}

// The delegate hears of a left press before the selection changes. A press beside the rows does
// not reach Qt's handling, so it leaves the selection as it is.
void BorvAddDelListView::mousePressEvent(QMouseEvent *event)
{
    const bool onRow = IsOnRow(event->pos());
    m_dragFrom.reset();
    if (onRow && event->button() == Qt::LeftButton) {
        m_dragFrom = event->pos();
    }
    if (onRow) {
        if (event->button() == Qt::LeftButton && m_pDelegate) {
            m_pDelegate->OnMousePressEvent(event->pos());
        } else if (event->button() == Qt::RightButton) {
            GetContextMenu()->ShowByMouseEvent(event, this);
        }
    }
    ReportSelectionChange([&] {
        if (onRow) {
            QAbstractItemView::mousePressEvent(event);
        }
    });
}

void BorvAddDelListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragFrom.reset();
    if (IsOnRow(event->pos()) && m_pDelegate) {
        m_pDelegate->OnMouseReleaseEvent(event->pos());
    }
    ReportSelectionChange([&] { QListView::mouseReleaseEvent(event); });
}

void BorvAddDelListView::keyPressEvent(QKeyEvent *event)
{
    ReportSelectionChange([&] { QAbstractItemView::keyPressEvent(event); });
}

// Moves with the left button held are kept from QListView, which would otherwise change the
// selection or start its own drag. The distance is the sum of both axes: from (10, 10) to (14, 17)
// it is 4 + 7 = 11, which passes Qt's default threshold of 10.
void BorvAddDelListView::mouseMoveEvent(QMouseEvent *event)
{
    if (IsOnRow(event->pos()) && m_pDelegate) {
        m_pDelegate->OnMouseMoveEvent(event->pos());
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        QListView::mouseMoveEvent(event);
        return;
    }
    // A click that jitters by a pixel stays a click: only a real move from a press on a row
    // drags, and only once per press (the drag's own loop takes the release).
    if (m_blDragEnabled && m_dragFrom &&
        (event->pos() - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance() &&
        !selectedIndexes().isEmpty()) {
        m_dragFrom.reset();
        StartDrag();
    }
}

// No further move event arrives once the pointer is outside, so the delegate has to be told
// separately.
void BorvAddDelListView::leaveEvent(QEvent *event)
{
    if (model() && model()->rowCount() > 0 && m_pDelegate) {
        m_pDelegate->OnLeaveEvent();
    }
    QListView::leaveEvent(event);
}

QMimeData *BorvAddDelListView::CreateDragMimeData(int count) const
{
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("DragFromSelectedList"), QByteArray());
    mime->setData(QStringLiteral("DragScopeId"), m_DragScopeId);
    mime->setData(QStringLiteral("ItemSelectedCount"), QByteArray::number(count));
    return mime;
}

// Gives source rows, highest first, so that the receiver can remove them one by one: with 5 and 2,
// removing 5 leaves 2 in place, whereas removing 2 first would turn 5 into 4.
QList<int> BorvAddDelListView::SelectedSourceRowsDescending() const
{
    QList<int> rows;
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model());
    for (const QModelIndex &index : selectedIndexes()) {
        rows.append(proxy ? proxy->mapToSource(index).row() : index.row());
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

// Both conditions count: the target is null when the drop did not land on an object of this
// application, even if a move was reported.
bool BorvAddDelListView::IsMovedOut(Qt::DropAction result, const QObject *target)
{
    return result == Qt::MoveAction && target;
}

// Runs the drag to its end and, after a move, signals the rows; this view does not remove them
// itself.
void BorvAddDelListView::StartDrag()
{
    // Rows are taken before the drag: the selection may change while it runs.
    const QList<int> rows = SelectedSourceRowsDescending();
    auto *drag = new QDrag(this);
    drag->setMimeData(CreateDragMimeData(rows.size()));
    QPixmap pixmap;
    pixmap.load(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                           SKIN_BORV_ADD_DEL_GRID_PANEL::TRANSPARENT_PNG),
                "PNG");
    drag->setPixmap(pixmap);
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);
    DragDropManagerIf *manager = GetMainDialog() ? GetMainDialog()->GetDragDropManagerIf() : nullptr;
    if (manager) {
        manager->CreateDragLabel(rows.size());
    }
    // Blocks in an event loop of its own until the drop or the cancellation. Qt disposes of the
    // drag object later, so its target can still be read afterwards.
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    if (IsMovedOut(result, drag->target())) {
        emit SigRemoveItems(rows);
    }
    // Done whatever the result, or the label made before the drag would outlast a cancelled one.
    if (manager) {
        manager->DeleteDragItem();
    }
}
