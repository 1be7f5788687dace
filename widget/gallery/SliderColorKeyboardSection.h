#pragma once
// The gallery's section of sliders, colours and the on-screen keyboard: the kit's slider, progress
// sliders (resting, hovered with its handle grown, disabled) with value bands and bookmark
// markers, a colour picker in the check-mark look, a colour field and its palette, and keyboards
// in each letter layout with several key sets (not following the focus, so that they stay as set).

class QWidget;

QWidget *SliderColorKeyboardSection(QWidget *parent);
