/*
 * Draws a text over a blurred copy of itself. The text label is placed by the layout but the
 * shadow is not, so SlotAdjustShadowRect copies size and position by hand when the text changes,
 * when it is shown and before the shadow appears.
 */
#include "apps/help/ShadowLabelWidget.h"

#include <QBoxLayout>
#include <QGraphicsBlurEffect>
#include <QLabel>

#include "widget/mixin/BorvListener.h"

ShadowLabelWidget::ShadowLabelWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("text"));
    column->addWidget(m_text, 1, Qt::AlignCenter);
    m_shadow = new QLabel(this);
    m_shadow->setObjectName(QStringLiteral("shadow"));
    auto *blur = new QGraphicsBlurEffect(m_shadow);
    blur->setBlurRadius(6);
    m_shadow->setGraphicsEffect(blur);
    m_shadow->move(0, 14);
    m_shadow->hide();
    auto *listener = new BorvListener(m_text);
    connect(listener, &BorvListener::SigShowListened, this, &ShadowLabelWidget::SlotAdjustShadowRect);
    m_text->raise();
}

void ShadowLabelWidget::SetText(const QString &text)
{
    m_text->setText(text);
    m_shadow->setText(text);
    SlotAdjustShadowRect();
}

void ShadowLabelWidget::SetShadowVisible(bool visible)
{
    if (visible) {
        SlotAdjustShadowRect();
    }
    m_shadow->setVisible(visible);
    // Keeps the text above its shadow, as both are siblings that overlap.
    m_text->raise();
}

void ShadowLabelWidget::SlotAdjustShadowRect()
{
    m_shadow->setFixedSize(m_text->size());
    // A text at (10, 5) puts the shadow at (10, 7).
    m_shadow->move(m_text->pos() + QPoint(0, 2));
}
