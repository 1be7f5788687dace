#include "widget/interface/WindowMgrStandIn.h"

#include <QPointer>

#include "core/JournalSender.h"
#include "widget/interface/InstalledIf.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

WindowMgrIf *WindowMgrIf::GetInstance()
{
    return InstalledIf<WindowMgrIf, WindowMgrStandIn>::Get();
}

void WindowMgrIf::Install(WindowMgrIf *manager)
{
    InstalledIf<WindowMgrIf, WindowMgrStandIn>::Set(manager);
}

namespace WindowMgrStandInFile {
// Distance of an alert window from the desktop's bottom-right corner.
constexpr int kAlertMargin = 10;

QRect CentredOn(const QRect &area, const QSize &size)
{
    return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// A window that nobody has sized yet (and that has no fixed size) gets the size its layout asks
// for.
QSize PlacementSize(BorvBaseWindow *window)
{
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (!fixed && !window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
    }
    return window->size();
}

// A widget's rectangle in main-dialog coordinates.
QRect InDialog(QWidget *widget)
{
    MainDialogBase *main = GetMainDialog();
    if (!main || !widget->parentWidget() || widget->parentWidget() == main || !main->isAncestorOf(widget)) {
        return widget->geometry();
    }
    return QRect(widget->parentWidget()->mapTo(main, widget->pos()), widget->size());
}
}  // namespace WindowMgrStandInFile

class WindowMgrStandIn::Private
{
public:
    // Open app windows, in creation order.
    QList<QPointer<BorvAppWindow>> apps;
    // (app, related window), newest first.
    QList<QPair<QPointer<BorvAppWindow>, QPointer<BorvBaseWindow>>> related;
    // Shown windows, topmost last.
    QList<QPointer<BorvBaseWindow>> stack;
    QList<QPointer<BorvBaseWindow>> placed;
    QPointer<BorvBaseWindow> focus;
    QList<QPair<ScreenBaseIf *, QPointer<BorvAppWindow>>> fullScreen;

    void Prune()
    {
        apps.removeAll(QPointer<BorvAppWindow>());
        stack.removeAll(QPointer<BorvBaseWindow>());
        placed.removeAll(QPointer<BorvBaseWindow>());
        for (int i = related.size() - 1; i >= 0; --i) {
            if (!related.at(i).first || !related.at(i).second) {
                related.removeAt(i);
            }
        }
    }

    void ToTop(BorvBaseWindow *window)
    {
        stack.removeAll(window);
        stack.append(window);
    }

    void Relate(BorvAppWindow *app, BorvBaseWindow *window)
    {
        for (int i = related.size() - 1; i >= 0; --i) {
            if (related.at(i).second == window) {
                related.removeAt(i);
            }
        }
        related.prepend(qMakePair(QPointer<BorvAppWindow>(app), QPointer<BorvBaseWindow>(window)));
    }

    void Focus(BorvBaseWindow *window)
    {
        if (focus == window) {
            if (window) {
                window->SetFocus(true);
            }
            return;
        }
        if (focus) {
            focus->SetFocus(false);
        }
        focus = window;
        if (window) {
            window->SetFocus(true);
        }
    }

    // The topmost visible window of the screen other than except, or null.
    BorvBaseWindow *NextWindow(ScreenBaseIf *screen, BorvBaseWindow *except) const
    {
        for (int i = stack.size() - 1; i >= 0; --i) {
            BorvBaseWindow *window = stack.at(i);
            if (window && window != except && !window->isHidden() && (!screen || window->GetScreen() == screen)) {
                return window;
            }
        }
        return nullptr;
    }

    bool FirstPlacement(BorvBaseWindow *window)
    {
        if (placed.contains(window)) {
            return false;
        }
        placed.append(window);
        return true;
    }
};

WindowMgrStandIn::WindowMgrStandIn() : d(new Private) {}

WindowMgrStandIn::~WindowMgrStandIn() = default;

void WindowMgrStandIn::CheckIdleTask() {}

void WindowMgrStandIn::CloseApp(BorvAppWindow *app)
{
    d->Prune();
    if (!app) {
        return;
    }
    if (!d->apps.contains(app)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Close an App which is not maintained by WindowMgr (type %d)",
                 static_cast<int>(app->GetType()));
        return;
    }
    for (BorvBaseWindow *window : GetRelatedWins(app)) {
        window->close();
    }
    app->close();
}

