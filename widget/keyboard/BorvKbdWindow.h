#pragma once
// The one window of the client holding the on-screen keyboard: a frameless window of the
// client's desktop floating centred at the bottom of a screen (above the taskbar), that never
// takes keyboard focus itself. The taskbars' keyboard buttons (one per screen) open and close
// it; the button of the keyboard's screen shows as pressed and all are released when it hides.
// Its header's option button opens the key-layout menu. Floating menus ask it whether the mouse
// is over it (presses on the keyboard never close a menu); FindInstance() answers without
// creating the window. Created on first use as a child of the main dialog. GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/window/BorvBaseWindow.h"

class KbdMenu;
class KbdTaskbarButtonIf;
class WidgetKeyboard;

class BorvKbdWindow : public BorvBaseWindow
{
    Q_OBJECT
public:
    static BorvKbdWindow *GetInstance();
    // The window when it has been created, else null.
    static BorvKbdWindow *FindInstance();
    ~BorvKbdWindow() override;

    // Centred on its screen, bottom edge the taskbar's height above the screen's bottom.
    void Reposition();
    void SetTaskbarButton(KbdTaskbarButtonIf *button);
    // A button that goes away (its screen's taskbar is deleted) leaves the list.
    void RemoveTaskbarButton(KbdTaskbarButtonIf *button);
    void SetKbdType(KEYBOARD_ENABLE_TYPE type);
    // The window, its layout menu or a taskbar keyboard button is under the mouse.
    bool IsUnderMouse() const;
    void RetranslateUi();
    WidgetKeyboard *GetKeyboard() const { return m_keyboard; }
    KbdMenu *GetKbdMenu() const { return m_menu; }

public slots:
    void SlotChangeScreen(ScreenBaseIf *pPrev, ScreenBaseIf *pNew);

protected:
    void hideEvent(QHideEvent *event) override;
    // Taken out of the window it was shown in, the window takes its layout menu along.
    void changeEvent(QEvent *event) override;

private:
    BorvKbdWindow();
    void InitWindow();
    void InitWidget();
    void InitKbdMenu();

    static BorvKbdWindow *m_pInstance;

    QWidget *m_holder = nullptr;
    WidgetKeyboard *m_keyboard = nullptr;
    KbdMenu *m_menu = nullptr;
    QList<KbdTaskbarButtonIf *> m_taskbarButtons;
};
