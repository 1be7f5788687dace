/*
 * Fills in the group-specific steps of ProfiledAddWizard: which pages to make, how to send the
 * record and which edit a refusal belongs to. Send starts the save, and the controller's
 * SigSaveGroupDone brings the reply back to SaveDone.
 */
#include "apps/user/GroupAddWizard.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/GroupData.h"
#include "apps/user/GroupInfoForm.h"
#include "apps/user/GroupInfoPage.h"
#include "apps/user/GroupProfileSelectPage.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"

namespace GroupAddWizardFile {

// The server's answer to a name another group has.
constexpr int kNameTaken = 419;

}  // namespace GroupAddWizardFile

GroupAddWizard::GroupAddWizard(UserController *controller)
    : ProfiledAddWizard(controller, StrTable::user_add_group_wizard)
{
    // Done in this constructor because virtual calls made from the base constructor would not
    // reach this class's overrides.
    CreatePage(PAGE_GROUP_INFO);
    connect(controller, &UserController::SigSaveGroupDone, this, &GroupAddWizard::SlotSaveGroupDone);
}

BorvWizardPage *GroupAddWizard::MakeRecordPage()
{
    return new GroupInfoPage(m_controller);
}

BorvWizardPage *GroupAddWizard::MakeProfileSelectPage()
{
    return new GroupProfileSelectPage(m_controller);
}

void GroupAddWizard::Send(const ProfileData &profile)
{
    m_controller->SaveGroup(GroupData(Field(QStringLiteral("group"))), profile);
}

void GroupAddWizard::SlotSaveGroupDone(bool blSuccess, const Json::Value &jsonResp)
{
    SaveDone(blSuccess, jsonResp);
}

BorvLineEdit *GroupAddWizard::TakenName(const Json::Value &reply)
{
    auto *page = qobject_cast<GroupInfoPage *>(GetPage(PAGE_GROUP_INFO));
    // Code 419 yields the name edit; another code, or a page that does not exist, yields null.
    return page && GetErrorCodeInt(reply) == GroupAddWizardFile::kNameTaken ? page->GetForm()->GetNameEdit() : nullptr;
}
