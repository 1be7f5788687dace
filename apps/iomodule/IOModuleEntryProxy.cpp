/*
 * Shows just the source rows whose id is in a kept set, testing them again when the set changes.
 */
#include "apps/iomodule/IOModuleEntryProxy.h"

#include "apps/iomodule/IOModuleDefs.h"

IOModuleEntryProxy::IOModuleEntryProxy(QObject *parent) : QSortFilterProxyModel(parent) {}

bool IOModuleEntryProxy::SetShownIds(QSet<int> ids)
{
    if (ids == m_ids) {
        return false;
    }
    m_ids.swap(ids);
    invalidateFilter();
    return true;
}

bool IOModuleEntryProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // A row without an id reads as 0, so it stays hidden unless 0 is listed.
    return m_ids.contains(index.data(IOMOD_ROLE_ID).toInt());
}
