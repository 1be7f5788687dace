#include "apps/user/UserAddWizard.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "apps/user/UserData.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserInfoPage.h"
#include "apps/user/UserProfileSelectPage.h"
#include "strings/StrTable.h"

UserAddWizard::UserAddWizard(UserController *controller)
    : ProfiledAddWizard(controller, StrTable::user_add_user_wizard)
{
    CreatePage(PAGE_USER_INFO);
    connect(controller, &UserController::SigAddUserDone, this, &UserAddWizard::SlotAddUserDone);
}

BorvWizardPage *UserAddWizard::MakeRecordPage()
{
    return new UserInfoPage(m_controller);
}

BorvWizardPage *UserAddWizard::MakeProfileSelectPage()
{
    return new UserProfileSelectPage(m_controller);
}

void UserAddWizard::Send(const ProfileData &profile)
{
    m_controller->AddUser(UserData(Field(QStringLiteral("user"))), profile);
}

void UserAddWizard::SlotAddUserDone(bool blSuccess, const Json::Value &jsonResp)
{
    SaveDone(blSuccess, jsonResp);
}

void UserAddWizard::OnSaved()
{
    // The account now holds the uploaded photo: the form keeps it rather than cancelling it.
    if (auto *page = qobject_cast<UserInfoPage *>(GetPage(PAGE_USER_INFO))) {
        page->GetForm()->CommitChange();
    }
}
