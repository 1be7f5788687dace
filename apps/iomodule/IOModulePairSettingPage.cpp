/*
 * Wraps one IOModulePairSetting as a wizard step: the server id comes from the wizard's fields on
 * the way in, the pairing leaves as a wizard field on the way out. The build test comes before the
 * legality test, so a partly filled page stays rather than being judged.
 */
#include "apps/iomodule/IOModulePairSettingPage.h"

#include "apps/iomodule/IOModulePairSetting.h"
#include "strings/StrTable.h"

IOModulePairSettingPage::IOModulePairSettingPage() : BorvWizardPage(nullptr)
{
    m_content = new IOModulePairSetting(this);
    SetPageContent(m_content);
    SetPageTitle(StrTable::LoadStr(StrTable::iomodule_camera_pairing));
}

void IOModulePairSettingPage::LoadPairInfo(const Json::Value &params)
{
    // An empty or absent field is the signed-in server.
    m_content->LoadPairInfo(Field(QStringLiteral("ServerId")).toInt(), params);
}

WIZARD_VALIDATE_RESULT IOModulePairSettingPage::ValidatePage()
{
    if (m_content->IsBuilding()) {
        return VALIDATE_STAY;  // the ports' field sets are still going in
    }
    if (!m_content->IsLegal()) {
        return VALIDATE_INVALID;
    }
    emit SigFieldChanged(QStringLiteral("CamPair"), m_content->MakeSettingQVar());
    return VALIDATE_PASS;
}

void IOModulePairSettingPage::SlotUnmask()
{
    UnmaskWithClear();
}
