/*
 * Answers the view's questions from JSON records that stay in a shared list. SetRows swaps the
 * list and the positions inside one model reset; RecordAt then turns a row into a position and the
 * position into a record, and data and RowOfId both go through it. A reference from RecordAt
 * points into that list, so copy the record if it must outlive the next SetRows or Clear.
 */
#include "apps/lumenbox/LumenboxListModel.h"

#include "apps/lumenbox/LumenboxDefs.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

namespace LumenboxListModelFile {

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

}  // namespace LumenboxListModelFile

LumenboxListModel::LumenboxListModel(QObject *parent) : QAbstractListModel(parent)
{
}

void LumenboxListModel::SetRows(std::shared_ptr<const Json::Value> list, QVector<int> positions)
{
    beginResetModel();
    m_list = std::move(list);
    m_rows.clear();
    // Measured on the new list, so the positions are checked against the records they will index.
    // A null list or one that is not an array counts as 0 and drops every position.
    const int size = m_list && m_list->isArray() ? int(m_list->size()) : 0;
    m_rows.reserve(positions.size());
    // Order and duplicates are kept: for a list of 3, positions {2, 5, 0} give rows {2, 0}. Row
    // numbers can therefore differ from indexes into the argument.
    for (int at : qAsConst(positions)) {
        if (at >= 0 && at < size) {
            m_rows.append(at);
        }
    }
    endResetModel();
}

void LumenboxListModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_list.reset();
    endResetModel();
}

const Json::Value &LumenboxListModel::RecordAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || !m_list) {
        return Json::Value::nullSingleton();
    }
    // No range check is needed here because SetRows kept only positions inside this list.
    return (*m_list)[Json::ArrayIndex(m_rows.at(row))];
}

// A linear search that stops at the first match. A record without an id reads as 0, so asking for
// 0 finds the first such record.
int LumenboxListModel::RowOfId(int id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (JsonIn(RecordAt(row), "id", 0) == id) {
            return row;
        }
    }
    return -1;
}

int LumenboxListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant LumenboxListModel::data(const QModelIndex &index, int role) const
{
    using LumenboxListModelFile::Text;
    if (!index.isValid() || index.column() != 0) {
        return QVariant();
    }
    const Json::Value &r = RecordAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return QString();
        case LMX_ROLE_ID:
            return JsonIn(r, "id", 0);
        case LMX_ROLE_NAME:
            return Text(r, "name");
        case LMX_ROLE_IP:
            return Text(r, "ip");
        case LMX_ROLE_MASK:
            return Text(r, "mask");
        case LMX_ROLE_GATEWAY:
            return Text(r, "gateway");
        case LMX_ROLE_DNS:
            return Text(r, "dns");
        case LMX_ROLE_DHCP:
            return JsonIn(r, "dhcp", false);
        case LMX_ROLE_MAC:
            return Text(r, "macAddr");
        case LMX_ROLE_PLATFORM:
            return Text(r, "platform");
        case LMX_ROLE_VERSION:
            return Text(r, "version");
        case LMX_ROLE_MAXCH:
            return JsonIn(r, "maxch", 0);
        case LMX_ROLE_ENABLE:
            return JsonIn(r, "enable", false);
        case LMX_ROLE_STATUS:
            return JsonIn(r, "status", 0);
        case LMX_ROLE_CRV_STATUS:
            return JsonIn(r, "crvStatus", 0);
        case LMX_ROLE_LOCK:
            return JsonIn(r, "lock", false);
        case LMX_ROLE_DEF_LAYOUT:
            return Text(r, "defLayout");
        case LMX_ROLE_TIMEZONE:
            return Text(r, "timezone");
        case LMX_ROLE_LANGUAGE:
            return Text(r, "language");
        case LMX_ROLE_CAP_FLAGS:
            return JsonIn(r, "capFlags", 0);
        case LMX_ROLE_OWNER_CRV_ID:
            return JsonIn(r, "ownerCrvId", 0);
        case LMX_ROLE_ID_ON_REC_SERVER:
            return JsonIn(r, "idOnRecServer", 0);
        case LMX_ROLE_OWNER_NAME: {
            // The name is not in the record: it is looked up from the owner's id at each read, so
            // a changed server name appears on the next repaint without new rows.
            const BorvServerList *servers = GlobalStore::GetServerList();
            return servers ? servers->GetServName(JsonIn(r, "ownerCrvId", 0), true, true) : QString();
        }
        case LMX_ROLE_VTRY_MIN_VER:
            return Text(r, "vtryMinVer");
        default:
            return QVariant();
    }
}
