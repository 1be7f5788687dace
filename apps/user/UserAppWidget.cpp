#include "apps/user/UserAppWidget.h"

#include <QStackedWidget>

#include "apps/user/GroupListWidget.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/ProfileListWidget.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

UserAppWidget::UserAppWidget(int id, ScreenBaseIf *screen) : BorvAppWindow(APP_USER, id, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    m_controller = new UserController(this);
    InitUi();
    InitMask();
    RetranslateUi();
    m_controller->Load();
}

UserAppWidget::~UserAppWidget() = default;

namespace UserAppWidgetFile {

constexpr int kGroupTab = 1;
constexpr int kProfileTab = 2;
constexpr int kAdvancedTab = 3;

}  // namespace UserAppWidgetFile

void UserAppWidget::InitUi()
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::APP_MIN_SIZE));
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(true);
    GetContentLayout()->setContentsMargins(0, 0, 0, 0);
    GetContentLayout()->addWidget(m_tabs);
    // The user list is shown first; the other tabs are built when first shown.
    m_userList = new UserListWidget(this, m_controller, m_tabs->GetTabWidgetContent());
    m_tabs->AddTab(m_userList, QString(), QStringLiteral("BORV.VTRY.App.User.ListPanel"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildGroupList(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.User.Group"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildProfileList(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.User.PrivProfilePanel"));
    m_tabs->AddLazyTab([this](QWidget *parent) { return BuildAdvanced(parent); }, QString(),
                       QStringLiteral("BORV.VTRY.App.User.Advanced"));
}

QWidget *UserAppWidget::BuildGroupList(QWidget *parent)
{
    m_groupList = new GroupListWidget(this, m_controller, parent);
    connect(m_groupList, &GroupListWidget::SigMask, this, &BorvBaseWindow::SigMask);
    connect(m_groupList, &GroupListWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
    // What the controller has loaded so far, as the list would have shown it.
    if (m_controllerLoaded) {
        m_groupList->SlotReload();
        m_groupList->SlotSetHintPanelVisible(m_controller->IsDomainSyncing());
    }
    return m_groupList;
}

QWidget *UserAppWidget::BuildProfileList(QWidget *parent)
{
    m_profileList = new ProfileListWidget(this, m_controller, parent);
    connect(m_profileList, &ProfileListWidget::SigMask, this, &BorvBaseWindow::SigMask);
    connect(m_profileList, &ProfileListWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
    if (m_controllerLoaded) {
        m_profileList->SlotReload();
    }
    return m_profileList;
}

QWidget *UserAppWidget::BuildAdvanced(QWidget *parent)
{
    m_advanced = new UserAdvancedWidget(parent);
    connect(m_advanced, &UserAdvancedWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_advanced, &UserAdvancedWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
    return m_advanced;
}

GroupListWidget *UserAppWidget::GetGroupList()
{
    m_tabs->GetPage(UserAppWidgetFile::kGroupTab);
    return m_groupList;
}

ProfileListWidget *UserAppWidget::GetProfileList()
{
    m_tabs->GetPage(UserAppWidgetFile::kProfileTab);
    return m_profileList;
}

UserAdvancedWidget *UserAppWidget::GetAdvanced()
{
    m_tabs->GetPage(UserAppWidgetFile::kAdvancedTab);
    return m_advanced;
}

void UserAppWidget::InitMask()
{
    connect(m_userList, &UserListWidget::SigMask, this, &BorvBaseWindow::SigMask);
    connect(m_userList, &UserListWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
    connect(m_controller, &UserController::SigLoadStarted, this, &BorvBaseWindow::SigMask);
    connect(m_controller, &UserController::SigLoadDone, this, &BorvBaseWindow::SigUnmask);
    connect(m_controller, &UserController::SigLoadDone, this, [this] { m_controllerLoaded = true; });
}

void UserAppWidget::LaunchCustom(const Json::Value &param)
{
    m_userList->LaunchCustom(param);
}

QString UserAppWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void UserAppWidget::SwitchToProfilePage(int profileId)
{
    m_tabs->setCurrentIndex(UserAppWidgetFile::kProfileTab);
    GetProfileList()->SetSelectProfile(profileId);
}

void UserAppWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_user));
    const StrTable::StringID titles[] = {StrTable::vtry_common_list, StrTable::user_tab_group,
                                         StrTable::user_tab_privilege_profile, StrTable::vtry_common_advanced};
    for (int tab = 0; tab < 4; ++tab) {
        m_tabs->setTabText(tab, StrTable::LoadStr(titles[tab]));
    }
    BorvAppWindow::RetranslateUi();
}
