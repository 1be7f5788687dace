/*
 * Sends one stop request and lives until its reply. Send creates the object, passes it to the
 * callback adapter as the target of StopBack and keeps the request id; StopBack then schedules the
 * deletion. The returned pointer is therefore good only until the reply has been handled.
 */
#include "player/ManualRecStopRequest.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

ManualRecStopRequest *ManualRecStopRequest::Send(QObject *parent, const QString &cameraIds)
{
    Json::Value params;
    params["action"] = "stop";
    params["cameraIds"] = cameraIds.toStdString();
    // Created before sending, because the adapter needs the object that takes the reply.
    auto *request = new ManualRecStopRequest(parent);
    request->m_reqId = SendWebApi(
        QStringLiteral("BORV.Vantory.ExternalRecording"), QStringLiteral("Record"), 3, 0, params,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<ManualRecStopRequest>(request, &ManualRecStopRequest::StopBack)));
    // An id of 0 or less means nothing was sent, so the object is deleted here and not in
    // StopBack.
    if (request->m_reqId <= 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Stop Manual Recording could not be sent");
        delete request;
        return nullptr;
    }
    return request;
}

void ManualRecStopRequest::StopBack(bool success, const Json::Value &reply, const Json::Value &params,
                                    QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    deleteLater();
    if (success) {
        return;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Stop Manual Recording Failed, jsonResp:%s",
             VTRYJson::Write(reply, false).c_str());
    // The deletion is only queued, so parent() still works; a parent that is no widget gives a
    // null one for the box.
    BorvMsgWidget::ShowMsgBox(qobject_cast<QWidget *>(parent()), GetErrorMsg(reply), ICON_TYPE_EXCLAMATION,
                              MSG_BTNS_OK);
}
