#pragma once
// STAND-IN, replaced by the on-screen keyboard (its 56 keys, key sets and layouts, which turn
// key clicks into key events for the focused field). Until it lands, this is an empty widget
// that keeps the key set it is given, so that the keyboard line edit can show and hide "its
// keyboard" and callers can already name the type.

#include <QWidget>

#include "widget/KeyboardEnableType.h"

class WidgetKeyboard : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetKeyboard(QWidget *parent = nullptr);

    // Applies a key set; nothing happens when it equals the current one.
    void SetBtnType(KEYBOARD_ENABLE_TYPE type);
    KEYBOARD_ENABLE_TYPE GetType() const;

private:
    KEYBOARD_ENABLE_TYPE m_type = KBD_TYPE_NONE;
};
