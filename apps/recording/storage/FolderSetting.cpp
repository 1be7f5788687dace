#include "apps/recording/storage/FolderSetting.h"

#include <QSet>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"

namespace FolderSettingFile {

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

}  // namespace FolderSettingFile

FolderSetting FolderSetting::FromRecShare(const Json::Value &record)
{
    FolderSetting folder = FromRecShare(record, QHash<int, QString>());
    BorvServerInfo server;
    if (const BorvServerList *servers = GlobalStore::GetServerList()) {
        if (servers->GetServerInfo(folder.crvId, server, false) == 0)
            folder.serverName = server.GetName();
    }
    return folder;
}

QHash<int, QString> FolderSetting::ServerNames(const Json::Value &list)
{
    QHash<int, QString> names;
    const BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers || !list.isArray())
        return names;
    QSet<int> seen;
    for (const Json::Value &record : list) {
        const int crvId = JsonIn(record, "shareCrvId", 0);
        if (seen.contains(crvId))
            continue;
        seen.insert(crvId);
        BorvServerInfo server;
        if (servers->GetServerInfo(crvId, server, false) == 0)
            names.insert(crvId, server.GetName());
    }
    return names;
}

FolderSetting FolderSetting::FromRecShare(const Json::Value &record, const QHash<int, QString> &serverNames)
{
    using FolderSettingFile::Text;
    FolderSetting folder;
    folder.shareId = JsonIn(record, "shareId", -1);
    folder.crvId = JsonIn(record, "shareCrvId", 0);
    folder.shareIdOnRec = folder.crvId == 0 ? folder.shareId : JsonIn(record, "shareIdOnRec", -1);
    folder.mountType = JsonIn(record, "mountType", 0);
    folder.volumeFormat = JsonIn(record, "volumeFormat", 0);
    folder.mountStatus = JsonIn(record, "mountStatus", 0);
    folder.quota = JsonIn(record, "quota", 0.0);
    folder.shareName = Text(record, "shareName");
    folder.description = Text(record, "description");
    folder.sharePath = Text(record, "sharePath");
    folder.shareVolume = Text(record, "shareVolume");
    folder.mountSource = Text(record, "mountSource");
    folder.blHidden = JsonIn(record, "blHidden", false);
    folder.blAutoMount = JsonIn(record, "blAutoMount", false);
    folder.blCOW = JsonIn(record, "blCOW", false);
    folder.encType = JsonIn(record, "encType", 0);
    folder.blMigrating = JsonIn(record, "blMigrating", false);
    folder.enableRecLimit = JsonIn(record, "enableRecLimit", false);
    folder.recLimitGB = JsonIn(record, "recLimitGB", 0);
    folder.camCnt = JsonIn(record, "camCnt", 0);
    folder.serverName = serverNames.value(folder.crvId);
    return folder;
}

FolderSetting FolderSetting::FromExistFolder(const Json::Value &record, int crvId)
{
    using FolderSettingFile::Text;
    FolderSetting folder;
    folder.crvId = crvId;
    folder.shareName = Text(record, "value");
    folder.quota = JsonIn(record, "freesize", 0);
    folder.shareVolume = Text(record, "vol_path");
    folder.enableShareCow = JsonIn(record, "enable_share_cow", false);
    return folder;
}

FolderSetting FolderSetting::FromRemoteFolder(const Json::Value &record, int crvId)
{
    using FolderSettingFile::Text;
    FolderSetting folder;
    folder.crvId = crvId;
    folder.blAutoMount = JsonIn(record, "blAutoMount", false);
    folder.sharePath = Text(record, "mountPoint");
    folder.mountSource = Text(record, "mountSource");
    folder.mountType = JsonIn(record, "mountType", 0);
    return folder;
}

bool FolderSetting::CompareFolderByName(const FolderSetting &a, const FolderSetting &b)
{
    static const QString kDefault = QStringLiteral("wardex");
    const bool aDefault = a.shareName == kDefault;
    const bool bDefault = b.shareName == kDefault;
    if (aDefault || bDefault)
        return aDefault && !bDefault;
    return a.shareName < b.shareName;
}

bool FolderSetting::CompareFolderByServer(const FolderSetting &a, const FolderSetting &b)
{
    const bool aLocal = a.crvId == 0;
    const bool bLocal = b.crvId == 0;
    if (aLocal != bLocal)
        return aLocal;
    if (!aLocal && a.serverName != b.serverName)
        return a.serverName < b.serverName;
    return CompareFolderByName(a, b);
}
