#include "apps/dualauth/DualAuthRuleModel.h"

#include <QThreadPool>

#include <utility>

#include "apps/dualauth/DualAuthRowSource.h"

DualAuthRuleModel::DualAuthRuleModel(QObject *parent) : QAbstractListModel(parent) {}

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

void DualAuthRuleModel::Reset()
{
    beginResetModel();
    if (m_replaced.isEmpty()) {
        m_replaced.swap(m_rows);
    } else {
        // A reset before the last one's rows were released: both wait.
        m_replaced.reserve(m_replaced.size() + m_rows.size());
        for (Row &row : m_rows) {
            m_replaced.append(std::move(row));
        }
        m_rows.clear();
    }
    endResetModel();
}

void DualAuthRuleModel::Append(Rows rows)
{
    if (rows.isEmpty()) {
        return;
    }
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
    if (m_rows.isEmpty()) {
        m_rows.swap(rows);
    } else {
        m_rows.reserve(m_rows.size() + rows.size());
        for (Row &row : rows) {
            m_rows.append(std::move(row));
        }
    }
    endInsertRows();
}

std::function<void(DualAuthRuleModel::Rows &&)> &DualAuthRuleModel::ReleasedRowsSink()
{
    static std::function<void(Rows &&)> sink;
    return sink;
}

void DualAuthRuleModel::Release()
{
    if (m_replaced.isEmpty()) {
        return;
    }
    Rows replaced;
    replaced.swap(m_replaced);
    if (ReleasedRowsSink()) {
        ReleasedRowsSink()(std::move(replaced));
        return;
    }
    // Their texts count their references atomically: whichever thread drops the last one frees it.
    QThreadPool::globalInstance()->start([replaced = std::move(replaced)]() mutable { replaced.clear(); });
}
