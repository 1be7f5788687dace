#pragma once
// What the on-screen keyboard window needs of a taskbar's keyboard button (one per screen): the
// button itself, checked while the keyboard is shown on its screen, and the screen it belongs
// to. The taskbar's button implements it and registers with BorvKbdWindow::SetTaskbarButton
// when it is built. GUI thread only.

class QAbstractButton;
class ScreenBaseIf;

class KbdTaskbarButtonIf
{
public:
    virtual ~KbdTaskbarButtonIf() = default;
    virtual QAbstractButton *AsButton() = 0;
    virtual ScreenBaseIf *GetScreen() const = 0;
};
