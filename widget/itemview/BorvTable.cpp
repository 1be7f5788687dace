/*
 * Extends a table view with a width plan for its columns, an optional sorting proxy, a selection
 * restored by key, checks and links inside cells, and a panel for the empty state. The width and
 * stretch setters record rules and mark them dirty; ResizeColumns checks them and applies them on
 * show, on resize and when a text floor rises. A drag in the header goes through
 * SlotResizeSections, which writes the resulting sizes back into the same rules. The model has to
 * be set before SetSortingEnabled, and the delegate before EnableDefToolTip.
 */
#include "widget/itemview/BorvTable.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QToolTip>
#include <QtMath>

#include <optional>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvPendingMenuEntries.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/mixin/BorvListener.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/ItemViewUtils.h"

BorvTable::BorvTable(QWidget *parent) : QTableView(parent), m_pendingMenu(new BorvPendingMenuEntries)
{
    setHorizontalHeader(new BorvHeaderView(Qt::Horizontal, this));
    // The handlers of editable cells set it to false while they show an error tooltip; the
    // style sheet then draws the table's tooltips red.
    setProperty("Legal", true);
    // Without tracking, move events and the entered signal would need a held button, and row hover
    // and the link cursor depend on both.
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(TableSkinInt(SKIN_BORV_TABLE::TABLE_ROW_HEIGHT));
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stand-in: the native vertical scroll bar (styled slim by the style sheet) until the kit's
    // floating scroll bar, which floats over the rows below the header, replaces it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

BorvTable::~BorvTable()
{
    // The proxy goes while the view is whole (as a child it would go after the view's own
    // destructor had run); the app's model is the app's. Deleted, the proxy tells the view, its
    // headers and its selection model, which let it go and hold no index of it; giving the view
    // an empty model first would set up both headers and a new selection model again, for a
    // view about to go (about 2M instructions per sorted table).
    QSortFilterProxyModel *proxy = m_proxy;
    // Cleared before the deletion, so that a call arriving while the proxy is being destroyed does
    // not find it. Without sorting it is null and the delete does nothing.
    m_proxy = nullptr;
    delete proxy;
}

void BorvTable::SetItemDelegate(BorvTableDelegate *delegate)
{
    if (!delegate) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "ERROR: pDelegate is null");
        return;
    }
    // The unique connection keeps the hover slot from running twice per row after a second
    // delegate is set.
    connect(this, &QAbstractItemView::entered, this, &BorvTable::SlotSetHoverRow, Qt::UniqueConnection);
    QAbstractItemDelegate *previous = itemDelegate();
    setItemDelegate(delegate);
    if (previous && previous != delegate) {
        // A view does not own its delegate, so the replaced one is disposed of here, once control
        // is back in the event loop. A delegate that another view still uses must therefore not be
        // handed in.
        previous->deleteLater();
    }
    delegate->SetTableView(this);
    m_delegate = delegate;
}

BorvTableDelegate *BorvTable::GetItemDelegate() const
{
    return m_delegate;
}

void BorvTable::SetSelectedBehavior(const char *slot, QObject *receiver)
{
    // Connects by name, so slot must come from the SLOT macro. Without a receiver the parent at
    // this moment is taken; giving the table another parent later does not move the connection.
    connect(this, SIGNAL(SigSelected()), receiver ? receiver : parent(), slot);
}

void BorvTable::SetDblClickBehavior(const char *slot, QObject *receiver)
{
    connect(this, SIGNAL(doubleClicked(QModelIndex)), receiver ? receiver : parent(), slot);
}

void BorvTable::AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *reference,
                                   QObject *receiver)
{
    // Until the menu exists, entries wait in the pending list; afterwards they go straight into
    // the menu. The other Add methods follow the same rule.
    if (m_contextMenu) {
        m_contextMenu->AddAction(id, slot, reference, receiver);
    } else {
        m_pendingMenu->AddAction(id, slot, reference, receiver);
    }
}

void BorvTable::AddContextMenuItem(StrTable::StringID id, const char *slot, std::function<bool()> predicate,
                                   QObject *receiver)
{
    if (m_contextMenu) {
        m_contextMenu->AddAction(id, slot, std::move(predicate), receiver);
    } else {
        m_pendingMenu->AddAction(id, slot, std::move(predicate), receiver);
    }
}

