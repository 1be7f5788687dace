#include "apps/camera/search/CamSearchProxyModel.h"

#include "core/JournalSender.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

CamSearchProxyModel::CamSearchProxyModel(QObject *parent, int vendorColumn, int modelColumn,
                                         int addressColumn, int portColumn)
    : BorvProxyModel(parent),
      m_vendorColumn(vendorColumn),
      m_modelColumn(modelColumn),
      m_addressColumn(addressColumn),
      m_portColumn(portColumn)
{
}

void CamSearchProxyModel::EnableDupDevFilter(bool enable)
{
    m_dupFilter = enable;
}

bool CamSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The plain keyword filter; the preview mode of the kit's proxy does not apply here.
    if (m_filterColumns.isEmpty()) {
        if (!QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent)) {
            return false;
        }
    } else if (!filterRegExp().isEmpty()) {
        const QRegExp keyword = filterRegExp();
        bool found = false;
        for (int column : m_filterColumns) {
            const QString text =
                sourceModel()->index(sourceRow, column, sourceParent).data(filterRole()).toString();
            if (keyword.indexIn(text) != -1) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    if (!m_dupFilter) {
        return true;
    }
    const QAbstractItemModel *rows = sourceModel();
    auto text = [&](int column) { return rows->index(sourceRow, column, sourceParent).data().toString(); };
    const QString brand = text(m_vendorColumn);
    const QString model = text(m_modelColumn);
    const QString ip = text(m_addressColumn);
    const QString port = text(m_portColumn);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const bool accept = !(sources && sources->IsCamExist(brand, model, ip, port));
    // Runs for every row at each filtering: the texts are converted only when the line is written.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "blAccept:%d [%s] [%s] [%s] [%s]", int(accept),
                 qUtf8Printable(brand), qUtf8Printable(model), qUtf8Printable(ip), qUtf8Printable(port));
    }
    return accept;
}
