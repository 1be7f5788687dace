#pragma once
// The gallery's page of the side log panel of door and intercom cells: the panel folded and
// expanded with its status light in each of its five looks (Error, Disabled, Alarm, Block,
// Normal), a folded panel with manual lock checked, and an expanded one with its log rows.

class QWidget;

QWidget *LogPanelSection(QWidget *parent);
