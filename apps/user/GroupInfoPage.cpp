/*
 * Puts the shared group form into the wizard: the wizard field "group" fills it on the first
 * visit, and a record that passes Validate goes back out through SigFieldChanged.
 */
#include "apps/user/GroupInfoPage.h"

#include "apps/user/GroupData.h"
#include "apps/user/GroupInfoForm.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

GroupInfoPage::GroupInfoPage(UserController *controller) : m_controller(controller)
{
    m_form = new GroupInfoForm(controller, GROUP_INFO_FORM_ADD, this);
    SetPageContent(m_form);
    SetPageTitle(StrTable::LoadStr(StrTable::user_group_information));
    connect(m_form, &GroupInfoForm::SigWebFailure, this, [this] {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    });
}

void GroupInfoPage::InitializePage()
{
    // A second FromData would overwrite the typed text and commit it, so later visits leave the
    // form alone.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_form->FromData(GroupData(Field(QStringLiteral("group"))));
}

WIZARD_VALIDATE_RESULT GroupInfoPage::ValidatePage()
{
    // On invalid input the field "group" keeps its former value.
    if (!m_form->Validate()) {
        return VALIDATE_INVALID;
    }
    emit SigFieldChanged(QStringLiteral("group"), m_form->Data().Data());
    return VALIDATE_PASS;
}
