#pragma once
// The taskbar's on-screen keyboard button, on the panels of screens other than the primary one.
// It registers with the one keyboard window when it is built (and leaves it when it goes):
// checking it has the window manager show the keyboard on the button's screen, unchecking it
// closes the keyboard; the keyboard window keeps the checked state of every registered button
// in step with the screen it is on. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "widget/keyboard/KbdTaskbarButtonIf.h"

class KeyboardBtn : public TaskbarBaseBtn, public KbdTaskbarButtonIf
{
    Q_OBJECT
public:
    explicit KeyboardBtn(QWidget *parent);
    ~KeyboardBtn() override;

    QAbstractButton *AsButton() override { return this; }
    ScreenBaseIf *GetScreen() const override { return m_screen; }

public slots:
    void SlotClicked(bool checked) override;

private:
    ScreenBaseIf *m_screen = nullptr;
};
