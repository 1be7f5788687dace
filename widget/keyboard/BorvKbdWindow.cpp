/*
 * Builds the single keyboard window, with its keyboard and layout menu, places it on its screen
 * and keeps the registered taskbar buttons in step with it. State flows from the window to the
 * buttons: a screen change checks the button of the new screen, and hiding releases them all, both
 * with the buttons' signals blocked. A layout picked in the menu goes straight to the keyboard by
 * a signal.
 */
#include "widget/keyboard/BorvKbdWindow.h"

#include <QEvent>
#include <QAbstractButton>
#include <QMutex>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/keyboard/KbdMenu.h"
#include "widget/keyboard/KbdTaskbarButtonIf.h"
#include "widget/keyboard/WidgetKeyboard.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"

namespace BorvKbdWindowFile {

QMutex &CreationMutex()
{
    static QMutex mutex;
    return mutex;
}

}  // namespace BorvKbdWindowFile

BorvKbdWindow *BorvKbdWindow::m_pInstance = nullptr;

BorvKbdWindow *BorvKbdWindow::GetInstance()
{
    if (!m_pInstance) {
        QMutexLocker locker(&BorvKbdWindowFile::CreationMutex());
        if (!m_pInstance) {
            m_pInstance = new BorvKbdWindow();
        }
    }
    return m_pInstance;
}

// Lets a caller ask about the window without bringing it into being, which GetInstance would do.
BorvKbdWindow *BorvKbdWindow::FindInstance()
{
    return m_pInstance;
}

// InitWidget has to come before InitKbdMenu, which connects the menu to the keyboard made there.
BorvKbdWindow::BorvKbdWindow() : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    setFocusPolicy(Qt::NoFocus);
    InitWindow();
    InitWidget();
    InitKbdMenu();
    hide();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigChangeScreen, this, &BorvKbdWindow::SlotChangeScreen);
    if (MainDialogBase *mainDialog = MainDialogBase::GetInstance()) {
        connect(mainDialog, &MainDialogBase::SigRetranslateUi, this, &BorvKbdWindow::RetranslateUi);
    }
}

// Clearing the pointer makes FindInstance answer null again and lets a later GetInstance build a
// new window.
BorvKbdWindow::~BorvKbdWindow()
{
    if (m_pInstance == this) {
        m_pInstance = nullptr;
    }
}

void BorvKbdWindow::InitWindow()
{
    Skin *skin = GetSkinInstance();
    SetWindowFlag(WINDOW_FLAG_OPTIONS, true);
    setMinimumSize(
        skin->GetSize(SKIN_MODULE::BORV_KBD_WINDOW, SKIN_BORV_KBD_WINDOW::KEYBOARD_WINDOW_MIN_SIZE));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    if (BorvWindowHeader *header = GetHeader()) {
        header->setFixedHeight(
            skin->GetInt(SKIN_MODULE::BORV_KBD_WINDOW, SKIN_BORV_KBD_WINDOW::KEYBOARD_WINDOW_HEADER_HEIGHT));
    }
    GetContentLayout()->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_KBD_WINDOW, SKIN_BORV_KBD_WINDOW::KEYBOARD_WINDOW_CONTENT_MARGIN));
}

// The keyboard sits in the background widget and that in the holder, with no margins between them,
// so all three grow together. The minimum size is set on the background.
void BorvKbdWindow::InitWidget()
{
    m_holder = new QWidget(GetContent());
    m_holder->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *background = new QWidget(m_holder);
    background->setObjectName(QStringLiteral("KeyboardBackground"));
    background->setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_KBD_WINDOW, SKIN_BORV_KBD_WINDOW::KEYBOARD_BG_MIN_SIZE));
    background->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    m_keyboard = new WidgetKeyboard(background);
    backgroundLayout->addWidget(m_keyboard);
    auto *holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(background);
    AddContent(m_holder);
}

void BorvKbdWindow::InitKbdMenu()
{
    BorvWindowHeader *header = GetHeader();
    // Without a header the menu depends on the window itself.
    m_menu = new KbdMenu(header ? static_cast<QWidget *>(header->GetOptionBtn()) : this);
    connect(m_menu, &KbdMenu::SigBtnClicked, m_keyboard, &WidgetKeyboard::SlotChangeKbdLayout);
}

