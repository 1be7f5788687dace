#pragma once
// Turns Nagle's algorithm off (TCP_NODELAY) on the request path's connections. Qt 5's HTTP
// client writes a POST's header and body in two writes and never sets TCP_NODELAY, so on a
// kept-alive connection the body waits for the server's delayed ACK of the header (about 40 ms
// on Linux). Its sockets are out of reach, so the process's descriptors are searched for
// connected TCP sockets that still have Nagle on (one system call per descriptor; more only for
// TCP sockets without the option) and the option is set on those whose peer is the server's
// address and port, never on another host's connection to the same port.
//
// An object of this class belongs to one network access manager and its thread: it knows the
// addresses of the host names that manager connects to, so that a connection to a name is
// matched at once. Qt connects to whatever address its own look-up gave: a name is looked up
// when a request to it is made (Qt's host cache answers for a name it has just resolved), and
// again when sockets to its port wait and none of them matches the known addresses; a name is
// looked up at most once in kLookUpGapMs, since another host's connection to the same port
// waits on every answer. The static functions serve any thread.

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class LowDelaySockets : public QObject
{
    Q_OBJECT
public:
    // The far end of a connection.
    struct Peer
    {
        QHostAddress address;
        quint16 port = 0;
    };
    // A host as a request names it (an address or a name) and the port.
    using Endpoint = QPair<QString, quint16>;

    // The least time between two look-ups of one name.
    static constexpr qint64 kLookUpGapMs = 10000;

    explicit LowDelaySockets(QObject *parent = nullptr);

    // A request to the endpoint is made: a name not known yet is looked up (asynchronously).
    void Prepare(const Endpoint &endpoint);
    // Sets TCP_NODELAY on the process's connections to the endpoints that do not have it yet:
    // at once where the endpoint's addresses are known, else when their look-up answers.
    void ApplyTo(const QList<Endpoint> &endpoints);
    // The number of name look-ups started so far.
    int LookUpCount() const { return m_lookUps; }

    // Sets TCP_NODELAY on every TCP socket of the process whose peer is one of peers (address,
    // an IPv4 address also in its IPv4-mapped IPv6 form, and port) that does not have it yet;
    // the number of sockets changed.
    static int Apply(const QList<Peer> &peers);
    // True when the TCP socket fd has TCP_NODELAY set.
    static bool IsLowDelay(int fd);

private:
    void LookUp(const QString &name);

    QHash<QString, QList<QHostAddress>> m_addresses;
    QHash<QString, QSet<quint16>> m_ports;  // of the requests to each name
    QSet<QString> m_lookingUp;
    QHash<QString, QElapsedTimer> m_lastLookUp;  // since the start of each name's last look-up
    int m_lookUps = 0;
};
