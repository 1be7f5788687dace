/*
 * Collects a target folder and a set of cameras over two wizard pages and sends them to the server
 * as one save request. Finishing goes from DoFinish, which checks the free space, to ExportCam,
 * which masks the window and sends, and then to ExportCamCallback, which lifts the mask and closes
 * the wizard or reports the error. m_reqId links these steps: it is positive while a reply is
 * awaited, and it lets a resend or the destructor cancel the request.
 */
#include "apps/camera/importexport/CamExportWizard.h"

#include <QStringList>

#include <json/json.h>

#include "apps/camera/importexport/ExportCamSelector.h"
#include "apps/camera/importexport/ExportFolderSelector.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvDevInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

CamExportWizard::CamExportWizard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    SetWizardTitle(StrTable::LoadStr(StrTable::cam_archiving_wizard_export));
    setMinimumSize(730, 470);
    // 16777215 is Qt's QWIDGETSIZE_MAX, so the window has a minimum size but no upper limit.
    setMaximumSize(16777215, 16777215);
    SetWindowFlag(4 | 8, true);
    CreatePage(PAGE_FOLDER);
}

CamExportWizard::~CamExportWizard()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

void CamExportWizard::CreatePage(int id)
{
    // A page is built at most once; asking for it again keeps the existing one together with what
    // the user entered.
    if (GetPage(id))
        return;
    switch (id) {
        case PAGE_FOLDER:
            SetPage(id, new ExportFolderSelector);
            break;
        case PAGE_CAMERA:
            SetPage(id, new ExportCamSelector);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandle PageId %d", id);
            break;
    }
}

void CamExportWizard::DoFinish()
{
    auto *folder = qobject_cast<ExportFolderSelector *>(GetPage(PAGE_FOLDER));
    // A missing page or a folder record without "freesize" counts as 0 and is refused. The test is
    // strict: 1 is still refused, 2 is enough.
    const int freeSize = folder ? JsonIn(folder->GetSelectFolderData(), "freesize", 0) : 0;
    if (freeSize > 1) {
        ExportCam();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_status_no_space),
                              ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CamExportWizard::ExportCam()
{
    auto *folder = qobject_cast<ExportFolderSelector *>(GetPage(PAGE_FOLDER));
    auto *cameras = qobject_cast<ExportCamSelector *>(GetPage(PAGE_CAMERA));
    if (!folder || !cameras)
        return;
    // Masked only after both pages were found, since the early return above sends no request and
    // no reply would come to lift the mask.
    MaskWithStatus(STATUS_SAVING);
    QStringList ids;
    for (const BorvDevInfo &camera : cameras->GetPicker()->GetSelectedCamList())
        ids << QString::number(camera.id);
    Json::Value params(Json::objectValue);
    params["name"] = folder->GetName().toStdString();
    params["share"] = JsonIn(folder->GetSelectFolderData(), "value", "");
    // The ids go out as one comma-separated string, for example "3,7,12", not as a JSON array.
    params["camlistid"] = ids.join(QLatin1Char(',')).toStdString();
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Export"), QStringLiteral("Save"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamExportWizard>(
                             this, &CamExportWizard::ExportCamCallback)));
}

void CamExportWizard::ExportCamCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // The request is finished, so its id is dropped before the wizard can close; otherwise the
    // destructor would try to abort it.
    m_reqId = 0;
    UnmaskWithClear();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Taken before SlotClose, because closing deletes the wizard and no member may be used after
    // that. The message box therefore hangs on the owner window, and the QPointer turns null if
    // that window is gone too.
    const QPointer<BorvBaseWindow> owner = GetModalWinPair().second;
    SlotClose();
    if (owner)
        BorvMsgWidget::ShowMsgBox(owner, StrTable::LoadStr(StrTable::cam_archiving_export_complete), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
}
