/*
 * Connects the wizard to one embedded form: entering the page hands the form the information
 * page's hidden fields, leaving it is refused while the form is locked, and the JSON is the form's
 * own.
 */
#include "apps/lumenbox/LumenboxSystemPage.h"

#include "apps/lumenbox/LumenboxSystemForm.h"
#include "strings/StrTable.h"

LumenboxSystemPage::LumenboxSystemPage(LumenboxController *controller)
{
    SetPageTitle(StrTable::LoadStr(StrTable::lumenbox_system_settings));
    m_form = new LumenboxSystemForm(this, controller);
    SetPageContent(m_form);
}

void LumenboxSystemPage::InitializePage()
{
    m_form->InitByHiddenField(Field(QStringLiteral("InfoPageHiddenField")).toMap());
}

WIZARD_VALIDATE_RESULT LumenboxSystemPage::ValidatePage()
{
    return m_form->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}

void LumenboxSystemPage::GetJsonData(Json::Value &out)
{
    m_form->GetJsonData(out);
}
