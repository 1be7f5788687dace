/*
 * Hides the page bar's left part and leaves the total label to SetText by making UpdateTableText
 * do nothing.
 */
#include "apps/videoanalytics/VAPeopleCountingReportTablePageBar.h"

#include <QLabel>

VAPeopleCountingReportTablePageBar::VAPeopleCountingReportTablePageBar(QWidget *parent) : BorvCategoryPageBar(parent)
{
    SetLeftPartVisible(false);
}

void VAPeopleCountingReportTablePageBar::SetText(const QString &text)
{
    GetTotalLabel()->setText(text);
}

void VAPeopleCountingReportTablePageBar::UpdateTableText(int, int, int)
{
}
