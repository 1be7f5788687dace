/*
 * Lays the rows of a model out as a grid of equal cells and lets one item at a time open a strip
 * that pushes the later grid rows down. CellRect turns a row into viewport coordinates, and
 * painting, hit tests and the strip build on it. Pointer events go through these hit tests to the
 * selection, the context menu or the delegate, whose signals come back as cursor, toggle and
 * repaint requests. The open item is held twice, as m_ExpandedRow for the geometry and as
 * kExpandedRole in the model. Painting first brings the row number into line with the role.
 */
#include "widget/itemview/BorvThumbnailView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "skin/Skin.h"
#include "widget/interface/PreviewOpenerIf.h"
#include "widget/itemview/BorvThumbnailDelegate.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/scroll/BorvFloatScrollBar.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace BorvThumbnailViewImpl {
int ThumbInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_THUMBNAIL, key);
}
}  // namespace BorvThumbnailViewImpl

using BorvThumbnailViewImpl::ThumbInt;

BorvThumbnailView::BorvThumbnailView(QWidget *parent) : QAbstractItemView(parent)
{
    // Read from the skin once, unlike the other measures, which are read on each use;
    // SetViewLrPadding replaces it.
    m_ViewLrPadding = ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_VIEW_PADDING_LEFT_RIGHT);
    // Without tracking Qt sends moves only while a button is held, and the hover look driven by
    // mouseMoveEvent would not work.
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pContextMenu = new BorvContextMenu(parentWidget() ? parentWidget() : this, ITEM_FIT_CONTENT);
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(1, 0));
}

BorvThumbnailView::~BorvThumbnailView() = default;

// A null receiver stands for the view's parent at the time of the call, so reparenting the view
// later does not move connections already made.
QObject *BorvThumbnailView::Receiver(QObject *receiver) const
{
    return receiver ? receiver : parent();
}

// Sets m_pModel and Qt's own model together: the geometry reads the first, selectionModel()
// belongs to the second. Calling setModel directly would leave them apart. The old expanded row
// means nothing in the new model, so it is dropped; the next paint picks up a row whose
// kExpandedRole is already true.
void BorvThumbnailView::SetModel(QAbstractItemModel *model)
{
    m_pModel = model;
    setModel(model);
    m_ExpandedRow = -1;
    UpdateScrollBar();
}

// The view deletes the delegate it replaces, so a delegate must not be shared with another view.
// The deletion comes last, when neither Qt nor m_pDelegate refers to the old one any more.
void BorvThumbnailView::SetItemDelegate(BorvThumbnailDelegate *delegate)
{
    BorvThumbnailDelegate *old = m_pDelegate;
    setItemDelegate(delegate);
    m_pDelegate = delegate;
    if (delegate) {
        connect(delegate, &BorvThumbnailDelegate::SigCursorStyle, this, &BorvThumbnailView::SlotCursorStyle);
        connect(delegate, &BorvThumbnailDelegate::SigToggleExpList, this,
                &BorvThumbnailView::SlotToggleExpList);
        // The cast picks the overload that takes an index; it repaints visualRect(index), which is
        // the cell without its strip.
        connect(delegate, &BorvThumbnailDelegate::SigUpdate, this,
                static_cast<void (QAbstractItemView::*)(const QModelIndex &)>(&QAbstractItemView::update));
        connect(delegate, &BorvThumbnailDelegate::SigPreview, this, &BorvThumbnailView::SlotPreview);
    }
    if (old && old != delegate) {
        delete old;
    }
}

// The slot is a SLOT() string matched at run time, so a wrong signature shows only as a Qt
// warning. Each call adds a connection, and a repeated one runs the slot twice.
void BorvThumbnailView::SetSelectedBehavior(const char *slot, QObject *receiver)
{
    connect(this, SIGNAL(SigSelected()), Receiver(receiver), slot);
}

// Connects to the current delegate, so it must come after SetItemDelegate and be repeated when the
// delegate is replaced. Without a delegate it does nothing.
void BorvThumbnailView::SetPlayBehavior(const char *slot, QObject *receiver)
{
    if (m_pDelegate) {
        connect(m_pDelegate, SIGNAL(SigPlay(QModelIndex)), Receiver(receiver), slot);
    }
}

void BorvThumbnailView::SetDblClickBehavior(const char *slot, QObject *receiver)
{
    connect(this, SIGNAL(doubleClicked(QModelIndex)), Receiver(receiver), slot);
}

