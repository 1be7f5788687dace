#include "webapi/LowDelaySockets.h"

#include <QHostInfo>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>

namespace LowDelaySocketsFile {

// The peer of a connected IPv4 or IPv6 socket; false for anything else.
bool PeerOf(int fd, LowDelaySockets::Peer *peer)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return false;
    }
    if (address.ss_family == AF_INET) {
        peer->port = ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    } else if (address.ss_family == AF_INET6) {
        peer->port = ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    } else {
        return false;
    }
    peer->address = QHostAddress(reinterpret_cast<const sockaddr *>(&address));
    return true;
}

// Calls visit(fd, peer) for every connected TCP socket of the process without TCP_NODELAY.
template <typename Visit>
void ForEachWaiting(Visit visit)
{
    DIR *dir = ::opendir("/proc/self/fd");
    if (!dir) {
        return;
    }
    const int own = ::dirfd(dir);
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
        LowDelaySockets::Peer peer;
        if (PeerOf(fd, &peer)) {
            visit(fd, peer);
        }
    }
    ::closedir(dir);
}

bool SameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

bool Matches(const QList<LowDelaySockets::Peer> &peers, const LowDelaySockets::Peer &peer)
{
    for (const LowDelaySockets::Peer &candidate : peers) {
        if (candidate.port == peer.port && SameAddress(candidate.address, peer.address)) {
            return true;
        }
    }
    return false;
}

QList<LowDelaySockets::Peer> PeersOf(const QList<QHostAddress> &addresses, quint16 port)
{
    QList<LowDelaySockets::Peer> peers;
    for (const QHostAddress &address : addresses) {
        peers.append({address, port});
    }
    return peers;
}

}  // namespace LowDelaySocketsFile

LowDelaySockets::LowDelaySockets(QObject *parent) : QObject(parent) {}

void LowDelaySockets::Prepare(const Endpoint &endpoint)
{
    if (endpoint.first.isEmpty() || !QHostAddress(endpoint.first).isNull()) {
        return;
    }
    m_ports[endpoint.first].insert(endpoint.second);
    if (!m_addresses.contains(endpoint.first)) {
        LookUp(endpoint.first);
    }
}

void LowDelaySockets::ApplyTo(const QList<Endpoint> &endpoints)
{
    using namespace LowDelaySocketsFile;
    QList<quint16> ports;
    for (const Endpoint &endpoint : endpoints) {
        ports.append(endpoint.second);
    }
    const QList<Peer> waiting = Waiting(ports);
    if (waiting.isEmpty()) {
        return;
    }
    QList<Peer> peers;
    for (const Endpoint &endpoint : endpoints) {
        if (endpoint.first.isEmpty()) {
            continue;
        }
        const QHostAddress literal(endpoint.first);
        if (literal.isNull()) {
            m_ports[endpoint.first].insert(endpoint.second);
        }
        const QList<Peer> own =
            PeersOf(literal.isNull() ? m_addresses.value(endpoint.first) : QList<QHostAddress>{literal}, endpoint.second);
        bool unknown = false;
        for (const Peer &socket : waiting) {
            if (socket.port != endpoint.second) {
                continue;
            }
            if (Matches(own, socket)) {
                peers.append(socket);
            } else {
                unknown = true;
            }
        }
        // Another host's connection to the same port, or the name's addresses changed.
        if (unknown && literal.isNull()) {
            LookUp(endpoint.first);
        }
    }
    if (!peers.isEmpty()) {
        Apply(peers);
    }
}

void LowDelaySockets::LookUp(const QString &name)
{
    if (m_lookingUp.contains(name)) {
        return;
    }
    m_lookingUp.insert(name);
    QHostInfo::lookupHost(name, this, [this, name](const QHostInfo &info) {
        m_lookingUp.remove(name);
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            return;
        }
        m_addresses.insert(name, info.addresses());
        // A connection may have opened while the name was looked up.
        QList<Peer> peers;
        for (const quint16 port : m_ports.value(name)) {
            peers += LowDelaySocketsFile::PeersOf(info.addresses(), port);
        }
        Apply(peers);
    });
}

QList<LowDelaySockets::Peer> LowDelaySockets::Waiting(const QList<quint16> &ports)
{
    QList<Peer> waiting;
    LowDelaySocketsFile::ForEachWaiting([&](int, const Peer &peer) {
        if (ports.contains(peer.port)) {
            waiting.append(peer);
        }
    });
    return waiting;
}

bool LowDelaySockets::IsLowDelay(int fd)
{
    int value = 0;
    socklen_t length = sizeof(value);
    return ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, &length) == 0 && value != 0;
}

int LowDelaySockets::Apply(const QList<Peer> &peers)
{
    if (peers.isEmpty()) {
        return 0;
    }
    int changed = 0;
    LowDelaySocketsFile::ForEachWaiting([&](int fd, const Peer &peer) {
        if (!LowDelaySocketsFile::Matches(peers, peer)) {
            return;
        }
        const int on = 1;
        if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0) {
            ++changed;
        }
    });
    return changed;
}