void BorvKbdWindow::Reposition()
{
    ScreenBaseIf *screen = GetScreen();
    if (!screen || !screen->AsWidget()) {
        return;
    }
    const QRect s = screen->AsWidget()->geometry();
    const int taskbar = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TASKBAR_HEIGHT);
    // On a screen from 0 to 1919, a window 801 wide gets 959 - 400 = 559 and covers 559 to 1359.
    const int x = (s.left() + s.right()) / 2 - (width() - 1) / 2;
    // right() and bottom() are the last pixel inside, hence the - 1: with bottom 1079, a taskbar
    // of 40 and a height of 301, y is 739 and the last row is 1039.
    const int y = s.bottom() - taskbar - (height() - 1);
    QWidget *screenParent = screen->AsWidget()->parentWidget();
    const QPoint pos(x, y);
    // The screen's geometry is in its parent's coordinates. When this window has a different
    // parent, the point goes through global coordinates; otherwise it is used as it is.
    move(parentWidget() && screenParent && parentWidget() != screenParent
             ? parentWidget()->mapFromGlobal(screenParent->mapToGlobal(pos))
             : pos);
}

// The list does not own the buttons and its loops call into each entry, so a button must be taken
// out with RemoveTaskbarButton before it is deleted. Adding one twice makes two entries; removal
// drops both.
void BorvKbdWindow::SetTaskbarButton(KbdTaskbarButtonIf *button)
{
    if (!button) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Setting taskbar button with null, abort");
        return;
    }
    m_taskbarButtons.append(button);
}

void BorvKbdWindow::RemoveTaskbarButton(KbdTaskbarButtonIf *button)
{
    m_taskbarButtons.removeAll(button);
}

void BorvKbdWindow::SetKbdType(KEYBOARD_ENABLE_TYPE type)
{
    m_keyboard->SetBtnType(type);
}

// The menu is asked separately because it can live outside this window's widget tree. A taskbar
// entry may have no button widget and is then passed over.
bool BorvKbdWindow::IsUnderMouse() const
{
    if (underMouse() || (m_menu && m_menu->underMouse())) {
        return true;
    }
    for (KbdTaskbarButtonIf *button : m_taskbarButtons) {
        if (button->AsButton() && button->AsButton()->underMouse()) {
            return true;
        }
    }
    return false;
}

void BorvKbdWindow::RetranslateUi()
{
    m_menu->RetranslateUi();
}

void BorvKbdWindow::SlotChangeScreen(ScreenBaseIf *, ScreenBaseIf *pNew)
{
    // Every button is set, not just those of the two screens, so the previous screen is not
    // needed.
    for (KbdTaskbarButtonIf *button : m_taskbarButtons) {
        if (QAbstractButton *b = button->AsButton()) {
            // Mirrors the state only: the button's own toggle handling must not run again.
            const QSignalBlocker blocker(b);
            b->setChecked(button->GetScreen() == pNew);
        }
    }
}

// ParentChange arrives after the parent has changed, so window() is already the new top window.
// The menu is tested for null because such an event can come before InitKbdMenu has run.
void BorvKbdWindow::changeEvent(QEvent *event)
{
    // The layout menu joins the top window it was first opened in. Within the main dialog
    // nothing moves it again, so a keyboard window taken out of the dialog would leave its menu
    // there, to go with the dialog while the keyboard window lives on.
    if (event->type() == QEvent::ParentChange && m_menu && m_menu->parentWidget() &&
        !window()->isAncestorOf(m_menu)) {
        // setParent also hides the menu, so one that was open has to be opened again.
        m_menu->setParent(window());
    }
    BorvBaseWindow::changeEvent(event);
}

// Releasing the buttons here covers every way of hiding, whether by the close button, a taskbar
// button or other code.
void BorvKbdWindow::hideEvent(QHideEvent *event)
{
    for (KbdTaskbarButtonIf *button : m_taskbarButtons) {
        if (QAbstractButton *b = button->AsButton()) {
            // Without the blocker, unchecking would emit toggled and run the button's own handling
            // in the middle of the hide.
            const QSignalBlocker blocker(b);
            b->setChecked(false);
        }
    }
    BorvBaseWindow::hideEvent(event);
}
