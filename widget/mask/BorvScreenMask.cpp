/*
 * Dims the main window beneath the windows registered as modal and decides their stacking and
 * focus. SlotUpdateMaskWidget does the work: it reads the manager's two registers, raises windows
 * from bottom to top with the mask slipped in below the highest priority, and gives focus to the
 * last one raised. UpdateSize fits the mask to its parent and then runs the same pass, so centred
 * windows follow a resize. Presses and drops that land on the mask leave as signals.
 */
#include "widget/mask/BorvScreenMask.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

BorvScreenMask::BorvScreenMask(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    hide();
}

// In the coordinates of the screen widget's parent; (0, 0) when there is no main dialog or no
// first screen.
QPoint BorvScreenMask::FirstScreenCentre()
{
    MainDialogBase *main = GetMainDialog();
    ScreenBaseIf *screen = main ? main->GetScreen(0) : nullptr;
    return screen ? screen->AsWidget()->geometry().center() : QPoint();
}

void BorvScreenMask::UpdateSize()
{
    if (isHidden()) {
        return;
    }
    if (QWidget *main = parentWidget()) {
        setGeometry(0, 0, main->width(), main->height());
    }
    SlotUpdateMaskWidget();
}

void BorvScreenMask::SlotUpdateMaskWidget()
{
    BorvScreenMaskMgr *manager = BorvScreenMaskMgr::GetInstance();
    if (!manager || manager->GetMaskWidgetInfoMap().isEmpty()) {
        hide();
        return;
    }
    struct Entry
    {
        SCREEN_MASK_PRIORITY priority;
        QPointer<QWidget> widget;
        bool centred;
    };
    // Copies: showing and focusing windows runs their code, which may change the registers.
    QList<Entry> widgets;
    for (const auto &entry : manager->GetMaskWidgetInfoMap()) {
        widgets.append({entry.first, entry.second.widget, entry.second.centred});
    }
    QList<QPointer<BorvAppWindow>> overApps;
    // The last entry is taken as the highest, which relies on the register running in ascending
    // priority.
    const SCREEN_MASK_PRIORITY top = widgets.last().priority;
    for (const auto &entry : manager->GetOverMaskAppMap()) {
        // Apps up to one step below the top still stay above the mask: with a top of 3, those
        // registered at 2 or more are kept and one at 1 is left out.
        if (entry.first >= top - 1) {
            overApps.append(entry.second);
        }
    }
    const QPoint centre = FirstScreenCentre();
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    QPointer<BorvBaseWindow> last;
    bool maskRaised = false;
    for (const Entry &entry : widgets) {
        if (!entry.widget) {
            continue;
        }
        // Lower priorities have been raised by now and end up under the mask; entries of the top
        // priority are raised after it. The flag keeps a second top entry from lifting the mask
        // over the first.
        if (!maskRaised && entry.priority == top) {
            show();
            raise();
            maskRaised = true;
        }
        QWidget *widget = entry.widget;
        widget->show();
        widget->raise();
        if (auto *window = qobject_cast<BorvBaseWindow *>(widget)) {
            window->SetFocus(false);
            last = window;
        }
        // Centred after show(), as a first show can still change the size. With the centre at
        // (960, 540), a 400 by 300 widget goes to (760, 390).
        if (entry.centred) {
            widget->move(centre - QPoint(widget->width() / 2, widget->height() / 2));
        }
        auto *app = qobject_cast<BorvAppWindow *>(widget);
        if (app && (app->GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK)) {
            windows->DoRaiseAppRelatedWins(app);
        }
    }
    // Raised after everything else, so these apps lie over the mask and the top widgets, and the
    // last visible one takes the focus from them.
    for (const QPointer<BorvAppWindow> &app : overApps) {
        if (!app || app->isHidden()) {
            continue;
        }
        app->raise();
        app->SetFocus(false);
        windows->DoRaiseAppRelatedWins(app);
        last = app.data();
    }
    if (last) {
        BorvBaseWindow *focus = windows->GetFocusWin();
        if (focus && focus != last) {
            focus->SetFocus(false);
        }
        // Also when it is the focus window already: the walk above took its focus look away.
        last->SetFocus(true);
    }
}

void BorvScreenMask::showEvent(QShowEvent *event)
{
    QWidget *main = parentWidget();
    // UpdateSize leads back to show(), but sets the size first, so the sizes match by then and the
    // pass does not repeat.
    if (main && size() != main->size() && !isHidden()) {
        UpdateSize();
    }
    QWidget::showEvent(event);
}

void BorvScreenMask::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit SigScreenMaskClicked();
}

void BorvScreenMask::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted whatever is dragged, since Qt delivers a drop only where the drag was accepted.
    event->accept();
}

void BorvScreenMask::dragMoveEvent(QDragMoveEvent *event)
{
    event->accept();
}

void BorvScreenMask::dropEvent(QDropEvent *event)
{
    // The event lives only during this call, so a receiver must be connected directly and handle
    // it before returning.
    emit SigScreenMaskDropped(event);
    QWidget::dropEvent(event);
}

void BorvScreenMask::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
