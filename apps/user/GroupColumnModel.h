#pragma once
// The group list's table model: a snapshot of the controller's group model (one record per row
// under role 257), one row of four cells per group (name, type, privilege profile, description).
// Every cell holds the column's raw value (Qt::UserRole), its display text, the whole record
// (role 257) and centred alignment. An empty value shows as "--" in the name and description
// columns and as "None" (in the language of the Load) in the type and profile columns; a group
// without a profile (profile id -2) has an empty type. Load replaces every row; the model does
// not follow the source by itself. GUI thread only.

#include <QStandardItemModel>
#include <QVariant>

#include "apps/user/GroupData.h"

class GroupColumnModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COL_NAME = 0,
        COL_TYPE = 1,
        COL_PROFILE = 2,
        COL_DESC = 3,
        COL_COUNT = 4,
    };
    static constexpr int ROLE_RECORD = Qt::UserRole + 1;
    // The first cell of a row also holds the row's sort values (GroupProxyModel's keys in order,
    // from this role on), taken from the record once per Load rather than per comparison.
    static constexpr int ROLE_SORT_VALUE = Qt::UserRole + 10;
    // And its name case-folded, compared exactly while the sort ignores letter case.
    static constexpr int ROLE_SORT_FOLDED_NAME = Qt::UserRole + 20;
    typedef QVariant (*ValueGetter)(const GroupData &group);
    static const ValueGetter COLUMN_VALUE_GETTER[COL_COUNT];
    // Per column: the placeholder of an empty value, or the int 0 for the text "None".
    static const QVariant DEFAULT_DISPLAY_ITEM[COL_COUNT];

    explicit GroupColumnModel(QObject *parent);

    void SetGroupModel(QAbstractItemModel *model) { m_source = model; }
    void Load();
    void RetranslateUi();
    // The display value of a raw value in a column.
    static QVariant DisplayData(int column, const QVariant &value);

private:
    QAbstractItemModel *m_source = nullptr;
};
