#pragma once
// The gallery's section of schedules and progress: a schedule picker with its legend (a disabled
// block, a hover mask), schedule strips drawn by the row painter with both colour lists, progress
// bars at several values, a progress box and a processing box over a page, and circular charts.

class QWidget;

QWidget *ScheduleProgressSection(QWidget *parent);
