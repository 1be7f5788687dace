/*
 * Sends the format request for the edited camera's storage card and turns the reply into a text.
 * Format gathers the parameters with BuildParams, logs them through LoggedParams and sends them;
 * ReadReply cuts the reply down to its result, which ReplyText maps to a string.
 * FormatWebApiCallback reports each outcome, and Format calls it directly when nothing can be
 * sent. BuildParams and LoggedParams are static because CheckStorage uses them as well.
 */
#include "apps/camera/cgi/FormatStorage.h"

#include <json/json.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiReadAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace FormatStorageFile {

std::string FsUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

// Takes the data stored with the selected item, not the text on show; an item without such data
// gives an empty string.
std::string FsItemData(BorvComboBox *box)
{
    return FsUtf8(box->currentData(Qt::UserRole).toString());
}

}  // namespace FormatStorageFile

using namespace FormatStorageFile;

FormatStorage::FormatStorage(QObject *parent, AbstractCameraEdit *edit) : QObject(parent), m_edit(edit)
{
}

FormatStorage::~FormatStorage() = default;

bool FormatStorage::BuildParams(AbstractCameraEdit *edit, Json::Value &params)
{
    // Emptied first, so members left in the caller's value never reach the request.
    params = Json::Value(Json::objectValue);
    if (!edit)
        return false;
    // The cast gives null both for a missing editor and for one of another class, so the single
    // check below covers the two cases.
    auto line = [edit](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, {}));
    };
    auto combo = [edit](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
    };
    BorvLineEdit *host = line(EDITOR_IDX_IP);
    BorvLineEdit *port = line(EDITOR_IDX_PORT);
    BorvComboBox *vendor = combo(EDITOR_IDX_BRAND);
    BorvComboBox *model = combo(EDITOR_IDX_MODEL);
    BorvComboBox *channel = combo(EDITOR_IDX_CHANNEL);
    BorvLineEdit *user = line(EDITOR_IDX_USER);
    BorvLineEdit *pass = line(EDITOR_IDX_PASSWORD);
    if (!host || !port || !vendor || !model || !channel || !user || !pass)
        return false;
    const int crvId = edit->GetCrvId();
    const int camId = edit->GetCamId();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The server is asked about the camera by the id it has there, which the source list looks up;
    // without a list the editor's own id is sent.
    params["camId"] = sources ? sources->GetCamIdOnRec(crvId, camId) : camId;
    params["host"] = FsUtf8(host->text());
    // The port stays text exactly as typed; no number is parsed or checked here.
    params["port"] = FsUtf8(port->text());
    params["user"] = FsUtf8(user->text());
    params["pass"] = FsUtf8(pass->text());
    params["vendor"] = FsItemData(vendor);
    params["model"] = FsItemData(model);
    // The channel is sent as the text on show, unlike vendor and model, which are sent as item
    // data.
    params["ch"] = FsUtf8(channel->currentText());
    return true;
}

void FormatStorage::Format()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Start format");
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no camera edit is available for getting information");
        FormatWebApiCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
        return;
    }
    Json::Value params;
    if (!BuildParams(m_edit, params)) {
        // Reported as a failure, so that the page leaves its formatting state.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Some editor needed is null, format storage abort");
        FormatWebApiCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
        return;
    }
    // Added here and not in BuildParams, because CheckStorage shares that method and sends no
    // timeout.
    params["timeout"] = "300";
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Format storage params = '%s'",
             FormatStorage::LoggedParams(params).c_str());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending format storage webapi");
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Wizard"), QStringLiteral("FormatSDCard"), 1,
                         m_edit->GetCrvId(), params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiReadAdapter<FormatStorage>(
                             this, &FormatStorage::ReadReply, &FormatStorage::FormatWebApiCallback)),
                         QList<std::string>{"pass"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Emits nothing itself, so a caller that drops the request has to leave its waiting state on its
// own. With the id at 0 a second call does nothing.
void FormatStorage::Abort()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

std::string FormatStorage::LoggedParams(const Json::Value &params)
{
    // Works on a copy: the password has to stay in the parameters that are sent afterwards.
    Json::Value shown = params;
    // removeMember is meant for objects, so a value of another type goes straight to the writer.
    if (shown.isObject())
        shown.removeMember("pass");
    return VTRYJson::WriteRedacted(shown);
}

Json::Value FormatStorage::ReadReply(const Json::Value &data)
{
    Json::Value kept(Json::objectValue);
    // A missing result becomes 0 already here, so ReplyText cannot tell it from a reported
    // success.
    kept["result"] = JsonIn(data, "result", 0);
    return kept;
}

// The success flag is looked at first, because a failed request carries no usable result: its
// missing value would read as 0, the code for success. A result of 2 gives the busy text and 3 the
// general failure.
QString FormatStorage::ReplyText(bool success, const Json::Value &data)
{
    if (!success)
        return StrTable::LoadStr(StrTable::edge_storage_format_fail);
    switch (JsonIn(data, "result", 0)) {
        case 0:
            return StrTable::LoadStr(StrTable::edge_storage_format_successfully);
        case 2:
            return StrTable::LoadStr(StrTable::edge_storage_format_busy);
        case -1:
            return StrTable::LoadStr(StrTable::edge_storage_sd_card_no_card);
        default:
            return StrTable::LoadStr(StrTable::edge_storage_format_fail);
    }
}

void FormatStorage::FormatWebApiCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Format storage callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::WriteRedacted(data).c_str());
    // Reset ahead of the signal, so a slot may call Format again without its new id being wiped.
    m_reqId = 0;
    emit SigFormatDone(ReplyText(success, data));
}
