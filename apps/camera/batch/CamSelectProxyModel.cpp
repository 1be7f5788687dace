/*
 * Decides which leaf rows of the camera tree show under the batch filter. UpdateBatchFilterParams
 * stores the filter and runs it again; FilterAcceptsLeaf then reads a row's type role and hands
 * the row to the group test or the camera test. The tests rest on the roles that CamSelectTable
 * writes on column 0.
 */
#include "apps/camera/batch/CamSelectProxyModel.h"

#include "apps/camera/batch/CamSelectTable.h"
#include "core/JournalSender.h"

CamSelectProxyModel::CamSelectProxyModel(CamSelectTable *table) : BorvGroupProxyModel(table), m_table(table)
{
    // With this off, a change in a source row does not filter it again by itself, hence the
    // explicit invalidateFilter in UpdateBatchFilterParams.
    setDynamicSortFilter(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void CamSelectProxyModel::UpdateBatchFilterParams(const CamBatchFilterParams &params)
{
    if (params == m_params) {
        return;
    }
    m_params.useModelFilter = params.useModelFilter;
    m_params.vendor = params.vendor;
    m_params.model = params.model;
    m_params.useNameFilter = params.useNameFilter;
    m_params.keyword = params.keyword;
    invalidateFilter();
}

bool CamSelectProxyModel::FilterAcceptsLeaf(const int &sourceRow, const QModelIndex &sourceParent) const
{
    const bool base = BorvGroupProxyModel::FilterAcceptsLeaf(sourceRow, sourceParent);
    if (m_params.IsNoFilter()) {
        return base;
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QVariant type = index.data(CamSelectTable::kTypeRole);
    if (!type.isValid()) {
        // A server row without entries.
        return base;
    }
    // The batch filter can only narrow the group table's own answer: a row that base refuses stays
    // hidden even when it matches.
    switch (type.toInt()) {
        case CamSelectTable::PROFILE_CAM_GROUP:
            return base && FilterAcceptsCamGroup(index);
        case CamSelectTable::PROFILE_ALL_CAMERAS:
            return false;
        case CamSelectTable::PROFILE_CAMERA:
            return base && FilterAcceptsCam(index);
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled cam profile type = '%d'", type.toInt());
            return base;
    }
}

bool CamSelectProxyModel::FilterAcceptsCamGroup(const QModelIndex &index) const
{
    // Group rows carry no vendor or model, so such a condition hides them even when the keyword is
    // in their name.
    if (m_params.useModelFilter) {
        return false;
    }
    if (m_params.useNameFilter) {
        return index.data(Qt::DisplayRole).toString().contains(m_params.keyword, Qt::CaseInsensitive);
    }
    return true;
}

bool CamSelectProxyModel::FilterAcceptsCam(const QModelIndex &index) const
{
    if (m_params.useModelFilter) {
        // A camera whose device was not found has no vendor role; it reads as an empty text and so
        // fails against a named vendor.
        if (index.data(CamSelectTable::kVendorRole).toString() != m_params.vendor) {
            return false;
        }
        if (!m_params.model.isEmpty() && index.data(CamSelectTable::kModelRole).toString() != m_params.model) {
            return false;
        }
    }
    if (m_params.useNameFilter &&
        !index.data(Qt::DisplayRole).toString().contains(m_params.keyword, Qt::CaseInsensitive)) {
        return false;
    }
    return true;
}
