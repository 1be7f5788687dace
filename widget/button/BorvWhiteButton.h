#pragma once
// The white action button (its look comes from the style sheet).

#include "widget/button/BorvShadowButton.h"

class BorvWhiteButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvWhiteButton(QWidget *parent = nullptr);
};
