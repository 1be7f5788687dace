#pragma once
// A borderless button with left-aligned text (its look comes from the style sheet).

#include "widget/button/BorvBaseButton.h"

class BorvFlatButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvFlatButton(QWidget *parent = nullptr);
};
