#include "login/ui/LoginButton.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>

#include "widget/button/BorvBaseButton.h"
#include "widget/shadow/BorvDropShadowEffect.h"

LoginButton::LoginButton(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_button(new BorvBaseButton(this))
{
    setFixedSize(275, 36);
    m_button->setObjectName(QStringLiteral("LoginButtonBase"));
    m_button->setGeometry(0, 0, 275, 36);
    m_button->setFixedSize(275, 36);
    m_label->setObjectName(QStringLiteral("LoginButtonLabel"));
    m_label->setGeometry(0, 0, 275, 36);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->raise();
    const BorvDropShadowEffect::EffectArguments shadow{6, 0, 1, QColor(0, 0, 0, 50)};
    // The button is the sheet's gradient in a rectangle with 4 px corners: its shadow is made
    // ahead, at the pixel ratio of the screen the form is made on, off the first frame's paint.
    const QScreen *screen = QApplication::screenAt(mapToGlobal(QPoint(0, 0)));
    BorvDropShadowEffect::ApplyRoundedEffect(m_button, shadow, 4,
                                             screen ? screen->devicePixelRatio() : qApp->devicePixelRatio());
    BorvDropShadowEffect::ApplyEffect(m_label, shadow);
    connect(m_button, &QAbstractButton::clicked, this, &LoginButton::SigClicked);
}

void LoginButton::SetText(const QString &text)
{
    m_label->setText(text);
}

QString LoginButton::GetText() const
{
    return m_label->text();
}

void LoginButton::changeEvent(QEvent *event)
{
    // The label follows the button's enabled state for the sheet's disabled colour.
    if (event->type() == QEvent::EnabledChange) {
        m_label->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}
