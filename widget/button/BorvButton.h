#pragma once
// The standard push button (its look comes from the style sheet).

#include "widget/button/BorvShadowButton.h"

class BorvButton : public BorvShadowButton
{
    Q_OBJECT
public:
    explicit BorvButton(QWidget *parent = nullptr, bool alwaysTooltip = false);
    BorvButton(QString text, QWidget *parent = nullptr, bool alwaysTooltip = false);
};
