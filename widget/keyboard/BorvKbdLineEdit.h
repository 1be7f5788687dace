#pragma once
// A validating line edit with a keyboard button inside its right end that shows and hides an
// on-screen keyboard widget. The button is visible only while the field has the focus; when the
// field gains the focus or is shown, the button's check state follows whether the keyboard is
// visible. Without a keyboard the button still shows and toggles only its own state. The field
// neither validates on focus-out nor moves its cursor then. "Light" (set before the field is
// shown) chooses the light or dark look of the style sheet. GUI thread only.

#include "widget/input/BorvLineEdit.h"

class BorvBaseButton;
class WidgetKeyboard;

class BorvKbdLineEdit : public BorvLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool Light READ IsLight WRITE SetLight)
public:
    BorvKbdLineEdit(QWidget *parent, WidgetKeyboard *keyboard, LineEditVType type = VTYPE_NONE,
                    bool allowBlank = true, int maxLength = -1);

    bool IsLight() const;
    void SetLight(bool light);
    BorvBaseButton *GetKbdButton() const;

signals:
    void SigEnterPressed();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FollowKeyboard();

    bool m_light = true;
    BorvBaseButton *m_kbdButton = nullptr;
    WidgetKeyboard *m_keyboard = nullptr;
};