void BorvTable::AddContextMenuSeparator()
{
    if (m_contextMenu) {
        m_contextMenu->AddSeparator();
    } else {
        m_pendingMenu->AddSeparator();
    }
}

BorvContextMenu *BorvTable::GetContextMenu() const
{
    // The menu is built at the first request, which is why a const method has to cast. MoveTo then
    // hands over the entries collected so far, and from here on the Add methods see m_contextMenu
    // and bypass the list.
    if (!m_contextMenu) {
        auto *self = const_cast<BorvTable *>(this);
        self->m_contextMenu = new BorvContextMenu(self, ITEM_FIT_CONTENT);
        self->m_pendingMenu->MoveTo(m_contextMenu);
    }
    return m_contextMenu;
}

void BorvTable::SetUnsetCursorOnEmpty(bool unset)
{
    m_unsetCursorOnEmpty = unset;
}

void BorvTable::SetCustomCursorControl(bool custom)
{
    m_customCursorControl = custom;
}

void BorvTable::SetMultiToolTipEnabled(const bool &enabled)
{
    m_multiToolTip = enabled;
}

void BorvTable::SetSpanGroupRowEnabled(bool enabled)
{
    m_spanGroupRows = enabled;
}

void BorvTable::EnableDefToolTip(bool enabled)
{
    // Without a delegate the setting is not stored, so a call made before SetItemDelegate has no
    // effect.
    if (m_delegate) {
        m_delegate->EnableDefToolTip(enabled);
    }
}

// Column widths ---------------------------------------------------------------------------------

void BorvTable::SetMouseResizable(bool resizable, QList<int> exceptions)
{
    QHeaderView *header = horizontalHeader();
    header->setCascadingSectionResizes(true);
    header->setSectionsClickable(true);
    header->setStretchLastSection(true);
    // Covers the columns that exist at the time of the call, so the model must have its columns by
    // then. Hidden ones keep their mode.
    const int columns = header->count();
    for (int column = 0; column < columns; ++column) {
        if (header->isSectionHidden(column)) {
            continue;
        }
        // An exception gets the opposite of the general setting: with resizable true and
        // exceptions {0}, column 0 is Fixed and the others are Interactive; with false it is the
        // other way round.
        const bool interactive = exceptions.contains(column) ? !resizable : resizable;
        header->setSectionResizeMode(column, interactive ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    if (auto *borvHeader = qobject_cast<BorvHeaderView *>(header)) {
        connect(borvHeader, &BorvHeaderView::SigResizeSections, this, &BorvTable::SlotResizeSections,
                Qt::UniqueConnection);
    }
}

void BorvTable::SetMouseResizable(bool resizable)
{
    SetMouseResizable(resizable, QList<int>());
}

void BorvTable::SetColumnWidth(int column, int width)
{
    // A width of 0 is accepted, a negative one is not. The new width is applied by the next
    // ResizeColumns.
    if (column < 0 || width < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING,
                 "SetColumnWidth with wrong param, Column = [%d] Width = [%d]", column, width);
        return;
    }
    m_widthMap.insert(column, width);
    m_colMapDirty = true;
}

void BorvTable::SetColumnStretch(int column, int stretch)
{
    // Stretches stay positive, because ResizeColumns divides by their sum.
    if (column < 0 || stretch <= 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING,
                 "SetColumnStretch with wrong param, Column = [%d] Stretch = [%d]", column, stretch);
        return;
    }
    m_stretchMap.insert(column, stretch);
    m_colMapDirty = true;
}

void BorvTable::SetColumnFloor(int column, int width)
{
    if (column < 0) {
        return;
    }
    // Zero or less removes the floor. The rules are not marked dirty, since ValidateColMap does
    // not deal with floors and ResizeColumns reads them each time.
    if (width > 0) {
        m_floorMap.insert(column, width);
    } else {
        m_floorMap.remove(column);
    }
}

void BorvTable::SetColumnFloorFromText(int column)
{
    if (column < 0 || m_textFloorColumns.contains(column)) {
        return;
    }
    m_textFloorColumns.append(column);
    // Measures the rows already present; those added later are measured in rowsInserted. Without a
    // model the column is just noted.
    if (model() && RaiseTextFloors(0, model()->rowCount() - 1)) {
        ResizeColumns();
    }
}

