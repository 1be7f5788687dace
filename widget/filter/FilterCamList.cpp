/*
 * Shows a list of tickable names, with the tick and three keys of a row in column 0 and the name
 * in column 1. CommitChange() copies the rows into a snapshot, IsDirty() compares against it and
 * Revert() rebuilds the rows from it. Reads go through model(), which is the item model at first
 * and a sorting proxy after EnableSorting(), whereas Revert() writes straight to the item model.
 * Sorting itself starts with the first click on the name header.
 */
#include "widget/filter/FilterCamList.h"

#include <QEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/filter/FilterCamListDelegate.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/scroll/BorvFloatScrollBar.h"

namespace FilterCamListImpl {

// Begins with a closing brace because StyleSheet() leaves its QTableView rule open for the tail to
// finish.
const char *const kStyleTail =
    "}QTableView:disabled {color: #ABABAB}QHeaderView::section:disabled {color: #575D61;}";
// Pixels kept free beside the caption when the sort arrow is moved.
constexpr int kSortArrowGap = 20;

}  // namespace FilterCamListImpl

FilterCamList::FilterCamList(QWidget *parent) : QTableView(parent), m_stringId(StrTable::menu_menu_device)
{
    using namespace FilterCamListImpl;
    // Comes first because it replaces the view's header: settings and connections made on
    // horizontalHeader() earlier would be lost with the old one.
    setHorizontalHeader(new BorvCheckBoxHeaderView(Qt::Horizontal, this));

    m_itemModel = new QStandardItemModel(0, 2, this);
    SetColumnHeaderCheckable(0, m_itemModel);
    m_itemModel->setHeaderData(0, Qt::Horizontal, QString(), Qt::DisplayRole);
    m_itemModel->setHeaderData(1, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                               Qt::TextAlignmentRole);
    setModel(m_itemModel);
    // Writes the caption through model(), so the model has to be set before.
    RetranslateUi();

    m_delegate = new FilterCamListDelegate(this, this);
    setItemDelegate(m_delegate);

    const Skin *skin = GetSkinInstance();
    horizontalScrollBar()->hide();
    setColumnWidth(0, skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FILTER_CAM_TABLE_COL0_WIDTH));
    // Column 0 keeps its skin width and the name column takes the rest.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(
        skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FILTER_CAM_TABLE_ROW_HEIGHT));
    setContextMenuPolicy(Qt::NoContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    // The application sheet gives the list its background and disabled colours; a sheet of the
    // list's own is set only once the name column's arrow has to move.
    verticalHeader()->hide();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view's own bars stay hidden, but the vertical one still holds the scroll range and
    // position, so it is handed to the floating bar. The offset is the header's height, to start
    // below it.
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, horizontalHeader()->height()));
}

// The tail must close the QTableView rule opened here, and may add further rules after that.
QString FilterCamList::StyleSheet(const QString &tail) const
{
    return QStringLiteral("QTableView{") + QStringLiteral("background-color: ") +
           GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::VIEW_DEFAULT_BG_COLOR) +
           QStringLiteral("; ") + tail;
}

void FilterCamList::SetStringId(int id)
{
    // Only stores the id: the header shows the new caption after RetranslateUi(), while
    // GetConditionName() uses it at once.
    m_stringId = id;
}

void FilterCamList::RetranslateUi()
{
    model()->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(m_stringId), Qt::DisplayRole);
}

void FilterCamList::EnableSorting()
{
    // A second call does nothing; otherwise proxies and connections would pile up.
    if (qobject_cast<QSortFilterProxyModel *>(model())) {
        return;
    }
    auto *proxy = new QSortFilterProxyModel(this);
    // Names sort as the owners' orderings do, without regard to case.
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(m_itemModel);
    setModel(proxy);
    // The connection is kept so that the first click on the names can remove it again.
    m_sectionClicked =
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &FilterCamList::SlotClickNameSection);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &FilterCamList::SlotSetSortIndicator);
}

void FilterCamList::SlotClickNameSection(int logicalIndex)
{
    // Clicks on the check column leave the connection in place, still waiting for the first click
    // on the names.
    if (logicalIndex != 1) {
        return;
    }
    // Taken before sorting is enabled, because m_sortOrder is what SlotSetSortIndicator() restores
    // when the indicator lands on another column.
    m_sortOrder = horizontalHeader()->sortIndicatorOrder();
    setSortingEnabled(true);
    // The view now sorts on every indicator change. The correction back to the name column has
    // to run after the view's own sort, so it is connected again behind the view's connection.
    disconnect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
               &FilterCamList::SlotSetSortIndicator);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &FilterCamList::SlotSetSortIndicator);
    horizontalHeader()->setSortIndicator(1, m_sortOrder);
    // This slot is needed once; from here on the view sorts by itself on header clicks.
    disconnect(m_sectionClicked);
    UpdateSortIndicatorPos();
}

void FilterCamList::SlotSetSortIndicator(int logicalIndex, Qt::SortOrder order)
{
    // Setting the indicator below emits the signal again with column 1, which ends in this branch,
    // so the correction does not loop.
    if (logicalIndex == 1) {
        m_sortOrder = order;
        return;
    }
    // The check column is never the sort column: the indicator goes back to the names.
    horizontalHeader()->setSortIndicator(1, m_sortOrder);
}

void FilterCamList::UpdateSortIndicatorPos()
{
    const QString caption = model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    // Distance the arrow moves left from its normal place: a column 200 wide with a caption of 60
    // gives 200 - 60 - 20 = 120, hence "left: -120px".
    const int d = columnWidth(1) - horizontalHeader()->fontMetrics().horizontalAdvance(caption) -
                  FilterCamListImpl::kSortArrowGap;
    setStyleSheet(StyleSheet(QString::fromLatin1(FilterCamListImpl::kStyleTail) +
                             QStringLiteral("QHeaderView::down-arrow {left: -%1px;}").arg(d)));
}

