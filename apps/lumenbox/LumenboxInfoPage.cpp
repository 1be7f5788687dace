#include "apps/lumenbox/LumenboxInfoPage.h"

#include "apps/lumenbox/LumenboxInfoForm.h"
#include "strings/StrTable.h"

LumenboxInfoPage::LumenboxInfoPage(LumenboxController *controller)
{
    SetPageTitle(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    m_form = new LumenboxInfoForm(this, controller);
    SetPageContent(m_form);
}

WIZARD_VALIDATE_RESULT LumenboxInfoPage::ValidatePage()
{
    emit SigFieldChanged(QStringLiteral("InfoPageHiddenField"), QVariant(m_form->GetHiddenFields()));
    return m_form->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}

void LumenboxInfoPage::GetJsonData(Json::Value &out)
{
    m_form->GetJsonData(out);
}
