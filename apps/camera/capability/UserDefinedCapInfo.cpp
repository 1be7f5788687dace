/*
 * Builds the probe request for a camera without a database model and turns the answer into the
 * device record. Either LoadParams writes m_params, from refresh parameters or from the editor's
 * fields, and CheckParams then tests them against kParamRule. CapCallback passes a good reply on
 * to AcceptReply and reports a bad one by signals. StoreCap keeps one answer in m_cap, which both
 * getters return and ParseDeviceCap knows how to read; UpdateParam stores and parses a capability
 * without a request.
 */
#include "apps/camera/capability/UserDefinedCapInfo.h"

#include <json/json.h>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "apps/camera/editor/device/StreamPathParts.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/CapRefreshParams.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace UserDefinedCapInfoFile {

// Source types of the editor's source type box.
const int kSourceHttp = 2;
const int kSourceFile = 3;

// Names and types must match what both LoadParams overloads write: a member renamed or retyped
// there but not here makes CheckParams refuse the request. They also write userDefinePath, which
// is not required.
const char *const kParamRule =
    "{type: object, required: {camId: int, vendor: string, model: string, camIP: string, camPort: int, "
    "camUser: string, camPass: string, camSourcePath: string, camVdoType: string, camStreamingType: string}}";

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

}  // namespace UserDefinedCapInfoFile

using namespace UserDefinedCapInfoFile;

UserDefinedCapInfo::UserDefinedCapInfo(QObject *parent) : CameraCapInfo(parent), m_cap(new Json::Value())
{
    m_edit = dynamic_cast<AbstractCameraEdit *>(parent);
}

UserDefinedCapInfo::~UserDefinedCapInfo() = default;

void UserDefinedCapInfo::SetCameraEdit(AbstractCameraEdit *edit)
{
    m_edit = edit;
}

bool UserDefinedCapInfo::IsJsonReady()
{
    // False even while m_cap holds an answer, because nothing records which address that answer
    // belongs to.
    return false;
}

bool UserDefinedCapInfo::IsDataReady()
{
    // True even before the first answer, when m_cap is still a null value.
    return true;
}

int UserDefinedCapInfo::GetCapType()
{
    return 2;
}

int UserDefinedCapInfo::GetCrvId()
{
    return m_edit ? m_edit->GetCrvId() : 0;
}

QString UserDefinedCapInfo::GetVideoStmProtocol(const QString &)
{
    if (m_edit) {
        auto *source = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_SOURCE_TYPE, {}));
        // Only the HTTP source type leads away from RTSP: a file source, a missing editor and a
        // box of another type all end at the default below.
        if (source && source->currentData(Qt::UserRole).toInt() == kSourceHttp)
            return QStringLiteral("HTTP");
    }
    return QStringLiteral("RTSP");
}

QString UserDefinedCapInfo::GetMethod()
{
    return QStringLiteral("CamCapUserDefineReso");
}

void UserDefinedCapInfo::LoadParams(const CapRefreshParams &params)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Loading cap info with user defined params");
    Json::Value out(Json::objectValue);
    out["camId"] = params.camId;
    out["vendor"] = Utf8(params.vendor);
    out["model"] = Utf8(params.model);
    out["camIP"] = Utf8(params.ip);
    out["camPort"] = params.port;
    out["camUser"] = Utf8(params.user);
    out["camPass"] = Utf8(params.password);
    out["camSourcePath"] = Utf8(params.sourcePath);
    out["userDefinePath"] = Utf8(params.sourcePath);
    out["camVdoType"] = Utf8(params.videoType);
    // The protocol is read from the editor, not from params, so without an editor it is "RTSP".
    out["camStreamingType"] = Utf8(GetVideoStmProtocol(QString()));
    *m_params = out;
}

