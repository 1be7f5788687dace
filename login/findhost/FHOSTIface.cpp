#include "login/findhost/FHOSTIface.h"

#include <net/if.h>
#include <QNetworkInterface>
#include <cstdio>
#include <cstring>

#include "login/findhost/FHOSTLog.h"

namespace FHOSTIfaceFile {
const char kSource[] = "findhost/iface";
}

int FHOSTIfaceInitQt(FHOSTLogContext *, FHOSTIface *records, int count)
{
    if (!records || count <= 0)
        return 0;
    int filled = 0;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (filled >= count)
                return filled;
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            FHOSTIface &record = records[filled];
            std::memset(&record, 0, sizeof(record));
            const QByteArray name = iface.humanReadableName().toUtf8().left(63);
            std::memcpy(record.name, name.constData(), static_cast<size_t>(name.size()));
            unsigned mac[6] = {0, 0, 0, 0, 0, 0};
            if (std::sscanf(iface.hardwareAddress().toLatin1().constData(), "%x:%x:%x:%x:%x:%x", &mac[0],
                            &mac[1], &mac[2], &mac[3], &mac[4], &mac[5]) == 6) {
                for (int i = 0; i < 6; ++i)
                    record.mac[i] = static_cast<uint8_t>(mac[i]);
            }
            record.ip = entry.ip().toIPv4Address();
            record.netmask = entry.netmask().toIPv4Address();
            record.dhcp = 1;
            record.flags = static_cast<uint32_t>(iface.flags()) | IFF_UP;
            ++filled;
        }
    }
    return filled;
}

int FHOSTIfaceInit(FHOSTLogContext *context, FHOSTIface *records, int count)
{
    return FHOSTIfaceInitQt(context, records, count);
}

int FHOSTIfaceDump(FHOSTLogContext *context)
{
    FHOSTIface records[FHOST_MAX_IFACES];
    const int n = FHOSTIfaceInit(context, records, FHOST_MAX_IFACES);
    if (n <= 0) {
        FHOSTLog(context, 1, "%s:%d fail to enum IP\n", FHOSTIfaceFile::kSource, __LINE__);
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        const FHOSTIface &r = records[i];
        FHOSTLog(context, 2, "%s\n", r.name);
        FHOSTLog(context, 2, "Mac Address:\t%02X:%02X:%02X:%02X:%02X:%02X\n", r.mac[0], r.mac[1], r.mac[2],
                 r.mac[3], r.mac[4], r.mac[5]);
        FHOSTLog(context, 2, "DHCP:\t%s\n", r.dhcp ? "NO" : "YES");
        FHOSTLog(context, 2, "Active:\t%s\n", (r.flags & IFF_UP) ? "YES" : "NO");
    }
    return 0;
}
