#pragma once
// The gallery's page of input fields and pop-ups: line edits of each validation type (legal and
// illegal), the filter bar, hint panels, combo boxes, the editable combo box, a floating menu
// flipped above its button and a scrolling context menu with a sub-menu.

class QWidget;

QWidget *InputsSection(QWidget *parent);
