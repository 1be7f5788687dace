/*
 * Adjusts the standard list row for cardholders, chiefly by giving the right column a width
 * measured from sample texts instead of row data, so that it does not change with the dates a row
 * shows.
 */
#include "apps/door/CardholderTab/DoorCardholderListDelegateBuilder.h"

#include <QFontMetricsF>

#include <cmath>

#include "strings/StrTable.h"
#include "widget/itemview/ItemViewElementMargins.h"
#include "widget/itemview/ItemViewHorizontalLayout.h"
#include "widget/itemview/ItemViewVerticalLayout.h"
#include "widget/itemview/ListViewTitle.h"

DoorCardholderListDelegateBuilder::DoorCardholderListDelegateBuilder(const QFont &font) : m_font(font) {}

ItemViewElement *DoorCardholderListDelegateBuilder::CreateTitle(ItemViewElement *parent) const
{
    ItemViewElement *title = StandardListViewDelegateBuilder::CreateTitle(parent);
    if (auto *line = qobject_cast<ListViewTitle *>(title)) {
        line->SetTitleRatio(0.6);
    }
    return title;
}

int DoorCardholderListDelegateBuilder::RightColumnWidth(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // The samples repeat the shape of ValidUntilText and LastAccessText in
    // DoorCardholderListRowSource: label, blank, value. A longer format there needs a longer
    // sample here.
    const QString until =
        StrTable::LoadStr(StrTable::axis_access_controller_valid_until) + QStringLiteral(" 0000/00/00");
    const QString access =
        StrTable::LoadStr(StrTable::axis_access_controller_last_access) + QStringLiteral(" 0000/00/00 00:00");
    // Rounded up, since cutting a width of 168.4 down to 168 could clip the widest line.
    return int(std::ceil(qMax(metrics.horizontalAdvance(until), metrics.horizontalAdvance(access))));
}

void DoorCardholderListDelegateBuilder::CreateRightColumn(ItemViewHorizontalLayout *layout) const
{
    auto *column = new ItemViewVerticalLayout(nullptr);
    ItemViewElement *title = CreateRightTitle(column);
    ItemViewElement *desc = CreateRightDesc(column);
    // Checked before the column joins the layout, so a row with neither element reserves no width
    // for it.
    if (!title && !desc) {
        column->deleteLater();
        return;
    }
    column->AddElement(title);
    column->AddStretch(1);
    column->AddElement(desc);
    layout->AddElement(new ItemViewElementMargins(layout, column, QMargins(0, 12, 0, 12)), RightColumnWidth(m_font),
                       false);
}
