#include "apps/user/UserAddWizard.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/UserData.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserInfoPage.h"
#include "apps/user/UserProfileSelectPage.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"

namespace UserAddWizardFile {

// The server's answer to a new profile's name that another profile has.
constexpr int kProfileNameTaken = 419;

}  // namespace UserAddWizardFile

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

BorvLineEdit *UserAddWizard::TakenName(const Json::Value &reply)
{
    // Only a profile made in the wizard has a name of its own to refuse.
    auto *page = qobject_cast<CreateProfilePage *>(GetPage(PAGE_CREATE_PROFILE));
    if (!page || !GetHistory().contains(PAGE_CREATE_PROFILE) ||
        GetErrorCodeInt(reply) != UserAddWizardFile::kProfileNameTaken) {
        return nullptr;
    }
    return page->GetNameEdit();
}
