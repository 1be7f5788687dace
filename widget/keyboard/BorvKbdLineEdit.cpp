/*
 * Puts a checkable button into a line edit and ties it to a keyboard widget in both directions: a
 * click shows or hides the keyboard, and gaining focus or being shown copies the keyboard's state
 * back to the button.
 */
#include "widget/keyboard/BorvKbdLineEdit.h"

#include <QHBoxLayout>

#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/keyboard/WidgetKeyboard.h"
#include "widget/shadow/BorvDropShadowEffect.h"

BorvKbdLineEdit::BorvKbdLineEdit(QWidget *parent, WidgetKeyboard *keyboard, LineEditVType type, bool allowBlank,
                                 int maxLength)
    : BorvLineEdit(parent, type, allowBlank, maxLength), m_keyboard(keyboard)
{
    BorvDropShadowEffect::RemoveEffect(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addStretch(1);
    const Skin *skin = GetSkinInstance();
    m_kbdButton = new BorvBaseButton(this, false);
    // The style sheet picks the dark toggle's images by this name.
    m_kbdButton->setObjectName(QStringLiteral("LineEditKbdBtn"));
    m_kbdButton->setFixedSize(skin->GetInt(SKIN_MODULE::BORV_LINE_EDIT, SKIN_BORV_LINE_EDIT::KEYBOARD_ICON_WIDTH),
                              skin->GetInt(SKIN_MODULE::BORV_LINE_EDIT, SKIN_BORV_LINE_EDIT::KEYBOARD_ICON_HEIGHT));
    m_kbdButton->setCheckable(true);
    m_kbdButton->hide();
    layout->addWidget(m_kbdButton);
    // Keeps the text from running under the button. The room is reserved while the button is
    // hidden too, so the text does not shift when the focus comes or goes.
    setTextMargins(0, 0, m_kbdButton->width() + 2, 0);
    if (m_keyboard) {
        // clicked, unlike toggled, is not emitted by setChecked, so FollowKeyboard can update the
        // button without showing or hiding the keyboard.
        connect(m_kbdButton, &QAbstractButton::clicked, m_keyboard, &QWidget::setVisible);
    }
    connect(this, &QLineEdit::returnPressed, this, &BorvKbdLineEdit::SigEnterPressed);
}

bool BorvKbdLineEdit::IsLight() const
{
    return m_light;
}

void BorvKbdLineEdit::SetLight(bool light)
{
    m_light = light;
}

BorvBaseButton *BorvKbdLineEdit::GetKbdButton() const
{
    return m_kbdButton;
}

void BorvKbdLineEdit::FollowKeyboard()
{
    if (m_keyboard) {
        // isHidden() tells whether the keyboard itself was hidden; isVisible() would also be false
        // when just one of its ancestors is not shown.
        m_kbdButton->setChecked(!m_keyboard->isHidden());
    }
}

void BorvKbdLineEdit::focusInEvent(QFocusEvent *event)
{
    // The state is brought up to date before the button appears, as the keyboard may have been
    // opened or closed elsewhere while the field had no focus.
    FollowKeyboard();
    m_kbdButton->show();
    // The keyboard button keeps its room: the clean-button margin rule does not apply here.
    QLineEdit::focusInEvent(event);
}

void BorvKbdLineEdit::focusOutEvent(QFocusEvent *event)
{
    m_kbdButton->hide();
    QLineEdit::focusOutEvent(event);
}

void BorvKbdLineEdit::showEvent(QShowEvent *event)
{
    FollowKeyboard();
    QWidget::showEvent(event);
}
