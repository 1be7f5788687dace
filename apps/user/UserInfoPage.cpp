/*
 * Hosts the add form as a wizard page and carries the account record between the form and the
 * wizard's field "user", read on the first showing and written whenever validation passes.
 */
#include "apps/user/UserInfoPage.h"

#include "apps/user/UserData.h"
#include "apps/user/UserInfoForm.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

UserInfoPage::UserInfoPage(UserController *controller) : m_controller(controller)
{
    m_form = new UserInfoForm(controller, USER_INFO_FORM_ADD, this);
    SetPageContent(m_form);
    SetPageTitle(StrTable::LoadStr(StrTable::user_user_info));
    connect(m_form, &UserInfoForm::SigShowUploadMask, this, &UserInfoPage::SlotShowUploadMask);
    // The form only signals that the rules request failed; the page shows the message, and the
    // user can go on typing.
    connect(m_form, &UserInfoForm::SigWebFailure, this, [this] {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    });
}

void UserInfoPage::InitializePage()
{
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    m_form->FromData(UserData(Field(QStringLiteral("user"))));
}

WIZARD_VALIDATE_RESULT UserInfoPage::ValidatePage()
{
    if (!m_form->Validate()) {
        return VALIDATE_INVALID;
    }
    // Data is read only after Validate has passed, because an invalid password pair would be
    // published as "1"/"2".
    emit SigFieldChanged(QStringLiteral("user"), m_form->Data().Data());
    return VALIDATE_PASS;
}

void UserInfoPage::SlotShowUploadMask(bool blShow)
{
    // The page may not belong to a wizard, in which case there is nothing to mask.
    BorvWizard *wizard = GetWizard();
    if (!wizard) {
        return;
    }
    if (blShow) {
        wizard->SlotMask(true);
    } else {
        wizard->SlotUnmask();
    }
}
