/*
 * Serves times of day as rows without storing their texts: a row holds the number of one
 * combination of the format's parts, and its text, tooltip and seconds are worked out from that
 * number and m_parts on reading. AppendTimes creates such rows. The first setData on one, or an
 * append with different parts, turns it into stored role values, marked by a time of -1. The
 * number is not the row's position, so it stays right when other rows come or go.
 */
#include "widget/datetime/BorvTimeListModel.h"

#include <algorithm>

#include "widget/WidgetUtils.h"

namespace BorvTimeListModelFile {

// The flags a new QStandardItem has.
constexpr Qt::ItemFlags kItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                                     Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;

// Display and edit text share one slot, so text written under either role is read under both;
// ChangedRoles therefore names both to the views.
int StoredRole(int role)
{
    return role == Qt::EditRole ? Qt::DisplayRole : role;
}

QVector<int> ChangedRoles(int role)
{
    return role == Qt::DisplayRole ? QVector<int>{Qt::DisplayRole, Qt::EditRole} : QVector<int>{role};
}

// The four-iterator std::equal also compares the lengths. Labels count too, because a
// daylight-saving change alters them while units and steps stay the same.
bool SameParts(const QVector<BorvTimeListModel::Part> &a, const QVector<BorvTimeListModel::Part> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const BorvTimeListModel::Part &x, const BorvTimeListModel::Part &y) {
                          return x.unitSeconds == y.unitSeconds && x.step == y.step && x.labels == y.labels;
                      });
}

}  // namespace BorvTimeListModelFile

using namespace BorvTimeListModelFile;

BorvTimeListModel::BorvTimeListModel(QObject *parent) : QAbstractListModel(parent)
{
}

int BorvTimeListModel::TimeCount(const QVector<Part> &parts)
{
    // Without parts the empty product would be 1 and stand for one blank entry.
    if (parts.isEmpty()) {
        return 0;
    }
    int count = 1;
    for (const Part &part : parts) {
        count *= part.labels.size();
    }
    return count;
}

QString BorvTimeListModel::TimeText(const QVector<Part> &parts, int time)
{
    QString text;
    int stride = TimeCount(parts);
    for (const Part &part : parts) {
        // The stride is how many numbers one value of this part spans. For "H:i" at 15 minutes,
        // time 34 of 96: the hour's stride is 96 / 24 = 4 and 34 / 4 = 8; the minute's is 1 and 34
        // % 4 = 2, the label 30, so "08:30". Each part needs at least one label, or this divides
        // by zero.
        stride /= part.labels.size();
        if (!text.isEmpty()) {
            text += QLatin1Char(':');
        }
        text += QStringLiteral("%1").arg(part.labels.at(time / stride % part.labels.size()), 2, 10,
                                         QLatin1Char('0'));
    }
    return text;
}

int BorvTimeListModel::TimeSeconds(const QVector<Part> &parts, int time)
{
    int seconds = 0;
    // The last part varies fastest and is taken off first: 34 % 4 = 2 gives 2 * 15 * 60 = 1800,
    // then hour 8 gives 28800, in all 30600.
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        const int values = part->labels.size();
        seconds += time % values * part->step * part->unitSeconds;
        time /= values;
    }
    return seconds;
}

void BorvTimeListModel::AppendTimes(const QVector<Part> &parts, const QString &minimum)
{
    if (!SameParts(parts, m_parts)) {
        // The numbers of older rows have a meaning only with the parts they were made from, so
        // those rows become stored values before m_parts changes.
        StoreTimes();
        m_parts = parts;
    }
    const int count = TimeCount(m_parts);
    QVector<int> times;
    times.reserve(count);
    for (int time = 0; time < count; ++time) {
        if (minimum.isEmpty() || !(TimeText(m_parts, time) < minimum)) {
            times.append(time);
        }
    }
    // A minimum after the last time leaves no rows, and beginInsertRows must not get a last row
    // before its first.
    if (times.isEmpty()) {
        return;
    }
    const int first = m_rows.size();
    beginInsertRows(QModelIndex(), first, first + times.size() - 1);
    m_rows.reserve(first + times.size());
    for (int time : times) {
        Row row;
        row.time = time;
        m_rows.append(row);
    }
    endInsertRows();
}

