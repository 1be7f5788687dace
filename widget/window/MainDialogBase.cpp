/*
 * Keeps one global pointer to the main dialog, answers the virtual calls with neutral defaults,
 * fits rectangles into a desktop area and routes presses and Escape to the floating menus.
 * SetFloatMenu and RemoveFloatMenu maintain m_floatMenus, and HandleEvent, TakeEscape and
 * HideFloatMenu all work on that one list, newest entry last. Closing a menu changes the list, so
 * the loops that may close one run over a copy or return straight after the close.
 */
#include "widget/window/MainDialogBase.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "widget/menu/BorvFloatMenu.h"

namespace MainDialogBaseFile {
MainDialogBase *g_instance = nullptr;
}

MainDialogBase::MainDialogBase(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (MainDialogBaseFile::g_instance) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "A second main dialog replaces the registered one");
    }
    MainDialogBaseFile::g_instance = this;
}

MainDialogBase::~MainDialogBase()
{
    // A replaced dialog must not unregister its successor: with A made first and B second,
    // destroying A leaves B registered, while destroying B leaves null and does not bring A back.
    if (MainDialogBaseFile::g_instance == this) {
        MainDialogBaseFile::g_instance = nullptr;
    }
}

MainDialogBase *MainDialogBase::GetInstance()
{
    return MainDialogBaseFile::g_instance;
}

QList<ScreenBaseIf *> MainDialogBase::GetScreenList(bool)
{
    return {};
}

ScreenBaseIf *MainDialogBase::GetScreen(int id)
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unavailable screen id = [%d]", id);
    return nullptr;
}

ScreenBaseIf *MainDialogBase::GetScreenByGlbPos(const QPoint &globalPos)
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "This pos [%d][%d] does not contain in any screens",
             globalPos.x(), globalPos.y());
    return nullptr;
}

QRect MainDialogBase::GetNonClippedRect(QRect rect, ScreenBaseIf *, bool)
{
    return rect;
}

QRect MainDialogBase::FitNonClippedRect(QRect rect, const QRect &desktop, bool overlapsOtherScreen, bool bound)
{
    // Runs before the early return below, so even an unbound rectangle never starts above the
    // area. Only the position changes here, not the size.
    if (rect.top() < desktop.top()) {
        rect.moveTop(desktop.top());
    }
    int margin = 0;
    int shrink = 0;
    if (overlapsOtherScreen) {
        margin = 10;
        shrink = 20;
    } else if (!bound || desktop.intersected(rect) == rect) {
        return rect;
    }
    const int w = rect.width();
    const int h = rect.height();
    // The qMin pulls the far edge inside, then the outer qMax lets the near edge win, so an
    // oversized rectangle starts at the area's left and top before its size is cut. QRect::right()
    // is left + width - 1, hence the w - 1. Columns 0 to 1919, a rectangle at 1800 that is 400
    // wide, margin 0: min(1800, 1919 - 399) gives 1520, and its last column is 1919.
    const int left = qMax(qMin(rect.left(), desktop.right() - (w - 1) - margin), desktop.left() + margin);
    const int top = qMax(qMin(rect.top(), desktop.bottom() - (h - 1) - margin), desktop.top() + margin);
    return QRect(left, top, qMin(w, desktop.width() - shrink), qMin(h, desktop.height() - shrink));
}

ScreenBaseIf *MainDialogBase::HighlightScreen(bool, BorvBaseWindow *)
{
    return nullptr;
}

QList<bool> MainDialogBase::HasAdjacentScreen()
{
    return {false, false, false, false};
}

void MainDialogBase::ShowFullScreen(bool) {}

bool MainDialogBase::IsUserSignIn() const
{
    return false;
}

void MainDialogBase::HandleEvent(QObject *receiver, QEvent *event)
{
    if (!event || event->type() != QEvent::MouseButtonPress || !receiver || !receiver->isWidgetType()) {
        return;
    }
    // A copy: a menu that closes unregisters itself while the press is handed round.
    const QList<QPointer<BorvFloatMenu>> menus = m_floatMenus;
    for (const QPointer<BorvFloatMenu> &menu : menus) {
        if (menu) {
            menu->HandleEvent(event);
        }
    }
    // Drops the entries whose menu was deleted without unregistering; their guarded pointers have
    // turned null.
    m_floatMenus.removeAll(QPointer<BorvFloatMenu>());
}

bool MainDialogBase::TakeEscape(QEvent *event)
{
    const QEvent::Type type = event ? event->type() : QEvent::None;
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyRelease) {
        // An auto-repeat release comes while the key is still held, so it neither counts as the
        // release nor clears the flag. This branch stands before the modifier check so that a
        // modifier pressed meanwhile does not let the release through.
        const bool taken = m_escapeTaken && !key->isAutoRepeat();
        if (taken) {
            m_escapeTaken = false;
        }
        return taken;
    }
    if (key->modifiers() != Qt::NoModifier) {
        return false;
    }
    // Searched from the end because menus are appended as they show; hidden or deleted ones are
    // passed over.
    for (int i = m_floatMenus.size() - 1; i >= 0; --i) {
        const QPointer<BorvFloatMenu> menu = m_floatMenus.at(i);
        if (!menu || !menu->isVisible()) {
            continue;
        }
        // The shortcut override precedes the key press, so it only claims the key. Closing the
        // menu already there would leave the press no visible menu to find, and it would go on to
        // the focused widget.
        if (type == QEvent::KeyPress) {
            m_escapeTaken = true;
            menu->SetVisible(false);
        }
        event->accept();
        return true;
    }
    return false;
}

void MainDialogBase::SetFloatMenu(BorvFloatMenu *menu)
{
    m_floatMenus.append(menu);
}

void MainDialogBase::RemoveFloatMenu(BorvFloatMenu *menu)
{
    m_floatMenus.removeAll(menu);
}

void MainDialogBase::HideFloatMenu()
{
    // A copy, because a menu that hides removes itself from m_floatMenus during the loop.
    const QList<QPointer<BorvFloatMenu>> menus = m_floatMenus;
    for (const QPointer<BorvFloatMenu> &menu : menus) {
        if (menu) {
            menu->SetVisible(false);
        }
    }
}

QList<BorvFloatMenu *> MainDialogBase::GetFloatMenus() const
{
    QList<BorvFloatMenu *> menus;
    for (const QPointer<BorvFloatMenu> &menu : m_floatMenus) {
        if (menu) {
            menus.append(menu);
        }
    }
    return menus;
}

void MainDialogBase::resizeEvent(QResizeEvent *event)
{
    HideFloatMenu();
    QWidget::resizeEvent(event);
}

BorvLanguage *MainDialogBase::GetLanguage() const
{
    return nullptr;
}

void MainDialogBase::BeforeShutdown(QObject *receiver, const char *slot)
{
    // The zero timer defers the slot to the event loop, and Qt drops the call if the receiver is
    // destroyed first.
    if (receiver && slot) {
        QTimer::singleShot(0, receiver, slot);
    }
}

bool MainDialogBase::IsNonRecMode() const
{
    return false;
}

void MainDialogBase::SetNonRecMode(bool)
{
}

MainDialogBase *GetMainDialog()
{
    return MainDialogBase::GetInstance();
}
