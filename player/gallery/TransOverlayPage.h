#pragma once
// The gallery's transaction text overlay page: receipt text over a still picture in one column
// (left and right first), in two columns when the text overflows one, centred and right-aligned,
// bold and normal at three sizes, an opaque and a see-through box, the device status in place of
// the text, the oldest lines dropped and the newest, and a cell too low to draw a line.

class QWidget;

QWidget *MakeTransOverlayPage();
