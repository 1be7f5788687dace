/*
 * Builds the wizard's steps, loads port and pairing data for the device entered, and sends
 * everything in one save. A validated device page triggers three slots in turn: one picks the step
 * after pairing, the other two load the next pages from the device page's parameters. DoFinish
 * then gathers the pages' fields, and SaveCallback either closes the wizard or leaves it open with
 * the error.
 */
#include "apps/iomodule/IOModuleAddWizard.h"

#include "apps/iomodule/IOModuleAdvSettingPage.h"
#include "apps/iomodule/IOModuleDeviceInfoPage.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModulePairSettingPage.h"
#include "apps/iomodule/IOModulePortSettingPage.h"
#include "apps/iomodule/IOModuleServerSelectPage.h"
#include "desktop/CmsUtil.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace IOModuleAddWizardFile {

const char *const kApi = "BORV.Vantory.IOModule";
// These ids are used both to register pages and to name the next one, so they must stay distinct.
// Away from a central host, id 0 is not registered and the wizard starts at 1.
constexpr int kServerPage = 0;
constexpr int kDevicePage = 1;
constexpr int kPortPage = 2;
constexpr int kPairingPage = 3;
constexpr int kAdvancedPage = 4;

}  // namespace IOModuleAddWizardFile

IOModuleAddWizard::IOModuleAddWizard(IOModuleGlobalInfo *info) : m_info(info)
{
    using namespace IOModuleAddWizardFile;
    // Qt deletes the wizard once it closes, so a plain pointer kept by a caller dangles after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::iomodule_add_wizard_title));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::ADD_WIZARD_SIZE));
    m_device = new IOModuleDeviceInfoPage(info);
    m_ports = new IOModulePortSettingPage(info);
    m_pairing = new IOModulePairSettingPage;
    m_advanced = new IOModuleAdvSettingPage(info);
    SetPage(kDevicePage, m_device);
    SetPage(kPortPage, m_ports);
    SetPage(kPairingPage, m_pairing);
    SetPage(kAdvancedPage, m_advanced);
    if (CmsUtil::IsCmsHost()) {
        m_server = new IOModuleServerSelectPage;
        SetPage(kServerPage, m_server);
        SetStartId(kServerPage);
    } else {
        SetStartId(kDevicePage);
    }
    // In this order: the last step is decided before the ports and the pairing load.
    connect(m_device, &IOModuleDeviceInfoPage::SigDataValidated, this, &IOModuleAddWizard::SlotSetPortSettingNextPage);
    connect(m_device, &IOModuleDeviceInfoPage::SigDataValidated, this, &IOModuleAddWizard::SlotLoadPortInfo);
    connect(m_device, &IOModuleDeviceInfoPage::SigDataValidated, this, &IOModuleAddWizard::SlotLoadPairInfo);
}

// Runs at each validation because the user can go back and enter another device, so both branches
// set the next page. If the first device supports NTP and the second does not, the next page goes
// from 4 to -1 and the time server choice is reset. A deleted m_info reads as null and counts as
// unsupported.
void IOModuleAddWizard::SlotSetPortSettingNextPage()
{
    using namespace IOModuleAddWizardFile;
    if (m_info && m_info->IsNtpCapSupported()) {
        m_advanced->UpdateNtpServerList();
        m_pairing->SetNextPage(kAdvancedPage);
    } else {
        m_advanced->Reset();
        m_pairing->SetNextPage(-1);
    }
}

void IOModuleAddWizard::SlotLoadPortInfo()
{
    MaskWithStatus(STATUS_LOADING);
    m_ports->LoadPortInfo(m_device->GetEnumPortWebapiParams());
}

void IOModuleAddWizard::SlotLoadPairInfo()
{
    MaskWithStatus(STATUS_LOADING);
    m_pairing->LoadPairInfo(m_device->GetCamPairingWebapiParams());
}

void IOModuleAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    QVariantMap fields;
    // Each name is both the wizard field looked up and the key WizardSaveParams receives, so a
    // rename has to cover both sides.
    for (const char *name : {"ServerId", "DevInfo", "IOPort", "CamPair", "Adv"}) {
        fields.insert(QLatin1String(name), Field(QLatin1String(name)));
    }
    const Json::Value params =
        IOModuleEditorRules::WizardSaveParams(fields, CmsUtil::IsCmsHost(), CmsUtil::IsCmsPaired());
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleAddWizard>(this, &IOModuleAddWizard::SaveCallback));
    // The wizard stays masked from here until SaveCallback.
    SendWebApi(QString::fromLatin1(IOModuleAddWizardFile::kApi), QStringLiteral("Save"), 1, 0, params,
               QSharedPointer<Destructible>(), callback, {"passWord"}, nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}

void IOModuleAddWizard::SaveCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Unmasked before the outcome is checked, so after an error the user can correct the entries
    // and finish again.
    UnmaskWithClear();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Emitted before closing, because closing leads to deletion and receivers may still use the
    // wizard.
    emit SigFinished();
    SlotClose();
}
