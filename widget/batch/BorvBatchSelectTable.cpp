/*
 * Lets the user tick the records that a batch edit is applied to, in a tree of server rows whose
 * first child can be an "all" row. The members sit under that row or, while m_flattened is set,
 * beside it directly under the server; preview and filters use the second form. Filling runs from
 * MakeModel through BeginFill and the adding of rows to EndFill, with the proxy detached in
 * between. Ticks are written to the source model with its signals blocked, so the code that writes
 * them also has to refresh group ticks, header and view.
 */
#include "widget/batch/BorvBatchSelectTable.h"

#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvGroupProxyModel.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"

namespace BorvBatchSelectTableFile {

// A check state on a cell the user cannot tick does not count, and an invalid index gives false.
bool IsChecked(const QModelIndex &cell)
{
    return cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable) &&
           cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

}  // namespace BorvBatchSelectTableFile

BorvBatchSelectTable::BorvBatchSelectTable(QWidget *parent, TABLE_MODE mode, const Kinds &kinds)
    : BorvBatchTable(parent, mode), m_kinds(kinds)
{
}

void BorvBatchSelectTable::MakeModel(int headerId, const QIcon &editIcon)
{
    // Kept because UpdateModeIcons takes the icon out of the header for preview and needs it again
    // for editing.
    m_headerIcon = editIcon;
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::StringID(headerId)), Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply),
                           Qt::DisplayRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_headerIcon, Qt::DecorationRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    setModel(m_model);
}

void BorvBatchSelectTable::BeginFill(bool clear)
{
    // With the proxy detached, rows can be added without the proxy and the view following each
    // one. EndFill has to come after it, or the table stays empty.
    GetProxyModel()->setSourceModel(nullptr);
    if (clear) {
        m_model->removeRows(0, m_model->rowCount());
        // An emptied model has no members beside an "all" row. Were the flag left set, the next
        // SetFlatten(true) would return early and leave newly loaded members under their "all"
        // rows.
        m_flattened = false;
    }
}

void BorvBatchSelectTable::EndFill(const QList<QStandardItem *> &expandLater)
{
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setSourceModel(m_model);
    // The reset gave the header its default section sizes.
    ApplyColumnWidths();
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    // Rows can be opened only now, as mapFromSource finds nothing while the proxy has no source.
    for (QStandardItem *item : expandLater) {
        setExpanded(proxy->mapFromSource(item->index()), true);
    }
    if (m_model->rowCount() > 0) {
        setExpanded(proxy->mapFromSource(m_model->index(0, 0)), true);
    }
    UpdateEmptyStyle();
}

QStandardItem *BorvBatchSelectTable::MakeApplyCell(const QIcon &icon) const
{
    // Left editable: the header's box ticks the editable check cells.
    auto *apply = new QStandardItem;
    apply->setData(icon, Qt::DecorationRole);
    apply->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    apply->setData(int(Qt::Unchecked), Qt::CheckStateRole);
    apply->setData(0, m_kinds.sortRole);
    // Only the checkable flag is added; a new QStandardItem is already enabled and editable.
    apply->setFlags(apply->flags() | Qt::ItemIsUserCheckable);
    return apply;
}

// ---- Ticks ---------------------------------------------------------------------------------------

void BorvBatchSelectTable::ToggleCheck(QAbstractItemModel *model, QModelIndex index)
{
    // Runs first, so the state read below is the one the base class leaves behind.
    BorvBatchTable::ToggleCheck(model, index);
    if (index.column() != kApplyColumn || !(index.flags() & Qt::ItemIsUserCheckable) || m_Mode != MODE_EDIT) {
        return;
    }
    const int state = index.data(Qt::CheckStateRole).toInt();
    const QModelIndex first = index.sibling(index.row(), 0);
    if (model->rowCount(first) > 0) {
        // Unticking a group opens it so that single members can be chosen; ticking closes it. The
        // new state then goes to all rows below it that the view's model holds.
        setExpanded(first, state != Qt::Checked);
        CheckAllRecursive(kApplyColumn, first, state);
    } else {
        // A row without children can change only the groups above it, so their ticks are worked
        // out again from the root.
        UpdateCheckRecursive(this->model(), QModelIndex());
    }
    if (m_flattened) {
        // While flattened the "all" rows have no children, so the pass above does not recompute
        // them.
        SyncFlatAllRows();
    }
    // The ticks were written with signals blocked, so the header's box and the view have to be
    // told by hand.
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    viewport()->update();
}

void BorvBatchSelectTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QVector<int> &roles)
{
    BorvBatchTable::dataChanged(topLeft, bottomRight, roles);
    // One tick changed from elsewhere (the header's box): a row with children opens while
    // unticked and closes when ticked.
    if (topLeft != bottomRight || !topLeft.isValid() || topLeft.column() < kApplyColumn ||
        !(topLeft.flags() & Qt::ItemIsUserCheckable) || topLeft.model() != model()) {
        // Changes of several cells, cells without a tick and indexes of another model leave the
        // expansion alone; setExpanded can use only indexes of the view's own model.
        return;
    }
    const QModelIndex first = topLeft.sibling(topLeft.row(), 0);
    if (model()->rowCount(first) > 0) {
        setExpanded(first, topLeft.data(Qt::CheckStateRole).toInt() != Qt::Checked);
    }
}

void BorvBatchSelectTable::SyncFlatAllRows()
{
    // While flattened the "all" rows hold no rows of their own: each is ticked when every member
    // of its server is, so that a mode switch reads a true tick.
    const bool blocked = m_model->blockSignals(true);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex server = m_model->index(row, 0);
        // A server whose first child is not an "all" row has no tick to bring up to date.
        if (m_model->index(0, 0, server).data(m_kinds.typeRole).toInt() != m_kinds.allType) {
            continue;
        }
        bool any = false;
        bool all = true;
        // Starts at 1 because child 0 is the "all" row itself.
        for (int child = 1; child < m_model->rowCount(server); ++child) {
            if (m_model->index(child, 0, server).data(m_kinds.typeRole).toInt() != m_kinds.memberType) {
                continue;
            }
            any = true;
            if (!BorvBatchSelectTableFile::IsChecked(m_model->index(child, kApplyColumn, server))) {
                all = false;
                break;
            }
        }
        const QModelIndex allCell = m_model->index(0, kApplyColumn, server);
        if (allCell.isValid()) {
            // With two members ticked and a third not, the loop stops at the third and the row is
            // unticked; with three ticked it is ticked. A server without members leaves any false
            // and gets no tick.
            const int state = any && all ? Qt::Checked : Qt::Unchecked;
            m_model->setData(allCell, state, Qt::CheckStateRole);
            // Tick changes in this class store the state under Qt::UserRole as well, here and in
            // the two recursive methods below; a new write has to set both to keep them equal.
            m_model->setData(allCell, state, Qt::UserRole);
        }
    }
    m_model->blockSignals(blocked);
}

void BorvBatchSelectTable::CheckAllRecursive(int column, const QModelIndex &index, int state)
{
    QAbstractItemModel *view = model();
    const QModelIndex first = index.sibling(index.row(), 0);
    // Walks the view's model, not the source, so rows that a filter hides keep the ticks they
    // have.
    for (int row = 0; row < view->rowCount(first); ++row) {
        CheckAllRecursive(column, view->index(row, 0, first), state);
    }
    const QModelIndex cell = index.sibling(index.row(), column);
    if (!cell.isValid()) {
        return;
    }
    // Written into the source with its signals blocked; one repaint follows.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view);
    const QModelIndex source = proxy ? proxy->mapToSource(cell) : cell;
    // Unblocked, a write would travel through the proxy to dataChanged above and open or close
    // rows in the middle of the walk.
    const bool blocked = m_model->blockSignals(true);
    m_model->setData(source, state, Qt::CheckStateRole);
    m_model->setData(source, state, Qt::UserRole);
    m_model->blockSignals(blocked);
}

