#pragma once
// STAND-IN, replaced by the kit's menu separator of the menu-button task. Until then: a disabled
// base button 5 pixels high that the style sheet draws as a line across a menu.

#include "widget/BorvBaseButton.h"

class BorvMenuSeparator : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvMenuSeparator(QWidget *parent = nullptr);
};
