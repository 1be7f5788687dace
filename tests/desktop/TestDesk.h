#pragma once
// One primary client screen for the desktop's tests, made per test function and torn down with
// it: a shown main dialog of the test's kind at (0, 0) (built from the arguments after the
// size), the screen-mask manager with its mask, the client's app table, the window manager with
// its pending apps let through, and a ScreenBase of the given size over the dialog with its
// taskbar. The tear-down goes in reverse: every app closed, the window manager freed, the app
// table uninstalled, the mask manager freed and the user-settings stand-in (when it is the one
// installed) emptied. GUI thread only.
//
//   TestDesk<FakeMainDialog> desk(QSize(1280, 700), QList<QRect>{QRect(0, 0, 1280, 700)}, 40);
//   BorvAppWindow *app = desk.Open(APP_LIVEVIEW);

#include <QSize>
#include <utility>

#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "widget/interface/UserSettingMgrStandIn.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvAppWindow.h"

template <class Dialog>
class TestDesk
{
public:
    template <class... DialogArgs>
    explicit TestDesk(const QSize &size, DialogArgs &&...dialogArgs)
        : dialog(std::forward<DialogArgs>(dialogArgs)...), screen(ScreenInfo(0, 0, QPoint(0, 0), size), &dialog)
    {
        dialog.move(0, 0);
        dialog.show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
        BorvAppFactory::Install();
        windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        screen.Init();
        screen.show();
        taskbar = screen.GetTaskBar();
    }
    ~TestDesk()
    {
        windows->CloseAllApp({});
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        if (auto *settings = dynamic_cast<UserSettingMgrStandIn *>(UserSettingMgrIf::GetInstance())) {
            settings->Clear();
        }
    }
    TestDesk(const TestDesk &) = delete;
    TestDesk &operator=(const TestDesk &) = delete;

    // Opens an app of the type on the screen and shows it; null when none opens.
    BorvAppWindow *Open(BORV_APP type)
    {
        auto *app = qobject_cast<BorvAppWindow *>(windows->CreateApp(&screen, type, 0, nullptr));
        if (app) {
            app->Show(nullptr);
        }
        return app;
    }

    Dialog dialog;
    ScreenBase screen;
    WindowMgr *windows = nullptr;
    TaskbarBase *taskbar = nullptr;
};
