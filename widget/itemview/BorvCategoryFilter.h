#pragma once
// A custom filter of the group filter model that keeps the rows of one category: a group row by
// its group category (BORV_ROLE_GROUP_CATEGORY), any other row by its own (BORV_ROLE_ITEM_CATEGORY;
// a row without one counts as category 0). Only the given cell is read. After SetCategoty the
// owner asks the model to filter again (RefreshFilterResult).

#include "widget/itemview/BorvGroupCustomFilter.h"

class BorvCategoryFilter : public BorvGroupCustomFilter
{
public:
    BorvCategoryFilter() = default;

    void SetCategoty(int category);
    bool Accept(const QModelIndex &index) override;

private:
    int m_category = -1;
};
