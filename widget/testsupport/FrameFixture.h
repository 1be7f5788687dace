#pragma once
// What a test of the window frame needs, made per test function and torn down with it: a shown
// main dialog of two screens side by side (kScreenWidth x kScreenHeight each, a kTaskbarHeight
// taskbar strip on top), the screen-mask manager with its mask, and the stand-ins of the window
// manager, app registry and user settings emptied (they live for the whole process). Windows
// made while it exists are children of its dialog and go with it.
//
//   FrameFixture frame;
//   auto *app = new TestAppWindow(0, frame.Screen(0));
//   app->Show(nullptr);

#include <QEvent>

#include <memory>

#include "widget/window/BorvAppWindow.h"

class AppFactoryStandIn;
class FakeMainDialog;
class FakeScreen;
class UserSettingMgrStandIn;
class WindowMgrStandIn;

class FrameFixture
{
public:
    static constexpr int kScreenWidth = 1000;
    static constexpr int kScreenHeight = 700;
    static constexpr int kTaskbarHeight = 30;

    FrameFixture();
    ~FrameFixture();
    FrameFixture(const FrameFixture &) = delete;
    FrameFixture &operator=(const FrameFixture &) = delete;

    FakeMainDialog *Dialog() const;
    FakeScreen *Screen(int id) const;
    // The cursor over a point of the dialog (its coordinates).
    void SetCursorInDialog(const QPoint &pos);

    // Sends one mouse event at a global position to the widget.
    static void Mouse(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons);

    static WindowMgrStandIn *Windows();
    static AppFactoryStandIn *Apps();
    static UserSettingMgrStandIn *Settings();

private:
    std::unique_ptr<FakeMainDialog> m_dialog;
};

// An app window of type kApp (registered with the stand-in registry by FrameFixture) that counts
// the window manager's calls into it and can hold a revertable child.
class TestAppWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    static const BORV_APP kApp;
    static int GetMaxInstance() { return 2; }
    static bool CloseLastApp() { return false; }

    TestAppWindow(int serverId, ScreenBaseIf *screen);

    void Activate() override;
    void Deactivate() override;
    void LaunchCustom(const Json::Value &launch) override;

    int activated = 0;
    int deactivated = 0;
    int launched = 0;
};
