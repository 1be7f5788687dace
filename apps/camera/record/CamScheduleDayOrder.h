#pragma once
// The one place that knows on which weekday a camera's weekly recording schedule begins. The
// recording server's "camSchedule" rows, as CamInfo keeps them, begin on kServerFirstDay; the
// schedule grid (BorvSchedulePicker) and the 336-digit text the server exchanges begin on Sunday.
// The schedule commands and the page's save go through ToGrid and FromGrid, so a weekday painted
// in the grid comes back on the same weekday.
//
// Both take and give 7 day rows; anything else is handed back unchanged (the grid refuses it and
// keeps what it shows). Pure functions; any thread.

#include <QList>

namespace CamScheduleDayOrder {

// 0 Sunday ... 6 Saturday.
constexpr int kServerFirstDay = 0;

QList<QList<int>> ToGrid(const QList<QList<int>> &serverRows);
QList<QList<int>> FromGrid(const QList<QList<int>> &gridRows);

}  // namespace CamScheduleDayOrder
