#pragma once
// The shared vocabulary of the weekly schedule widgets: the colour of a schedule type, the record
// an owner describes each type with, and the constant tables the picker, legend and delegate read
// (colour object names, the row-painter colour lists, the week-day captions). The tables exist
// from program start and never change; GUI thread only.

#include <QList>
#include <QString>

enum SCHEDULE_COLOR
{
    SCHEDULE_COLOR_NONE = 0,
    SCHEDULE_COLOR_GRAY = 1,
    SCHEDULE_COLOR_GREEN = 2,
    SCHEDULE_COLOR_ORANGE = 3,
    SCHEDULE_COLOR_BLUE = 4,
    // Cells of a disabled type cannot be painted over; the type has no legend button.
    SCHEDULE_COLOR_DISABLE = 5,
};

struct ScheduleInfo
{
    // The number stored in the grid cells; -1 only reserves a (hidden) place in the legend.
    int value = 0;
    SCHEDULE_COLOR color = SCHEDULE_COLOR_NONE;
    QString text;
};

namespace ScheduleDefs {
// 7 days (Sunday first) by 48 half-hour slots; the text form has one digit per slot.
constexpr int kDays = 7;
constexpr int kSlots = 48;
constexpr int kTextLength = kDays * kSlots;

// "Delete", "Gray", "Green", "Orange", "Blue"; "Delete" for a colour without a name.
QString ColorObjName(SCHEDULE_COLOR color);
// Value i drawn with colour i.
const QList<SCHEDULE_COLOR> &GeneralColorList();
// As the general list, except that value 1 is drawn blue (row painters of edge schedules).
const QList<SCHEDULE_COLOR> &EdgeColorList();
// String-table ids of the row captions, Sunday first.
const QList<int> &WeekDayIds();
}  // namespace ScheduleDefs
