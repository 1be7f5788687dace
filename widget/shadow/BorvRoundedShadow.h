#pragma once
// The painted drop shadow of a widget whose picture is an opaque rounded rectangle of its size (a
// style sheet's background with "border-radius"): the same pixels a BorvDropShadowEffect of the
// same arguments casts, but made once per size and pixel ratio and drawn by a sibling under the
// widget, so that moving or repainting the widget renders nothing into an image. Follows the
// widget as every BorvShadow does. GUI thread only.

#include <QPointer>

#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/shadow/BorvShadow.h"

class BorvRoundedShadow : public BorvShadow
{
    Q_OBJECT
public:
    BorvRoundedShadow(QWidget *shadowed, const BorvDropShadowEffect::EffectArguments &arguments,
                      qreal cornerRadius);

    void Init() override;
    // How many times the shadow's picture was made (once per size and pixel ratio).
    int MadeCount() const { return m_madeCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BorvDropShadowEffect::EffectArguments m_arguments;
    qreal m_cornerRadius;
    // The widget, for painting: a caller may have cut the base's watch of its destruction.
    QPointer<QWidget> m_widget;
    QImage m_made;
    QSize m_madeSize;
    int m_madeCount = 0;
    // Where the effect's bounding rectangle starts left of the widget (0 or less).
    int m_left = 0;
};
