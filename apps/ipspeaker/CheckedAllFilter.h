#pragma once
// The row filter a broadcast's speaker page installs while a server's "All speakers" row is
// checked: it hides that server's single speakers (the rows whose BORV_ROLE_ITEM_CATEGORY holds
// the server id + 1). A group row passes only when its BORV_ROLE_GROUP_CATEGORY matches the
// category, which the speaker page never sets, so its server row stays through the "All
// speakers" row (a member that passes). An invalid index passes. GUI thread only.

#include "widget/itemview/BorvGroupCustomFilter.h"

class CheckedAllFilter : public BorvGroupCustomFilter
{
public:
    explicit CheckedAllFilter(int crvId);

    void SetCategoty(int category) { m_category = category; }
    int GetCategory() const { return m_category; }
    bool Accept(const QModelIndex &index) override;

private:
    int m_category = 0;
};