void BorvThumbnailView::ChangeContextMenuItemText(StrTable::StringID from, StrTable::StringID to)
{
    m_pContextMenu->ChangeActionText(from, to);
}

void BorvThumbnailView::AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *widget,
                                           QObject *receiver)
{
    m_pContextMenu->AddAction(id, slot, widget, receiver);
}

void BorvThumbnailView::AddContextMenuItem(StrTable::StringID id, const char *slot,
                                           std::function<bool()> enabled, QObject *receiver)
{
    m_pContextMenu->AddAction(id, slot, std::move(enabled), receiver);
}

void BorvThumbnailView::AddContextMenuSeparator()
{
    m_pContextMenu->AddSeparator();
}

void BorvThumbnailView::RetranslateUi()
{
    m_pContextMenu->RetranslateUi();
}

void BorvThumbnailView::SlotCursorStyle(CURSOR_TYPE CursorType)
{
    setCursor(GetCursor(CursorType));
}

void BorvThumbnailView::SlotPreview(int CamId, QString strName, bool blInterCom)
{
    if (PreviewOpenerIf *opener = PreviewOpenerIf::GetInstance()) {
        opener->OpenCameraPreview(GetBaseWindow(this), CamId, strName, blInterCom);
    }
}

// ---- measures ----

void BorvThumbnailView::SetMinColCnt(int count)
{
    // Kept at 1 or more. The new minimum takes effect at the next ResizeColumns, not here.
    m_MinColCnt = std::max(1, count);
}

void BorvThumbnailView::SetViewLrPadding(int padding)
{
    // CellWidth uses the new padding at once, but the column count stays until the next
    // ResizeColumns.
    m_ViewLrPadding = padding;
}

int BorvThumbnailView::GetThumbnailViewWidth() const
{
    return width() - 2 * m_ViewLrPadding;
}

// Integer division drops the remainder: a width of 1000 in 3 columns gives cells of 333 and leaves
// 1 pixel unused. m_ColCnt must not be zero, which ResizeColumns ensures.
int BorvThumbnailView::CellWidth() const
{
    return GetThumbnailViewWidth() / m_ColCnt;
}

int BorvThumbnailView::GetCellHeight() const
{
    return ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_TOP) +
           ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_HEIGHT) +
           ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_BOTTOM) +
           2 * ThumbInt(SKIN_BORV_THUMBNAIL::TEXT_HEIGHT);
}

int BorvThumbnailView::horizontalOffset() const
{
    return CellWidth();
}

int BorvThumbnailView::verticalOffset() const
{
    return GetCellHeight();
}

// Fits as many columns as the skin's picture width plus borders allows, but no fewer than the
// minimum. With a picture of 160 and borders of 5, a width of 1000 gives 1000 / 170 = 5 columns; a
// minimum of 6 wins over that and CellWidth shrinks to 166. The scroll range follows, since the
// number of grid rows changes with the columns.
void BorvThumbnailView::ResizeColumns()
{
    const int cell = ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH) +
                     2 * ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_DEFAULT_BORDER_WIDTH);
    m_ColCnt = std::max({GetThumbnailViewWidth() / std::max(1, cell), m_MinColCnt, 1});
    UpdateScrollBar();
}

void BorvThumbnailView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    ResizeColumns();
}

void BorvThumbnailView::SetExpListBaseHeight(int height)
{
    m_ExpListBaseHeight = height;
}

// The height counts only for items whose data under this role is true; a second call for the same
// role replaces the first.
void BorvThumbnailView::SetExpListExtraHeight(int role, int height)
{
    m_ExpListExtraHeights.insert(role, height);
}

// Lets the delegate refresh the strip heights for the expanded row, or for an invalid index when
// there is none. It runs on each GetExpListHeight, so an override must not call anything that
// measures the strip again, such as visualRect while an item is expanded, or the calls recurse
// without end.
void BorvThumbnailView::UpdateExplistHight() const
{
    if (m_pDelegate) {
        m_pDelegate->UpdateExplistHight(m_pModel && m_ExpandedRow >= 0 ? m_pModel->index(m_ExpandedRow, 0)
                                                                       : QModelIndex());
    }
}

// The refresh has to come before the base height is read. A base of 200 and an extra of 40 whose
// role is true for the item give 240.
int BorvThumbnailView::GetExpListHeight(const QModelIndex &index) const
{
    UpdateExplistHight();
    int height = m_ExpListBaseHeight;
    for (auto it = m_ExpListExtraHeights.constBegin(); it != m_ExpListExtraHeights.constEnd(); ++it) {
        if (index.data(it.key()).toBool()) {
            height += it.value();
        }
    }
    return height;
}