// Ticks are held as a bool in the display role of column 0. Nothing is committed here; Reset()
// does that itself afterwards.
void FilterCamList::SetAllItemChecked()
{
    QAbstractItemModel *rows = model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        rows->setData(rows->index(row, 0), true, Qt::DisplayRole);
    }
}

// The default state is every present row ticked; no row is added or removed.
void FilterCamList::Reset()
{
    SetAllItemChecked();
    CommitChange();
}

// Takes the rows in the order model() gives them, sorted or not, since IsDirty() compares by
// position. Call it after loading rows: until then the snapshot is empty, and Revert() would empty
// the list.
void FilterCamList::CommitChange()
{
    const QAbstractItemModel *rows = model();
    m_committed.clear();
    m_committed.reserve(rows->rowCount());
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex check = rows->index(row, 0);
        FilterCamListData data;
        data.firstKey = check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt();
        data.secondKey = check.data(FILTER_CAM_ROLE_SECOND_KEY).toInt();
        data.thirdKey = check.data(FILTER_CAM_ROLE_THIRD_KEY).toInt();
        data.name = rows->index(row, 1).data(Qt::DisplayRole).toString();
        data.ticked = check.data(Qt::DisplayRole).toBool();
        m_committed.push_back(data);
    }
}

void FilterCamList::Revert()
{
    // Written into the item model, not through a sorting proxy: the proxy re-sorts after every
    // write, so its row numbers would move under the loop. The committed rows were read in the
    // proxy's order, so sorting them again gives the same order back.
    m_itemModel->removeRows(0, m_itemModel->rowCount());
    const int count = int(m_committed.size());
    m_itemModel->insertRows(0, count);
    for (int row = 0; row < count; ++row) {
        const FilterCamListData &data = m_committed[size_t(row)];
        const QModelIndex check = m_itemModel->index(row, 0);
        const QModelIndex name = m_itemModel->index(row, 1);
        m_itemModel->setData(check, data.ticked, Qt::DisplayRole);
        m_itemModel->setData(check, data.firstKey, FILTER_CAM_ROLE_FIRST_KEY);
        m_itemModel->setData(check, data.secondKey, FILTER_CAM_ROLE_SECOND_KEY);
        m_itemModel->setData(check, data.thirdKey, FILTER_CAM_ROLE_THIRD_KEY);
        m_itemModel->setData(name, data.name, Qt::DisplayRole);
        // The tooltip is not part of the snapshot; it is filled from the name again.
        m_itemModel->setData(name, data.name, Qt::ToolTipRole);
    }
}

bool FilterCamList::IsDirty()
{
    const QAbstractItemModel *rows = model();
    // Also guards the loop below, which uses the row number as an index into the snapshot.
    if (rows->rowCount() != int(m_committed.size())) {
        return true;
    }
    // Rows are compared by position, so a new sort order alone can count as a change: with A, B
    // committed and B, A shown, row 0 already has a different key.
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex check = rows->index(row, 0);
        const FilterCamListData &data = m_committed[size_t(row)];
        if (check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt() != data.firstKey ||
            check.data(Qt::DisplayRole).toBool() != data.ticked ||
            check.data(FILTER_CAM_ROLE_SECOND_KEY).toInt() != data.secondKey) {
            return true;
        }
    }
    return false;
}

// Looks at the current ticks, not the committed ones; an empty list counts as default.
bool FilterCamList::IsDefault()
{
    const QAbstractItemModel *rows = model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (!rows->index(row, 0).data(Qt::DisplayRole).toBool()) {
            return false;
        }
    }
    return true;
}

QString FilterCamList::GetConditionName() const
{
    // The name is the column caption, loaded on each call instead of being kept as text.
    return StrTable::LoadStr(m_stringId);
}

QStringList FilterCamList::GetConditionValue() const
{
    // Collects the current ticks in display order, whether or not they are committed.
    const QAbstractItemModel *rows = model();
    QStringList names;
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, 0).data(Qt::DisplayRole).toBool()) {
            names << rows->index(row, 1).data(Qt::DisplayRole).toString();
        }
    }
    // With nothing ticked the "none" text stands in, so the result has at least one entry.
    if (names.isEmpty()) {
        names << StrTable::LoadStr(StrTable::vtry_common_common_none);
    }
    return names;
}

// Compares lower-cased names character by character, so "cam10" comes before "cam2". "Cam" and
// "cam" count as equal: the number is no tie-breaker, and only a stable sort keeps their order.
bool FilterCamList::PairStrLessThan(const QPair<QString, int> &a, const QPair<QString, int> &b)
{
    return a.first.toLower() < b.first.toLower();
}

bool FilterCamList::TupleStrLessThan(const std::tuple<QString, int, int> &a,
                                     const std::tuple<QString, int, int> &b)
{
    return std::get<0>(a).toLower() < std::get<0>(b).toLower();
}

bool FilterCamList::TupleLessThan(const std::tuple<QString, int, int, int> &a,
                                  const std::tuple<QString, int, int, int> &b)
{
    // The keys in the tuple take no part in the ordering.
    return std::get<0>(a).toLower() < std::get<0>(b).toLower();
}

void FilterCamList::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) {
        return;
    }
    m_delegate->SlotSetEnabled(isEnabled());
    // A disabled list shows everything ticked, which is its default. This is not committed, so the
    // earlier ticks return through Revert(), not by enabling the list again.
    if (!isEnabled()) {
        SetAllItemChecked();
    }
}
