#pragma once
// A one-pixel line under combo boxes (no image).

#include <QColor>

#include "widget/shadow/BorvShadow.h"

class BorvCmbShadow : public BorvShadow
{
    Q_OBJECT
public:
    explicit BorvCmbShadow(QWidget *shadowed);

    void Init() override;
    // The line needs no slices.
    void UpdateShadowRect(int width, int height, QRect *slices, double devicePixelRatio) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
