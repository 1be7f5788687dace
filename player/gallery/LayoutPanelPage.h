#pragma once
// The gallery page of the layout panel and the focus frame: a panel of an irregular layout (one
// big cell, a tall cell, a wide cell and unit cells) with its focus frame on a spanning cell, and
// the frame's four types (focused cell, alert, joystick, analytics simulation) around a cell each.

class QWidget;

QWidget *MakeLayoutPanelPage();
