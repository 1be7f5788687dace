/*
 * Shows and edits a sequence, whose entries are themselves layouts, kept in the form's channel
 * list. In list mode the entries are rows; in preview mode one entry at a time is drawn and a
 * timer steps to the next. UpdateLayoutAndText chooses the mode and redraws from the form's list,
 * while the drop, move and remove slots change that list and renumber it. Row numbers of the view
 * serve as indexes into the form's list, so both must change together.
 */
#include "apps/liveview/layouteditor/SeqViewDisplayWidget.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/GroupPreviewWidget.h"
#include "apps/liveview/layouteditor/LayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/SeqViewListDelegate.h"
#include "apps/liveview/layouteditor/SeqViewPreviewSenseArea.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/DragDropManagerIf.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/window/MainDialogBase.h"

namespace SeqViewDisplayWidgetFile {

// These are stack indexes, fixed by the order of the addWidget calls in Init; a change to one
// needs the same change to the other.
enum PAGE : int
{
    PAGE_LIST = 0,
    PAGE_LAYOUT = 1,
    PAGE_GROUP = 2,
};

// Gives null while there is no main dialog, so callers test the result before using it.
DragDropManagerIf *Manager()
{
    MainDialogBase *main = GetMainDialog();
    return main ? main->GetDragDropManagerIf() : nullptr;
}

}  // namespace SeqViewDisplayWidgetFile

SeqViewDisplayWidget::SeqViewDisplayWidget(LayoutForm *form, QWidget *parent) : LayoutDisplayBaseWidget(form, parent)
{
    Init();
}

SeqViewDisplayWidget::~SeqViewDisplayWidget()
{
    m_pTimer->stop();
}

void SeqViewDisplayWidget::Init()
{
    setObjectName(QStringLiteral("SeqViewDisplayWidget"));
    // The three pages must exist before the stack takes them in. The sense area, made along with
    // the previews, stays outside the stack and the box layout, because it has to lie over
    // whichever page is shown.
    InitSequenceLayoutWidget();
    InitPreviewWidget();
    m_pStack = new QStackedWidget(this);
    m_pStack->addWidget(m_pList);
    m_pStack->addWidget(m_pLayoutPreview);
    m_pStack->addWidget(m_pGroupPreview);
    m_pStack->setCurrentWidget(m_pList);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_pStack);
}

void SeqViewDisplayWidget::InitSequenceLayoutWidget()
{
    m_pList = new SelectedCamListWidget(this, true);
    m_pDelegate = new SeqViewListDelegate(m_pList->GetListView());
    m_pList->SetItemDelegate(m_pDelegate);
    m_pList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pList->SetLocalMovable(true);
    connect(m_pList, &SelectedCamListWidget::SigItemFromSrcList, this, &SeqViewDisplayWidget::SlotDropFromSrcList);
    connect(m_pList, &SelectedCamListWidget::SigItemFromLocal, this, &SeqViewDisplayWidget::SlotDropFromLocal);
    // The signal is overloaded; this picks the form that carries the row numbers.
    connect(m_pList, QOverload<const QList<int> &>::of(&SelectedCamListWidget::SigRemoveCamItems), this,
            &SeqViewDisplayWidget::SlotRemoveSelectedItem);
}

void SeqViewDisplayWidget::InitPreviewWidget()
{
    m_pLayoutPreview = new LayoutDisplayWidget(m_pLayoutForm, this, true);
    m_pLayoutPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pGroupPreview = new GroupPreviewWidget(this, m_pLayoutForm ? m_pLayoutForm->GetSrcListWidget() : nullptr);
    m_pSenseArea = new SeqViewPreviewSenseArea(this);
    m_pSenseArea->setObjectName(QStringLiteral("SeqViewPreviewSenseArea"));
    m_pSenseArea->setStyleSheet(QStringLiteral("QWidget#SeqViewPreviewSenseArea{background-color: transparent;}"));
    m_pSenseArea->hide();
    connect(m_pSenseArea, &SeqViewPreviewSenseArea::SigDragItem, this, &SeqViewDisplayWidget::SlotDragLayout);
    // A drop on the preview passes no position, so the slot runs with its default argument.
    connect(m_pSenseArea, &SeqViewPreviewSenseArea::SigItemDrop, this, [this]() { SlotDropFromSrcList(); });
    // The timer repeats by nature, but SlotChangePreviewLayout stops it at each tick and
    // UpdateLayoutAndText starts it again once the next entry is drawn.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &SeqViewDisplayWidget::SlotChangePreviewLayout);
}

