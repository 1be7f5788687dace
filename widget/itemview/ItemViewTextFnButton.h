#pragma once
// A row button showing a text run per row at the element's top-left, left-aligned and vertically
// centred; its trigger rectangle is the run's own extent there (the whole element without a run).
// It is as high as the row's run (0 without a getter). GUI thread only.

#include "widget/itemview/ItemViewButton.h"
#include "widget/itemview/TextElement.h"

class ItemViewTextFnButton : public ItemViewButton
{
    Q_OBJECT
public:
    ItemViewTextFnButton(ItemViewElement *parent, TextGetter getter);

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;
    QRect GetTriggerRect(QSize size, const QModelIndex &index) const override;

private:
    TextElementPtr RunFor(const QModelIndex &index) const
    {
        return m_getter ? m_getter(index) : TextElementPtr();
    }

    TextGetter m_getter;
};
