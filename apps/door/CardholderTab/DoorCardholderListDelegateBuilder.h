#pragma once
// The cardholder rows' builder: the standard row with the title taking 0.6 of its line beside
// the status word, and a right column of fixed width, as wide as the longer of "Valid until:
// 0000/00/00" and "Last accessed: 0000/00/00 00:00" in the font given (so it follows the
// language). GUI thread only.

#include <QFont>

#include "widget/itemview/StandardListViewDelegateBuilder.h"

class DoorCardholderListDelegateBuilder : public StandardListViewDelegateBuilder
{
public:
    explicit DoorCardholderListDelegateBuilder(const QFont &font);

    ItemViewElement *CreateTitle(ItemViewElement *parent) const override;
    void CreateRightColumn(ItemViewHorizontalLayout *layout) const override;
    // The right column's width in that font.
    static int RightColumnWidth(const QFont &font);

private:
    QFont m_font;
};
