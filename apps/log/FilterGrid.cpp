/*
 * Keeps a two-column item model in which column 0 carries each row's tick and integer value and
 * column 1 its text, and turns the ticked rows into the filter's outputs. Bulk tick changes go
 * through SetTicks, and ticks are read back through IsRowChecked. m_committed is a separate
 * snapshot: CommitChange copies the model into it, IsDirty compares against it and Revert rebuilds
 * the rows from it. Rows added with AddRow therefore count as a change until CommitChange runs.
 */
#include "apps/log/FilterGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "apps/log/FilterGridDelegate.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/scroll/BorvFloatScrollBar.h"

FilterGrid::FilterGrid(QWidget *parent) : QTableView(parent), m_conditionStrId(StrTable::menu_menu_device)
{
    setHorizontalHeader(new BorvCheckBoxHeaderView(Qt::Horizontal, this));
    m_model = new QStandardItemModel(0, 2, this);
    setModel(m_model);
    setItemDelegate(new FilterGridDelegate(this, this));

    const Skin *skin = GetSkinInstance();
    horizontalScrollBar()->hide();
    setColumnWidth(0, skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FILTER_CAM_TABLE_COL0_WIDTH));
    horizontalHeader()->setStretchLastSection(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setStyleSheet(QStringLiteral("QTableView{") + QStringLiteral("background-color: ") +
                  skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::VIEW_DEFAULT_BG_COLOR) + QStringLiteral("; ") +
                  QStringLiteral("}QTableView:disabled {color: #ABABAB}QHeaderView::section:disabled {color: #575D61;}"));
    verticalHeader()->hide();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The built-in vertical bar is never shown, yet it still holds the scroll range and position,
    // which is why the floating bar below is handed it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, horizontalHeader()->height()));
    SetColumnHeaderCheckable(0, m_model);
}

void FilterGrid::SetConditionStrId(int id)
{
    m_conditionStrId = id;
}

void FilterGrid::SetTextColHeaderStr(const QString &text)
{
    m_model->setHeaderData(1, Qt::Horizontal, text, Qt::DisplayRole);
    m_model->setHeaderData(1, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
}

void FilterGrid::AddRow(bool checked, int value, const QString &text)
{
    auto *tick = new QStandardItem;
    // The tick is a bool under the display role, not Qt's check state, so code reading this model
    // must ask for Qt::DisplayRole.
    tick->setData(checked, Qt::DisplayRole);
    tick->setData(value, kValueRole);
    auto *label = new QStandardItem;
    label->setData(text, Qt::DisplayRole);
    label->setData(text, Qt::ToolTipRole);
    m_model->appendRow({tick, label});
}

bool FilterGrid::IsRowChecked(int row) const
{
    return m_model->index(row, 0).data(Qt::DisplayRole).toBool();
}

// Writes just the rows whose tick differs from the predicate's answer and remembers the first and
// last of them. With changes in rows 1 and 3, one signal covers rows 1 to 3, the unchanged row 2
// included. Without a change no signal goes out.
void FilterGrid::SetTicks(const std::function<bool(int row)> &ticked)
{
    // One change signal for the whole column: the header's check-all box and the view then
    // look at the rows once, not once per row.
    int first = -1;
    int last = -1;
    {
        // The blocker's scope has to end before the emit below, which it would otherwise swallow
        // along with the signals of setData.
        const QSignalBlocker block(m_model);
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const bool checked = ticked(row);
            if (IsRowChecked(row) != checked) {
                m_model->setData(m_model->index(row, 0), checked, Qt::DisplayRole);
                first = first < 0 ? row : first;
                last = row;
            }
        }
    }
    if (first >= 0) {
        emit m_model->dataChanged(m_model->index(first, 0), m_model->index(last, 0), {Qt::DisplayRole});
    }
}

void FilterGrid::SetAllItemChecked()
{
    SetTicks([](int) { return true; });
}