bool BorvTimeListModel::HoldsOnlyTimes() const
{
    return std::all_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.time >= 0; });
}

int BorvTimeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant BorvTimeListModel::data(const QModelIndex &index, int role) const
{
    if (!IsRow(index)) {
        return QVariant();
    }
    const Row &row = m_rows.at(index.row());
    if (row.time < 0) {
        return row.roles.value(StoredRole(role));
    }
    switch (StoredRole(role)) {
        case Qt::DisplayRole:
            return TimeText(m_parts, row.time);
        case Qt::ToolTipRole:
            return PlainToolTip(TimeText(m_parts, row.time));
        case Qt::UserRole:
            return TimeSeconds(m_parts, row.time);
        default:
            return QVariant();
    }
}

QMap<int, QVariant> BorvTimeListModel::itemData(const QModelIndex &index) const
{
    // The base class collects only roles below Qt::UserRole, so the seconds would be missing from
    // its map.
    return IsRow(index) ? RolesOf(m_rows.at(index.row())) : QMap<int, QVariant>();
}

bool BorvTimeListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!IsRow(index)) {
        return false;
    }
    Row &row = m_rows[index.row()];
    // A time row has no place for a changed value. Even a write that changes nothing converts the
    // row, which then reads the same as before.
    StoreTime(row);
    role = StoredRole(role);
    QVector<int> changed = ChangedRoles(role);
    auto found = row.roles.find(role);
    if (found != row.roles.end()) {
        // The types are compared as well, since QVariant equality can convert: int 900 equals
        // double 900.0.
        if (value.isValid() && found->userType() == value.userType() && *found == value) {
            return true;
        }
        if (value.isValid()) {
            *found = value;
        } else {
            row.roles.erase(found);
        }
    } else if (value.isValid()) {
        row.roles.insert(role, value);
    } else {
        return true;
    }
    if (role == Qt::DisplayRole && value.isValid() && !row.texted) {
        // An entry's tooltip is the text it came with.
        row.texted = true;
        row.roles.insert(Qt::ToolTipRole, PlainToolTip(value.toString()));
        changed.append(Qt::ToolTipRole);
    }
    emit dataChanged(index, index, changed);
    return true;
}

Qt::ItemFlags BorvTimeListModel::flags(const QModelIndex &index) const
{
    return IsRow(index) ? kItemFlags : QAbstractListModel::flags(index);
}

bool BorvTimeListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1) {
        return false;
    }
    beginInsertRows(parent, row, row + count - 1);
    m_rows.insert(row, count, Row());
    endInsertRows();
    return true;
}

bool BorvTimeListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) {
        return false;
    }
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool BorvTimeListModel::IsRow(const QModelIndex &index) const
{
    // The row test turns away an index kept from before the list grew shorter.
    return index.isValid() && index.model() == this && index.row() < m_rows.size() && index.column() == 0;
}

QMap<int, QVariant> BorvTimeListModel::RolesOf(const Row &row) const
{
    if (row.time < 0) {
        return row.roles;
    }
    const QString text = TimeText(m_parts, row.time);
    return {{Qt::DisplayRole, text},
            {Qt::ToolTipRole, PlainToolTip(text)},
            {Qt::UserRole, TimeSeconds(m_parts, row.time)}};
}

void BorvTimeListModel::StoreTime(Row &row) const
{
    if (row.time >= 0) {
        row.roles = RolesOf(row);
        row.time = -1;
        // The tooltip is already among the stored roles, so a later text must not replace it.
        row.texted = true;
    }
}

void BorvTimeListModel::StoreTimes()
{
    // No dataChanged is needed, as each row's roles read as before.
    for (Row &row : m_rows) {
        StoreTime(row);
    }
}
