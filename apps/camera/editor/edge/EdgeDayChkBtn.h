#pragma once
// One day entry of the edge recording's day menu (EdgeDayMenu): the day it stands for, Sunday 0
// to Saturday 6; its bit in the exported mask is 1 << day. GUI thread only.

#include "widget/menu/BorvAction.h"

enum EDGE_STORAGE_DAY : int
{
    EDGE_DAY_SUNDAY = 0,
    EDGE_DAY_MONDAY = 1,
    EDGE_DAY_TUESDAY = 2,
    EDGE_DAY_WEDNESDAY = 3,
    EDGE_DAY_THURSDAY = 4,
    EDGE_DAY_FRIDAY = 5,
    EDGE_DAY_SATURDAY = 6,
};

class EdgeDayChkBtn : public BorvAction
{
    Q_OBJECT
public:
    EdgeDayChkBtn(QWidget *parent, StrTable::StringID id);

    void SetDay(EDGE_STORAGE_DAY day) { m_day = day; }
    EDGE_STORAGE_DAY GetDay() const { return m_day; }

private:
    EDGE_STORAGE_DAY m_day = EDGE_DAY_SUNDAY;
};
