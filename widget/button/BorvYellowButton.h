#pragma once
// The yellow action button (its look comes from the style sheet).

#include "widget/button/BorvShadowButton.h"

class BorvYellowButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvYellowButton(QWidget *parent = nullptr);
};
