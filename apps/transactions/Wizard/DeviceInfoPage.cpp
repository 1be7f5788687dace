/*
 * Wires the information page into the wizard: the crv_id field goes in on entry, and the filled
 * JSON object goes out as fields after a passing Validate.
 */
#include "apps/transactions/Wizard/DeviceInfoPage.h"

#include <json/json.h>

#include "apps/transactions/Wizard/EmitJsonField.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "strings/StrTable.h"

DeviceInfoPage::DeviceInfoPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_page = new TransWizardInfoPage(this);
    SetPageContent(m_page);
}

int DeviceInfoPage::NextId()
{
    // Read at each call, so changing the connector changes the route: web API gives 3, anything
    // else 2.
    return m_page->GetSelectedConnector() == POS_CONNECTOR_WEBAPI ? 3 : 2;
}

void DeviceInfoPage::InitializePage()
{
    m_page->InitCrvId(Field(QStringLiteral("crv_id")).toInt());
}

WIZARD_VALIDATE_RESULT DeviceInfoPage::ValidatePage()
{
    if (!m_page->Validate()) {
        return VALIDATE_INVALID;
    }
    Json::Value object(Json::objectValue);
    m_page->FillParams(object);
    EmitJsonField(this, object);
    return VALIDATE_PASS;
}