// Widens the floors of the registered columns to fit the texts of rows first to last, and tells
// whether any floor rose, so that callers lay out the columns only when needed. Floors never
// shrink here, even when the longest text is gone. An empty table passes last = -1 and returns at
// once.
bool BorvTable::RaiseTextFloors(int first, int last)
{
    const QAbstractItemModel *rows = model();
    if (!rows || first > last) {
        return false;
    }
    const QFont font = viewport()->font();
    const int dpi = viewport()->logicalDpiY();
    // The remembered widths hold for one font and resolution, so a change of either discards them.
    if (font != m_measuredFont || dpi != m_measuredDpi) {
        m_textWidths.clear();
        m_measuredFont = font;
        m_measuredDpi = dpi;
    }
    // Made for the first text not measured before: a page of known texts shapes nothing.
    std::optional<QFontMetricsF> metrics;
    const int margins = 2 * TableSkinInt(SKIN_BORV_TABLE::TABLE_TEXT_MARGING);
    bool raised = false;
    for (int column : qAsConst(m_textFloorColumns)) {
        // The column may be registered before the model has it; it stays in the list and is
        // measured once it exists.
        if (column >= rows->columnCount()) {
            continue;
        }
        // Starting from the present floor makes it grow only. With a margin of 8 on each side and
        // a floor of 80, a text 90.2 wide counts as 91 and raises the floor to 107.
        int floor = m_floorMap.value(column, 0);
        for (int row = first; row <= last; ++row) {
            const QString text = rows->index(row, column).data(Qt::DisplayRole).toString();
            auto known = m_textWidths.constFind(text);
            if (known == m_textWidths.constEnd()) {
                if (!metrics) {
                    metrics.emplace(font, viewport());
                }
                // Keeps the cache bounded. It must be emptied before the insert below, because
                // clearing it afterwards would invalidate the iterator that is read next.
                if (m_textWidths.size() >= kMeasuredTextsKept) {
                    m_textWidths.clear();
                }
                // Eliding measures the text unrounded: a text a fraction wider than its rounded
                // width is cut.
                known = m_textWidths.insert(text, qCeil(metrics->horizontalAdvance(text)));
            }
            floor = qMax(floor, known.value() + margins);
        }
        if (floor > m_floorMap.value(column, 0)) {
            m_floorMap.insert(column, floor);
            raised = true;
        }
    }
    return raised;
}

void BorvTable::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // The base class goes first, so that the view knows the new rows before the columns are laid
    // out.
    QTableView::rowsInserted(parent, start, end);
    // Rows under a parent are ignored, since RaiseTextFloors reads top-level rows.
    if (!parent.isValid() && !m_textFloorColumns.isEmpty() && RaiseTextFloors(start, end)) {
        ResizeColumns();
    }
}

void BorvTable::SetColumnVisible(int column, bool visible)
{
    horizontalHeader()->setSectionHidden(column, !visible);
    // A column that has just been shown may have no width rule yet; the check before the next
    // layout gives it one.
    m_colMapDirty = true;
}

bool BorvTable::IsValidToCustomizeColWidth() const
{
    // Without any rule the columns keep the sizes the header gave them.
    if ((m_widthMap.isEmpty() && m_stretchMap.isEmpty()) || width() <= 0 || !model()) {
        return false;
    }
    return model()->columnCount() > 0;
}

