/*
 * Hosts the port editor as a wizard step: the editor's load-finished signal lifts the mask, and
 * validation hands the rows' data to a wizard field once they are complete and legal.
 */
#include "apps/iomodule/IOModulePortSettingPage.h"

#include "apps/iomodule/IOModulePortSetting.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"

IOModulePortSettingPage::IOModulePortSettingPage(IOModuleGlobalInfo *info) : BorvWizardPage(nullptr)
{
    m_content = new IOModulePortSetting(this, info, 0, 0, 0);
    SetPageContent(m_content);
    SetPageTitle(StrTable::LoadStr(StrTable::camera_io_port));
    connect(m_content, &IOModulePortSetting::SigLoadPortSettingFinished, this, &IOModulePortSettingPage::SlotUnmask);
}

void IOModulePortSettingPage::LoadPortInfo(const Json::Value &params)
{
    m_content->LoadPortSetting(params);
}

WIZARD_VALIDATE_RESULT IOModulePortSettingPage::ValidatePage()
{
    // Comes before the legality check, since a verdict or port data taken now would cover only
    // part of the module.
    if (m_content->IsBuilding()) {
        return VALIDATE_STAY;  // the rows are still going in
    }
    if (!m_content->IsLegal()) {
        return VALIDATE_INVALID;
    }
    emit SigFieldChanged(QStringLiteral("IOPort"), VTRYJson::ToQVariant(m_content->MakePortData()));
    return VALIDATE_PASS;
}

void IOModulePortSettingPage::SlotUnmask()
{
    UnmaskWithClear();
}
