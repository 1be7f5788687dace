/*
 * Adds a duplicate test behind the inherited text filter. A row must first match the text and
 * then, while the switch is on, must not name a camera that the global source list already has.
 * The column numbers given at construction say where the row's four texts are read.
 */
#include "apps/camera/standin/CamSearchProxyModel.h"

#include "core/JournalSender.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

CamSearchProxyModel::CamSearchProxyModel(QObject *parent, int brandColumn, int modelColumn, int ipColumn,
                                         int portColumn)
    : BorvProxyModel(parent), m_brand(brandColumn), m_model(modelColumn), m_ip(ipColumn), m_port(portColumn)
{
}

void CamSearchProxyModel::EnableDupDevFilter(bool enable)
{
    m_dupFilter = enable;
    // Rows already filtered keep their old result until the filter runs again.
    invalidateFilter();
}

bool CamSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The standard fixed-string filter over every column.
    if (!QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent)) {
        return false;
    }
    if (!m_dupFilter) {
        return true;
    }
    const QAbstractItemModel *rows = sourceModel();
    auto text = [&](int column) { return rows->index(sourceRow, column, sourceParent).data().toString(); };
    const QString brand = text(m_brand);
    const QString model = text(m_model);
    const QString ip = text(m_ip);
    const QString port = text(m_port);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // Without a source list there is nothing to compare with, so each row that passed the text
    // filter is accepted.
    const bool accept = !(sources && sources->IsCamExist(brand, model, ip, port));
    // Runs for every row at each filtering: the texts are converted only when the line is written.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "blAccept:%d [%s] [%s] [%s] [%s]", int(accept),
                 qUtf8Printable(brand), qUtf8Printable(model), qUtf8Printable(ip), qUtf8Printable(port));
    }
    return accept;
}