void WindowMgrStandIn::CloseWin(BorvBaseWindow *window)
{
    d->Prune();
    if (!window || !window->GetApp()) {
        return;
    }
    const auto pair = window->GetModalWinPair();
    if (BorvBaseWindow *masked = pair.second) {
        if (masked->GetModalWinPair().first == window) {
            masked->SetModalWinPair(nullptr, true);
        }
        window->SetModalWinPair(nullptr, false);
    }
    if (BorvBaseWindow *child = pair.first) {
        if (child->GetModalWinPair().second == window) {
            child->SetModalWinPair(nullptr, false);
        }
        window->SetModalWinPair(nullptr, true);
    }
    d->stack.removeAll(window);
    for (int i = d->related.size() - 1; i >= 0; --i) {
        if (d->related.at(i).second == window) {
            d->related.removeAt(i);
        }
    }
    if (auto *app = qobject_cast<BorvAppWindow *>(window)) {
        d->apps.removeAll(app);
    }
    if (d->focus == window || !d->focus) {
        d->focus = nullptr;
        window->SetFocus(false);
        d->Focus(d->NextWindow(window->GetScreen(), window));
    }
}

BorvBaseWindow *WindowMgrStandIn::CreateApp(ScreenBaseIf *screen, BORV_APP app, int serverId, QWidget *anchor)
{
    d->Prune();
    AppFactoryIf *factory = AppFactoryIf::GetInstance();
    QList<BorvAppWindow *> open;
    for (BorvAppWindow *window : qAsConst(d->apps)) {
        if (window->GetType() == app) {
            open.append(window);
        }
    }
    if (open.size() >= factory->GetMaxInstance(app)) {
        if (!factory->CloseLastApp(app) || open.isEmpty()) {
            VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_NOTICE, "App type %d has reached its window limit",
                     static_cast<int>(app));
            return nullptr;
        }
        CloseApp(open.last());
    }
    BorvAppWindow *window = factory->CreateAppWindow(app, serverId, screen);
    if (!window) {
        return nullptr;
    }
    window->SetAnchorWidget(anchor);
    d->apps.append(window);
    return window;
}

void WindowMgrStandIn::DoRaiseAppRelatedWins(BorvAppWindow *app)
{
    d->Prune();
    const QList<BorvBaseWindow *> windows = GetRelatedWins(app);
    for (int i = windows.size() - 1; i >= 0; --i) {
        windows.at(i)->show();
        windows.at(i)->raise();
    }
}

QList<BorvAppWindow *> WindowMgrStandIn::GetAllAppWin(int serverId, int exceptApp)
{
    d->Prune();
    QList<BorvAppWindow *> result;
    for (BorvAppWindow *app : qAsConst(d->apps)) {
        if ((app->GetWindowFlag() & WINDOW_FLAG_APP_STATE) && app->GetCrvId() == serverId &&
            static_cast<int>(app->GetType()) != exceptApp) {
            result.append(app);
        }
    }
    return result;
}

BorvBaseWindow *WindowMgrStandIn::GetFocusWin() const
{
    return d->focus;
}

void WindowMgrStandIn::MinimizeApp(BorvAppWindow *app)
{
    d->Prune();
    if (!app) {
        return;
    }
    app->Deactivate();
    emit app->SigDeactivated();
    const QList<BorvBaseWindow *> windows = GetRelatedWins(app);
    for (BorvBaseWindow *window : windows) {
        window->hide();
    }
    app->hide();
    app->lower();
    d->stack.removeAll(app);
    d->stack.prepend(app);
    if (!d->focus || d->focus == app || windows.contains(d->focus)) {
        d->Focus(d->NextWindow(app->GetScreen(), app));
    }
}

QList<BorvAppWindow *> WindowMgrStandIn::RetrieveAppListByType(BORV_APP app, int serverId)
{
    d->Prune();
    QList<BorvAppWindow *> result;
    for (BorvAppWindow *window : qAsConst(d->apps)) {
        if (window->GetType() == app && window->GetCrvId() == serverId) {
            result.append(window);
        }
    }
    return result;
}

