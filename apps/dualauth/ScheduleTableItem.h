#pragma once
// The weekly schedule of an expanded rule row: header row, seven day rows, one cell per half
// hour painted from the row's 336-digit schedule text (a text of another length paints the
// headers only). GUI thread only.

#include <memory>

#include "widget/itemview/ItemViewElement.h"

class BorvScheduleDelegate;

class ScheduleTableItem : public ItemViewElement
{
    Q_OBJECT
public:
    explicit ScheduleTableItem(ItemViewElement *parent);
    ~ScheduleTableItem() override;

    int HeightForWidth(const QModelIndex &index, int width) const override;
    void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
               const QModelIndex &index) const override;

private:
    std::unique_ptr<BorvScheduleDelegate> m_schedule;
};
