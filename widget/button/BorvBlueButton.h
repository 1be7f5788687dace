#pragma once
// The blue action button (its look comes from the style sheet).

#include "widget/button/BorvShadowButton.h"

class BorvBlueButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvBlueButton(QWidget *parent = nullptr);
};
