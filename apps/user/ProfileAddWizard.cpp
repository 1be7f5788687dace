/*
 * Makes the wizard's pages on demand, sends the finished profile through the controller and
 * decides what each reply does. DoFinish raises m_saving before the request goes out, and a reply
 * that finds it down is ignored, because the controller's signal reaches every wizard connected to
 * it. The taken-name reply is sorted out in the constructor's handler; the rest go to
 * SlotAddProfileDone.
 */
#include "apps/user/ProfileAddWizard.h"

#include <json/json.h>

#include "apps/privilege/ProfileData.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/ProfiledAddWizard.h"
#include "apps/user/UserController.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

namespace ProfileAddWizardFile {

// The server's answer to a name another profile has.
constexpr int kNameTaken = 419;

}  // namespace ProfileAddWizardFile

ProfileAddWizard::ProfileAddWizard(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::user_add_profile_wizard));
    CreatePage(0);
    SetStartId(0);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::WIZARD_WIN_SIZE));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    connect(controller, &UserController::SigAddProfileDone, this, [this](bool success, const Json::Value &reply) {
        // Without a save of its own, even a 419 falls through to SlotAddProfileDone, which drops
        // it.
        if (!success && m_saving && GetErrorCodeInt(reply) == ProfileAddWizardFile::kNameTaken) {
            RefuseTakenName();
            return;
        }
        SlotAddProfileDone(success);
    });
}

void ProfileAddWizard::CreatePage(int id)
{
    // A page made earlier is kept, so what was typed there survives going back and forth.
    if (GetPage(id)) {
        return;
    }
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    if (id == 0) {
        SetPage(id, new CreateProfilePage(m_controller, 1));
        return;
    }
    const int n = sections.size();
    if (id < 1 || id > n) {
        BorvWizard::CreatePage(id);
        return;
    }
    // With 5 sections, id 1 edits sections[0] and leads to 2, while id 5 edits sections[4] and
    // passes -1, no next page.
    SetPage(id, new EditPrivilegeSectionPage(sections[id - 1], id == n ? -1 : id + 1, m_controller->GetCrvId()));
}

void ProfileAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    // Raised before the call, so that a reply arriving from within AddProfile would count too.
    m_saving = true;
    m_controller->AddProfile(ProfileData(Field(QStringLiteral("profile"))));
}

void ProfileAddWizard::SlotAddProfileDone(bool blSuccess)
{
    // Another window's profile is not this wizard's business.
    if (!m_saving) {
        return;
    }
    m_saving = false;
    UnmaskWithClear();
    if (blSuccess) {
        SlotClose();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void ProfileAddWizard::RefuseTakenName()
{
    // Another profile took the name since the list was read: back on the first page, the name
    // refused with the reason beside it; every page keeps what it holds.
    m_saving = false;
    UnmaskWithClear();
    // The history must shrink with each step back; one entry left means the first page.
    while (GetHistory().size() > 1) {
        SlotPrevious();
    }
    auto *page = qobject_cast<CreateProfilePage *>(GetPage(0));
    if (!page) {
        return;
    }
    BorvInvalidField::Refuse(page->GetNameEdit(),
                             StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
}
