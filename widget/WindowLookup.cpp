/*
 * Finds the base window by walking up from a widget, and derives the app window, the server id and
 * the modal chain from it. A null widget ends the walk at once and gets the same answer as a
 * widget outside a base window.
 */
#include "widget/WindowLookup.h"

#include "core/JournalSender.h"
#include "widget/BorvAppWindow.h"
#include "widget/BorvBaseWindow.h"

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

BorvBaseWindow *GetTopModalWindow(QWidget *widget, bool includeSelf)
{
    BorvBaseWindow *current = GetBaseWindow(widget);
    BorvBaseWindow *top = includeSelf ? current : nullptr;
    // With B modal over A and C over B, a widget in A gives C. The loop relies on the chain having
    // an end.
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
