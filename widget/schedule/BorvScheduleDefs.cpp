/*
 * Holds constant lookup tables and hands them out by value or by reference to lists that are built
 * on first use and last until the program ends.
 */
#include "widget/schedule/BorvScheduleDefs.h"

#include <QMap>

#include "strings/StrTable.h"

namespace BorvScheduleDefs {
// SCHEDULE_COLOR_DISABLE has no entry, so ColorObjName() gives "Delete" for it.
const QMap<SCHEDULE_COLOR, QString> g_ColorObjNameMap = {
    {SCHEDULE_COLOR_NONE, QStringLiteral("Delete")}, {SCHEDULE_COLOR_GRAY, QStringLiteral("Gray")},
    {SCHEDULE_COLOR_GREEN, QStringLiteral("Green")}, {SCHEDULE_COLOR_ORANGE, QStringLiteral("Orange")},
    {SCHEDULE_COLOR_BLUE, QStringLiteral("Blue")},
};
}  // namespace BorvScheduleDefs

QString ScheduleDefs::ColorObjName(SCHEDULE_COLOR color)
{
    return BorvScheduleDefs::g_ColorObjNameMap.value(color, QStringLiteral("Delete"));
}

// The position is the cell value: 2 gives green, 5 gives the disabled colour.
const QList<SCHEDULE_COLOR> &ScheduleDefs::GeneralColorList()
{
    static const QList<SCHEDULE_COLOR> list = {SCHEDULE_COLOR_NONE,  SCHEDULE_COLOR_GRAY,
                                               SCHEDULE_COLOR_GREEN, SCHEDULE_COLOR_ORANGE,
                                               SCHEDULE_COLOR_BLUE,  SCHEDULE_COLOR_DISABLE};
    return list;
}

// Blue stands at both 1 and 4, and gray is absent; the other positions match the general list.
const QList<SCHEDULE_COLOR> &ScheduleDefs::EdgeColorList()
{
    static const QList<SCHEDULE_COLOR> list = {SCHEDULE_COLOR_NONE,  SCHEDULE_COLOR_BLUE,
                                               SCHEDULE_COLOR_GREEN, SCHEDULE_COLOR_ORANGE,
                                               SCHEDULE_COLOR_BLUE,  SCHEDULE_COLOR_DISABLE};
    return list;
}

// The index is the grid row, so event_cal_week7 leads for Sunday. Callers load the texts
// themselves.
const QList<int> &ScheduleDefs::WeekDayIds()
{
    static const QList<int> ids = {StrTable::event_cal_week7, StrTable::event_cal_week1,
                                   StrTable::event_cal_week2, StrTable::event_cal_week3,
                                   StrTable::event_cal_week4, StrTable::event_cal_week5,
                                   StrTable::event_cal_week6};
    return ids;
}
