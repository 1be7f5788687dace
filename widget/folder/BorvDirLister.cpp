#include "widget/folder/BorvDirLister.h"

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace BorvDirListerFile {

const char *const kListApi = "BORV.Trovedock.List";
// A listing may hold at most this many entries, whatever "total" claims.
constexpr int kMaxEntries = 100000;

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

}  // namespace BorvDirListerFile

BorvDirLister::BorvDirLister(QObject *parent, int serverId, DIR_LIST_MODE mode)
    : QObject(parent), m_serverId(serverId), m_mode(mode),
      m_pattern(QStringLiteral("*.jpg,*.jpeg,*.gif,*.bmp,*.png"))
{
    qRegisterMetaType<DirData>();
    qRegisterMetaType<QList<DirData>>();
}

BorvDirLister::~BorvDirLister()
{
    if (m_folderReqId) {
        AbortReq(m_folderReqId);
    }
    if (m_fileReqId) {
        AbortReq(m_fileReqId);
    }
}

void BorvDirLister::SetPattern(const QString &pattern)
{
    m_pattern = pattern;
}

Json::Value BorvDirLister::GetAdditionalParams()
{
    Json::Value additional(Json::arrayValue);
    additional.append("real_path");
    additional.append("type");
    return additional;
}

void BorvDirLister::AbortFolderReq()
{
    if (m_folderReqId) {
        AbortReq(m_folderReqId);
        m_folderReqId = 0;
    }
}

int BorvDirLister::Send(const char *method, int version, const Json::Value &params,
                        void (BorvDirLister::*back)(bool, const Json::Value &, const Json::Value &,
                                                    QSharedPointer<Destructible>))
{
    return SendWebApi(QString::fromLatin1(BorvDirListerFile::kListApi), QString::fromLatin1(method), version,
                      m_serverId, params,
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvDirLister>(this, back)));
}

void BorvDirLister::ListShare()
{
    Json::Value params(Json::objectValue);
    if (m_mode == DIR_LIST_FOLDER) {
        params["onlywritable"] = true;
        params["enum_cluster"] = true;
        params["status_filter"] = "valid";
    }
    params["additional"] = GetAdditionalParams();
    params["sort_by"] = "name";
    params["node"] = "fm_root";
    params["filetype"] = "dir";
    if (VTRY_LOG_ENABLED(LOG_CATEG_UI, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "List share, params = '%s'", VTRYJson::Write(params).c_str());
    }
    AbortFolderReq();
    emit SigBeforeList();
    m_folderReqId = Send("list_share", 2, params, &BorvDirLister::ListShareBack);
}

void BorvDirLister::ListDir(QString folderPath, QString childPath)
{
    Json::Value params(Json::objectValue);
    params["onlywritable"] = true;
    params["filetype"] = "dir";
    params["status_filter"] = "valid";
    params["enum_cluster"] = true;
    params["node"] = QStringLiteral("remote%1").arg(folderPath).toStdString();
    params["sort_by"] = "name";
    params["sort_direction"] = "ASC";
    params["folder_path"] = folderPath.toStdString();
    params["child_path"] = childPath.toStdString();
    params["additional"] = GetAdditionalParams();
    if (VTRY_LOG_ENABLED(LOG_CATEG_UI, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "List dir, params = '%s'", VTRYJson::Write(params).c_str());
    }
    AbortFolderReq();
    emit SigBeforeList();
    m_folderReqId = Send("list", 2, params, &BorvDirLister::ListDirBack);
}

void BorvDirLister::ListFile(QString folderPath)
{
    Json::Value params(Json::objectValue);
    params["offset"] = 0;
    params["limit"] = 1000;
    params["sort_by"] = "name";
    params["sort_direction"] = "ASC";
    params["additional"] = "real_path,type";
    params["pattern"] = m_pattern.toStdString();
    params["folder_path"] = folderPath.toStdString();
    params["filetype"] = "file";
    if (VTRY_LOG_ENABLED(LOG_CATEG_UI, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "List dir, params = '%s'", VTRYJson::Write(params).c_str());
    }
    if (m_fileReqId) {
        AbortReq(m_fileReqId);
        m_fileReqId = 0;
    }
    emit SigBeforeFileList();
    m_fileReqId = Send("list", 1, params, &BorvDirLister::ListFileBack);
}

DirData BorvDirLister::ParseSingleDir(const Json::Value &entry)
{
    using namespace BorvDirListerFile;
    DirData dir;
    dir.isDir = JsonIn(entry, "isdir", true);
    dir.name = Text(entry, "name");
    dir.path = Text(entry, "path");
    if (entry.isObject() && entry.isMember("additional")) {
        dir.realPath = Text(entry["additional"], "real_path");
    }
    return dir;
}

QList<DirData> BorvDirLister::ParseDirList(const Json::Value &data, DIR_TYPE type)
{
    QList<DirData> list;
    const int total = JsonIn(data, "total", 0);
    const Json::Value &entries = VTRYJson::MemberOrNull(data, type == DIR_TYPE_SHARE ? "shares" : "files");
    if (!entries.isArray()) {
        return list;
    }
    const int count = qMin(qMin(total, int(entries.size())), BorvDirListerFile::kMaxEntries);
    for (int i = 0; i < count; ++i) {
        list.append(ParseSingleDir(entries[Json::ArrayIndex(i)]));
    }
    return list;
}

void BorvDirLister::ListShareBack(bool ok, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    emit SigListed();
    m_folderReqId = 0;
    if (ok) {
        // The reply is a whole share list: written out only when the line is kept.
        if (VTRY_LOG_ENABLED(LOG_CATEG_UI, LOG_LEVEL_DEBUG)) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "List share callback, response = '%s'",
                     VTRYJson::Write(data).c_str());
        }
        emit SigShareDirListed(ParseDirList(data, DIR_TYPE_SHARE));
    } else {
        emit SigShareDirListFailed(GetErrorMsg(data));
    }
}

void BorvDirLister::ListDirBack(bool ok, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible>)
{
    emit SigListed();
    m_folderReqId = 0;
    if (ok) {
        emit SigDirListed(BorvDirListerFile::Text(params, "folder_path"), ParseDirList(data, DIR_TYPE_FILE),
                          BorvDirListerFile::Text(params, "child_path"));
    } else {
        emit SigDirListFailed(GetErrorMsg(data));
    }
}

void BorvDirLister::ListFileBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_fileReqId = 0;
    if (!ok) {
        emit SigFileListFailed(GetErrorMsg(data));
    }
    // After a failure the data hold no "total": the file list is cleared once the error is out.
    emit SigListFileBack(ParseDirList(ok ? data : Json::Value(), DIR_TYPE_FILE));
}
