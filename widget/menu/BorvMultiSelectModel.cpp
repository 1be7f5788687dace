/*
 * Keeps the ticks in a vector parallel to the entries, one element per row, with a hash from mode
 * to row beside them. SetEntries rebuilds all three inside a model reset. After that only
 * m_checked changes, and the touched rows are reported through RowsChanged, so an attached view
 * repaints them without a reset and keeps its layout.
 */
#include "widget/menu/BorvMultiSelectModel.h"

BorvMultiSelectModel::BorvMultiSelectModel(QObject *parent) : QAbstractListModel(parent)
{
}

void BorvMultiSelectModel::SetEntries(const QVector<Entry> &entries)
{
    beginResetModel();
    m_entries = entries;
    // fill also resizes, so m_checked stays as long as m_entries; the loops that index both with
    // one row number rely on that.
    m_checked.fill(1, entries.size());
    m_rowByMode.clear();
    m_rowByMode.reserve(entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        // A mode listed twice keeps its last row here, so SetModesChecked reaches that row alone,
        // while CheckOnly compares row by row and ticks both.
        m_rowByMode.insert(entries.at(row).mode, row);
    }
    endResetModel();
}

int BorvMultiSelectModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant BorvMultiSelectModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_entries.at(index.row()).text;
    case Qt::CheckStateRole:
        return IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case kModeRole:
        return m_entries.at(index.row()).mode;
    default:
        return {};
    }
}

bool BorvMultiSelectModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_entries.size()) {
        return false;
    }
    // A value other than Qt::Checked, a partial tick included, unticks the row. The result is true
    // even if the tick was already so.
    SetRowChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags BorvMultiSelectModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
}

QList<int> BorvMultiSelectModel::CheckedModes() const
{
    QList<int> modes;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_checked.at(row)) {
            modes.append(m_entries.at(row).mode);
        }
    }
    return modes;
}

QStringList BorvMultiSelectModel::CheckedTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_checked.at(row)) {
            texts.append(m_entries.at(row).text);
        }
    }
    return texts;
}

bool BorvMultiSelectModel::IsCheckedExactly(const QSet<int> &modes) const
{
    // Modes without a row are not noticed: with just rows 1 and 2 ticked, the set {1, 2, 9} still
    // matches. A model without rows matches any set.
    for (int row = 0; row < m_entries.size(); ++row) {
        if ((m_checked.at(row) != 0) != modes.contains(m_entries.at(row).mode)) {
            return false;
        }
    }
    return true;
}

void BorvMultiSelectModel::RowsChanged(int first, int last)
{
    if (first <= last) {
        emit dataChanged(index(first), index(last), {Qt::CheckStateRole});
    }
}

bool BorvMultiSelectModel::SetRowChecked(int row, bool checked)
{
    if (row < 0 || row >= m_entries.size() || (m_checked.at(row) != 0) == checked) {
        return false;
    }
    m_checked[row] = checked ? 1 : 0;
    RowsChanged(row, row);
    return true;
}

bool BorvMultiSelectModel::CheckOnly(const QSet<int> &modes)
{
    // The start values form an empty range, which RowsChanged drops. If rows 1 and 4 of 6 change,
    // one signal covers 1 to 4, unchanged rows included.
    int first = m_entries.size();
    int last = -1;
    for (int row = 0; row < m_entries.size(); ++row) {
        const char checked = modes.contains(m_entries.at(row).mode) ? 1 : 0;
        if (m_checked.at(row) != checked) {
            m_checked[row] = checked;
            first = qMin(first, row);
            last = row;
        }
    }
    RowsChanged(first, last);
    return last >= 0;
}

bool BorvMultiSelectModel::CheckAll(bool checked)
{
    int first = m_entries.size();
    int last = -1;
    const char tick = checked ? 1 : 0;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_checked.at(row) != tick) {
            m_checked[row] = tick;
            first = qMin(first, row);
            last = row;
        }
    }
    RowsChanged(first, last);
    return last >= 0;
}

bool BorvMultiSelectModel::SetModesChecked(bool checked, const QList<int> &modes)
{
    bool changed = false;
    for (int mode : modes) {
        const auto it = m_rowByMode.constFind(mode);
        if (it != m_rowByMode.constEnd()) {
            // The call stands left of the || so that it runs for each mode; the other way round,
            // the first change would skip the rest.
            changed = SetRowChecked(it.value(), checked) || changed;
        }
    }
    return changed;
}

bool BorvMultiSelectModel::ToggleRow(int row)
{
    return row >= 0 && row < m_entries.size() && SetRowChecked(row, !IsChecked(row));
}
