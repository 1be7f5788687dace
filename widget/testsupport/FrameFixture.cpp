/*
 * Builds the surroundings of a window test in its constructor and takes them down in a fixed
 * order, dialog first. The cursor and mouse events are separate inputs: SetCursorInDialog changes
 * what the dialog reports, while Mouse delivers an event straight to one widget.
 */
#include "widget/testsupport/FrameFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/UserSettingMgrStandIn.h"
#include "widget/interface/WindowMgrStandIn.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"

const BORV_APP TestAppWindow::kApp = static_cast<BORV_APP>(2);

TestAppWindow::TestAppWindow(int serverId, ScreenBaseIf *screen) : BorvAppWindow(kApp, serverId, screen) {}

void TestAppWindow::Activate()
{
    // Counts only; the base class's Activate is not called, and the two overrides below do the
    // same.
    ++activated;
}

void TestAppWindow::Deactivate()
{
    ++deactivated;
}

void TestAppWindow::LaunchCustom(const Json::Value &)
{
    ++launched;
}

FrameFixture::FrameFixture()
{
    Windows()->Clear();
    Settings()->Clear();
    Apps()->RegisterApp<TestAppWindow>(TestAppWindow::kApp, QStringLiteral(":/ux/images/%x/add_ons/app_icon_path.png"));
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, kScreenWidth, kScreenHeight),
                                       QRect(kScreenWidth, 0, kScreenWidth, kScreenHeight)},
                                      kTaskbarHeight));
    m_dialog->move(0, 0);
    m_dialog->show();
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
}

FrameFixture::~FrameFixture()
{
    // Reset by hand, because the member would otherwise be destroyed after this body, when the
    // mask manager is already freed. The dialog's child windows thus go while the mask manager
    // still exists.
    m_dialog.reset();
    BorvScreenMaskMgr::FreeInstance();
    Windows()->Clear();
}

FakeMainDialog *FrameFixture::Dialog() const
{
    return m_dialog.get();
}

FakeScreen *FrameFixture::Screen(int id) const
{
    return m_dialog->Screen(id);
}

void FrameFixture::SetCursorInDialog(const QPoint &pos)
{
    m_dialog->SetCursorPos(m_dialog->mapToGlobal(pos));
}

WindowMgrStandIn *FrameFixture::Windows()
{
    return dynamic_cast<WindowMgrStandIn *>(WindowMgrIf::GetInstance());
}

AppFactoryStandIn *FrameFixture::Apps()
{
    return dynamic_cast<AppFactoryStandIn *>(AppFactoryIf::GetInstance());
}

UserSettingMgrStandIn *FrameFixture::Settings()
{
    return dynamic_cast<UserSettingMgrStandIn *>(UserSettingMgrIf::GetInstance());
}

void FrameFixture::Mouse(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
                         Qt::MouseButtons buttons)
{
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