void UserDefinedCapInfo::LoadParams()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Loading cap info with user defined params");
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Load params with null camera edit, abort");
        return;
    }
    auto *vendor = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_BRAND, {}));
    auto *model = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_MODEL, {}));
    auto *ip = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_IP, {}));
    auto *port = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_PORT, {}));
    auto *path = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_SOURCE_PATH, {}));
    auto *user = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_USER, {}));
    auto *password = qobject_cast<BorvLineEdit *>(m_edit->GetEditor(EDITOR_IDX_PASSWORD, {}));
    auto *format = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    auto *source = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_SOURCE_TYPE, {}));
    auto *file = qobject_cast<BorvElideLabel *>(m_edit->GetEditor(EDITOR_IDX_SOURCE_FILE, {}));
    // All ten fields must exist, even those the chosen source type does not use. Otherwise
    // m_params keeps its earlier content.
    if (!vendor || !model || !ip || !port || !path || !user || !password || !format || !source || !file) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Some editor not exist, aborting");
        return;
    }
    Json::Value out(Json::objectValue);
    out["camId"] = m_edit->GetCamIdOnRec();
    out["vendor"] = Utf8(vendor->currentData(Qt::UserRole).toString());
    out["model"] = Utf8(model->currentData(Qt::UserRole).toString());
    const int sourceType = source->currentData(Qt::UserRole).toInt();
    // A file has no address to split, so the host and port come from their own boxes, which the
    // other branch does not read.
    if (sourceType == kSourceFile) {
        out["camIP"] = Utf8(ip->text().isEmpty() ? QStringLiteral("127.0.0.1") : ip->text());
        // Empty or non-numeric text becomes 0, which is still an integer and so satisfies the
        // rule.
        out["camPort"] = port->text().toInt();
        // Sent as empty text rather than left out, because the rule requires both members.
        out["camUser"] = "";
        out["camPass"] = "";
        // The path is the label's empty text, not its shown text, so code that sets the chosen
        // file has to put it there.
        out["camSourcePath"] = Utf8(file->GetEmptyText());
        out["userDefinePath"] = Utf8(file->GetEmptyText());
    } else {
        // The stream path holds the account, host, port, path and query of the address.
        const StreamPathParts parts = StreamPathParts::Parse(path->text(), sourceType);
        // The address alone decides here: for "rtsp" style sources as for HTTP, host, port,
        // account and path are the parsed parts, whatever the separate user and password boxes
        // hold.
        out["camIP"] = Utf8(parts.host);
        out["camPort"] = parts.port;
        out["camUser"] = Utf8(parts.user);
        out["camPass"] = Utf8(parts.password);
        out["camSourcePath"] = Utf8(parts.path);
        out["userDefinePath"] = Utf8(parts.path);
    }
    // The rule requires a video type, so a box with no current text falls back to H.264.
    out["camVdoType"] =
        Utf8(format->currentText().isEmpty() ? QStringLiteral("H.264") : format->currentText());
    out["camStreamingType"] = Utf8(GetVideoStmProtocol(QString()));
    *m_params = out;
}

bool UserDefinedCapInfo::CheckParams()
{
    // Validate returns 0 for a match. The journal line gives no values, since m_params holds the
    // password.
    if (VTRYJson::Validate(kParamRule, *m_params) != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Wrong param");
        return false;
    }
    return true;
}

Json::Value &UserDefinedCapInfo::GetCurrentCameraCap()
{
    // Null until the first StoreCap. Later answers are assigned into the same object, so a
    // reference taken earlier stays valid but shows the new content.
    return *m_cap;
}

Json::Value &UserDefinedCapInfo::GetJsonForParsing()
{
    return *m_cap;
}

void UserDefinedCapInfo::StoreCap(const Json::Value &reply)
{
    *m_cap = reply;
}

int UserDefinedCapInfo::ParseDeviceCap(const Json::Value &json)
{
    CamDeviceCap &cap = *GetCamDeviceCap();
    // An answer without videoType reads as 0 and so takes the branch with audio below.
    const int videoType = JsonIn(json, "videoType", 0);
    cap.userDefineReso = QString::fromStdString(JsonIn(json, "userDefineReso", ""));
    // The list is replaced by one entry, the probed type, because a stream given by its address
    // offers no choice of format.
    cap.videoCapList = QStringList{CamCapUtils::MapVideoType(static_cast<VIDEO_TYPE>(videoType))};
    const QString disabled = QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_audio_disable));
    if (videoType == 1) {
        // Motion JPEG carries no audio.
        cap.audioCap = false;
        // The audio fields are set together in both branches, so that a record filled by an
        // earlier answer keeps nothing from the other case.
        cap.defAudio = 0;
        cap.AudioList = QStringList{disabled};
    } else {
        cap.audioCap = true;
        cap.defAudio = 6;
        cap.AudioList = QStringList{disabled, StrTable::LoadStr(StrTable::camera_camera_field_disable_msg)};
    }
    return 0;
}

int UserDefinedCapInfo::ParseDevAdvCap(const Json::Value &)
{
    // Reads nothing and leaves the record alone, as the next two parsers do; 0 is also what
    // ParseDeviceCap returns.
    return 0;
}

int UserDefinedCapInfo::ParseRecCap(const Json::Value &)
{
    return 0;
}

int UserDefinedCapInfo::ParseOptimizationCap(const Json::Value &)
{
    return 0;
}

void UserDefinedCapInfo::CapCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Judged from the call's flag and the reply together. The return below keeps the failure
    // signals from following an accepted reply.
    if (ReplySucceeded(success, data)) {
        AcceptReply(data);
        return;
    }
    // No SigRefetch: the editor keeps its form and shows the text.
    emit SigRefreshed(false);
    emit SlgUserCapInfoRefreshError(GetUserDefineResoErr(data));
}

void UserDefinedCapInfo::UpdateParam(const Json::Value &cap)
{
    // Stored first, because ParseCamJson takes no argument and so has to work on what the source
    // holds.
    StoreCap(cap);
    ParseCamJson();
}

void UserDefinedCapInfo::FakeRefresh()
{
    // Reports success without looking at m_cap or parsing it again, so a capability should have
    // been stored before, for example by UpdateParam.
    emit SigBeforeRefetch();
    emit SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
}
