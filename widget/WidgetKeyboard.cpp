/*
 * Stores the last key set given and refuses focus, so a click leaves the edited field focused.
 */
#include "widget/WidgetKeyboard.h"

WidgetKeyboard::WidgetKeyboard(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void WidgetKeyboard::SetBtnType(KEYBOARD_ENABLE_TYPE type)
{
    m_type = type;
}

KEYBOARD_ENABLE_TYPE WidgetKeyboard::GetType() const
{
    return m_type;
}
