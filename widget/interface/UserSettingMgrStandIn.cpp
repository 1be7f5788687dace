#include "widget/interface/UserSettingMgrStandIn.h"

#include "widget/interface/InstalledIf.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/BorvAppWindow.h"

UserSettingMgrIf *UserSettingMgrIf::GetInstance()
{
    return InstalledIf<UserSettingMgrIf, UserSettingMgrStandIn>::Get();
}

void UserSettingMgrIf::Install(UserSettingMgrIf *manager)
{
    InstalledIf<UserSettingMgrIf, UserSettingMgrStandIn>::Set(manager);
}

namespace UserSettingMgrStandInFile {
// The window's top-left relative to its screen widget (both in global coordinates).
QPoint PageOrigin(BorvAppWindow *app, const QRect &geometry)
{
    QPoint page = geometry.topLeft();
    if (QWidget *parent = app->parentWidget()) {
        page = parent->mapToGlobal(page);
    }
    if (ScreenBaseIf *screen = app->GetScreen()) {
        page -= screen->AsWidget()->mapToGlobal(QPoint(0, 0));
    }
    return page;
}
}  // namespace UserSettingMgrStandInFile

Json::Value UserSettingMgrStandIn::GetAppStateParam(BorvAppWindow *app)
{
    Json::Value state(Json::objectValue);
    if (!app) {
        return state;
    }
    const QRect geometry = app->GetWinGeometry();
    const QPoint page = UserSettingMgrStandInFile::PageOrigin(app, geometry);
    state["screenId"] = app->GetScreen() ? app->GetScreen()->GetScreenId() : 0;
    state["pageX"] = page.x();
    state["pageY"] = page.y();
    state["height"] = geometry.bottom() - geometry.top() + 1;
    state["width"] = geometry.right() - geometry.left() + 1;
    state["minimized"] = app->isHidden();
    state["maximized"] = app->IsMaximized();
    app->AppendAppParams(state);
    return state;
}

void UserSettingMgrStandIn::UpdateAppSizePos(BorvAppWindow *app)
{
    // Only windows of the host server whose state is remembered.
    if (!app || app->GetCrvId() != 0 || !(app->GetWindowFlag() & WINDOW_FLAG_APP_STATE)) {
        return;
    }
    const QRect geometry = app->GetWinGeometry();
    const QPoint page = UserSettingMgrStandInFile::PageOrigin(app, geometry);
    Json::Value record(Json::objectValue);
    record["fromRestore"] = true;
    record["maximized"] = app->IsMaximized();
    record["width"] = geometry.width();
    record["height"] = geometry.height();
    record["pageX"] = page.x();
    record["pageY"] = page.y();
    m_restoreSizePos.insert(static_cast<int>(app->GetType()), record);
}

void UserSettingMgrStandIn::SaveAppStateForCrashRestore(BorvAppWindow *) {}

int UserSettingMgrStandIn::GetKeyboardLayout(int defaultLayout)
{
    return defaultLayout;
}

void UserSettingMgrStandIn::SaveKeyboardLayout(int) {}

QRect UserSettingMgrStandIn::GetAppPosSize(BorvAppWindow *app)
{
    const Json::Value record = app ? GetRestoreSizePos(app->GetType()) : Json::Value();
    if (!record.isObject() || !record["width"].isInt() || !record["height"].isInt()) {
        return QRect();
    }
    // The record holds the position on the screen; the window's parent places it.
    QPoint page(record["pageX"].asInt(), record["pageY"].asInt());
    if (ScreenBaseIf *screen = app->GetScreen()) {
        page = screen->AsWidget()->mapToGlobal(page);
        if (QWidget *parent = app->parentWidget()) {
            page = parent->mapFromGlobal(page);
        }
    }
    return QRect(page, QSize(record["width"].asInt(), record["height"].asInt()));
}

bool UserSettingMgrStandIn::IsAppRestoreMaximized(BorvAppWindow *app)
{
    return app && GetRestoreSizePos(app->GetType())["maximized"].asBool();
}

Json::Value UserSettingMgrStandIn::GetRestoreSizePos(BORV_APP app) const
{
    return m_restoreSizePos.value(static_cast<int>(app));
}

int UserSettingMgrIf::GetAppCategWidth(BorvAppWindow *)
{
    return 0;
}

void UserSettingMgrIf::UpdateAppCategWidth(BorvAppWindow *, int) {}

bool UserSettingMgrIf::GetAppTabCollapse(BorvAppWindow *)
{
    return false;
}

void UserSettingMgrIf::UpdateAppTabCollapse(BorvAppWindow *, bool) {}

int UserSettingMgrStandIn::GetAppCategWidth(BorvAppWindow *app)
{
    return app ? m_categWidth.value(static_cast<int>(app->GetType())) : 0;
}

void UserSettingMgrStandIn::UpdateAppCategWidth(BorvAppWindow *app, int width)
{
    if (app) {
        m_categWidth.insert(static_cast<int>(app->GetType()), width);
    }
}

bool UserSettingMgrStandIn::GetAppTabCollapse(BorvAppWindow *app)
{
    return app && m_tabCollapse.value(static_cast<int>(app->GetType()));
}

void UserSettingMgrStandIn::UpdateAppTabCollapse(BorvAppWindow *app, bool collapsed)
{
    if (app) {
        m_tabCollapse.insert(static_cast<int>(app->GetType()), collapsed);
    }
}

void UserSettingMgrStandIn::Clear()
{
    m_restoreSizePos.clear();
    m_categWidth.clear();
    m_tabCollapse.clear();
}
