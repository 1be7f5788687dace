#include "apps/user/GroupAddWizard.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/GroupData.h"
#include "apps/user/GroupInfoPage.h"
#include "apps/user/UserController.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/GroupProfileSelectPage.h"
#include "apps/user/ViewProfilePage.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"

GroupAddWizard::GroupAddWizard(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    CreatePage(PAGE_GROUP_INFO);
    SetWizardTitle(StrTable::LoadStr(StrTable::user_add_group_wizard));
    SetStartId(PAGE_GROUP_INFO);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::WIZARD_WIN_SIZE));
    connect(controller, &UserController::SigSaveGroupDone, this, &GroupAddWizard::SlotSaveGroupDone);
}

void GroupAddWizard::CreatePage(int id)
{
    if (GetPage(id)) {
        return;
    }
    const int server = m_controller->GetCrvId();
    switch (id) {
        case PAGE_GROUP_INFO:
            SetPage(id, new GroupInfoPage(m_controller));
            return;
        case PAGE_PROFILE_SELECT:
            SetPage(id, new GroupProfileSelectPage(m_controller));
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

void GroupAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    const ProfileData profile(Field(QStringLiteral("profile")));
    const GroupData group(Field(QStringLiteral("group")));
    m_saving = true;
    m_controller->SaveGroup(group, profile);
}

void GroupAddWizard::SlotSaveGroupDone(bool blSuccess, const Json::Value &jsonResp)
{
    if (!m_saving) {
        return;
    }
    m_saving = false;
    UnmaskWithClear();
    if (blSuccess) {
        SlotClose();
        return;
    }
    BorvMsgWidget::ShowErrorMsgBox(this, jsonResp);
}
