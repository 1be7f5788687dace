/*
 * Saves the two edge pages of the camera window as one request and answers for their unsaved
 * changes. Save takes the exported state of both pages, LoadEdgeSaveParams turns the two hashes
 * into typed JSON members, and SaveCallback handles the reply. Success makes the present values
 * the new originals of both pages, which is what ends their dirty state. IsDirty and Revert go
 * through the tab widget instead and never cause it to be made.
 */
#include "apps/camera/editor/edge/EdgeSettingsGroup.h"

#include <json/json.h>

#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/tab/BorvTabWidget.h"

namespace EdgeSettingsGroupFile {

// Picks the JSON type of a member, so it has to agree with the type the page stores under that
// key: a flag marked as text would be sent as a string.
enum EgKIND
{
    EgKIND_BOOL,
    EgKIND_INT,
    EgKIND_TEXT,
};

struct EgMember
{
    const char *key;
    EgKIND kind;
};

// Each key serves twice, as the name in the page's state and as the name in the request. A new
// setting of these kinds needs just a row here, once its page saves it.
const EgMember kEgStorageMembers[] = {
    {"edgeStgEnabled", EgKIND_BOOL},     {"edgeStgRecMode", EgKIND_INT},
    {"edgeStgRecDays", EgKIND_INT},      {"edgeStgRecStartTime", EgKIND_TEXT},
    {"edgeStgRecStopTime", EgKIND_TEXT}, {"edgeRecordProfile", EgKIND_INT},
    {"edgeStgPreRecTime", EgKIND_TEXT},  {"edgeStgPostRecTime", EgKIND_TEXT},
    {"edgeStgRecTime", EgKIND_TEXT},
};
const EgMember kEgRetrieveMembers[] = {
    {"edgeStgRetEnabled", EgKIND_BOOL},
    {"edgeStgDownloadSch", EgKIND_TEXT},
};
// Kept out of the table because its value is checked before it is written.
const char kEgRetrieveMethod[] = "edgeStgRetrieve";
// The method saved when the page has none (or an unknown one): retrieve on reconnection.
constexpr int kEgFallbackMethod = 2;

void EgWrite(Json::Value &params, const EgMember &member, const QHash<QString, QVariant> &state)
{
    // A key missing from the state gives an invalid QVariant, which is written as false, 0 or an
    // empty text, so the member is present in the request either way.
    const QVariant value = state.value(QString::fromLatin1(member.key));
    switch (member.kind) {
        case EgKIND_BOOL:
            params[member.key] = value.toBool();
            break;
        case EgKIND_INT:
            params[member.key] = value.toInt();
            break;
        case EgKIND_TEXT:
            params[member.key] = value.toString().toUtf8().toStdString();
            break;
    }
}

}  // namespace EdgeSettingsGroupFile

using namespace EdgeSettingsGroupFile;

EdgeSettingsGroup::EdgeSettingsGroup(FullCameraEdit *window)
    : QObject(window), m_window(window)
{
}

// The tabs are made when the Edge recording tab first shows: before that nothing on them changed.
bool EdgeSettingsGroup::IsDirty()
{
    BorvTabWidget *tabs = m_window->Pages()->EdgeTabsIfMade();
    return tabs && tabs->IsDirty();
}

void EdgeSettingsGroup::Revert()
{
    // Without tabs there is no edit to take back.
    if (BorvTabWidget *tabs = m_window->Pages()->EdgeTabsIfMade())
        tabs->Revert();
}

void EdgeSettingsGroup::LoadEdgeSaveParams(Json::Value &params, const QHash<QString, QVariant> &storage,
                                           const QHash<QString, QVariant> &retrieve)
{
    for (const EgMember &member : kEgStorageMembers)
        EgWrite(params, member, storage);
    for (const EgMember &member : kEgRetrieveMembers)
        EgWrite(params, member, retrieve);
    // A method box without a current item exports 0, which is none of the three codes and is sent
    // as 2; a 3 passes unchanged.
    const int method = retrieve.value(QString::fromLatin1(kEgRetrieveMethod)).toInt();
    params[kEgRetrieveMethod] = method == EdgeRetrieveEdit::RETRIEVE_ON_SCHEDULE ||
                                        method == EdgeRetrieveEdit::RETRIEVE_LOST_RECORDING ||
                                        method == EdgeRetrieveEdit::RETRIEVE_DO_NOTHING
                                    ? method
                                    : kEgFallbackMethod;
}

void EdgeSettingsGroup::Save()
{
    if (!m_window)
        return;
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_saving), 1, 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Saving edge settings");
    Json::Value params(Json::objectValue);
    params["id"] = m_window->GetCamId();
    // Both pages are sent whole, whichever was edited. ExportState builds the retrieve page if it
    // was never shown, so its members come from real controls.
    LoadEdgeSaveParams(params, m_window->GetEdgeStorageEdit()->ExportState(),
                       m_window->GetEdgeRetrieveEdit()->ExportState());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending save edge web api");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Edge save params = [%s]",
             VTRYJson::WriteRedacted(params).c_str());
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Save"), 9, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<EdgeSettingsGroup>(
                             this, &EdgeSettingsGroup::SaveCallback)));
}

void EdgeSettingsGroup::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "jsonResp:[%s]", VTRYJson::WriteRedacted(data).c_str());
    // Cleared for success and failure alike, since the request is over in both cases.
    m_reqId = 0;
    if (!ok) {
        // The pages keep their changes (the tab stays dirty); the server says why.
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, 5000);
        return;
    }
    if (m_window) {
        // Done only after the server has accepted the values: storing them as originals in Save
        // would make a failed save look clean and leave Revert nothing to go back to.
        m_window->GetEdgeStorageEdit()->SaveOriginalState();
        m_window->GetEdgeRetrieveEdit()->SaveOriginalState();
    }
    emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
}
