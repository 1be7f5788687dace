#pragma once
// The bar under the people-counting report's table: the page bar without its paging part (all
// rows stay in one scrolling list), so only the summary label and the refresh button show. The
// summary is the owner's (SetText); the page bar's own page and total texts never replace it.
// GUI thread only.

#include <QString>

#include "widget/category/BorvCategoryPageBar.h"

class VAPeopleCountingReportTablePageBar : public BorvCategoryPageBar
{
    Q_OBJECT
public:
    explicit VAPeopleCountingReportTablePageBar(QWidget *parent);

    void SetText(const QString &text);

protected:
    void UpdateTableText(int page, int pageCount, int total) override;
};
