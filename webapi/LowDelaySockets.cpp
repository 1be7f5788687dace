#include "webapi/LowDelaySockets.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>

namespace LowDelaySocketsFile {
// The peer port of a connected IPv4 or IPv6 socket; -1 for anything else.
int PeerPort(int fd)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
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
        // One call answers for most descriptors: it fails on anything but a TCP socket, and
        // the request path's sockets have the option already after their first answer.
        int value = 0;
        socklen_t length = sizeof(value);
        if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &length) != 0 || value != 0) {
            continue;
        }
        const int port = LowDelaySocketsFile::PeerPort(fd);
        if (port < 0 || !peerPorts.contains(static_cast<quint16>(port))) {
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
