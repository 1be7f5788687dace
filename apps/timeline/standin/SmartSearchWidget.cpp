/*
 * Picks a screen, has the window manager create and show the window on it, and then gives the
 * window the title that TitleOf builds. The opener returns null as soon as the manager or the
 * created window is missing.
 */
#include "apps/timeline/standin/SmartSearchWidget.h"

#include <QCursor>

#include "desktop/BorvAppDefs.h"
#include "store/BorvDevInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/MainDialogBase.h"
#include "widget/WindowLookups.h"
#include "widget/WindowMgrIf.h"

QString SmartSearchWidget::TitleOf(const QString &cameraName, qint64 time)
{
    return QStringLiteral("%1 - %2 %3")
        .arg(StrTable::LoadStr(StrTable::vtry_common_common_smartsearch), cameraName,
             GetFormatedDateTime(time, false, true, false, true));
}

BorvAppWindow *SmartSearchWidget::OpenSamrtSearchApp(QWidget *parent, const BorvDevInfo &camera, qint64 time)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvAppWindow *anchor = parent ? GetAppWindow(parent) : nullptr;
    // The screen under the mouse cursor goes first; the parent's window supplies one when there is
    // no main dialog or the cursor is on none of its screens.
    if (!screen && anchor) {
        screen = anchor->GetScreen();
    }
    // The cast also gives null for a window of another class, so both cases leave before anything
    // is shown.
    auto *window = qobject_cast<BorvAppWindow *>(windows->CreateApp(screen, APP_SMART_SEARCH, 0, parent));
    if (!window) {
        return nullptr;
    }
    windows->ShowApp(window);
    // After showing: the placeholder titles itself from its app row when it is shown.
    window->SetTitle(TitleOf(camera.name, time));
    return window;
}