// Leaves each visible column with exactly one rule, either a fixed width or a stretch, which
// ResizeColumns relies on. Hidden columns are passed over and keep the rules they have.
void BorvTable::ValidateColMap()
{
    const int columns = model() ? model()->columnCount() : 0;
    QList<int> missing;
    for (int column = 0; column < columns; ++column) {
        if (horizontalHeader()->isSectionHidden(column)) {
            continue;
        }
        const bool fixed = m_widthMap.contains(column);
        const bool stretch = m_stretchMap.contains(column);
        if (fixed && stretch) {
            // With both rules set, the fixed width wins.
            m_stretchMap.remove(column);
        } else if (!fixed && !stretch) {
            missing.append(column);
        }
    }
    if (!missing.isEmpty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "invalid rule");
        // One visible column without a rule levels all stretches. With three columns, a width for
        // column 0 and a stretch of 3 for column 1, column 2 is missing, and columns 1 and 2 both
        // end with a stretch of 1.
        for (auto it = m_stretchMap.begin(); it != m_stretchMap.end(); ++it) {
            it.value() = 1;
        }
        for (int column : qAsConst(missing)) {
            m_stretchMap.insert(column, 1);
        }
    }
    for (QMap<int, int> *map : {&m_widthMap, &m_stretchMap}) {
        for (auto it = map->begin(); it != map->end();) {
            // Drops rules for columns the model does not have. erase returns the following entry,
            // so the loop must not advance a second time.
            it = (it.key() < 0 || it.key() >= columns) ? map->erase(it) : std::next(it);
        }
    }
    m_colMapDirty = false;
}

// Gives the fixed columns their widths first and divides what is left among the stretch columns in
// proportion to their stretches. A column whose share would fall to its least width or below gets
// that width instead, and the others divide the remainder.
void BorvTable::ResizeColumns()
{
    if (!IsValidToCustomizeColWidth()) {
        return;
    }
    if (m_colMapDirty) {
        ValidateColMap();
    }
    QHeaderView *header = horizontalHeader();
    // Shown, the columns share the viewport: the frame and a vertical scroll bar take their room
    // (columns wider than it would scroll the table sideways on a click). Before it shows the
    // viewport is not laid out yet: the table's width stands for it until then.
    int available = isVisible() ? viewport()->width() : width();
    for (auto it = m_widthMap.constBegin(); it != m_widthMap.constEnd(); ++it) {
        if (!header->isSectionHidden(it.key())) {
            setColumnWidth(it.key(), it.value());
            available -= it.value();
        }
    }
    const int minimum = header->minimumSectionSize();
    QMap<int, int> shares;
    int sum = 0;
    for (auto it = m_stretchMap.constBegin(); it != m_stretchMap.constEnd(); ++it) {
        if (!header->isSectionHidden(it.key())) {
            shares.insert(it.key(), it.value());
            sum += it.value();
        }
    }
    if (shares.isEmpty()) {
        return;
    }
    // Fixed columns wider than the table leave available negative; a width of 0 is then asked for
    // instead of a negative one.
    if (available < shares.size() * minimum) {
        // Too little room for every stretch column at its minimum: they share what there is.
        const int each = qMax(0, available / shares.size());
        for (auto it = shares.constBegin(); it != shares.constEnd(); ++it) {
            setColumnWidth(it.key(), each);
        }
        return;
    }
    // Each column's least width: its floor while every floor fits, else the header's minimum.
    int floors = 0;
    for (auto it = shares.constBegin(); it != shares.constEnd(); ++it) {
        floors += qMax(minimum, m_floorMap.value(it.key(), 0));
    }
    // Floors apply together or not at all: with floors of 120 and 80 but only 180 available, both
    // columns fall back to the header's minimum.
    const bool withFloors = floors <= available;
    const auto least = [&](int column) {
        return withFloors ? qMax(minimum, m_floorMap.value(column, 0)) : minimum;
    };
    bool clamped = true;
    // Each repeat follows a pass that removed a column, so the loop ends. With 300 available,
    // stretches 2, 1, 1 and a floor of 100 on the third, the first pass computes 150, 75 and 75.
    // The third column is set to 100, which leaves 200 for a sum of 3, and the second pass removes
    // nothing.
    while (clamped && !shares.isEmpty()) {
        clamped = false;
        const int passSum = sum;
        for (auto it = shares.begin(); it != shares.end();) {
            const int share = int(double(it.value()) / passSum * available);
            const int floor = least(it.key());
            if (share <= floor) {
                setColumnWidth(it.key(), floor);
                available -= floor;
                sum -= it.value();
                it = shares.erase(it);
                clamped = true;
            } else {
                ++it;
            }
        }
    }
    for (auto it = shares.constBegin(); it != shares.constEnd(); ++it) {
        // The two columns left in that example get 133 and 66. Shares are rounded down, so
        // together they never exceed the space, though a pixel or so may remain.
        setColumnWidth(it.key(), int(double(it.value()) / sum * available));
    }
}

