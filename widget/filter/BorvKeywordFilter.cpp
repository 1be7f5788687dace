/*
 * Decides row by row whether a grouped list shows an index: the keyword is tested first, and only
 * a row that matches is passed on to the optional dependence filter. Group and item rows are
 * searched under different roles, and the dependence can be switched on for each kind separately.
 */
#include "widget/filter/BorvKeywordFilter.h"

#include <QModelIndex>

#include "widget/category/GroupItemUtils.h"

BorvKeywordFilter::BorvKeywordFilter(QString keyword) : m_keyword(std::move(keyword))
{
}

void BorvKeywordFilter::SetKeyword(const QString &keyword)
{
    m_keyword = keyword;
}

void BorvKeywordFilter::SetDependenceFilter(QSharedPointer<BorvGroupCustomFilter> filter,
                                            bool applyToGroupRows, bool applyToItemRows)
{
    // The two flags matter only while a filter is set.
    m_dependence = std::move(filter);
    m_applyToGroupRows = applyToGroupRows;
    m_applyToItemRows = applyToItemRows;
}

bool BorvKeywordFilter::Accept(const QModelIndex &index)
{
    bool matched = false;
    if (IsGroupItem(index)) {
        matched = index.data(KEYWORD_ROLE_GROUP_TITLE).toString().contains(m_keyword, Qt::CaseInsensitive);
    } else {
        // Walks right from the given column; sibling() past the last column returns an invalid
        // index, which ends the loop. Cells to the left of the index are not searched.
        for (QModelIndex cell = index; cell.isValid() && !matched;
             cell = cell.sibling(cell.row(), cell.column() + 1)) {
            matched = cell.data(KEYWORD_ROLE_ITEM_NAME).toString().contains(m_keyword, Qt::CaseInsensitive);
        }
    }
    if (!matched) {
        return false;
    }
    bool result = true;
    ApplyDependenceFilter(result, index);
    return result;
}

void BorvKeywordFilter::ApplyDependenceFilter(bool &result, const QModelIndex &index)
{
    if (!m_dependence) {
        return;
    }
    // A row of a kind that was not chosen keeps its keyword result, and the dependence filter is
    // not asked about it.
    const bool applies = IsGroupItem(index) ? m_applyToGroupRows : m_applyToItemRows;
    if (applies) {
        result = result && m_dependence->Accept(index);
    }
}
