/*
 * Sends one storage card query for the edited camera and turns its outcome into a text and a
 * colour. Check takes its parameters from FormatStorage::BuildParams, so both card requests
 * describe the camera alike. Each outcome, including a failure before anything is sent, goes
 * through CheckWebApiCallback, which is the one place that emits SigCheckDone. In those early
 * failures the signal comes before Check returns.
 */
#include "apps/camera/cgi/CheckStorage.h"

#include <json/json.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/cgi/FormatStorage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiReadAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace CheckStorageFile {

// KiB in a GiB: 1024 * 1024.
constexpr double kCsKibPerGib = 1048576.0;

// One decimal: 1572864 KiB gives "1.5", and a negative size gives "0.0".
QString CsGib(long long kib)
{
    return QString::number(static_cast<double>(qMax(0LL, kib)) / kCsKibPerGib, 'f', 1);
}

}  // namespace CheckStorageFile

using namespace CheckStorageFile;

CheckStorage::CheckStorage(QObject *parent, AbstractCameraEdit *edit) : QObject(parent), m_edit(edit)
{
}

CheckStorage::~CheckStorage() = default;

void CheckStorage::Check()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Start check");
    // m_edit is set only in the constructor, so when it is null no request was ever sent and there
    // is none to abort.
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no camera edit is available for getting information");
        CheckWebApiCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
        return;
    }
    Json::Value params;
    if (!FormatStorage::BuildParams(m_edit, params)) {
        // Reported as a failure, so that the page leaves its checking state.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Some editor needed is null, check storage abort");
        // Must precede the callback, which sets m_reqId to 0: the id of a pending request would be
        // lost and its reply could still arrive.
        Abort();
        CheckWebApiCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Check storage params = '%s'",
             FormatStorage::LoggedParams(params).c_str());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Check storage webapi");
    Abort();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Wizard"), QStringLiteral("CheckSDCardSize"), 1,
                         m_edit->GetCrvId(), params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiReadAdapter<CheckStorage>(
                             this, &CheckStorage::ReadReply, &CheckStorage::CheckWebApiCallback)),
                         QList<std::string>{"pass"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CheckStorage::Abort()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

Json::Value CheckStorage::ReadReply(const Json::Value &data)
{
    Json::Value kept(Json::objectValue);
    kept["status"] = JsonIn(data, "status", -1);
    // The 0LL default selects the 64-bit reading; 2 TiB is 2147483648 KiB, one more than a 32-bit
    // int holds. The cast names the exact JsonCpp type, since a plain long long can be ambiguous
    // among the constructors of Json::Value.
    kept["size"] = Json::Int64(JsonIn(data, "size", 0LL));
    kept["usedSize"] = Json::Int64(JsonIn(data, "usedSize", 0LL));
    return kept;
}

// Uses the same defaults as ReadReply, so a missing status reads as -1 and gives the "no card"
// text. The colour is an empty string when there is no skin.
void CheckStorage::ReplyText(bool success, const Json::Value &data, QString &text, QString &color)
{
    Skin *skin = GetSkinInstance();
    if (success && JsonIn(data, "status", -1) == 0) {
        const long long total = JsonIn(data, "size", 0LL);
        const long long used = JsonIn(data, "usedSize", 0LL);
        // A used size of 1572864 and a total of 31457280 show as "1.5 / 30.0". All four texts go
        // into one arg call, so a percent sign in a loaded string is not taken for a place marker.
        text = QStringLiteral("%1: %2 / %3 (%4)")
                   .arg(StrTable::LoadStr(StrTable::edge_storage_sd_card_ready), CsGib(used), CsGib(total),
                        StrTable::LoadStr(StrTable::vtry_common_size_gb));
        color = skin ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name()
                     : QString();
        return;
    }
    text = StrTable::LoadStr(StrTable::edge_storage_sd_card_no_card);
    color =
        skin ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name() : QString();
}

void CheckStorage::CheckWebApiCallback(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Check storage callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    // Cleared before the signal, so a slot that calls Check again keeps the id of its new request.
    m_reqId = 0;
    QString text;
    QString color;
    ReplyText(success, data, text, color);
    emit SigCheckDone(text, color);
}