// Only grid rows below the expanded item's own are moved by the strip. With 4 columns, cell height
// 200, scroll value 50, row 5 expanded and a strip of 120, row 6 shares grid row 1 and gets y =
// 200 - 50 = 150, while row 8 in grid row 2 gets 400 - 50 + 120 = 470.
QRect BorvThumbnailView::CellRect(int row) const
{
    const int gridRow = row / m_ColCnt;
    int y = gridRow * GetCellHeight() - verticalScrollBar()->value();
    if (m_ExpandedRow >= 0 && m_pModel && m_ExpandedRow / m_ColCnt < gridRow) {
        y += GetExpListHeight(m_pModel->index(m_ExpandedRow, 0));
    }
    return QRect((row % m_ColCnt) * CellWidth(), y, CellWidth(), GetCellHeight());
}

QRect BorvThumbnailView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return QRect();
    }
    return CellRect(index.row());
}

// Spans the whole viewport whatever column the item is in, and is as high as the shift CellRect
// gives the later grid rows.
QRect BorvThumbnailView::GetExpListRect() const
{
    if (m_ExpandedRow < 0 || !m_pModel) {
        return QRect();
    }
    const QRect cell = CellRect(m_ExpandedRow);
    return QRect(QPoint(0, cell.bottom()),
                 QSize(viewport()->width(), GetExpListHeight(m_pModel->index(m_ExpandedRow, 0))));
}

QRect BorvThumbnailView::HitRect(int row) const
{
    const QRect cell = CellRect(row);
    // The delegate places the picture: what is painted is what is hit.
    if (m_pDelegate) {
        const QRect thumb = m_pDelegate->GetThumbnailRect(cell);
        return QRect(thumb.left(), thumb.top(), thumb.width(),
                     thumb.height() + 2 * ThumbInt(SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
    }
    // Without a delegate the skin's picture size is centred in the cell: a picture of 160 in a
    // cell of 200 starts 20 pixels in.
    const int thumbWidth = ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_WIDTH);
    return QRect(
        cell.left() + (cell.width() - thumbWidth) / 2,
        cell.top() + ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_PADDING_TOP), thumbWidth,
        ThumbInt(SKIN_BORV_THUMBNAIL::THUMBNAIL_HEIGHT) + 2 * ThumbInt(SKIN_BORV_THUMBNAIL::TEXT_HEIGHT));
}

// Returns the first row whose rectangle holds the point. The strip counts as part of the expanded
// item in both modes, so a click in it resolves to that item and not to empty space.
QModelIndex BorvThumbnailView::Walk(const QPoint &point, bool pictureOnly) const
{
    if (!m_pModel) {
        return QModelIndex();
    }
    const QRect strip = GetExpListRect();
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if ((pictureOnly ? HitRect(row) : CellRect(row)).contains(point) ||
            (row == m_ExpandedRow && strip.contains(point))) {
            return m_pModel->index(row, 0);
        }
    }
    return QModelIndex();
}

// Takes the whole cell with its margins, which is what Qt's own mouse handling asks for;
// GetSelectedIndex takes only the picture and its text lines.
QModelIndex BorvThumbnailView::indexAt(const QPoint &point) const
{
    return Walk(point, false);
}

QModelIndex BorvThumbnailView::GetSelectedIndex(const QPoint &point) const
{
    return Walk(point, true);
}

// Looks at y only, so the gap to the right of the last item is not part of the region. The strip
// is added only if the expanded item is in the last grid row; for an earlier one CellRect has
// already moved the last row down. An empty model has no such region.
bool BorvThumbnailView::IsOverLastRowRegion(const QPoint &point) const
{
    if (!m_pModel || m_pModel->rowCount() == 0) {
        return false;
    }
    const int last = m_pModel->rowCount() - 1;
    const int bottom = CellRect(last).bottom();
    if (m_ExpandedRow < 0 || m_ExpandedRow / m_ColCnt < last / m_ColCnt) {
        return point.y() > bottom;
    }
    return point.y() > bottom + GetExpListHeight(m_pModel->index(m_ExpandedRow, 0));
}

void BorvThumbnailView::UpdateScrollBar()
{
    if (!m_pModel) {
        return;
    }
    // Rounds up so that a partly filled grid row counts: 10 items in 4 columns give 13 / 4 = 3.
    const int gridRows = (m_pModel->rowCount() + m_ColCnt - 1) / m_ColCnt;
    int total = gridRows * GetCellHeight();
    if (m_ExpandedRow >= 0) {
        total += GetExpListHeight(m_pModel->index(m_ExpandedRow, 0));
    }
    verticalScrollBar()->setSingleStep(GetCellHeight());
    verticalScrollBar()->setPageStep(height());
    verticalScrollBar()->setRange(0, std::max(0, total - height()));
}

