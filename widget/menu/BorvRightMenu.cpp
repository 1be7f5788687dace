/*
 * Computes where the nested menu goes beside its row's button, working in one reference widget's
 * coordinates and converting to the parent's only for the final move.
 */
#include "widget/menu/BorvRightMenu.h"

#include <QPushButton>

#include "skin/Skin.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/MainDialogBase.h"

BorvRightMenu::BorvRightMenu(QWidget *dependent) : BorvMenu(dependent)
{
}

void BorvRightMenu::AdjustPos()
{
    QPushButton *button = GetDependentButton();
    QWidget *parent = parentWidget();
    if (!button || !parent) {
        return;
    }
    // Comes first because the placement below uses the menu's width and height.
    ResizeMenu();
    // Placed in the main dialog's coordinates, bounded by the desktop of the row's screen;
    // without a main dialog the menu's parent stands in for both.
    MainDialogBase *mainDialog = MainDialogBase::GetInstance();
    QWidget *reference = mainDialog ? static_cast<QWidget *>(mainDialog) : parent;
    const QPoint p = reference->mapFromGlobal(button->mapToGlobal(QPoint(0, 0)));
    QRect bounds = reference->rect();
    if (mainDialog) {
        if (ScreenBaseIf *screen = mainDialog->GetScreenByGlbPos(mainDialog->mapToGlobal(p))) {
            bounds = screen->GetDesktopRect();
        }
    }
    const int overlap = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_MENU, SKIN_BORV_MENU::LIST_MARGIN_RIGHT);
    // With a button at 400, 80 wide, overlap 4 and menu width 150, x is 476. If the bounds end at
    // 600, 626 is too far, and x becomes 254.
    int x = p.x() + button->width() - overlap;
    if (x + width() > bounds.right()) {
        x = p.x() - width() + overlap;
    }
    int y = qMin(p.y(), bounds.bottom() - height());
    // Applied last so that a menu taller than the bounds keeps its top in sight.
    y = qMax(y, bounds.top());
    move(parent->mapFromGlobal(reference->mapToGlobal(QPoint(x, y))));
}