// Works out the ticks of groups from the bottom up and returns the state of the given row. It
// takes the view's model, where only shown rows count, or m_model, where all do; an invalid index
// means the whole tree.
int BorvBatchSelectTable::UpdateCheckRecursive(QAbstractItemModel *model, const QModelIndex &index)
{
    const QModelIndex first = index.isValid() ? index.sibling(index.row(), 0) : QModelIndex();
    const int rows = model->rowCount(first);
    if (rows == 0) {
        // A row without children reports its own tick. An empty model ends here too: the invalid
        // index reads as 0, which is Qt::Unchecked.
        return index.sibling(index.row(), kApplyColumn).data(Qt::CheckStateRole).toInt();
    }
    bool all = true;
    bool anyCheckable = false;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model->index(row, 0, first);
        if (model->rowCount(child) > 0) {
            // Inner groups come first, so that the tick read just below is already up to date.
            UpdateCheckRecursive(model, child);
        }
        const QModelIndex cell = child.sibling(row, kApplyColumn);
        // Rows without a tick are passed over and do not keep their group from being ticked.
        if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable)) {
            anyCheckable = true;
            if (cell.data(Qt::CheckStateRole).toInt() != Qt::Checked) {
                all = false;
            }
        }
    }
    if (!index.isValid()) {
        return Qt::Unchecked;
    }
    // A group with one ticked row and one that cannot be ticked is ticked; a group with nothing to
    // tick is not, although all is still true.
    const int state = all && anyCheckable ? Qt::Checked : Qt::Unchecked;
    const QModelIndex cell = index.sibling(index.row(), kApplyColumn);
    // The cast gives null when the model is m_model itself, whose cells need no mapping.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(model);
    const QModelIndex source = proxy ? proxy->mapToSource(cell) : cell;
    // Only rows that have a tick take one; a server row has none.
    if (source.isValid() && (source.flags() & Qt::ItemIsUserCheckable)) {
        const bool blocked = m_model->blockSignals(true);
        m_model->setData(source, state, Qt::CheckStateRole);
        m_model->setData(source, state, Qt::UserRole);
        m_model->blockSignals(blocked);
        // collapse takes indexes of the view's model only, so a pass over the source closes
        // nothing.
        if (state == Qt::Checked && model == this->model()) {
            collapse(first);
        }
        update(cell);
    }
    return state;
}

// ---- Modes and flattening ------------------------------------------------------------------------

void BorvBatchSelectTable::UpdateMode()
{
    if (m_Mode != MODE_EDIT && m_Mode != MODE_PREVIEW) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Unhandled mode '%d' in update mode", int(m_Mode));
        return;
    }
    UpdateModeIcons();
    auto *proxy = static_cast<BorvGroupProxyModel *>(GetProxyModel());
    if (m_Mode == MODE_EDIT) {
        // Every row shows before the members go back under their "all" row: its tick is
        // recomputed over all of them, not over the ticked ones that preview showed.
        proxy->SetFilterChecked(false, kApplyColumn);
        UpdateAllTree();
    } else {
        // The reverse of the order for editing: the members move up while unticked rows are still
        // shown, and the filter removes those afterwards.
        UpdateAllTree();
        proxy->SetFilterChecked(true, kApplyColumn);
    }
    UpdateEmptyStyle();
}

void BorvBatchSelectTable::UpdateModeIcons()
{
    const bool blocked = m_model->blockSignals(true);
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex cell = m_model->index(row, kApplyColumn, parent);
            if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable)) {
                m_model->setData(cell, ModeIcon(cell), Qt::DecorationRole);
            }
            walk(m_model->index(row, 0, parent));
        }
    };
    walk(QModelIndex());
    // Signals are back on before the header is changed, so that the header's new icon is announced
    // as usual; the cells' icons rely on the repaint below.
    m_model->blockSignals(blocked);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_Mode == MODE_EDIT ? m_headerIcon : QIcon(),
                           Qt::DecorationRole);
    viewport()->update();
}

void BorvBatchSelectTable::UpdateAllTree()
{
    const QModelIndex server = m_model->index(0, 0);
    const QModelIndex all = m_model->index(0, kApplyColumn, server);
    // The first server's "all" row decides for the whole tree. Without one there is nothing to
    // move; a ticked one stands for its members, which stay where they are, even for preview.
    if (!all.isValid() || all.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
        return;
    }
    // While a condition is in use the members stay up at the server.
    SetFlatten(m_Mode == MODE_PREVIEW || IsFilterInUse());
}

void BorvBatchSelectTable::SetFlatten(bool flatten)
{
    // One flag covers all servers, so a repeated call must not search for members that have
    // already moved.
    if (flatten == m_flattened) {
        return;
    }
    m_flattened = flatten;
    // The rows move with the proxy detached: one reset instead of a removal and an insertion
    // through the proxy and the view per member. The expanded states are kept across it.
    SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    QSortFilterProxyModel *proxy = GetProxyModel();
    const bool attached = model() == proxy;
    if (attached) {
        proxy->setSourceModel(nullptr);
    }
    QList<QStandardItem *> allRows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *server = m_model->item(row, 0);
        // The first child is taken as the "all" row without a look at its type; a server without
        // children is skipped.
        QStandardItem *all = server ? server->child(0, 0) : nullptr;
        if (!all) {
            continue;
        }
        if (flatten) {
            // Going up, the members are inserted at 1, right behind the "all" row, which has to
            // stay child 0 because other methods find it there. Going back, they start at 0 below
            // it.
            ReparentMembers(all, server, 1);
        } else {
            ReparentMembers(server, all, 0);
            allRows.append(all);
        }
    }
    if (attached) {
        proxy->setSourceModel(m_model);
        ApplyColumnWidths();
    }
    RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    // Has to follow the restoring of the saved states: for the "all" rows the tick decides whether
    // they are open, not what was saved.
    for (QStandardItem *all : allRows) {
        UpdateAllRowExpansion(all);
    }
}

