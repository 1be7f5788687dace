#include "apps/dualauth/DualAuthRuleModel.h"

#include "apps/dualauth/DualAuthRowSource.h"

DualAuthRuleModel::DualAuthRuleModel(QObject *parent) : PlainRowsModel(parent) {}

DualAuthRuleModel::~DualAuthRuleModel() = default;

int DualAuthRuleModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant DualAuthRuleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() != 0) {
        return QVariant();
    }
    const Row &row = m_rows.at(index.row());
    switch (role) {
        case DualAuthRowSource::ROLE_ID:
            return row.id;
        case DualAuthRowSource::ROLE_PHOTO_NAME:
            return row.photoName;
        case DualAuthRowSource::ROLE_PHOTO_TIMESTAMP:
            return row.photoTimestamp;
        case DualAuthRowSource::ROLE_USER:
            return row.user;
        case DualAuthRowSource::ROLE_STATUS:
            return row.status;
        case DualAuthRowSource::ROLE_PROFILE_NAME:
            return row.profileName;
        case DualAuthRowSource::ROLE_SUPERVISOR_COUNT:
            return row.supervisorCount;
        case DualAuthRowSource::ROLE_SCHEDULE:
            return row.schedule;
        case DualAuthRowSource::ROLE_UID:
            return row.uid;
        case DualAuthRowSource::ROLE_ENABLED:
            return row.enabled;
        default:
            return QVariant();
    }
}

Qt::ItemFlags DualAuthRuleModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int *DualAuthRuleModel::HeightSlot(int row, int width)
{
    if (row < 0 || row >= m_rows.size()) {
        return nullptr;
    }
    Row &kept = m_rows[row];
    if (kept.heightWidth != width) {
        kept.heightWidth = width;
        kept.height = -1;
    }
    return &kept.height;
}