void WindowMgrStandIn::SetFullScreenApp(BorvAppWindow *app, bool on)
{
    if (!app) {
        return;
    }
    ScreenBaseIf *screen = app->GetScreen();
    int index = -1;
    for (int i = 0; i < d->fullScreen.size(); ++i) {
        if (d->fullScreen.at(i).first == screen) {
            index = i;
        }
    }
    QPointer<BorvAppWindow> previous = index >= 0 ? d->fullScreen.at(index).second : nullptr;
    if (on) {
        if (index >= 0) {
            d->fullScreen.removeAt(index);
        }
        d->fullScreen.append(qMakePair(screen, QPointer<BorvAppWindow>(app)));
        if (previous && previous != app) {
            previous->SetFullScreenStyle(false);
        }
    } else if (index >= 0 && previous == app) {
        d->fullScreen.removeAt(index);
    }
    if (d->focus) {
        d->focus->raise();
    }
    CheckIdleTask();
}

void WindowMgrStandIn::ShowApp(BorvAppWindow *app)
{
    d->Prune();
    if (!app) {
        return;
    }
    if (!d->apps.contains(app)) {
        d->apps.append(app);
    }
    if (d->FirstPlacement(app) && app->GetScreen()) {
        const QRect desk = app->GetScreen()->GetDesktopRect();
        app->FitInScreen(WindowMgrStandInFile::CentredOn(desk, WindowMgrStandInFile::PlacementSize(app)),
                         app->GetScreen(), app->ShouldBoundInScreen());
    }
    app->Activate();
    emit app->SigActivated();
    app->show();
    app->raise();
    d->ToTop(app);
    DoRaiseAppRelatedWins(app);
    d->Focus(app);
}

void WindowMgrStandIn::ShowModalWin(BorvBaseWindow *window, BorvBaseWindow *masked)
{
    d->Prune();
    if (!window || !masked) {
        return;
    }
    if (!masked->GetApp()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Masked window doesn't have an application");
        return;
    }
    if (!masked->GetScreen()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Masked window doesn't have a screen");
        return;
    }
    window->SetModalWinPair(masked, false);
    masked->SetModalWinPair(window, true);
    window->SetApp(masked->GetApp());
    window->SetScreen(masked->GetScreen());
    d->Relate(masked->GetApp(), window);
    d->FirstPlacement(window);
    window->FitInScreen(WindowMgrStandInFile::CentredOn(WindowMgrStandInFile::InDialog(masked),
                                                        WindowMgrStandInFile::PlacementSize(window)),
                        window->GetScreen(), window->ShouldBoundInScreen());
    window->show();
    window->raise();
    d->ToTop(window);
    d->Focus(window);
}

void WindowMgrStandIn::ShowWin(BorvBaseWindow *window)
{
    d->Prune();
    if (!window || qobject_cast<BorvAppWindow *>(window)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "The window is NULL [%d] or using ShowApp() instead",
                 window == nullptr);
        return;
    }
    BorvAppWindow *app = window->GetApp();
    if (!app) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Please specify an application");
        return;
    }
    d->Relate(app, window);
    window->show();
    window->raise();
    d->ToTop(window);
    d->Focus(window);
    if (!d->FirstPlacement(window) || !window->GetScreen()) {
        return;
    }
    const QSize size = WindowMgrStandInFile::PlacementSize(window);
    const QRect desk = window->GetScreen()->GetDesktopRect();
    QRect target;
    if (window->GetWindowFlag() & WINDOW_FLAG_CENTER) {
        target = WindowMgrStandInFile::CentredOn(desk, size);
    } else if (window->GetWindowFlag() & WINDOW_FLAG_ALERT_POS) {
        target = QRect(desk.bottomRight() - QPoint(size.width(), size.height()) -
                           QPoint(WindowMgrStandInFile::kAlertMargin, WindowMgrStandInFile::kAlertMargin),
                       size);
    } else if (QWidget *anchor = window->GetAnchorWidget()) {
        const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
        MainDialogBase *main = GetMainDialog();
        target = QRect(main ? main->mapFromGlobal(below) : below, size);
    } else {
        target = WindowMgrStandInFile::CentredOn(WindowMgrStandInFile::InDialog(app), size);
    }
    window->FitInScreen(target, window->GetScreen(), window->ShouldBoundInScreen());
}

void WindowMgrStandIn::SlotChangeScreen(ScreenBaseIf *, ScreenBaseIf *) {}

QList<BorvBaseWindow *> WindowMgrStandIn::GetRelatedWins(BorvAppWindow *app) const
{
    QList<BorvBaseWindow *> windows;
    for (const auto &pair : d->related) {
        if (pair.first && pair.second && pair.first == app) {
            windows.append(pair.second);
        }
    }
    return windows;
}

void WindowMgrStandIn::Clear()
{
    d.reset(new Private);
}
