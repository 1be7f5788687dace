#pragma once
// Stand-in: the menu entry with a tick. Replaced by the tick button of the widget kit's menu
// buttons (its skinned tick image and menu-entry look); this one is a checkable kit button whose
// checked state shows as a leading tick mark.

#include "widget/BorvBaseButton.h"

class BorvTickButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvTickButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