void SeqViewDisplayWidget::RetranslateUi()
{
    m_pList->SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_layout_sequence_list));
}

void SeqViewDisplayWidget::SetDragScopeId(const QByteArray &scopeId)
{
    m_pList->SetDragScopeId(scopeId);
    m_pSenseArea->SetDragScopeId(scopeId);
}

void SeqViewDisplayWidget::SetEmptyLayout()
{
    m_pList->SetListEmpty(true);
    UpdateLayoutAndText();
}

// Makes a row with a fixed height and no in-place editing; the caller hands it on to the list. The
// icon is not set here: UpdateLayoutAndText adds it when it rebuilds the rows.
QStandardItem *SeqViewDisplayWidget::NewRowItem(const QString &name) const
{
    auto *item = new QStandardItem(name);
    item->setToolTip(name);
    item->setSizeHint(
        QSize(0, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL, SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT)));
    item->setForeground(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX));
    item->setEditable(false);
    return item;
}

// Makes each entry's location equal to its index again. After entry 1 of three is removed the
// locations read 0, 2 and become 0, 1. UpdateLayoutAndText sorts by location, so an insertion that
// is not renumbered could show up in the wrong row.
void SeqViewDisplayWidget::Renumber()
{
    QList<LayoutInfo::ChannelElement> &entries = m_pLayoutForm->ChannelListRef();
    for (int i = 0; i < entries.size(); ++i) {
        entries[i].location = i;
    }
}

void SeqViewDisplayWidget::UpdateLayoutAndText()
{
    using namespace SeqViewDisplayWidgetFile;
    RetranslateUi();
    m_pLayoutForm->GetIntervalLabel()->setEnabled(true);
    m_pLayoutForm->GetIntervalCmb()->setEnabled(true);
    m_pLayoutForm->GetIntervalCmb()->SelectByData(m_pLayoutForm->GetInterval(), -1);
    const QList<LayoutInfo::ChannelElement> &entries = m_pLayoutForm->ChannelListRef();
    const BaseLayoutEditor *editor = m_pLayoutForm->GetLayoutEditorPtr();
    // Without an editor each lookup yields a default LayoutInfo, so the drawing below needs no
    // null checks.
    const auto lookUp = [editor](int id) { return editor ? editor->GetLayoutInfoByLayoutId(id) : LayoutInfo(); };

    if (m_pLayoutForm->IsPreviewMode()) {
        m_pSenseArea->show();
        m_pSenseArea->setToolTip(QString());
        // With no entry to draw the stack is hidden, but the sense area stays visible and on top,
        // so a layout can still be dropped into an empty sequence.
        if (m_PreviewIndex < 0 || m_PreviewIndex >= entries.size()) {
            m_pStack->hide();
            m_pSenseArea->raise();
            return;
        }
        const LayoutInfo layout = lookUp(entries.at(m_PreviewIndex).itemId);
        m_pStack->show();
        // Set even when the camera-group page is about to be shown, because SlotDragLayout reads
        // the id of the current layout from this widget.
        m_pLayoutPreview->SetLayoutInfo(layout);
        m_pLayoutPreview->GetAllPreviewOnCurLayout();
        if (layout.type == LAYOUT_TYPE_CAM_GROUP) {
            const QMap<int, BorvSrcInfo> &groups = GlobalStore::GetSrcList()->GetGroupSrcMap();
            const auto found = groups.constFind(layout.camGrpId);
            // A group id missing from the source list gives a blank group instead of reading past
            // the end of the map.
            const BorvSrcInfo group = found != groups.constEnd() ? found.value() : BorvSrcInfo(QString());
            m_pStack->setCurrentIndex(PAGE_GROUP);
            m_pGroupPreview->UpdateUi(m_pLayoutForm->GetAppFixedRatio(), group, &m_pLayoutForm->GetCamPreviewMap());
        } else {
            m_pStack->setCurrentIndex(PAGE_LAYOUT);
            m_pLayoutPreview->UpdateLayoutAndText();
        }
        m_pSenseArea->setCursor(GetCursor(CURSOR_POINTING_HAND));
        m_pSenseArea->setToolTip(layout.name);
        // Raised after the page is chosen, so that the area covers it and receives the mouse.
        m_pSenseArea->raise();
        const int wanted = m_pLayoutForm->GetInterval() * 1000;
        // The interval is in seconds and the timer counts milliseconds: 10 becomes 10000. A timer
        // already running at the right pace is left alone; restarting it at every redraw would
        // keep putting off the next step.
        if (m_pTimer->interval() != wanted || !m_pTimer->isActive()) {
            m_pTimer->setInterval(wanted);
            m_pTimer->start();
        }
        return;
    }

    m_pStack->show();
    m_pStack->setCurrentIndex(PAGE_LIST);
    m_pSenseArea->hide();
    m_pTimer->stop();
    // The next preview starts again from the first entry.
    m_PreviewIndex = 0;
    m_pList->setFixedSize(size());
    BorvAddDelListView *view = m_pList->GetListView();
    // Painting is held back while the rows are cleared and rebuilt, which avoids flicker; it must
    // be switched on again at the end.
    m_pList->setUpdatesEnabled(false);
    view->Clear();
    QList<LayoutInfo::ChannelElement> ordered = entries;
    // Only a copy is sorted, so the form's own list keeps its order. The stable sort leaves
    // entries with equal locations in the order they had.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LayoutInfo::ChannelElement &a, const LayoutInfo::ChannelElement &b) {
                         return a.location < b.location;
                     });
    for (int row = 0; row < ordered.size(); ++row) {
        const LayoutInfo::ChannelElement &entry = ordered.at(row);
        QStandardItem *item = NewRowItem(entry.name);
        // An entry names its layout only by id; the type, and with it the icon, comes from the
        // editor.
        const LayoutInfo layout = lookUp(entry.itemId);
        item->setData(QPixmap(LayoutUtils::GetLayoutIconPath(layout.type, LAYOUT_APP_LIVEVIEW)), Qt::DecorationRole);
        m_pList->SetItem(row, item);
    }
    m_pList->setUpdatesEnabled(true);
}

