/*
 * Wraps a VAInfoPage as a wizard step: the constructor loads it from a null record, and a check
 * that passes hands the chosen values on as wizard fields.
 */
#include "apps/videoanalytics/VAWizardInfoPage.h"

#include "apps/videoanalytics/VAInfoPage.h"
#include "strings/StrTable.h"

VAWizardInfoPage::VAWizardInfoPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_general));
    m_page = new VAInfoPage(this, true);
    m_page->Import(Json::Value());
    SetPageContent(m_page);
}

WIZARD_VALIDATE_RESULT VAWizardInfoPage::ValidatePage()
{
    // An invalid form returns before any signal, so the fields keep what an earlier pass gave
    // them.
    if (!m_page->IsValid()) {
        return VALIDATE_INVALID;
    }
    emit SigFieldChanged(QStringLiteral("name"), m_page->GetName());
    emit SigFieldChanged(QStringLiteral("camera_id"), m_page->GetCamera());
    emit SigFieldChanged(QStringLiteral("analyze_type"), m_page->GetAnalyzeType());
    return VALIDATE_PASS;
}

Json::Value VAWizardInfoPage::Export() const
{
    return m_page->Export();
}
