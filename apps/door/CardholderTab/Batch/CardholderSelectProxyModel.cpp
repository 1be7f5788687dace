/*
 * Decides which rows of the selection table show, adding the search panel's conditions to the base
 * class's own filter. UpdateBatchFilterParams stores new conditions and refilters;
 * FilterAcceptsLeaf then sorts rows by type and passes cardholders to FilterAcceptsCardholder. A
 * cardholder must meet every condition in use, and one matching choice is enough within a
 * condition.
 */
#include "apps/door/CardholderTab/Batch/CardholderSelectProxyModel.h"

#include <QStringList>

#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/DoorCardholder.h"
#include "core/JournalSender.h"

CardholderSelectProxyModel::CardholderSelectProxyModel(QObject *parent) : BorvGroupProxyModel(parent)
{
    // Rows are not sorted or filtered again when the source data changes, so a change of
    // conditions has to call invalidateFilter itself.
    setDynamicSortFilter(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

const QList<int> &CardholderSelectProxyModel::FilterRoleList()
{
    static const QList<int> roles = {
        DoorCardholder::NAME,        DoorCardholder::FACILITY_CODE, DoorCardholder::CARD_NUM,
        DoorCardholder::CARD_RAW,    DoorCardholder::PIN,           DoorCardholder::DESCRIPTION,
        DoorCardholder::EMPLOY_NO,   DoorCardholder::DEPARTMENT,    DoorCardholder::TITLE,
        DoorCardholder::EXTENSION,   DoorCardholder::EMAIL,         DoorCardholder::ACSRULE_NAME_LIST,
    };
    return roles;
}

// Equal conditions cost no refiltering. Equality goes by option numbers, not texts, so it holds
// only while a number keeps its text.
void CardholderSelectProxyModel::UpdateBatchFilterParams(const CardholderBatchFilterParams &params)
{
    if (params == m_params) {
        return;
    }
    m_params = params;
    invalidateFilter();
}

bool CardholderSelectProxyModel::FilterAcceptsLeaf(const int &sourceRow, const QModelIndex &sourceParent) const
{
    const bool base = BorvGroupProxyModel::FilterAcceptsLeaf(sourceRow, sourceParent);
    if (m_params.IsNoFilter()) {
        return base;
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QVariant type = index.data(CardholderSelectTable::kTypeRole);
    if (!type.isValid()) {
        // A server row without cardholders.
        return base;
    }
    switch (type.toInt()) {
        case CardholderSelectTable::ROW_CARDHOLDER:
            return base && FilterAcceptsCardholder(index);
        // Hidden while any condition is in use, even if the base filter accepts it.
        case CardholderSelectTable::ROW_ALL_CARDHOLDERS:
            return false;
        default:
            VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Unhandled cam profile type = '%d'", type.toInt());
            return base;
    }
}

bool CardholderSelectProxyModel::FilterAcceptsCardholder(const QModelIndex &index) const
{
    // An empty department or title is no option: it never passes its condition.
    const auto passes = [](const QStringList &chosen, const QString &value) {
        // The whole value must match, case included, unlike the keyword search.
        return !value.isEmpty() && chosen.contains(value);
    };
    if (m_params.blUseDepartment && !passes(m_params.DepartmentList, index.data(DoorCardholder::DEPARTMENT).toString())) {
        return false;
    }
    if (m_params.blUseTitle && !passes(m_params.TitleList, index.data(DoorCardholder::TITLE).toString())) {
        return false;
    }
    if (m_params.blUseAccessRule) {
        // For "Day,Night" with only Night chosen, Day fails, Night passes and the cardholder
        // shows. An empty list splits into one empty part, which passes rejects.
        const QStringList rules = index.data(DoorCardholder::ACSRULE_NAME_LIST).toString().split(QLatin1Char(','));
        bool any = false;
        for (const QString &rule : rules) {
            if (passes(m_params.AccessRuleList, rule)) {
                any = true;
                break;
            }
        }
        if (!any) {
            return false;
        }
    }
    return !m_params.blUseKeyword || IsContainKeyword(index);
}

// One role containing the keyword is enough, in any case and at any position: "ann" finds
// "Joanna". An empty keyword matches every cardholder, as every string contains the empty one.
bool CardholderSelectProxyModel::IsContainKeyword(const QModelIndex &index) const
{
    for (int role : FilterRoleList()) {
        if (index.data(role).toString().contains(m_params.strKeyword, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}
