#pragma once
// The red action button (its look comes from the style sheet).

#include "widget/button/BorvShadowButton.h"

class BorvRedButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvRedButton(QWidget *parent = nullptr);
};
