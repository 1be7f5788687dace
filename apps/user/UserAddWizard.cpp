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
#include "widget/input/BorvLineEdit.h"

namespace UserAddWizardFile {

// The server's answer to an account's or a new profile's name in use.
constexpr int kNameTaken = 419;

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
    // The server refuses a name in use with 419, the account's before a new profile's. Which
    // one it was: the account's when the lists show it taken by now or when no profile is made
    // in the wizard; else the new profile's.
    if (GetErrorCodeInt(reply) != UserAddWizardFile::kNameTaken) {
        return nullptr;
    }
    auto *info = qobject_cast<UserInfoPage *>(GetPage(PAGE_USER_INFO));
    BorvLineEdit *account = info ? info->GetForm()->GetNameEdit() : nullptr;
    auto *created = qobject_cast<CreateProfilePage *>(GetPage(PAGE_CREATE_PROFILE));
    if (!created || !GetHistory().contains(PAGE_CREATE_PROFILE)) {
        return account;
    }
    const bool accountTaken =
        account && m_controller->GetExistUserNames(QString()).contains(account->text().toCaseFolded());
    return accountTaken ? account : created->GetNameEdit();
}