// Makes the sizes now on screen the new rules, so that later layouts keep their proportions.
// Columns of 200 and 100 pixels that are not Fixed become stretches 200 and 100, which is 2 to 1
// at any table width.
void BorvTable::SaveCurColWidthStatus()
{
    if (!IsValidToCustomizeColWidth()) {
        return;
    }
    m_widthMap.clear();
    m_stretchMap.clear();
    QHeaderView *header = horizontalHeader();
    const int columns = model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        if (header->isSectionHidden(column)) {
            continue;
        }
        if (header->sectionResizeMode(column) == QHeaderView::Fixed) {
            m_widthMap.insert(column, header->sectionSize(column));
        } else {
            // At least 1, so that a column of width 0 still yields a valid stretch.
            m_stretchMap.insert(column, qMax(1, header->sectionSize(column)));
        }
    }
    m_colMapDirty = true;
}

// Runs after a drag in the header and brings the sections back to the header's width. When they
// already fit, the sizes are just saved; otherwise one section gives up the excess.
void BorvTable::SlotResizeSections(bool blRight)
{
    if (isHidden()) {
        return;
    }
    QHeaderView *header = horizontalHeader();
    const int total = header->width();
    const int minimum = header->minimumSectionSize();
    QMap<int, int> sizes;
    int sum = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (!header->isSectionHidden(section)) {
            const int size = qMax(header->sectionSize(section), minimum);
            sizes.insert(section, size);
            sum += size;
        }
    }
    if (sum <= total) {
        SaveCurColWidthStatus();
        return;
    }
    // Painting is held back so that the sizes in between are not shown.
    setUpdatesEnabled(false);
    {
        BorvSignalBlocker blocker(header);
        // Dragging right shrinks the right-most section that can give, dragging left the
        // left-most one.
        int target = 0;
        // The map's keys are in ascending order, so the list runs from left to right until it is
        // reversed.
        QList<int> order = sizes.keys();
        if (blRight) {
            std::reverse(order.begin(), order.end());
        }
        for (int section : qAsConst(order)) {
            // Sections that are Fixed or already at the minimum have nothing to give and are
            // passed over.
            if (sizes.value(section) > minimum && header->sectionResizeMode(section) != QHeaderView::Fixed) {
                target = section;
                break;
            }
        }
        int others = 0;
        for (auto it = sizes.constBegin(); it != sizes.constEnd(); ++it) {
            if (it.key() != target) {
                header->resizeSection(it.key(), it.value());
                others += it.value();
            }
        }
        // With a total of 400, sizes of 200, 150 and 100 and a drag to the right, the last section
        // is the target: the others take 350, so it gets 50.
        header->resizeSection(target, total - others);
    }
    setUpdatesEnabled(true);
    // Without this the next ResizeColumns would bring back the widths from before the drag.
    SaveCurColWidthStatus();
}

// Sorting ----------------------------------------------------------------------------------------

QSortFilterProxyModel *BorvTable::CreateProxyModel()
{
    return new BorvProxyModel(this);
}

void BorvTable::SetSortingEnabled(bool enable, int sortRole, const QList<int> &unsortableColumns)
{
    QAbstractItemModel *current = model();
    if (!current) {
        setSortingEnabled(enable);
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Model is null, please asssign model first");
        return;
    }
    if (enable) {
        if (!m_proxy) {
            // The proxy goes in before sorting is switched on, so that the switch sorts the
            // proxy and never reorders the app's own model.
            m_proxy = CreateProxyModel();
            m_proxy->setParent(this);
            m_proxy->setSourceModel(current);
            setModel(m_proxy);
            // Switching sorting on sorts by the indicated column at once; with none indicated the
            // rows keep their order until a header is clicked.
            horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        }
        // Set on a repeated call too, so the sort role can be changed after the proxy is in place.
        m_proxy->setSortRole(sortRole);
    }
    // Switching sorting off leaves the proxy installed, and a later call that switches it on uses
    // it again.
    setSortingEnabled(enable);
    for (int column : unsortableColumns) {
        // On the first call current is the app's model; on later ones it is the proxy, which
        // passes header data on to the source column.
        current->setHeaderData(column, Qt::Horizontal, int(BORV_MARKER_UNSORTABLE), BORV_ROLE_UNSORTABLE);
    }
}

