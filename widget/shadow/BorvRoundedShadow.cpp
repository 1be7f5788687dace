#include "widget/shadow/BorvRoundedShadow.h"

#include <QPainter>

BorvRoundedShadow::BorvRoundedShadow(QWidget *shadowed,
                                     const BorvDropShadowEffect::EffectArguments &arguments,
                                     qreal cornerRadius)
    : BorvShadow(shadowed), m_arguments(arguments), m_cornerRadius(cornerRadius), m_widget(shadowed)
{
    Init();
}

void BorvRoundedShadow::Init()
{
    // The effect's bounding rectangle around the widget: its offset on one side, the blur on all.
    QPoint topLeft;
    BorvDropShadowEffect::RoundedShadow(QSize(), m_cornerRadius, m_arguments, 1.0, &topLeft);
    const int blur = 2 * m_arguments.blurRadius;
    const int leftRight = qMax(-topLeft.x(), qMax(0, m_arguments.xOffset + blur));
    m_left = topLeft.x();
    SetExtents(leftRight, -topLeft.y(), qMax(0, m_arguments.yOffset + blur));
    UpdateWidgetStatus();
}

void BorvRoundedShadow::paintEvent(QPaintEvent *)
{
    QWidget *shadowed = m_widget.data();
    if (!shadowed) {
        return;
    }
    QPainter painter(this);
    // The painter's own scale: a widget rendered into an image paints at the image's.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    const qreal ratio = toDevice.type() <= QTransform::TxScale && scale >= 1 && scale == toDevice.m22() &&
                                qAbs(scale - qRound(scale)) < 1e-6
                            ? qRound(scale)
                            : devicePixelRatioF();
    if (m_made.isNull() || m_madeSize != shadowed->size() || m_made.devicePixelRatio() != ratio) {
        QPoint topLeft;
        m_made = BorvDropShadowEffect::RoundedShadow(shadowed->size(), m_cornerRadius, m_arguments, ratio,
                                                     &topLeft);
        m_madeSize = shadowed->size();
        ++m_madeCount;
    }
    // The image starts where the effect's bounding rectangle does; the shadow's rectangle may be
    // wider on one side to keep left and right alike.
    painter.drawImage(QPoint(ExtentLeftRight() + m_left, 0), m_made);
}
