#pragma once
// The users app's window (app type 14): one user controller for the window's server, shared by
// four tabs over it (the user list, the group list, the privilege profiles and the advanced
// setting). The window builds the user list with itself and each other tab when it is first
// shown (which then shows what the controller has loaded), starts the controller's load at
// once and masks itself while any load of the controller or any tab's request runs; the tabs
// do the work. Desktop
// shortcuts reach the user list through LaunchCustom; the dual-authentication app shows a
// profile through SwitchToProfilePage. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class GroupListWidget;
class ProfileListWidget;
class UserAdvancedWidget;
class UserController;
class UserListWidget;

class UserAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    UserAppWidget(int id, ScreenBaseIf *screen);
    ~UserAppWidget() override;

    void LaunchCustom(const Json::Value &param) override;
    QString GetHelpIndex() override;
    void SwitchToProfilePage(int profileId);
    void RetranslateUi() override;
    void Abort() override {}

    UserController *GetController() const { return m_controller; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    UserListWidget *GetUserList() const { return m_userList; }
    // The tabs after the first are built when first shown, or by these getters.
    GroupListWidget *GetGroupList();
    ProfileListWidget *GetProfileList();
    UserAdvancedWidget *GetAdvanced();

private:
    void InitUi();
    void InitMask();
    QWidget *BuildGroupList(QWidget *parent);
    QWidget *BuildProfileList(QWidget *parent);
    QWidget *BuildAdvanced(QWidget *parent);

    BorvTabWidget *m_tabs = nullptr;
    UserController *m_controller = nullptr;
    UserListWidget *m_userList = nullptr;
    GroupListWidget *m_groupList = nullptr;
    ProfileListWidget *m_profileList = nullptr;
    UserAdvancedWidget *m_advanced = nullptr;
    // The controller has finished a load: a tab built later shows what it has.
    bool m_controllerLoaded = false;
};
