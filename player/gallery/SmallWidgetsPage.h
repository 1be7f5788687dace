#pragma once
// The gallery page of the small player widgets: the indicator strip of a cell's on-screen
// display with the GPU rendering mark shown (normal and small button) and at 0 x 0 (the user
// does not want the mark), and the manual recording confirmation in each of its types (a
// preview window, the live view, after sign-in with one camera and with several), drawn in place.

class QWidget;

QWidget *MakeSmallWidgetsPage();
