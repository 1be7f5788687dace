#pragma once
// The shadow of buttons.

#include "widget/shadow/BorvShadow.h"

class BorvButtonShadow : public BorvShadow
{
    Q_OBJECT
public:
    explicit BorvButtonShadow(QWidget *shadowed);

    void Init() override;
};
