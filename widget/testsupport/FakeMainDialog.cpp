/*
 * The constructor turns a list of rectangles into child screens whose ids are their list
 * positions, and the screen queries walk that list in dialog coordinates. Global points, the
 * cursor's among them, are mapped into the dialog before they are compared with a screen.
 * Highlighting and the neighbour check both read CursorPos, so a position that was set steers
 * them. Once the hook is installed, an application event passes eventFilter, then HandleEvent,
 * then its receiver, unless TakeEscape claims it.
 */
#include "widget/testsupport/FakeMainDialog.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QRegion>

#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/testsupport/FakeScreen.h"
#include "core/JournalSender.h"
#include "widget/window/BorvBaseWindow.h"

namespace FakeMainDialogFile {
// How far from the cursor a neighbouring screen counts as adjacent.
constexpr int kAdjacentDistance = 150;
}  // namespace FakeMainDialogFile

FakeMainDialog::FakeMainDialog(const QList<QRect> &screens, int taskbarHeight, QWidget *parent)
    : MainDialogBase(parent)
{
    QRect bounds;
    for (int id = 0; id < screens.size(); ++id) {
        m_screens.append(new FakeScreen(this, id, screens.at(id), taskbarHeight));
        bounds |= screens.at(id);
    }
    // QRect's right and bottom are the last pixel inside, hence the + 1: two 1000 x 700 screens
    // side by side end at 1999 and 699 and give a 2000 x 700 dialog.
    resize(bounds.right() + 1, bounds.bottom() + 1);
}

FakeMainDialog::~FakeMainDialog()
{
    // The hook goes first, so that events sent during the rest of the teardown no longer reach
    // eventFilter.
    if (m_hooked) {
        qApp->removeEventFilter(this);
    }
    TreeComboBoxListWidget::ReparentAllToComboBox(this);
}

QList<ScreenBaseIf *> FakeMainDialog::GetScreenList(bool visibleOnly)
{
    QList<ScreenBaseIf *> screens;
    for (FakeScreen *screen : qAsConst(m_screens)) {
        // isHidden, unlike a test of isVisible, still counts the screens of a dialog that has not
        // been shown yet.
        if (!visibleOnly || !screen->isHidden()) {
            screens.append(screen);
        }
    }
    return screens;
}

ScreenBaseIf *FakeMainDialog::GetScreen(int id)
{
    return Screen(id);
}

FakeScreen *FakeMainDialog::Screen(int id) const
{
    return id >= 0 && id < m_screens.size() ? m_screens.at(id) : nullptr;
}

int FakeMainDialog::ScreenCount() const
{
    return m_screens.size();
}

ScreenBaseIf *FakeMainDialog::GetScreenByGlbPos(const QPoint &globalPos)
{
    const QPoint pos = mapFromGlobal(globalPos);
    for (FakeScreen *screen : qAsConst(m_screens)) {
        if (screen->geometry().contains(pos)) {
            return screen;
        }
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "This pos [%d][%d] does not contain in any screens", globalPos.x(),
             globalPos.y());
    // A point outside every screen falls back to the first one, so callers get null only when
    // there are no screens.
    return m_screens.isEmpty() ? nullptr : m_screens.first();
}

QRect FakeMainDialog::GetNonClippedRect(QRect rect, ScreenBaseIf *screen, bool bound)
{
    if (!screen) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Please specify a screen");
        return rect;
    }
    const QRect desk = screen->GetDesktopRect();
    // The top is corrected before the overlap test, which has to judge the moved rectangle;
    // moveTop keeps the size.
    if (rect.top() < desk.top()) {
        rect.moveTop(desk.top());
    }
    bool overlapsOther = false;
    for (FakeScreen *other : qAsConst(m_screens)) {
        if (other != screen && !other->geometry().intersected(rect).isEmpty()) {
            overlapsOther = true;
            break;
        }
    }
    // The client's own rule, so that what windows do here is what they do in the client.
    return FitNonClippedRect(rect, desk, overlapsOther, bound);
}

ScreenBaseIf *FakeMainDialog::HighlightScreen(bool highlight, BorvBaseWindow *window)
{
    if (!window) {
        return nullptr;
    }
    ScreenBaseIf *under = GetScreenByGlbPos(CursorPos());
    ScreenBaseIf *own = window->GetScreen();
    // Visits every screen, so that one lit by an earlier call goes dark once the cursor has left
    // it. The window's own screen is never lit, but it is still returned when the cursor is over
    // it.
    for (FakeScreen *screen : qAsConst(m_screens)) {
        screen->HighlightDesktop(highlight && screen == under && screen != own);
    }
    return under;
}

QList<bool> FakeMainDialog::HasAdjacentScreen()
{
    using FakeMainDialogFile::kAdjacentDistance;
    QRegion region;
    for (FakeScreen *screen : qAsConst(m_screens)) {
        region += screen->geometry();
    }
    const QPoint pos = mapFromGlobal(CursorPos());
    // Order: left, above, right, below. The cursor's own screen is in the region too: at (100,
    // 350) over two 1000 x 700 screens only the left probe, at x -50, misses.
    return {region.contains(pos - QPoint(kAdjacentDistance, 0)), region.contains(pos - QPoint(0, kAdjacentDistance)),
            region.contains(pos + QPoint(kAdjacentDistance, 0)), region.contains(pos + QPoint(0, kAdjacentDistance))};
}

void FakeMainDialog::ShowFullScreen(bool on)
{
    m_fullScreen = on;
}

bool FakeMainDialog::IsUserSignIn() const
{
    return m_signedIn;
}

void FakeMainDialog::SetCursorPos(const QPoint &globalPos)
{
    m_cursorSet = true;
    m_cursor = globalPos;
}

void FakeMainDialog::ClearCursorPos()
{
    m_cursorSet = false;
}

QPoint FakeMainDialog::CursorPos() const
{
    // A separate flag decides, because (0, 0) is a valid position to set.
    return m_cursorSet ? m_cursor : QCursor::pos();
}

bool FakeMainDialog::IsFullScreenRequested() const
{
    return m_fullScreen;
}

void FakeMainDialog::SetUserSignIn(bool signedIn)
{
    m_signedIn = signedIn;
}

void FakeMainDialog::InstallEventHook()
{
    if (!m_hooked) {
        qApp->installEventFilter(this);
        m_hooked = true;
    }
}

int FakeMainDialog::PressCount() const
{
    return m_pressCount;
}

void FakeMainDialog::HandleEvent(QObject *receiver, QEvent *event)
{
    // With the hook on, a press also passes through for the native window object; the widget test
    // keeps that one out of the count.
    if (event->type() == QEvent::MouseButtonPress && receiver->isWidgetType()) {
        ++m_pressCount;
    }
    MainDialogBase::HandleEvent(receiver, event);
    if (receiver->isWidgetType()) {
        m_treeCombos.HandleEvent(receiver, event);
    }
}

void FakeMainDialog::SetTreeCmb(BorvTreeComboBox *selector)
{
    m_treeCombos.Add(selector);
}

void FakeMainDialog::RemoveTreeCmb(BorvTreeComboBox *selector)
{
    m_treeCombos.Remove(selector);
}

bool FakeMainDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (TakeEscape(event)) {
        return true;
    }
    HandleEvent(watched, event);
    return false;
}

void FakeMainDialog::FakeReSignIn(bool ignoreRestoreParam)
{
    Q_UNUSED(ignoreRestoreParam)
    ++m_reSignIns;
}

void FakeMainDialog::RequestSignOut(bool byUser)
{
    Q_UNUSED(byUser)
    ++m_signOuts;
}