// ---- expanded item ----

void BorvThumbnailView::SlotToggleExpList(QModelIndex index)
{
    if (!m_pModel) {
        return;
    }
    // A second toggle of the same row closes it. The loop below clears the role on the other rows,
    // which keeps at most one item open. The model must store kExpandedRole, or UpdateExpListIdx
    // drops the row at the next paint.
    m_ExpandedRow = m_ExpandedRow == index.row() ? -1 : index.row();
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (!m_pModel->hasIndex(row, 0)) {
            continue;
        }
        const QModelIndex item = m_pModel->index(row, 0);
        m_pModel->setData(item, row == index.row() ? !item.data(kExpandedRole).toBool() : false,
                          kExpandedRole);
    }
    UpdateScrollBar();
    viewport()->update();
}

void BorvThumbnailView::CollapseExpList()
{
    // Reset before the roles are written, so that geometry asked for while the model reports its
    // changes no longer includes the strip.
    m_ExpandedRow = -1;
    if (!m_pModel) {
        return;
    }
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->hasIndex(row, 0)) {
            m_pModel->setData(m_pModel->index(row, 0), false, kExpandedRole);
        }
    }
    UpdateScrollBar();
}

// Finds the expanded item again after rows have moved. If row 3 was open and a row is inserted
// above it, row 3 no longer has the role and the scan finds row 4. While nothing is expanded, each
// call scans the model and refreshes the scroll range.
void BorvThumbnailView::UpdateExpListIdx()
{
    if (!m_pModel) {
        return;
    }
    if (m_ExpandedRow >= 0 && m_pModel->hasIndex(m_ExpandedRow, 0) &&
        m_pModel->index(m_ExpandedRow, 0).data(kExpandedRole).toBool()) {
        return;
    }
    m_ExpandedRow = -1;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->index(row, 0).data(kExpandedRole).toBool()) {
            m_ExpandedRow = row;
            break;
        }
    }
    UpdateScrollBar();
}

// The role must give an integer that identifies an item, and must stay the same between backup and
// restore.
void BorvThumbnailView::SetExpandStatusBackupRole(int role)
{
    m_ExpandBackupRole = role;
}

// Keyed by the identifier and not by row, so the state can be matched after the rows are refilled
// or reordered. Of rows with the same identifier, the last one's state is kept.
void BorvThumbnailView::BackupExpandStatus()
{
    if (!m_pModel) {
        return;
    }
    m_ExpandStatus.clear();
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->hasIndex(row, 0)) {
            const QModelIndex item = m_pModel->index(row, 0);
            m_ExpandStatus.insert(item.data(m_ExpandBackupRole).toInt(), item.data(kExpandedRole).toBool());
        }
    }
}

// Items without a saved state are collapsed. Only the roles are written here; m_ExpandedRow
// follows at the next paint through UpdateExpListIdx.
void BorvThumbnailView::RestoreExpandStatus()
{
    if (!m_pModel) {
        return;
    }
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (m_pModel->hasIndex(row, 0)) {
            const QModelIndex item = m_pModel->index(row, 0);
            m_pModel->setData(item, m_ExpandStatus.value(item.data(m_ExpandBackupRole).toInt(), false),
                              kExpandedRole);
        }
    }
}

// ---- selection and pointer ----

void BorvThumbnailView::ClearAndCollapse()
{
    if (selectionModel()) {
        selectionModel()->clearSelection();
    }
    CollapseExpList();
}

// Only the point just past the rectangle's bottom right corner counts, not the area. Below the
// grid the selection stays; elsewhere a point off every picture, text line and strip clears it and
// closes the strip.
void BorvThumbnailView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags)
{
    const QPoint point = rect.bottomRight() + QPoint(1, 1);
    const QModelIndex item = GetSelectedIndex(point);
    if (IsOverLastRowRegion(point)) {
        return;
    }
    if (selectionModel() && item.isValid()) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        // These are the flags Qt sends for a Shift click. The range runs between the first
        // selected index and the hit item in either direction: 6 selected and 2 hit gives rows 2
        // to 6.
        if (flags == (QItemSelectionModel::Select | QItemSelectionModel::Current) && !selected.isEmpty()) {
            const QModelIndex first = selected.first();
            const int from = std::min(first.row(), item.row());
            const int to = std::max(first.row(), item.row());
            selectionModel()->select(QItemSelection(m_pModel->index(from, 0), m_pModel->index(to, 0)), flags);
        } else {
            selectionModel()->select(item, flags);
        }
    } else {
        ClearAndCollapse();
    }
    viewport()->update();
}

