/*
 * Guides the user from a configuration file over a recording server to the cameras, then asks the
 * server to import them. The pages publish their choices as named wizard fields, which Submit
 * reads, while DoFinish takes the ticked cameras straight from the table page. Both write into
 * m_params, so DoFinish must store the camera list before it calls Submit. SubmitCallback ends the
 * request and decides by the result whether the wizard closes after its message.
 */
#include "apps/camera/importexport/CamImportWizard.h"

#include "apps/camera/importexport/CamImportTable.h"
#include "apps/camera/importexport/ImportArchiveSelector.h"
#include "apps/camera/importexport/ImportCamSelector.h"
#include "apps/camera/importexport/ImportServerSelector.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace CamImportWizardFile {

// The one error code after which the wizard closes; the other errors leave it open.
const int kCmsDisabled = 407;

}  // namespace CamImportWizardFile

CamImportWizard::CamImportWizard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    SetWizardTitle(StrTable::LoadStr(StrTable::cam_archiving_wizard_import));
    setFixedSize(990, 533);
    CreatePage(PAGE_ARCHIVE);
    // Gives the server field a starting value of 0, the same value Submit falls back to.
    OnFieldChanged(QStringLiteral("camServerId"), 0);
}

CamImportWizard::~CamImportWizard()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

void CamImportWizard::CreatePage(int id)
{
    // Keeps an existing page and the choices made on it when the page is requested again.
    if (GetPage(id))
        return;
    switch (id) {
        case PAGE_ARCHIVE:
            SetPage(id, new ImportArchiveSelector);
            break;
        case PAGE_SERVER:
            SetPage(id, new ImportServerSelector);
            break;
        case PAGE_CAMERA:
            SetPage(id, new ImportCamSelector);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandle PageId %d", id);
            break;
    }
}

void CamImportWizard::DoFinish()
{
    auto *page = qobject_cast<ImportCamSelector *>(GetPage(PAGE_CAMERA));
    // Without the camera page the list is an empty array, so the member is present with the right
    // type in any case.
    m_params["camlist"] = page ? page->GetCamTable()->GetSelectedCamList() : Json::Value(Json::arrayValue);
    Submit();
}

void CamImportWizard::Submit()
{
    // The mask stays until SubmitCallback removes it, on success and on failure alike.
    MaskWithStatus(STATUS_SAVING);
    m_params["camServerId"] = Field(QStringLiteral("camServerId"), 0).toInt();
    m_params["shareName"] = Field(QStringLiteral("shareName")).toString().toStdString();
    m_params["archiveName"] = Field(QStringLiteral("archiveName")).toString().toStdString();
    m_params["actFromHost"] = CmsUtil::IsCmsPaired();
    // A request still pending is dropped first, because m_reqId can track only one.
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Import"), QStringLiteral("Save"), 1, 0, m_params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamImportWizard>(
                             this, &CamImportWizard::SubmitCallback)));
}

void CamImportWizard::SubmitCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Cleared first, so that the destructor does not abort a request that has already been
    // answered.
    m_reqId = 0;
    UnmaskWithClear();
    if (success) {
        // A reply without this flag counts as unchanged and gets the plain completion text.
        const bool capChanged = JsonIn(data, "DpVerDiff", false);
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this,
            StrTable::LoadStr(capChanged ? StrTable::cam_archiving_alert_import_camcap_changed
                                         : StrTable::cam_archiving_import_complete),
            ICON_TYPE_NONE, MSG_BTNS_OK);
        // The wizard is the parent of the box, so it stays until the user confirms; closing it at
        // once would take the message away with it.
        connect(box, &BorvMsgWidget::SigOkClicked, this, &CamImportWizard::SlotClose);
        // Sent right away and not on confirmation, so listeners learn of the import while the
        // message is still showing.
        emit SigImportDone();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    // For other errors nothing is connected: the box goes away and the user can change the choices
    // and finish again.
    if (GetErrorCodeInt(data) == CamImportWizardFile::kCmsDisabled)
        connect(box, &BorvMsgWidget::SigOkClicked, this, &CamImportWizard::SlotClose);
}
