#pragma once
// An icon-only button (its look comes from the style sheet).

#include "widget/button/BorvBaseButton.h"

class BorvIconButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvIconButton(QWidget *parent = nullptr);
};
