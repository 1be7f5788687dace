#include "apps/client/ClientListModel.h"

#include "core/JsonMetaType.h"
#include "webapi/BorvWebApiStore.h"

ClientListModel::ClientListModel(QObject *parent) : PlainRowsModel(parent) {}

ClientListModel::~ClientListModel() = default;

int ClientListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ClientListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= kColumns) {
        return QVariant();
    }
    const Row &row = m_rows.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return row.texts[index.column()];
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            break;
    }
    if (index.column() != 0) {
        return QVariant();
    }
    switch (role) {
        case kIdRole:
            return row.id;
        case kUserRole:
            return row.user;
        case kTypeRole:
            return row.type;
        case kRecordRole:
            return row.record ? QVariant::fromValue(row.record->data) : QVariant();
        default:
            return QVariant();
    }
}

Qt::ItemFlags ClientListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ClientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_headers[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    return QVariant();
}

bool ClientListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns || role != Qt::DisplayRole) {
        return false;
    }
    m_headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QString ClientListModel::Text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= kColumns) {
        return QString();
    }
    return m_rows.at(row).texts[column];
}