void BorvThumbnailView::mousePressEvent(QMouseEvent *event)
{
    QAbstractItemView::mousePressEvent(event);
    const QPoint point = event->pos();
    // Measured after the base call, which can reach setSelection and close the strip, moving the
    // end of the grid.
    const bool lastRowRegion = IsOverLastRowRegion(point);
    if (m_pModel && m_pModel->rowCount() > 0 && !indexAt(point).isValid() && !lastRowRegion) {
        ClearAndCollapse();
    }
    const QModelIndex item = GetSelectedIndex(point);
    // A plain left click leaves just this item selected. Other buttons and modifiers keep what the
    // base call chose, so the context menu can act on several items.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && item.isValid() &&
        selectionModel()) {
        selectionModel()->clearSelection();
        selectionModel()->select(item, QItemSelectionModel::Select);
    }
    // Emitted on each press, even if the selection is unchanged, and before the menu is asked to
    // show, so directly connected listeners have already run by then.
    emit SigSelected();
    if (!lastRowRegion) {
        m_pContextMenu->ShowByMouseEvent(event, this);
    }
}

void BorvThumbnailView::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt clears an extended selection on a release outside every item; the empty area below the
    // grid keeps the selection.
    if (IsOverLastRowRegion(event->pos())) {
        event->accept();
        return;
    }
    QAbstractItemView::mouseReleaseEvent(event);
}

void BorvThumbnailView::mouseMoveEvent(QMouseEvent *event)
{
    // Qt hands delegates presses and releases only: moves drive the hover look of a cell.
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && m_pDelegate) {
        // The delegate gets the same cell rectangle as in painting. For a point in the strip this
        // is the expanded item's cell, and the pointer lies below it.
        QStyleOptionViewItem option = viewOptions();
        option.rect = visualRect(index);
        m_pDelegate->editorEvent(event, model(), option, index);
    } else if (m_pDelegate) {
        m_pDelegate->ClearHoverIndex();
        setCursor(GetCursor(CURSOR_ARROW));
    }
    QAbstractItemView::mouseMoveEvent(event);
}

void BorvThumbnailView::leaveEvent(QEvent *event)
{
    // No more moves arrive once the pointer has left, so the last hover look would stay on the
    // cell.
    if (m_pDelegate) {
        m_pDelegate->ClearHoverIndex();
    }
    QAbstractItemView::leaveEvent(event);
}

void BorvThumbnailView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt treats a double click without an item as another press, which would run mousePressEvent
    // again.
    if (IsOverLastRowRegion(event->pos())) {
        return;
    }
    QAbstractItemView::mouseDoubleClickEvent(event);
}

void BorvThumbnailView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QAbstractItemView::paintEvent(event);
    if (!isVisible() || !m_pModel || !m_pDelegate) {
        return;
    }
    // Must run before visualRect is asked for, as the positions depend on the expanded row.
    UpdateExpListIdx();
    // Rows out of sight are painted too: a strip can be in view while the cell it belongs to is
    // scrolled out.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QModelIndex index = m_pModel->index(row, 0);
        QStyleOptionViewItem option = viewOptions();
        // viewOptions describes the view and not an item, so the selected state has to be added
        // for each row.
        if (selectionModel() && selectionModel()->isSelected(index)) {
            option.state |= QStyle::State_Selected;
        }
        option.rect = visualRect(index);
        m_pDelegate->paint(&painter, option, index);
    }
}

// The rectangle's top is relative to the viewport, so adding it to the scroll value gives the
// position in the content: 300 + 150 = 450, limited by the bar's range. Other hints are ignored,
// so Qt's own calls to keep an item visible do not move the grid.
void BorvThumbnailView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (hint == PositionAtTop && index.isValid()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visualRect(index).top());
    }
}

QModelIndex BorvThumbnailView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return m_pModel ? m_pModel->index(0, 0) : QModelIndex();
}

bool BorvThumbnailView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

// Qt uses this region to repaint after a selection change. As it is empty, code that changes the
// selection must ask for the repaint itself, as setSelection does.
QRegion BorvThumbnailView::visualRegionForSelection(const QItemSelection &) const
{
    return QRegion();
}
