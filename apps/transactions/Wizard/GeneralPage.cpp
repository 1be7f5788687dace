/*
 * Feeds the hosted page a server id, first from the constructor and later from crv_id changes, and
 * publishes its values as wizard fields once Validate passes.
 */
#include "apps/transactions/Wizard/GeneralPage.h"

#include <json/json.h>

#include "apps/transactions/Wizard/EmitJsonField.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "strings/StrTable.h"

GeneralPage::GeneralPage(int crvId, QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_display));
    m_page = new TransWizardGeneralPage(this);
    m_page->InitPairedCamRelatedWidget(crvId);
    SetPageContent(m_page);
}

void GeneralPage::SlotUpdateCrvToLoadCam(const QString &strField, QVariant Value)
{
    // Other field names are ignored, so they do not reload the cameras; a value toInt cannot
    // convert counts as 0.
    if (strField == QLatin1String("crv_id")) {
        m_page->InitPairedCamRelatedWidget(Value.toInt());
    }
}

WIZARD_VALIDATE_RESULT GeneralPage::ValidatePage()
{
    if (!m_page->Validate()) {
        return VALIDATE_INVALID;
    }
    Json::Value object(Json::objectValue);
    m_page->FillParams(object);
    EmitJsonField(this, object);
    return VALIDATE_PASS;
}
