/*
 * Copies the controller's profile records into a four-column table model, with raw, display and
 * record data side by side in each cell. Load walks the source row by row and fills the cells
 * through the getter table, whose order fixes which value lands in which column. The headers are
 * set apart from the rows, so a reload and a change of language do not disturb each other.
 */
#include "apps/user/ProfileExpandColumnModel.h"

#include "strings/StrTable.h"

namespace ProfileExpandColumnModelFile {

QVariant NameOf(const ProfileData &profile)
{
    return profile.Name();
}

QVariant TypeOf(const ProfileData &profile)
{
    return profile.PrivilegeClassName();
}

QVariant UserNumOf(const ProfileData &profile)
{
    return profile.NumberOfUser();
}

QVariant DescOf(const ProfileData &profile)
{
    return profile.Desc();
}

}  // namespace ProfileExpandColumnModelFile

// Has to follow the order of COLUMN, as do the headers in RetranslateUi.
const ProfileExpandColumnModel::ValueGetter ProfileExpandColumnModel::COLUMN_VALUE_GETTER[COL_COUNT] = {
    &ProfileExpandColumnModelFile::NameOf, &ProfileExpandColumnModelFile::TypeOf,
    &ProfileExpandColumnModelFile::UserNumOf, &ProfileExpandColumnModelFile::DescOf};

ProfileExpandColumnModel::ProfileExpandColumnModel(QObject *parent) : QStandardItemModel(parent)
{
    setColumnCount(COL_COUNT);
    RetranslateUi();
}

void ProfileExpandColumnModel::RetranslateUi()
{
    const StrTable::StringID headers[COL_COUNT] = {StrTable::vtry_common_common_name, StrTable::vtry_common_common_type,
                                                   StrTable::user_profile_col_user_num,
                                                   StrTable::vtry_common_common_description};
    for (int col = 0; col < COL_COUNT; ++col) {
        const QString text = StrTable::LoadStr(headers[col]);
        setHeaderData(col, Qt::Horizontal, text, Qt::EditRole);
        setHeaderData(col, Qt::Horizontal, text, Qt::DisplayRole);
        setHeaderData(col, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

QVariant ProfileExpandColumnModel::FormatDisplayData(const QVariant &value)
{
    // Only empty strings are replaced; a number such as 0 passes through unchanged.
    if (value.type() == QVariant::String && value.toString().isEmpty()) {
        return QStringLiteral("--");
    }
    return value;
}

void ProfileExpandColumnModel::Load()
{
    // Removes the rows but keeps the columns and their headers, which clear() would drop. Without
    // a source the table is left empty.
    removeRows(0, rowCount());
    if (!m_source) {
        return;
    }
    const int rows = m_source->rowCount();
    for (int i = 0; i < rows; ++i) {
        const ProfileData profile(m_source->index(i, 0).data(ROLE_RECORD).toMap());
        const QVariant record = profile.Data();
        QList<QStandardItem *> row;
        row.reserve(COL_COUNT);
        for (ValueGetter getter : COLUMN_VALUE_GETTER) {
            auto *item = new QStandardItem;
            const QVariant raw = getter(profile);
            item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
            // Kept raw beside the display text, so that sorting on this role sees an empty text
            // and not "--".
            item->setData(raw, Qt::UserRole);
            item->setData(FormatDisplayData(raw), Qt::DisplayRole);
            item->setData(record, ROLE_RECORD);
            row.append(item);
        }
        // The model takes ownership of the row's items.
        appendRow(row);
    }
}
