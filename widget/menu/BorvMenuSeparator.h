#pragma once
// The thin disabled row that separates groups of entries in a menu: a base button 5 pixels
// high, as wide as the menu, that the style sheet draws as a one-pixel line.

#include "widget/button/BorvBaseButton.h"

class BorvMenuSeparator : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvMenuSeparator(QWidget *parent = nullptr);
};
