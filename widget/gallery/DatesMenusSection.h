#pragma once
// The gallery's page of dates, menus and side columns: the month calendar (plain, restricted
// with enabled days, and with its month-and-year chooser open), date and date-time fields with a
// restricted from/to pair, the hour-minute picker and the digital clock; a menu field and its
// open menu, a condition bar in overflow, left tabs (dirty, locked, grouped, badge, captions), a
// control panel and the on-screen keyboard window.

class QWidget;

QWidget *DatesMenusSection(QWidget *parent);
