#include "apps/user/UserAddWizard.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/UserController.h"
#include "apps/user/UserData.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserInfoPage.h"
#include "apps/user/UserProfileSelectPage.h"
#include "apps/user/ViewProfilePage.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

UserAddWizard::UserAddWizard(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    CreatePage(PAGE_USER_INFO);
    SetWizardTitle(StrTable::LoadStr(StrTable::user_add_user_wizard));
    SetStartId(PAGE_USER_INFO);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::WIZARD_WIN_SIZE));
    connect(controller, &UserController::SigAddUserDone, this, &UserAddWizard::SlotAddUserDone);
}

void UserAddWizard::CreatePage(int id)
{
    if (GetPage(id)) {
        return;
    }
    const int server = m_controller->GetCrvId();
    switch (id) {
        case PAGE_USER_INFO:
            SetPage(id, new UserInfoPage(m_controller));
            return;
        case PAGE_PROFILE_SELECT:
            SetPage(id, new UserProfileSelectPage(m_controller));
            return;
        case PAGE_VIEW_PROFILE:
            SetPage(id, new ViewProfilePage(server));
            return;
        case PAGE_CREATE_PROFILE:
            SetPage(id, new CreateProfilePage(m_controller, PAGE_FIRST_SECTION));
            return;
        default:
            break;
    }
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    const int n = id - PAGE_FIRST_SECTION;
    if (n < 0 || n >= sections.size()) {
        return;
    }
    const int next = n == sections.size() - 1 ? -1 : id + 1;
    SetPage(id, new EditPrivilegeSectionPage(sections[n], next, server));
}

void UserAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    const ProfileData profile(Field(QStringLiteral("profile")));
    const UserData user(Field(QStringLiteral("user")));
    m_saving = true;
    m_controller->AddUser(user, profile);
}

void UserAddWizard::SlotAddUserDone(bool blSuccess, const Json::Value &jsonResp)
{
    if (!m_saving) {
        return;
    }
    m_saving = false;
    UnmaskWithClear();
    if (blSuccess) {
        // The account now holds the uploaded photo: the form keeps it rather than cancelling it.
        if (auto *page = qobject_cast<UserInfoPage *>(GetPage(PAGE_USER_INFO))) {
            page->GetForm()->CommitChange();
        }
        SlotClose();
        return;
    }
    BorvMsgWidget::ShowErrorMsgBox(this, jsonResp);
}
