/*
 * Answers questions about servers from the global stores: address, port, session cookie, model and
 * status. Server id 0 stands for the local host, and other ids are looked up in the server list.
 * The statuses of recording servers are the only state held here, in a map whose readers and
 * writers all take the same mutex.
 */
#include "storeutil/ServerLookupUtils.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <cmath>

#include "core/CommonUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

namespace ServerLookupUtilsFile {
QMutex g_recCrvLock;
QMap<QString, int> g_recCrvStatus;

// The model of a known server; empty for an unknown one.
QString ModelOf(int serverId)
{
    BorvServerInfo info;
    // A result other than 0 means the lookup failed. The empty model then makes IsNvrModel and
    // IsQuillet answer false for an unknown server.
    if (GlobalStore::GetServerList()->GetServerInfo(serverId, info, true) != 0) {
        return QString();
    }
    return info.GetModel();
}
}  // namespace ServerLookupUtilsFile

int GetServerInfo(int serverId, BorvServerInfo &info, bool widen)
{
    return GlobalStore::GetServerList()->GetServerInfo(serverId, info, widen);
}

QString GetMasterIp()
{
    return GlobalStore::GetServerList()->GetLocalhost().GetIp();
}

int GetMasterHttpPort()
{
    return GlobalStore::GetServerList()->GetLocalhost().GetPort();
}

QString GetSlaveCrvIp(int serverId)
{
    return GlobalStore::GetServerList()->GetServerInfo(serverId).GetIp();
}

int GetSlaveCrvHttpPort(int serverId)
{
    return GlobalStore::GetServerList()->GetServerInfo(serverId).GetPort();
}

QString GetServerIp(int serverId)
{
    return serverId != 0 ? GetSlaveCrvIp(serverId) : GetMasterIp();
}

int GetServerHttpPort(int serverId)
{
    return serverId != 0 ? GetSlaveCrvHttpPort(serverId) : GetMasterHttpPort();
}

QString GetRealLocalHostIp()
{
    return GetMasterIp();
}

int GetUid()
{
    return static_cast<int>(GlobalStore::GetGlobalInfo()->GetUid());
}

int GetLocalMachinePort()
{
    return 0;
}

// A remote server's cookie carries only its session id. The local one comes from the connection
// itself and gains the second cookie only when dual authentication left a value.
QString GetCookie(int serverId)
{
    if (serverId != 0) {
        return QStringLiteral("id=%1").arg(GlobalStore::GetServerList()->GetServerInfo(serverId).GetSid());
    }
    const BorvConnectionInfo conn = GlobalStore::GetGlobalInfo()->GetConnectionInfo();
    QString cookie = QStringLiteral("id=%1").arg(conn.session.sid);
    if (!conn.session.dualAuthCookie.isEmpty()) {
        cookie += QStringLiteral("; vnt_dual_auth=%1").arg(conn.session.dualAuthCookie);
    }
    return cookie;
}

bool IsCrvOnlineSts(int status)
{
    return status == 0 || status == 14;
}

bool IsCrvSrcType(EVENT_SRC_TYPE type)
{
    return type == 0 || type == 1 || type == 2;
}

// -1 means that nothing is remembered for the id, so don't store -1 as a real status.
int GetRecCrvStatus(QString id)
{
    QMutexLocker locker(&ServerLookupUtilsFile::g_recCrvLock);
    return ServerLookupUtilsFile::g_recCrvStatus.value(id, -1);
}

void SetRecCrvStatus(QString id, int status)
{
    QMutexLocker locker(&ServerLookupUtilsFile::g_recCrvLock);
    ServerLookupUtilsFile::g_recCrvStatus.insert(id, status);
}

void ClearRecCrvStatusList()
{
    QMutexLocker locker(&ServerLookupUtilsFile::g_recCrvLock);
    ServerLookupUtilsFile::g_recCrvStatus.clear();
}

// Appends to what the caller passes in: "5" with a remembered "7" becomes "5,7". Pass an empty
// string for a plain list. The ids come in string order, so "10" precedes "9".
void GetRecCrvIdList(QString &text)
{
    QMutexLocker locker(&ServerLookupUtilsFile::g_recCrvLock);
    for (auto it = ServerLookupUtilsFile::g_recCrvStatus.constBegin();
         it != ServerLookupUtilsFile::g_recCrvStatus.constEnd(); ++it) {
        if (!text.isEmpty()) {
            text += QLatin1Char(',');
        }
        text += it.key();
    }
}

// Takes the margin off on all four sides before scaling. Corner x 10, width 100, margin 2 and
// scale 1.5 give left 18 and width 144.
QRect MapRectToVoDev(const QPoint &corner, const QSize &size, int margin, double scale)
{
    // Nearest integer, halves towards plus infinity.
    auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    const int left = round((corner.x() + margin) * scale);
    const int top = round((corner.y() + margin) * scale);
    const int width = round((size.width() - 2 * margin) * scale);
    const int height = round((size.height() - 2 * margin) * scale);
    // This QRect constructor takes the bottom-right corner as inclusive, hence the -1: left 18 and
    // width 144 end at 161.
    return QRect(QPoint(left, top), QPoint(left + width - 1, top + height - 1));
}

bool IsNvr()
{
    // The name may be null, which counts as no NVR.
    const char *model = GetLocalDevModelName();
    return model && QString::fromUtf8(model).contains(QLatin1String("NVR"), Qt::CaseInsensitive);
}

bool IsNvrLocalFile(bool flag)
{
    // A true flag settles the answer without reading the local model.
    return flag ? false : IsNvr();
}

bool IsNvrModel(int serverId)
{
    return ServerLookupUtilsFile::ModelOf(serverId).contains(QLatin1String("NVR"), Qt::CaseInsensitive);
}

bool IsQuillet(int serverId)
{
    return ServerLookupUtilsFile::ModelOf(serverId).contains(QLatin1String("Quillet"), Qt::CaseInsensitive);
}

bool IsBasicMode()
{
    return false;
}