void BorvTable::Sort()
{
    if (m_proxy) {
        // Asks again for the column and order already in force, which puts rows in order whose
        // data has changed since the last sort.
        m_proxy->sort(m_proxy->sortColumn(), m_proxy->sortOrder());
    }
}

QSortFilterProxyModel *BorvTable::GetProxyModel() const
{
    return m_proxy;
}

// Selection --------------------------------------------------------------------------------------

void BorvTable::BackupSelection(int role, int column)
{
    // Remembers the selected rows by a key value instead of by index, so the selection can be
    // found again after the model was refilled or reordered. Role and column are kept because
    // RestoreSelection must look the keys up in the same place.
    m_backupRole = role;
    m_backupColumn = column;
    // Emptied before the early return, so that a later restore cannot bring back an older
    // selection.
    m_selectionBackup.clear();
    if (!selectionModel()) {
        return;
    }
    for (const QModelIndex &index : selectionModel()->selectedRows(column)) {
        m_selectionBackup.append(index.data(role));
    }
}

void BorvTable::RestoreSelection(bool selectFirst)
{
    QAbstractItemModel *current = model();
    if (!current || !selectionModel()) {
        return;
    }
    const int rows = current->rowCount();
    const QItemSelection found = RowsWithKeys(current, m_backupColumn, m_backupRole, m_selectionBackup);
    if (!found.isEmpty()) {
        // Adds to whatever is selected at this moment, without clearing it first.
        selectionModel()->select(found, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (selectFirst && !selectionModel()->hasSelection() && rows > 0) {
        // Current, not selected: the restored selection stays empty.
        selectionModel()->setCurrentIndex(current->index(0, 0), QItemSelectionModel::NoUpdate);
    }
}

int BorvTable::GetSelectedCount() const
{
    // Counts cells, not rows: one selected row with five visible columns gives 5.
    return selectedIndexes().size();
}

int BorvTable::GetSelectedRow() const
{
    const QModelIndexList selected = selectedIndexes();
    // The first index in the selection's own order, which need not be the topmost selected row; -1
    // when nothing is selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Checks, links and the pointer ------------------------------------------------------------------

QRect BorvTable::GetIconRect(const QModelIndex &index) const
{
    // The area depends on the table's icon size, not on the pixmap that the cell holds.
    return CentredRect(visualRect(index), iconSize());
}

QRect BorvTable::GetHyperlinkRect(const QModelIndex &index) const
{
    const QVariant stored = index.data(BORV_ROLE_HYPERLINK_RECT);
    if (!stored.isValid() || !stored.canConvert<QRect>()) {
        return QRect();
    }
    QRect link = stored.toRect();
    if (link.isEmpty()) {
        return QRect();
    }
    const QRect cell = visualRect(index);
    // The stored rectangle is relative to the cell: one at (8, 4) in a cell at (100, 60) lies at
    // (108, 64) in the viewport, where mouse positions are given.
    link.translate(cell.topLeft());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid() && (alignment.toInt() & Qt::AlignHCenter)) {
        // For centred text the stored position is overridden and just the size is used.
        link.moveCenter(cell.center());
    }
    return link;
}

void BorvTable::ToggleCheck(const QModelIndex &index)
{
    // Any state other than Checked becomes Checked, including a partial check and a cell without a
    // value.
    const int state = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // Only the check state changes; a proxy sorts a toggled column by it (BorvProxyModel).
    model()->setData(index, state, Qt::CheckStateRole);
}

void BorvTable::mousePressEvent(QMouseEvent *event)
{
    // Must come first, so that receivers of SigSelected see the selection this press has made.
    QTableView::mousePressEvent(event);
    // Emitted for presses on empty space as well, and whether or not the selection changed.
    emit SigSelected();
    const QPoint pos = event->localPos().toPoint();
    // Looked up after the signal, because a receiver may have changed the model.
    const QModelIndex cell = indexAt(pos);
    if (cell.isValid()) {
        // Only a right press opens the menu, so only one makes it.
        if (event->button() == Qt::RightButton) {
            GetContextMenu()->ShowByMouseEvent(event);
        }
        if (GetHyperlinkRect(cell).contains(pos)) {
            emit SigHyperTextClicked(cell);
        }
        // The header marks the column as toggled by its icon, while the cell's own flags decide
        // whether this row may change.
        if (model()->headerData(cell.column(), Qt::Horizontal, BORV_ROLE_ICON_CHECKABLE).toBool() &&
            (model()->flags(cell) & Qt::ItemIsEditable) && GetIconRect(cell).contains(pos)) {
            ToggleCheck(cell);
        }
    }
}

void BorvTable::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // A click therefore emits the signal twice, at press and at release; a selection extended by
    // dragging is reported here.
    emit SigSelected();
}

void BorvTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The base class does not see a right double click, so doubleClicked is not emitted for
        // it.
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void BorvTable::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    const QPoint pos = event->localPos().toPoint();
    const QModelIndex cell = indexAt(pos);
    if (!cell.isValid()) {
        if (m_delegate) {
            m_delegate->SetHoverRow(-1);
        }
        if (m_unsetCursorOnEmpty) {
            unsetCursor();
        }
        return;
    }
    const QRect link = GetHyperlinkRect(cell);
    // In a cell with a link the cursor is managed here even under custom cursor control; that
    // setting covers cells without one.
    if (!link.isNull()) {
        if (link.contains(pos)) {
            setCursor(GetCursor(CURSOR_POINTING_HAND));
        } else {
            unsetCursor();
        }
    } else if (!m_customCursorControl) {
        unsetCursor();
    }
}