// Inserts the layouts selected in the source tree. A position over a row inserts before that row;
// a null position or one over blank space appends.
void SeqViewDisplayWidget::SlotDropFromSrcList(QPoint Pos)
{
    const BorvSrcListWidget *sources = m_pLayoutForm->GetSrcListWidget();
    if (!sources) {
        return;
    }
    const QList<QTreeWidgetItem *> selected = sources->GetSelectedItems();
    BorvAddDelListView *view = m_pList->GetListView();
    int row = view->GetSourceModel()->rowCount();
    if (!Pos.isNull()) {
        const QModelIndex at = view->indexAt(Pos);
        if (at.isValid()) {
            row = at.row();
        }
    }
    // The row came from the view, while the insertion below also needs a valid index in the form's
    // list: row 5 with three entries becomes 3.
    row = qBound(0, row, m_pLayoutForm->ChannelListRef().size());
    m_pList->setUpdatesEnabled(false);
    for (const QTreeWidgetItem *source : selected) {
        if (!source) {
            continue;
        }
        // The location is left at its default here; Renumber sets it once all entries are in.
        LayoutInfo::ChannelElement entry;
        entry.itemId = source->data(COL_ITEM_ID, Qt::EditRole).toInt();
        entry.itemType = LayoutUtils::EmapItemType2LayoutItemType(source->data(COL_TYPE, Qt::EditRole).toInt());
        entry.name = source->data(COL_NAME, Qt::EditRole).toString();
        m_pList->InsertItem(row, NewRowItem(entry.name));
        m_pLayoutForm->ChannelListRef().insert(row, entry);
        // Stepping on keeps the dropped layouts in their selected order: two dropped at row 2 land
        // at 2 and 3.
        ++row;
        if (m_pLayoutForm->IsPreviewMode()) {
            m_pLayoutForm->GetElementPreview(entry);
        }
    }
    // Must come before the redraw at the end, which sorts by location.
    Renumber();
    m_pLayoutForm->FilterSrcList();
    m_pList->setUpdatesEnabled(true);
    UpdateLayoutAndText();
}

