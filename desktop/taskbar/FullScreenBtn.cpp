/*
 * Passes the button's checked state to the main window on a click and drops it at sign-out. The
 * pictures come from a style sheet built once in the constructor.
 */
#include "desktop/taskbar/FullScreenBtn.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

FullScreenBtn::FullScreenBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_full_screen, QString(), BTN_TYPE_FULL_SCREEN)
{
    setObjectName(QStringLiteral("TaskbarFullScreenButton"));
    Skin *skin = GetSkinInstance();
    auto image = [skin](int key) { return skin->GetPath(SKIN_MODULE::TASKBAR, key); };
    // Unchecked uses the "on" images and checked the "off" images, so the picture shows what a
    // click will do, not the present state. The hover rules exclude :pressed so that the two do
    // not compete.
    setStyleSheet(QStringLiteral("QPushButton{background: url(%1) center no-repeat;}"
                                 "QPushButton{border: 0px; padding: 0px; outline: none;}"
                                 "QPushButton:!checked:!pressed:hover{background-image: url(%2);}"
                                 "QPushButton:!checked:pressed{background-image: url(%3);}"
                                 "QPushButton:checked{background-image: url(%4);}"
                                 "QPushButton:checked:!pressed:hover{background-image: url(%5);}"
                                 "QPushButton:checked:pressed{background-image: url(%6);}")
                      .arg(image(SKIN_TASKBAR::BTN_FULL_SCREEN_ON_NORMAL),
                           image(SKIN_TASKBAR::BTN_FULL_SCREEN_ON_HOVER),
                           image(SKIN_TASKBAR::BTN_FULL_SCREEN_ON_PRESSED),
                           image(SKIN_TASKBAR::BTN_FULL_SCREEN_OFF_NORMAL),
                           image(SKIN_TASKBAR::BTN_FULL_SCREEN_OFF_HOVER),
                           image(SKIN_TASKBAR::BTN_FULL_SCREEN_OFF_PRESSED)));
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignOut, this, &FullScreenBtn::SlotReset);
    }
}

void FullScreenBtn::SlotClicked(bool checked)
{
    if (MainDialogBase *dialog = GetMainDialog()) {
        dialog->ShowFullScreen(checked);
    }
    // The window changes size under the pointer, and the button may get no leave event. Clearing
    // the flag by hand keeps the hover image from sticking; update() repaints without it.
    setAttribute(Qt::WA_UnderMouse, false);
    update();
}

void FullScreenBtn::SlotReset()
{
    // setChecked() does not emit clicked(), so this resets the button without acting as a click.
    setChecked(false);
}
