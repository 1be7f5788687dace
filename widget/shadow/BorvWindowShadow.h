#pragma once
// The shadow of base windows.

#include "widget/shadow/BorvShadow.h"

class BorvWindowShadow : public BorvShadow
{
    Q_OBJECT
public:
    explicit BorvWindowShadow(QWidget *shadowed);

    void Init() override;
};
