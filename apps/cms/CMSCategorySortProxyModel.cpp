#include "apps/cms/CMSCategorySortProxyModel.h"

#include "apps/cms/CMSServerListRules.h"
#include "storeutil/CMSDefs.h"

CMSCategorySortProxyModel::CMSCategorySortProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void CMSCategorySortProxyModel::SetFilterText(const QString &text)
{
    m_filterText = text;
    invalidateFilter();
}

bool CMSCategorySortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || m_filterText.isEmpty() || !sourceModel()) {
        return true;
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return CMSServerListRules::IsServNameIpContainsFilter(index.data(CMS_ROLE_NAME).toString(),
                                                       index.data(CMS_ROLE_IP).toString(), m_filterText);
}