void BorvTable::RepaintRow(int row)
{
    // Accepts -1 and rows that no longer exist, so callers can pass a remembered hover row without
    // checking it.
    if (!model() || row < 0 || row >= model()->rowCount()) {
        return;
    }
    const int columns = model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        update(model()->index(row, column));
    }
}

void BorvTable::SlotSetHoverRow(QModelIndex Index)
{
    if (!m_delegate) {
        return;
    }
    // Read before it is overwritten, because the row that loses the hover has to be repainted as
    // well as the one that gains it.
    const int previous = m_delegate->GetHoverRow();
    m_delegate->SetHoverRow(Index.row());
    if (previous != Index.row()) {
        RepaintRow(previous);
    }
    RepaintRow(Index.row());
}

void BorvTable::enterEvent(QEvent *event)
{
    QTableView::enterEvent(event);
    if (m_delegate) {
        RepaintRow(m_delegate->GetHoverRow());
    }
}

void BorvTable::leaveEvent(QEvent *event)
{
    if (m_delegate) {
        const int previous = m_delegate->GetHoverRow();
        // Reset before the repaint, so that the row is drawn without its hover look.
        m_delegate->SetHoverRow(-1);
        RepaintRow(previous);
    }
    QTableView::leaveEvent(event);
}

// Tooltips, group rows, empty state ------------------------------------------------------------

bool BorvTable::viewportEvent(QEvent *event)
{
    const bool handled = QTableView::viewportEvent(event);
    // Shown, and narrower or wider as the vertical scroll bar comes and goes: the columns follow.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
        ResizeColumns();
    }
    if (m_multiToolTip && event->type() == QEvent::ToolTip) {
        // The split tooltip is tried only when the normal handling has not taken the event.
        return handled || HandleMultiToolTip(event);
    }
    return handled;
}

bool BorvTable::HandleMultiToolTip(QEvent *event)
{
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex cell = indexAt(help->pos());
    if (!cell.isValid()) {
        return false;
    }
    const QPixmap pixmap = cell.data(Qt::DecorationRole).value<QPixmap>();
    if (pixmap.isNull()) {
        return false;
    }
    // The first entry belongs to the icon and the second to the text. value() gives an empty
    // string for a missing entry, and that hides the tooltip.
    const QStringList tips = cell.data(BORV_ROLE_MULTI_TOOLTIP).toStringList();
    const QRect rect = visualRect(cell);
    QRect iconPart = rect;
    iconPart.setRight(rect.left() + pixmap.width());
    QRect textPart = rect;
    textPart.setLeft(rect.left() + pixmap.width());
    // The pointer is shifted left by the expand icon's width before the test. With 20 for that
    // width, a pixmap 16 wide and a cell at x = 0, a pointer at x = 30 is tested as 10 and hits
    // the icon; at x = 50 it is tested as 30 and hits the text.
    const QPoint test = help->pos() - QPoint(TableSkinInt(SKIN_BORV_TABLE::EXPAND_ICON_WIDTH), 0);
    QString tip;
    if (iconPart.contains(test)) {
        tip = tips.value(0);
    } else if (textPart.contains(test)) {
        tip = tips.value(1);
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, this, rect);
    }
    return true;
}

