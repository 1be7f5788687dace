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

bool SetLowDelay(int fd)
{
    const int on = 1;
    return ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0;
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
    // Each endpoint's known peers; whether a socket matched them, and whether one to its port did not.
    struct Known
    {
        QList<Peer> peers;
        bool matched = false;
        bool unknown = false;
    };
    QList<Known> known;
    for (const Endpoint &endpoint : endpoints) {
        const QHostAddress literal(endpoint.first);
        if (!endpoint.first.isEmpty() && literal.isNull()) {
            m_ports[endpoint.first].insert(endpoint.second);
        }
        Known entry;
        if (!endpoint.first.isEmpty()) {
            entry.peers =
                PeersOf(literal.isNull() ? m_addresses.value(endpoint.first) : QList<QHostAddress>{literal},
                        endpoint.second);
        }
        known.append(entry);
    }
    ForEachWaiting([&](int fd, const Peer &socket) {
        bool matched = false;
        for (Known &entry : known) {
            if (Matches(entry.peers, socket)) {
                entry.matched = true;
                matched = true;
            }
        }
        if (matched) {
            SetLowDelay(fd);
            return;
        }
        for (int i = 0; i < endpoints.size(); ++i) {
            if (endpoints.at(i).second == socket.port) {
                known[i].unknown = true;
            }
        }
    });
    // A connection to the port that none of the name's addresses explains: the name's addresses
    // may have changed, or it is another host's. Only when none matched, and not too often, as
    // every answer comes here while another host's connection to the same port waits.
    for (int i = 0; i < endpoints.size(); ++i) {
        const QString &name = endpoints.at(i).first;
        if (known.at(i).unknown && !known.at(i).matched && !name.isEmpty() && QHostAddress(name).isNull()) {
            LookUp(name);
        }
    }
}

void LowDelaySockets::LookUp(const QString &name)
{
    if (m_lookingUp.contains(name)) {
        return;
    }
    // Not again within kLookUpGapMs of the last look-up of the name, answered or not.
    const auto last = m_lastLookUp.constFind(name);
    if (last != m_lastLookUp.constEnd() && !last->hasExpired(kLookUpGapMs)) {
        return;
    }
    QElapsedTimer started;
    started.start();
    m_lastLookUp.insert(name, started);
    ++m_lookUps;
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
        if (LowDelaySocketsFile::SetLowDelay(fd)) {
            ++changed;
        }
    });
    return changed;
}
