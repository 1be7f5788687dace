#pragma once
// A custom filter of the group filter model that keeps the rows marked as checked: the given
// cell's own value at BORV_ROLE_CHECKED_FILTER (other cells of the row are not read).

#include "widget/itemview/BorvGroupCustomFilter.h"

class BorvCheckedFilter : public BorvGroupCustomFilter
{
public:
    bool Accept(const QModelIndex &index) override;
};
