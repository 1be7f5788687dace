#pragma once
// The profile list's table model: a snapshot of the controller's profile model (one record per
// row under role 257), one row of four cells per profile (name, type, number of users,
// description). Every cell holds the column's raw value (Qt::UserRole), its display text (an
// empty text shown as "--"), the whole record (role 257) and centred alignment. Load replaces
// every row; the model does not follow the source by itself. GUI thread only.

#include <QStandardItemModel>
#include <QVariant>

#include "apps/privilege/ProfileData.h"

class ProfileExpandColumnModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COL_NAME = 0,
        COL_TYPE = 1,
        COL_USER_NUM = 2,
        COL_DESC = 3,
        COL_COUNT = 4,
    };
    // The whole record of a row (every cell), as in the controller's models.
    static constexpr int ROLE_RECORD = Qt::UserRole + 1;
    typedef QVariant (*ValueGetter)(const ProfileData &profile);
    static const ValueGetter COLUMN_VALUE_GETTER[COL_COUNT];

    explicit ProfileExpandColumnModel(QObject *parent);

    void SetProfileModel(QAbstractItemModel *model) { m_source = model; }
    void Load();
    void RetranslateUi();
    static QVariant FormatDisplayData(const QVariant &value);

private:
    QAbstractItemModel *m_source = nullptr;
};
