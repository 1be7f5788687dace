#include "apps/user/ProfiledAddWizard.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/UserController.h"
#include "apps/user/ViewProfilePage.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

ProfiledAddWizard::ProfiledAddWizard(UserController *controller, int titleId) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::StringID(titleId)));
    SetStartId(PAGE_RECORD);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::WIZARD_WIN_SIZE));
}

void ProfiledAddWizard::CreatePage(int id)
{
    if (GetPage(id)) {
        return;
    }
    const int server = m_controller->GetCrvId();
    switch (id) {
        case PAGE_RECORD:
            SetPage(id, MakeRecordPage());
            return;
        case PAGE_PROFILE_SELECT:
            SetPage(id, MakeProfileSelectPage());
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

void ProfiledAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    const ProfileData profile(Field(QStringLiteral("profile")));
    m_saving = true;
    Send(profile);
}

void ProfiledAddWizard::SaveDone(bool blSuccess, const Json::Value &jsonResp)
{
    if (!m_saving) {
        return;
    }
    m_saving = false;
    UnmaskWithClear();
    if (blSuccess) {
        OnSaved();
        SlotClose();
        return;
    }
    if (BorvLineEdit *name = TakenName(jsonResp)) {
        while (GetHistory().size() > 1 && CurrentPage() && !CurrentPage()->isAncestorOf(name)) {
            SlotPrevious();
        }
        BorvInvalidField::Refuse(name, StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        return;
    }
    BorvMsgWidget::ShowErrorMsgBox(this, jsonResp);
}
