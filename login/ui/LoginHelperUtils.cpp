#include "login/ui/LoginHelperUtils.h"

#include "core/JournalSender.h"
#include "login/ui/LoginFormData.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"

namespace LoginHelperUtilsFile {

// The fourth number of a "major.minor.micro-build" text; 0 for any other text.
int BuildNumber(const QString &version)
{
    int major = 0;
    int minor = 0;
    int micro = 0;
    int build = 0;
    if (!VersionUtils::ParseVersion(version, major, minor, micro, build)) {
        return 0;
    }
    return build;
}

}  // namespace LoginHelperUtilsFile

void LoginHelperUtils::StoreLoginPanelLoginInfo(LoginFormData &form)
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const BorvConnectionInfo conn = info->GetConnectionInfo();
    form.address = conn.connection.farlinkId.isEmpty()
                       ? QStringLiteral("%1:%2").arg(conn.connection.host).arg(conn.connection.port)
                       : conn.connection.farlinkId;
    form.user = info->GetUserName();
    form.password = info->GetPassword();
    form.https = conn.connection.https;
}

bool LoginHelperUtils::CheckDeviceMinVersionSatisfy(QString &message)
{
    const QString current = VersionUtils::GetClientFullVersion();
    const QString minimum = GlobalStore::GetGlobalInfo()->GetClientMinVersion();
    if (VersionUtils::CompareVersion(current, minimum) >= 0) {
        return true;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING,
             "Current version [%s] is smaller than minimum required version [%s]",
             current.toUtf8().constData(), minimum.toUtf8().constData());
    message =
        StrTable::LoadStr(StrTable::localdisplay_msg_incompatible_upgrade_tip)
            .replace(QStringLiteral("{0}"), QString::number(LoginHelperUtilsFile::BuildNumber(minimum)));
    return false;
}

bool LoginHelperUtils::CheckVntMinVersionSatisfy(QString &message)
{
    const QString server = GlobalStore::GetGlobalInfo()->GetVntVersion();
    VersionUtils::GetClientFullVersion();  // reads the version resource, which holds the minimum too
    const QString minimum = VersionUtils::GetClientVntMinVersion();
    if (VersionUtils::CompareVersion(server, minimum) >= 0) {
        return true;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING,
             "Server Vnt version [%s] is smaller than minimum required Vnt version [%s]",
             server.toUtf8().constData(), minimum.toUtf8().constData());
    message =
        StrTable::LoadStr(StrTable::localdisplay_msg_ban_old_server_version)
            .replace(QStringLiteral("{0}"), QString::number(LoginHelperUtilsFile::BuildNumber(minimum)));
    return false;
}
