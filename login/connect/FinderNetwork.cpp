/*
 * Supplies default ports and IPv4 name lookups through one replaceable object: Get returns the
 * installed instance, or the built-in one when none is installed. LookupIPv4 blocks its thread
 * while the resolver works.
 */
#include "login/connect/FinderNetwork.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>

#include "core/JournalSender.h"
#include "webapi/NetUtils.h"

namespace FinderNetworkFile {
const FinderNetwork g_system;
std::atomic<const FinderNetwork *> g_installed{nullptr};
}  // namespace FinderNetworkFile

int FinderNetwork::DefaultPort(bool https) const
{
    return NetUtils::GetDefaultPort(https);
}

int FinderNetwork::CrvmDefaultPort(bool https) const
{
    return https ? 5001 : 5000;
}

FinderNetwork::Lookup FinderNetwork::LookupIPv4(const QString &name) const
{
    Lookup lookup;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    // getaddrinfo sets errno only for some failures; clearing it keeps a stale value out of
    // systemError.
    errno = 0;
    lookup.code = ::getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &list);
    if (lookup.code != 0) {
        lookup.systemError = errno;
        return lookup;
    }
    for (addrinfo *entry = list; entry; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ai_addr);
        if (!::inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text))) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "inet_ntop failed. (IPv4) (skipping) ");
            continue;
        }
        lookup.addresses.append(QString::fromLatin1(text));
    }
    ::freeaddrinfo(list);
    return lookup;
}

const FinderNetwork &FinderNetwork::Get()
{
    const FinderNetwork *installed = FinderNetworkFile::g_installed.load();
    return installed ? *installed : FinderNetworkFile::g_system;
}

// The pointer is not owned: the object must outlive its use, including references obtained from
// Get. Null restores the built-in instance.
void FinderNetwork::Install(const FinderNetwork *network)
{
    FinderNetworkFile::g_installed = network;
}
