#pragma once
// A base button with a painted drop shadow that follows it.

#include "widget/button/BorvBaseButton.h"

class BorvButtonShadow;

class BorvShadowButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvShadowButton(QWidget *parent = nullptr, bool alwaysTooltip = false);

    void RemoveButtonShadow();
    BorvButtonShadow *Shadow() const { return m_shadow; }

private:
    BorvButtonShadow *m_shadow = nullptr;
};