void BorvTable::dataChanged(const QModelIndex &TopLeft, const QModelIndex &BottomRight,
                            const QVector<int> &Roles)
{
    QTableView::dataChanged(TopLeft, BottomRight, Roles);
    if (!m_spanGroupRows || !model()) {
        return;
    }
    const int columns = model()->columnCount();
    for (int row = TopLeft.row(); row <= BottomRight.row(); ++row) {
        // A group row covers all columns. Comparing the span first avoids setting it again at each
        // data change, and still widens it when the column count has changed.
        if (IsGroupItem(model()->index(row, 0)) && columnSpan(row, 0) != columns) {
            setSpan(row, 0, 1, columns);
        }
    }
}

void BorvTable::SetFilterTextBar(BorvFilterTextBar *bar)
{
    if (!bar) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Filter text bar is null");
        return;
    }
    if (m_filterBar) {
        // Cuts every connection from the previous bar to this table, so it no longer filters.
        // Setting the same bar again therefore does not connect it twice.
        disconnect(m_filterBar, nullptr, this, nullptr);
    }
    if (m_filterListener) {
        disconnect(m_filterListener, nullptr, this, nullptr);
        m_filterListener->deleteLater();
    }
    m_filterBar = bar;
    m_filterListener = new BorvListener(bar);
    connect(m_filterListener, &BorvListener::SigFocusInListened, this, &BorvTable::SlotFilterFocusIn);
    connect(m_filterListener, &BorvListener::SigFocusOutListened, this, &BorvTable::SlotFilterFocusOut);
    connect(bar, &QLineEdit::textChanged, this, &BorvTable::SlotUpdateFilter);
}

void BorvTable::SlotFilterFocusIn(QWidget *pFocusWidget, QFocusEvent *pFocusEvent)
{
    Q_UNUSED(pFocusWidget)
    Q_UNUSED(pFocusEvent)
}

void BorvTable::SlotFilterFocusOut(QWidget *pFocusWidget, QFocusEvent *pFocusEvent)
{
    Q_UNUSED(pFocusWidget)
    Q_UNUSED(pFocusEvent)
}

void BorvTable::SlotUpdateFilter(QString strFilterText)
{
    // Tables with a filter of their own override this; the others filter by keyword through the
    // kit's proxy (installed by SetSortingEnabled).
    if (auto *proxy = qobject_cast<BorvProxyModel *>(m_proxy)) {
        proxy->SetKeyword(strFilterText);
    }
}

QWidget *BorvTable::GetEmptyWidget()
{
    // Made on first use, so m_emptyWidget can be null elsewhere, and resizeEvent has to check for
    // it.
    if (!m_emptyWidget) {
        m_emptyWidget = new BorvHintPanel(this);
        m_emptyWidget->SetIcon(ICON_TYPE_EXCLAMATION);
        m_emptyWidget->hide();
    }
    return m_emptyWidget;
}

void BorvTable::SetEmptyStyleVisible(bool visible)
{
    QWidget *empty = GetEmptyWidget();
    horizontalHeader()->setVisible(!visible);
    empty->setVisible(visible);
    // Sized at each call as well as in resizeEvent, since the panel may have been created after
    // the last resize.
    empty->setGeometry(rect());
}

void BorvTable::UpdateEmptyStyle(const QString &text)
{
    // A missing model counts as empty. While there are rows the text is not used.
    if (model() && model()->rowCount() > 0) {
        SetEmptyStyleVisible(false);
        return;
    }
    // Called for its effect: it makes sure that m_emptyWidget exists before the text is set on it.
    GetEmptyWidget();
    m_emptyWidget->SetText(text);
    SetEmptyStyleVisible(true);
}

void BorvTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (m_emptyWidget) {
        // Shown, it covers the table whose header it hides.
        m_emptyWidget->setGeometry(rect());
    }
    ResizeColumns();
}