// Values that no row carries are ignored, duplicates collapse in the set, and an empty list
// unticks every row.
void FilterGrid::SetCheckAndUncheckOther(const QList<int> &values)
{
    const QSet<int> wanted(values.begin(), values.end());
    SetTicks([this, &wanted](int row) { return wanted.contains(m_model->index(row, 0).data(kValueRole).toInt()); });
}

QList<int> FilterGrid::GetValueList() const
{
    QList<int> values;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsRowChecked(row)) {
            values << m_model->index(row, 0).data(kValueRole).toInt();
        }
    }
    return values;
}

// The values stand in row order, not sorted: ticked rows holding 7 and then 3 give "7,3".
QString FilterGrid::GetValueStr() const
{
    QStringList texts;
    for (int value : GetValueList()) {
        texts << QString::number(value);
    }
    return texts.isEmpty() ? QStringLiteral("-1") : texts.join(QLatin1Char(','));
}

QString FilterGrid::GetConditionName() const
{
    return StrTable::LoadStr(StrTable::StringID(m_conditionStrId));
}

QStringList FilterGrid::GetConditionValue() const
{
    QStringList texts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsRowChecked(row)) {
            texts << m_model->index(row, 1).data(Qt::DisplayRole).toString();
        }
    }
    if (texts.isEmpty()) {
        texts << StrTable::LoadStr(StrTable::vtry_common_common_none);
    }
    return texts;
}

// Commits as well, so the all-ticked state becomes the baseline and a later Revert returns to it,
// not to the ticks before the reset.
void FilterGrid::Reset()
{
    SetAllItemChecked();
    CommitChange();
}

// Replaces whole rows, not just ticks, so rows added since the last commit disappear too.
void FilterGrid::Revert()
{
    m_model->removeRows(0, m_model->rowCount());
    // With nothing committed the table stays empty; going on would build a change signal ending at
    // row -1.
    if (m_committed.isEmpty()) {
        return;
    }
    // The rows go in as one insertion; their cells are filled before anyone looks.
    m_model->insertRows(0, m_committed.size());
    {
        const QSignalBlocker block(m_model);
        for (int row = 0; row < m_committed.size(); ++row) {
            const FilterGridData &data = m_committed.at(row);
            auto *tick = new QStandardItem;
            tick->setData(data.checked, Qt::DisplayRole);
            tick->setData(data.value, kValueRole);
            auto *label = new QStandardItem;
            label->setData(data.text, Qt::DisplayRole);
            label->setData(data.text, Qt::ToolTipRole);
            m_model->setItem(row, 0, tick);
            m_model->setItem(row, 1, label);
        }
    }
    // The view heard nothing of the blocked setItem calls, so this one signal over both columns
    // makes it read the filled cells.
    emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_committed.size() - 1, 1));
}

bool FilterGrid::IsDirty()
{
    // The counts must match before the loop, which uses one row number for both the model and
    // m_committed.
    if (m_model->rowCount() != m_committed.size()) {
        return true;
    }
    for (int row = 0; row < m_committed.size(); ++row) {
        if (IsRowChecked(row) != m_committed.at(row).checked) {
            return true;
        }
    }
    return false;
}

// An empty table counts as default, since the loop finds no unticked row.
bool FilterGrid::IsDefault()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsRowChecked(row)) {
            return false;
        }
    }
    return true;
}

void FilterGrid::CommitChange()
{
    m_committed.clear();
    m_committed.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        FilterGridData data;
        data.value = m_model->index(row, 0).data(kValueRole).toInt();
        data.text = m_model->index(row, 1).data(Qt::DisplayRole).toString();
        data.checked = IsRowChecked(row);
        m_committed << data;
    }
}

void FilterGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (auto *delegate = qobject_cast<FilterGridDelegate *>(itemDelegate())) {
            delegate->SetEnabled(isEnabled());
        }
        if (!isEnabled()) {
            // Enabling the grid again does not bring the replaced ticks back, but m_committed is
            // untouched here, so Revert still can.
            SetAllItemChecked();
        }
    }
    QTableView::changeEvent(event);
}
