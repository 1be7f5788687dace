#pragma once
// The shadow of panels, menus and message boxes.

#include "widget/shadow/BorvShadow.h"

class BorvWidgetShadow : public BorvShadow
{
    Q_OBJECT
public:
    explicit BorvWidgetShadow(QWidget *shadowed);
    BorvWidgetShadow(QWidget *parent, QWidget *shadowed);

    void Init() override;
};
