#include "apps/recording/DayInWeekSelectField.h"

#include "widget/menu/BorvMultiSelectMenu.h"

DayInWeekSelectField::DayInWeekSelectField(QWidget *parent) : BorvMultiSelectField(parent, false) {}

void DayInWeekSelectField::Reset()
{
    GetMenu()->SelFirstMode();
    CommitChange();
    SlotUpdateMultiSelectText();
}
