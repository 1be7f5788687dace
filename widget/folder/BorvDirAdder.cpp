#include "widget/folder/BorvDirAdder.h"

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/folder/BorvDirLister.h"

BorvDirAdder::BorvDirAdder(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<QList<DirData>>();
}

BorvDirAdder::~BorvDirAdder()
{
    if (m_reqId) {
        AbortReq(m_reqId);
    }
}

void BorvDirAdder::AddDir(QString folderPath, QString name, int serverId)
{
    Json::Value params(Json::objectValue);
    params["force_parent"] = false;
    params["folder_path"] = folderPath.toStdString();
    params["name"] = name.toStdString();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Add dir, params = '%s'", VTRYJson::Write(params).c_str());
    if (m_reqId) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Trovedock.CreateFolder"), QStringLiteral("create"), 2, serverId,
                         params,
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<BorvDirAdder>(this, &BorvDirAdder::AddBack)));
}

QList<DirData> BorvDirAdder::ParseDirData(const Json::Value &data)
{
    QList<DirData> list;
    if (!data.isObject() || !data.isMember("folders")) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Response format error");
        return list;
    }
    const Json::Value &folders = data["folders"];
    if (!folders.isArray()) {
        return list;
    }
    for (const Json::Value &entry : folders) {
        list.append(BorvDirLister::ParseSingleDir(entry));
    }
    return list;
}

void BorvDirAdder::AddBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Dir add callback, Response = '%s'", VTRYJson::Write(data).c_str());
    if (ok) {
        emit SigDirAdded(ParseDirData(data));
    } else {
        emit SigDirAddFailed(GetErrorMsg(data));
    }
}
