#pragma once
// A checkable menu row that shows a tick while checked (the style sheet draws the tick).

#include "widget/button/BorvBaseButton.h"

class BorvTickButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvTickButton(QWidget *parent = nullptr);
    BorvTickButton(QString text, QWidget *parent = nullptr);
};
