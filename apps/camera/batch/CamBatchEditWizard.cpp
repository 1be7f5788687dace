/*
 * Collects a batch edit from two pages and sends it as one request. Page 0 supplies the attributes
 * and page 1 the cameras; both are made on first use from the same camera id. DoFinish masks the
 * window and sends, and the helper's signals decide whether the wizard closes or stays open with a
 * message.
 */
#include "apps/camera/batch/CamBatchEditWizard.h"

#include <json/json.h>

#include "apps/camera/batch/CamAttributeSelectPage.h"
#include "apps/camera/batch/CamCameraSelectPage.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

CamBatchEditWizard::CamBatchEditWizard(const CamEditorParams &params) : m_params(params)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::BATCH_EDIT_WIZARD_SIZE));
    // Lifts the size limit so that the maximize flag set next has room to take effect.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    SetWizardTitle(StrTable::LoadStr(StrTable::camera_batch_camera_batch_edit));
    SetStartId(0);
}

CamAttributeSelectPage *CamBatchEditWizard::GetAttributeSelectPage()
{
    if (!m_attributePage) {
        m_attributePage = new CamAttributeSelectPage(m_params.camId);
    }
    return m_attributePage;
}

CamCameraSelectPage *CamBatchEditWizard::GetCameraSelectPage()
{
    if (!m_cameraPage) {
        m_cameraPage = new CamCameraSelectPage(m_params.camId);
    }
    return m_cameraPage;
}

CamBatchAddHelper *CamBatchEditWizard::GetCamBatchHelper()
{
    if (!m_helper) {
        m_helper = new CamBatchAddHelper(this);
        connect(m_helper, &CamBatchAddHelper::SigBatchEditApplied, this, &CamBatchEditWizard::SlotCamEdited);
        connect(m_helper, &CamBatchAddHelper::SigBatchEditFailed, this, &CamBatchEditWizard::SlotShowMsgWidget);
    }
    return m_helper;
}

void CamBatchEditWizard::CreatePage(int id)
{
    switch (id) {
        case 0:
            SetPage(0, GetAttributeSelectPage());
            break;
        case 1:
            SetPage(1, GetCameraSelectPage());
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Create page with unhandled id = '%d'", id);
            break;
    }
}

// Both pages write into the same JSON object, beside the two ids set here, so their member names
// must not collide. The mask stays until one of the two result slots runs.
void CamBatchEditWizard::DoFinish()
{
    Json::Value request(Json::objectValue);
    request["goldCamId"] = m_params.camId;
    request["camOwnerCrvId"] = m_params.ownerCrvId;
    GetAttributeSelectPage()->ExportToJson(request);
    GetCameraSelectPage()->ExportToJson(request);
    MaskWithStatus(STATUS_SAVING);
    GetCamBatchHelper()->BatchEditCam(request);
}

// The signal can follow close() because WA_DeleteOnClose defers the deletion.
void CamBatchEditWizard::SlotCamEdited(int EditProcessId)
{
    UnmaskWithClear();
    close();
    emit SigBatEditProcessStart(EditProcessId);
}

// Leaves the wizard open with its pages intact, so the user can change something and finish again.
void CamBatchEditWizard::SlotShowMsgWidget(QString strMsg)
{
    UnmaskWithClear();
    BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}
