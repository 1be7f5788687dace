#include "player/camera/ShareFolderInfo.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "storeutil/StatusStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace ShareFolderInfoFile {

QString Text(const Json::Value &folder, const char *key)
{
    return QString::fromStdString(JsonIn(folder, key, ""));
}

}  // namespace ShareFolderInfoFile

using namespace ShareFolderInfoFile;

ShareFolderInfo::ShareFolderInfo(QObject *parent) : QObject(parent), m_shareData(new Json::Value()) {}

ShareFolderInfo::~ShareFolderInfo()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
}

void ShareFolderInfo::SetCrvId(int crvId)
{
    m_crvId = crvId;
}

void ShareFolderInfo::Refresh()
{
    RequestShareFolder();
}

void ShareFolderInfo::RequestShareFolder()
{
    Json::Value params(Json::objectValue);
    params["blIncldMigrating"] = true;
    params["blIncldEncUnmount"] = true;
    params["blIncldRemoteAbnormal"] = true;
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
    m_requestCrvId = m_crvId;
    m_requestId = SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("ListRecShare"), 1, m_crvId,
                             params, QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ShareFolderInfo>(
                                 this, &ShareFolderInfo::RequestShareFolderDone)),
                             nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ShareFolderInfo::RequestShareFolderDone(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    m_requestId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request Recording Share Folder Failed.");
        emit SigRefreshFailed();
        return;
    }
    *m_shareData = data;
    m_dataCrvId = m_requestCrvId;
    emit SigRefresh();
}

int ShareFolderInfo::FolderCount() const
{
    // A count beyond the list would only add empty folders; a hostile count must not make the
    // lists grow without bound.
    const Json::Value &list = VTRYJson::MemberOrNull(*m_shareData, "sharelist");
    const int listed = list.isArray() ? static_cast<int>(std::min<Json::ArrayIndex>(list.size(), INT_MAX)) : 0;
    return std::max(0, std::min(JsonIn(*m_shareData, "total", 0), listed));
}

const Json::Value &ShareFolderInfo::Folder(int index) const
{
    return VTRYJson::MemberOrNull(*m_shareData, "sharelist")[static_cast<Json::ArrayIndex>(index)];
}

QList<QString> ShareFolderInfo::GetShareFolderNameList() const
{
    QList<QString> names;
    const int count = FolderCount();
    for (int i = 0; i < count; ++i) {
        names.append(Text(Folder(i), "shareName"));
    }
    return names;
}

QList<QString> ShareFolderInfo::GetSharePathList() const
{
    QList<QString> paths;
    const int count = FolderCount();
    for (int i = 0; i < count; ++i) {
        paths.append(Text(Folder(i), "sharePath"));
    }
    return paths;
}

QList<QString> ShareFolderInfo::GetDisplayNameList() const
{
    QList<QString> names;
    const int count = FolderCount();
    for (int i = 0; i < count; ++i) {
        const Json::Value &folder = Folder(i);
        const QString volume =
            GetFormatedVolumeName(Text(folder, "shareVolume"), JsonIn(folder, "mountType", 0), m_dataCrvId);
        names.append(QStringLiteral("%1 (%2)").arg(Text(folder, "shareName"), volume));
    }
    return names;
}

QString ShareFolderInfo::GetDefaultSharePath() const
{
    const int count = FolderCount();
    for (int i = 0; i < count; ++i) {
        const Json::Value &folder = Folder(i);
        if (Text(folder, "shareName") == QLatin1String("wardex")) {
            return Text(folder, "sharePath");
        }
    }
    return QString();
}

int ShareFolderInfo::GetShareVolSize(int index) const
{
    if (index < 0 || index >= FolderCount()) {
        return 0;
    }
    const double quota = std::trunc(JsonIn(Folder(index), "quota", 0.0));
    // A quota beyond the int range reads as its nearest bound rather than an undefined value.
    return static_cast<int>(std::max<double>(INT_MIN, std::min<double>(INT_MAX, quota)));
}
