/*
 * Answers questions about a widget by walking up its parents to a base window or a screen.
 * GetAppWindow, GetAppCrvId, IsCmsHostApp and the modal functions all build on GetBaseWindow,
 * while MapToVoDev builds on FindScreen and the registered main dialog. Nothing is cached, so each
 * call reflects the widget's parents at that moment.
 */
#include "widget/window/WindowLookups.h"

#include <QtMath>

#include "core/DpiInfo.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "store/CMSInfo.h"
#include "strings/BorvLanguage.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/MainDialogBase.h"

namespace WindowLookupsFile {
// Rounded to the nearest integer, halves towards plus infinity.
int RoundHalfUp(double value)
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
    return int(qFloor(value + 0.5));
}
}  // namespace WindowLookupsFile

BorvBaseWindow *GetBaseWindow(const QWidget *widget)
{
    for (const QWidget *current = widget; current; current = current->parentWidget()) {
        if (auto *window = qobject_cast<const BorvBaseWindow *>(current)) {
            return const_cast<BorvBaseWindow *>(window);
        }
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "This widget does not contain in a window");
    return nullptr;
}

BorvAppWindow *GetAppWindow(const QWidget *widget)
{
    BorvBaseWindow *window = GetBaseWindow(widget);
    if (!window) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Can not find an app window");
        return nullptr;
    }
    return window->GetApp();
}

int GetAppCrvId(const QWidget *widget)
{
    BorvAppWindow *app = GetAppWindow(widget);
    return app ? app->GetCrvId() : 0;
}

bool IsCmsHostApp(const QWidget *widget)
{
    return CMSInfo::GetInstance()->IsCmsHost() && GetAppCrvId(widget) == 0;
}

BorvBaseWindow *GetTopModalWindow(QWidget *widget, bool includeSelf)
{
    BorvBaseWindow *current = GetBaseWindow(widget);
    BorvBaseWindow *top = includeSelf ? current : nullptr;
    // Follows the chain upwards: if B is modal over A and C over B, a widget in A yields C.
    // Without a base window the loop is skipped and the result is null even with includeSelf.
    while (current) {
        BorvBaseWindow *modal = current->GetModalWinPair().first;
        if (!modal) {
            break;
        }
        top = modal;
        current = modal;
    }
    return top;
}

void OpenModalWin(QWidget *widget, BorvBaseWindow *window)
{
    if (window) {
        window->ShowAsModalWindow(GetBaseWindow(widget));
    }
}

ScreenBaseIf *FindScreen(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        // A dynamic_cast finds the screen interface on a widget whose QWidget type does not reveal
        // it. It is tried before the window test, so a widget that is itself a screen wins.
        if (auto *screen = dynamic_cast<ScreenBaseIf *>(w)) {
            return screen;
        }
        if (auto *window = qobject_cast<BorvBaseWindow *>(w)) {
            if (ScreenBaseIf *screen = window->GetScreen()) {
                return screen;
            }
            // The search ends at the first base window even if that has no screen; ancestors above
            // it are not asked, and the fallback below applies.
            break;
        }
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Can not find any screen");
    MainDialogBase *dialog = GetMainDialog();
    return dialog ? dialog->GetScreen(0) : nullptr;
}

QRect MapToVoDev(QWidget *widget, int margin)
{
    // The null check comes first because FindScreen(nullptr) could still return screen 0, and the
    // widget is dereferenced further down.
    ScreenBaseIf *screen = widget ? FindScreen(widget) : nullptr;
    MainDialogBase *dialog = GetMainDialog();
    if (!screen || !dialog) {
        return QRect();
    }
    const double scale = DpiInfo::GetVoDevDpr(screen->GetVoDevId()) * DpiUtils::GetDpr();
    // mapTo is valid only for an ancestor, so a widget outside the dialog's own tree, for instance
    // in a separate top-level window, is mapped through global coordinates.
    const QPoint inDialog = dialog->isAncestorOf(widget)
                                ? widget->mapTo(dialog, QPoint(0, 0))
                                : dialog->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    const QPoint corner = inDialog - screen->AsWidget()->pos();
    // The margin is applied in widget pixels, before scaling, and is taken off the size twice,
    // once for each side. Position and size are rounded separately: with scale 1.5, corner x 11,
    // margin 2 and width 101, left is 13 * 1.5 = 19.5, so 20, and width is 97 * 1.5 = 145.5, so
    // 146.
    const int left = WindowLookupsFile::RoundHalfUp((corner.x() + margin) * scale);
    const int top = WindowLookupsFile::RoundHalfUp((corner.y() + margin) * scale);
    const int width = WindowLookupsFile::RoundHalfUp((widget->width() - 2 * margin) * scale);
    const int height = WindowLookupsFile::RoundHalfUp((widget->height() - 2 * margin) * scale);
    return QRect(left, top, width, height);
}

QString GetCurLanguage()
{
    MainDialogBase *dialog = GetMainDialog();
    BorvLanguage *language = dialog ? dialog->GetLanguage() : nullptr;
    return language ? language->getCurrentLanguage() : QStringLiteral("enu");
}
