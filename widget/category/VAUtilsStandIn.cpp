/*
 * Checks the playback privilege on the client first, then packs a task id and an end time into a
 * query for a single recording and sends it to the task's server.
 */
#include "widget/category/VAUtilsStandIn.h"

#include "store/PrivUtils.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/BorvMsgWidget.h"

namespace VAUtilsStandInFile {

// The privilege operation of playing recordings.
constexpr PRIV_OPER_SETTING kOperPlay = 2;

}  // namespace VAUtilsStandInFile

int VAUtils::LoadQvaRecording(QWidget *parent, int crvId, int taskId, int endTime, int pairedCamId,
                              QSharedPointer<BorvWebApiCallback> callback)
{
    // On refusal callback is dropped without being called, so a caller has to take the 0 as its
    // answer.
    if (!PrivUtils::IsOperAllow(VAUtilsStandInFile::kOperPlay)) {
        BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return 0;
    }
    Json::Value params(Json::objectValue);
    // The id travels as text: task 12 goes out as the string "12", not as a number or an array.
    params["taskIdList"] = std::to_string(taskId);
    params["endTime"] = endTime;
    params["limit"] = 1;
    params["blIncludeSnapshot"] = false;
    params["QvaPairedCamId"] = pairedCamId;
    return SendWebApi(QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("List"), 1, crvId, params,
                      QSharedPointer<Destructible>(new IdHolder(crvId)), std::move(callback), nullptr,
                      BorvWebApi::REDIRECT_NONE, false, false);
}
