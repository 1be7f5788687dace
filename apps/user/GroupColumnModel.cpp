/*
 * Builds the rows of the group list by passing each source record through two tables indexed by
 * column: a getter for the raw value and a placeholder for an empty one. Load needs SetGroupModel
 * first, otherwise it leaves the model without rows. RetranslateUi renews the headers only, so
 * cell texts follow a language change at the next Load.
 */
#include "apps/user/GroupColumnModel.h"

#include "apps/user/GroupProxyModel.h"
#include "strings/StrTable.h"

namespace GroupColumnModelFile {

QVariant NameOf(const GroupData &group)
{
    return group.Name();
}

QVariant TypeOf(const GroupData &group)
{
    // Without this case a group with no profile would read as "Spectator", the name given to any
    // class but 1.
    if (group.ProfileId() == -2) {
        return QString();
    }
    return group.PrivilegeClassName();
}

QVariant ProfileOf(const GroupData &group)
{
    return group.ProfileName();
}

QVariant DescOf(const GroupData &group)
{
    return group.Desc();
}

}  // namespace GroupColumnModelFile

// The order must follow COLUMN, since Load picks the getter by column number.
const GroupColumnModel::ValueGetter GroupColumnModel::COLUMN_VALUE_GETTER[COL_COUNT] = {
    &GroupColumnModelFile::NameOf, &GroupColumnModelFile::TypeOf, &GroupColumnModelFile::ProfileOf,
    &GroupColumnModelFile::DescOf};

const QVariant GroupColumnModel::DEFAULT_DISPLAY_ITEM[COL_COUNT] = {QStringLiteral("--"), 0, 0,
                                                                     QStringLiteral("--")};

GroupColumnModel::GroupColumnModel(QObject *parent) : QStandardItemModel(parent)
{
    // Comes before the headers: setHeaderData rejects a section beyond the column count.
    setColumnCount(COL_COUNT);
    RetranslateUi();
}

void GroupColumnModel::RetranslateUi()
{
    const StrTable::StringID headers[COL_COUNT] = {StrTable::vtry_common_common_name, StrTable::vtry_common_common_type,
                                                   StrTable::user_group_col_profile,
                                                   StrTable::vtry_common_common_description};
    for (int col = 0; col < COL_COUNT; ++col) {
        const QString text = StrTable::LoadStr(headers[col]);
        setHeaderData(col, Qt::Horizontal, text, Qt::EditRole);
        setHeaderData(col, Qt::Horizontal, text, Qt::DisplayRole);
        setHeaderData(col, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

QVariant GroupColumnModel::DisplayData(int column, const QVariant &value)
{
    // Only an empty string gets a placeholder. An invalid variant or another type passes through,
    // and the range check guards the table below. For example, "" becomes "None" in column 2 and
    // "--" in column 3, while "x" stays "x".
    if (column < 0 || column >= COL_COUNT || value.type() != QVariant::String || !value.toString().isEmpty()) {
        return value;
    }
    const QVariant &fallback = DEFAULT_DISPLAY_ITEM[column];
    if (fallback.type() == QVariant::Int && fallback.toInt() == 0) {
        return StrTable::LoadStr(StrTable::vtry_common_common_none);
    }
    return fallback;
}

void GroupColumnModel::Load()
{
    // Removes the rows alone; clear() would drop the columns and headers too.
    removeRows(0, rowCount());
    if (!m_source) {
        return;
    }
    const int rows = m_source->rowCount();
    for (int i = 0; i < rows; ++i) {
        const GroupData group(m_source->index(i, 0).data(ROLE_RECORD).toMap());
        const QVariant record = group.Data();
        QList<QStandardItem *> row;
        row.reserve(COL_COUNT);
        for (int col = 0; col < COL_COUNT; ++col) {
            auto *item = new QStandardItem;
            if (col == 0) {
                // First, where a sort looks them up soonest.
                item->setData(group.Name().toCaseFolded(), ROLE_SORT_FOLDED_NAME);
                // Key n is stored at ROLE_SORT_VALUE + n. Ten keys fit (Qt::UserRole + 10 to +
                // 19); an eleventh would land on ROLE_SORT_FOLDED_NAME at + 20.
                for (int key = 0; key < GROUP_SORT_COUNT; ++key) {
                    item->setData(GroupProxyModel::SORT_VALUE_GETTER[key](group), ROLE_SORT_VALUE + key);
                }
            }
            const QVariant raw = COLUMN_VALUE_GETTER[col](group);
            item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
            item->setData(raw, Qt::UserRole);
            item->setData(DisplayData(col, raw), Qt::DisplayRole);
            item->setData(record, ROLE_RECORD);
            item->setEditable(false);
            row.append(item);
        }
        // The model takes ownership of the items here.
        appendRow(row);
    }
}
