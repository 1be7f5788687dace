#pragma once
// A row button showing one fixed text run, centred; its size is the run's width and height,
// taken when built. GUI thread only.

#include "widget/itemview/ItemViewButton.h"
#include "widget/itemview/TextElement.h"

class ItemViewTextButton : public ItemViewButton
{
    Q_OBJECT
public:
    ItemViewTextButton(ItemViewElement *parent, TextElementPtr run);

    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;

private:
    TextElementPtr m_run;
};