// Moves the selected rows to the row under the drop. Blank space or a row that is itself selected
// is no target, and nothing changes. The view's items and the form's entries go through the same
// reordering, so row i stays entry i.
void SeqViewDisplayWidget::SlotDropFromLocal(QPoint Pos)
{
    BorvAddDelListView *view = m_pList->GetListView();
    const QModelIndexList selected = view->GetSelectedIndexes();
    const QModelIndex target = view->indexAt(Pos);
    if (selected.isEmpty() || !target.isValid() || selected.contains(target)) {
        return;
    }
    m_pList->setUpdatesEnabled(false);
    QStandardItemModel *model = view->GetSourceModel();
    // The model gives up ownership of its items here, so each path from this point has to insert
    // the column again or the rows are lost. The indexes taken earlier no longer refer to live
    // rows; only their row numbers are used below.
    QList<QStandardItem *> items = model->takeColumn(0);
    QList<LayoutInfo::ChannelElement> entries = m_pLayoutForm->ChannelListRef();
    // Items and entries are paired by index below, so on unequal counts the column goes back as it
    // was and the move is dropped.
    if (items.size() != entries.size()) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "Size is not matched");
        model->insertColumn(0, items);
        m_pList->setUpdatesEnabled(true);
        return;
    }
    // Duplicates and rows out of range are left out, while the order of the selection is kept;
    // that is the order in which the rows are inserted.
    QList<int> selectedRows;
    for (const QModelIndex &index : selected) {
        if (!selectedRows.contains(index.row()) && index.row() >= 0 && index.row() < items.size()) {
            selectedRows.append(index.row());
        }
    }
    QList<QStandardItem *> keptItems;
    QList<LayoutInfo::ChannelElement> keptEntries;
    for (int i = 0; i < items.size(); ++i) {
        if (!selectedRows.contains(i)) {
            keptItems.append(items.at(i));
            keptEntries.append(entries.at(i));
        }
    }
    const int k = keptItems.indexOf(items.at(target.row()));
    // Moving up inserts before the target, moving down after it; the first selected row decides
    // the direction. In A B C D, dragging D onto B leaves A B C with k = 1 and gives A D B C;
    // dragging A onto C leaves B C D with k = 1, inserts at 2 and gives B C A D.
    int at = target.row() < selected.first().row() ? k : k + 1;
    for (int r : qAsConst(selectedRows)) {
        keptItems.insert(at, items.at(r));
        keptEntries.insert(at, entries.at(r));
        ++at;
    }
    model->insertColumn(0, keptItems);
    m_pLayoutForm->ChannelListRef() = keptEntries;
    m_pList->setUpdatesEnabled(true);
    // The set of layouts is the same as before, so the source tree needs no new filtering.
    Renumber();
}

// Removes the given rows from the form's entries only; the view's own rows are not touched here.
void SeqViewDisplayWidget::SlotRemoveSelectedItem(const QList<int> &RowList)
{
    const QSet<int> unique(RowList.begin(), RowList.end());
    QList<int> rows = unique.values();
    std::sort(rows.begin(), rows.end());
    QList<LayoutInfo::ChannelElement> &entries = m_pLayoutForm->ChannelListRef();
    // Going from the highest row down keeps the remaining numbers valid: for rows 1 and 3,
    // removing 1 first would shift entry 3 to index 2. Duplicates are already gone, as a repeated
    // row would remove a neighbour too.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const int row = rows.at(i);
        if (row >= 0 && row < entries.size()) {
            entries.removeAt(row);
        }
    }
    Renumber();
    m_pLayoutForm->FilterSrcList();
}

void SeqViewDisplayWidget::SlotChangePreviewLayout()
{
    const int count = m_pLayoutForm->ChannelListRef().size();
    // Wraps around: with three entries, index 2 is followed by 0.
    const int next = count > 0 ? (m_PreviewIndex + 1) % count : 0;
    m_pTimer->stop();
    // With a single entry the next index equals the current one, so the timer stays stopped and
    // the picture stands. Otherwise the redraw finds the timer inactive and starts a full
    // interval.
    if (next != m_PreviewIndex) {
        m_PreviewIndex = next;
        UpdateLayoutAndText();
    }
}

