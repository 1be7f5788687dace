#pragma once
// A checkable button (its look comes from the style sheet).

#include "widget/button/BorvShadowButton.h"

class BorvToggleButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvToggleButton(QWidget *parent = nullptr);
};
