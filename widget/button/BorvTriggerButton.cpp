/*
 * Builds a checkable field face with a minimum size from the skin and paints it through the style
 * with a text of its own choosing. The legal flag reaches the style sheet as a property, so a
 * change needs a re-polish; the dash flag matters to painting alone, so a repaint is enough.
 */
#include "widget/button/BorvTriggerButton.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/input/BorvFieldReason.h"

BorvTriggerButton::BorvTriggerButton(QWidget *parent) : BorvBaseButton(parent, true)
{
    m_legal = true;
    m_dashOnDisabled = false;
    const Skin *skin = GetSkinInstance();
    setMinimumSize(skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_WIDTH),
                   skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT));
    setCheckable(true);
    // A pop-up field fills its column as a combo box does.
    setProperty("vtryFillsWidth", true);
}

bool BorvTriggerButton::IsLegal() const
{
    return m_legal;
}

void BorvTriggerButton::SetLegal(bool legal)
{
    // Making the field legal also clears its reason; marking it illegal leaves the reason alone.
    if (legal) {
        BorvFieldReason::Clear(this);
    }
    // The flag is stored first, because the re-polish makes the style sheet read the Legal
    // property again.
    m_legal = legal;
    RepolishIfPolished(this);
}

void BorvTriggerButton::Reset()
{
    setChecked(false);
    SetLegal(true);
}

void BorvTriggerButton::ShowDashOnDisabled(const bool &show)
{
    m_dashOnDisabled = show;
    update();
}

QString BorvTriggerButton::PaintedText() const
{
    if (!isEnabled() && m_dashOnDisabled) {
        return QStringLiteral("--");
    }
    return text();
}

void BorvTriggerButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // With no feature flags the style draws no menu arrow and no flat or default look.
    option.features = QStyleOptionButton::None;
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown()) {
        option.state |= QStyle::State_Sunken;
    }
    if (underMouse()) {
        option.state |= QStyle::State_MouseOver;
    }
    if (!isEnabled()) {
        option.state &= ~QStyle::State_Enabled;
    }
    option.text = PaintedText();
    option.icon = icon();
    option.iconSize = iconSize();
    painter.drawControl(QStyle::CE_PushButton, option);
}
