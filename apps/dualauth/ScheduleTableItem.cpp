#include "apps/dualauth/ScheduleTableItem.h"

#include <QModelIndex>

#include "apps/dualauth/DualAuthRowSource.h"
#include "skin/Skin.h"
#include "widget/schedule/BorvScheduleDelegate.h"

ScheduleTableItem::ScheduleTableItem(ItemViewElement *parent)
    : ItemViewElement(parent),
      // Slot values 0 to 5 in the colours of the schedule pickers' edge list.
      m_schedule(std::make_unique<BorvScheduleDelegate>(QList<SCHEDULE_COLOR>{
          SCHEDULE_COLOR_NONE, SCHEDULE_COLOR_BLUE, SCHEDULE_COLOR_GREEN, SCHEDULE_COLOR_ORANGE,
          SCHEDULE_COLOR_BLUE, SCHEDULE_COLOR_DISABLE}))
{
}

ScheduleTableItem::~ScheduleTableItem() = default;

int ScheduleTableItem::HeightForWidth(const QModelIndex &, int) const
{
    const Skin *skin = GetSkinInstance();
    return 7 * skin->GetInt(SKIN_MODULE::BORV_SCHEDULE_DELEGATE, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_GRID_LINE_WIDTH) +
           8 * skin->GetInt(SKIN_MODULE::BORV_SCHEDULE_DELEGATE, SKIN_BORV_SCHEDULE_DELEGATE::SCHEDULE_ROW_HEIGHT);
}

void ScheduleTableItem::Paint(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect,
                              const QModelIndex &index) const
{
    m_schedule->DrawSchedule(painter, rect.topLeft(), index.data(DualAuthRowSource::ROLE_SCHEDULE).toString());
}
