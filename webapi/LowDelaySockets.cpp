#include "webapi/LowDelaySockets.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>

namespace LowDelaySocketsFile {
// The peer port of a connected IPv4 or IPv6 TCP socket; -1 for anything else.
int TcpPeerPort(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return -1;
    }
    int protocol = 0;
    socklen_t length = sizeof(protocol);
    if (::getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) != 0 || protocol != IPPROTO_TCP) {
        return -1;
    }
    sockaddr_storage peer{};
    length = sizeof(peer);
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0) {
        return -1;
    }
    if (peer.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in *>(&peer)->sin_port);
    }
    if (peer.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(&peer)->sin6_port);
    }
    return -1;
}
}  // namespace LowDelaySocketsFile

bool LowDelaySockets::IsLowDelay(int fd)
{
    int value = 0;
    socklen_t length = sizeof(value);
    return ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &length) == 0 && value != 0;
}

int LowDelaySockets::Apply(const QList<quint16> &peerPorts)
{
    if (peerPorts.isEmpty()) {
        return 0;
    }
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir) {
        return 0;
    }
    const int own = ::dirfd(dir);
    int changed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') {
            continue;
        }
        const int fd = std::atoi(entry->d_name);
        if (fd == own) {
            continue;
        }
        const int port = LowDelaySocketsFile::TcpPeerPort(fd);
        if (port < 0 || !peerPorts.contains(static_cast<quint16>(port)) || IsLowDelay(fd)) {
            continue;
        }
        const int on = 1;
        if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0) {
            ++changed;
        }
    }
    ::closedir(dir);
    return changed;
}
