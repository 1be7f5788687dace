/*
 * Places a pop-up under the button it is bound to, and turns the main dialog's language signal
 * into a call of the virtual RetranslateUi, so subclasses override that and need no connection of
 * their own.
 */
#include "desktop/notify/TaskbarFloatPanel.h"

#include <QPushButton>

#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/MainDialogBase.h"

TaskbarFloatPanel::TaskbarFloatPanel(QWidget *dependent, ScreenBaseIf *screen)
    : BorvFloatMenu(dependent), m_screen(screen)
{
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigRetranslateUi, this, [this] { RetranslateUi(); });
    }
}

void TaskbarFloatPanel::AdjustPos()
{
    QPushButton *anchor = GetDependentButton();
    if (!anchor || !m_screen) {
        return;
    }
    QPoint pos = QPoint(0, anchor->height());
    if (parentWidget()) {
        // QWidget::mapTo needs an ancestor as its target, so the point goes up to the window and
        // from there down into the parent.
        pos = anchor->mapTo(parentWidget()->window(), pos);
        pos = parentWidget()->mapFrom(parentWidget()->window(), pos);
    }
    if (GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        pos.setY(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT));
    }
    const QRect desktop = m_screen->GetDesktopRect();
    // QRect::right() is left + width - 1, hence the + 1: right 1919 and a panel 300 wide give x
    // 1620 at most.
    int x = std::min(pos.x(), desktop.right() - width() + 1);
    x = std::max(x, desktop.left());
    move(x, pos.y());
}