// Drags the previewed layout out of the sequence. Nothing happens when the list is empty or the
// shown layout has a negative id.
void SeqViewDisplayWidget::SlotDragLayout()
{
    if (m_pLayoutForm->ChannelListRef().isEmpty() || m_pLayoutPreview->GetLayoutInfo().id < 0 || m_PreviewIndex < 0) {
        return;
    }
    auto *mime = new QMimeData;
    // The payload is empty; the format's presence alone marks the drag, and the scope id tells
    // which form it belongs to.
    mime->setData(QStringLiteral("DragFromLayoutDisplay"), QByteArray());
    mime->setData(QStringLiteral("DragScopeId"), m_pSenseArea->GetDragScopeId());
    // The drag runs its own event loop, in which this widget or the drag object may be destroyed;
    // the guarded pointers show that afterwards.
    const QPointer<SeqViewDisplayWidget> self(this);
    const QPointer<QDrag> drag(new QDrag(this));
    drag->setMimeData(mime);
    // A transparent pixel stands in for the drag picture, as the visible label comes from the drag
    // manager.
    QPixmap pixmap(1, 1);
    pixmap.fill(Qt::transparent);
    drag->setPixmap(pixmap);
    drag->setDragCursor(GetCursor(CURSOR_POINTING_HAND).pixmap(), Qt::MoveAction);
    if (DragDropManagerIf *manager = SeqViewDisplayWidgetFile::Manager()) {
        manager->CreateDragLabel(1);
    }
    QObject *target = nullptr;
    const Qt::DropAction action = RunDrag(drag, target);
    if (self) {
        m_pSenseArea->SetBlueBorderStyle(true);
        // The entry leaves the sequence only when another object took it as a move; a cancelled
        // drag or a drop back on this widget keeps it.
        if (action == Qt::MoveAction && target && target != this) {
            DragLayoutToSrcList();
        }
        m_pSenseArea->SetBlueBorderStyle(false);
    }
    // Outside the check on self and without using a member, so the drag label is removed even if
    // this widget is gone. The manager is fetched again because the main dialog may have closed
    // meanwhile.
    if (DragDropManagerIf *manager = SeqViewDisplayWidgetFile::Manager()) {
        manager->DeleteDragItem();
    }
}

// Blocks until the drag ends. The target is read only if the drag object survived, and is null
// otherwise.
Qt::DropAction SeqViewDisplayWidget::RunDrag(QDrag *drag, QObject *&target)
{
    const QPointer<QDrag> guard(drag);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    target = guard ? guard->target() : nullptr;
    return action;
}

void SeqViewDisplayWidget::DragLayoutToSrcList()
{
    QList<LayoutInfo::ChannelElement> &entries = m_pLayoutForm->ChannelListRef();
    if (m_PreviewIndex >= 0 && m_PreviewIndex < entries.size()) {
        entries.removeAt(m_PreviewIndex);
    }
    Renumber();
    m_pLayoutForm->FilterSrcList();
    const int count = entries.size();
    // Taken over the count after the removal, so the index stays in range; an empty list gives 0,
    // for which the redraw hides the stack.
    m_PreviewIndex = count > 0 ? (m_PreviewIndex + 1) % count : 0;
    // Stopped so that the redraw starts a full interval for the newly shown entry.
    m_pTimer->stop();
    UpdateLayoutAndText();
}

void SeqViewDisplayWidget::resizeEvent(QResizeEvent *event)
{
    LayoutDisplayBaseWidget::resizeEvent(event);
    m_pList->setFixedSize(size());
    m_pLayoutPreview->setFixedSize(size());
    // No layout manages the sense area, so it follows the widget's size only through this call.
    m_pSenseArea->setFixedSize(size());
    // The preview's cells follow the new size.
    if (m_pLayoutForm->IsPreviewMode() && m_pStack->currentIndex() == SeqViewDisplayWidgetFile::PAGE_LAYOUT &&
        !m_pStack->isHidden()) {
        m_pLayoutPreview->UpdateLayoutAndText();
    }
}

// A plain QWidget subclass shows its style sheet background only if it draws this primitive
// itself.
void SeqViewDisplayWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
