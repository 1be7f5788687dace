#include "apps/client/FirmwareUpdateWizard.h"

#include "apps/client/FirmwareUpdatePage.h"
#include "apps/client/FirmwareUploadPage.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

FirmwareUpdateWizard::FirmwareUpdateWizard(const Json::Value &record, int connectionId, int serverId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_blHideBackOnLastPage = true;
    SetWizardTitle(StrTable::LoadStr(StrTable::client_fw_title));
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_UPDATE_WIZARD_SIZE));
    m_upload = new FirmwareUploadPage(this, record, connectionId, serverId);
    m_update = new FirmwareUpdatePage(this, connectionId, serverId);
    SetPage(kUploadPage, m_upload);
    SetPage(kUpdatePage, m_update);
    SetStartId(kUploadPage);
}

void FirmwareUpdateWizard::DoFinish()
{
    SlotClose();
}