void BorvBatchSelectTable::UpdateAllRowExpansion(QStandardItem *allRow)
{
    // Over every member, not only the ones the view shows.
    UpdateCheckRecursive(m_model, allRow->index());
    QAbstractItemModel *view = model();
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view);
    const QModelIndex mapped = proxy ? proxy->mapFromSource(allRow->index()) : allRow->index();
    const QModelIndex cell = m_model->index(allRow->row(), kApplyColumn, allRow->parent()->index());
    // A row the proxy filters out has no index in the view, and its expansion is left alone.
    if (mapped.isValid()) {
        setExpanded(mapped, cell.data(Qt::CheckStateRole).toInt() != Qt::Checked);
    }
}

void BorvBatchSelectTable::ReparentMembers(QStandardItem *from, QStandardItem *to, int position)
{
    int count = 0;
    int first = -1;
    for (int row = 0; row < from->rowCount(); ++row) {
        QStandardItem *child = from->child(row, 0);
        // The validity test keeps out rows without a type, whose toInt gives 0 and could equal the
        // member type.
        if (child && child->data(m_kinds.typeRole).isValid() &&
            child->data(m_kinds.typeRole).toInt() == m_kinds.memberType) {
            if (first < 0) {
                first = row;
            }
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    if (to->columnCount() < 2) {
        to->setColumnCount(2);
    }
    // The members are one block: taken from its end, so that no row before them shifts.
    QList<QList<QStandardItem *>> rows;
    rows.reserve(count);
    for (int i = first + count - 1; i >= first; --i) {
        // takeRow removes the row without deleting its items, so the list holds them until they
        // are inserted below. With members at rows 1 to 3 the loop takes 3, 2, 1, and prepending
        // restores the order 1, 2, 3.
        rows.prepend(from->takeRow(i));
    }
    for (int i = 0; i < count; ++i) {
        to->insertRow(position + i, rows.at(i));
    }
}

// ---- Filter, count, expansion --------------------------------------------------------------------

void BorvBatchSelectTable::ApplyFilter(bool noFilter, const std::function<void()> &give)
{
    if (noFilter) {
        // The expansion is saved and restored around the caller's step, because rows that leave
        // the proxy lose their state in the view.
        SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        give();
        RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        // Preview of a part keeps the members up at the server.
        const QModelIndex all = m_model->index(0, kApplyColumn, m_model->index(0, 0));
        if (m_Mode == MODE_EDIT || BorvBatchSelectTableFile::IsChecked(all)) {
            // The members go back only after give has run, so that they move with the new filter
            // state already in place.
            SetFlatten(false);
        }
    } else {
        // Before give, so that the new conditions meet the members directly under the server and
        // not below an "all" row.
        SetFlatten(true);
        SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        give();
        RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    }
    UpdateEmptyStyle();
    // The set of shown rows has changed, so group ticks are worked out over the view's model,
    // which also closes ticked groups; the header's box follows from them.
    UpdateCheckRecursive(model(), QModelIndex());
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
}

int BorvBatchSelectTable::CountShownRows() const
{
    const QAbstractItemModel *view = model();
    int count = 0;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < view->rowCount(parent); ++row) {
            const QModelIndex item = view->index(row, 0, parent);
            const QVariant type = item.data(m_kinds.typeRole);
            // Rows without a type and "all" rows are left out: an "all" row with three members
            // counts as 3. The walk goes over the model, so rows inside closed groups count, while
            // filtered ones do not.
            if (type.isValid() && type.toInt() != m_kinds.allType) {
                ++count;
            }
            walk(item);
        }
    };
    walk(QModelIndex());
    return count;
}

void BorvBatchSelectTable::SlotCollapseAll()
{
    QAbstractItemModel *view = model();
    for (int row = 0; row < view->rowCount(); ++row) {
        // Only the top rows are closed; rows further down keep their state and look the same when
        // a server is opened again.
        collapse(view->index(row, 0));
    }
}
