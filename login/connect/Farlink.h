#pragma once
// Client of the relay service's lookup protocol: asks a relay-service host, by a server's
// Farlink ID, for the server's connection information ("get_server_info") or for a relay
// tunnel ("request_tunnel"). One JSON object is posted to "https://<host>/Serv.php"; the
// peer is verified (the system's trust store plus the certificate file of the relay
// settings), so that no one on the path can hand out addresses. The JSON reply is handed back
// as it is (its "errno" says whether the service succeeded) with the client's public address
// from the reply header "X-FL-CLIENT-IP".
//
// Used on the GUI thread; a request blocks its caller in a nested event loop, during which
// SigAbortRequest cancels it. Time-outs: 15000 ms for server information, 30000 ms for a
// tunnel.

#include <QObject>
#include <QString>

#include <json/json.h>

class Farlink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kServerInfoTimeoutMs = 15000;
    static constexpr int kTunnelTimeoutMs = 30000;

    // Points at the relay service's global front end (a setting).
    Farlink();

    // The service asked about: "crvm_portal_https" for HTTPS, "crvm_portal" for HTTP.
    void SetServiceHttps(bool https);
    void SetControlServerAddr(const QString &host) { m_controlServerAddr = host; }
    void SetServerId(const QString &id) { m_serverId = id; }
    QString GetControlServerAddr() const { return m_controlServerAddr; }

    static QString MakeUrl(const QString &host);
    // {"command", "id", "serverID", "version": 1} as compact JSON.
    QByteArray MakeRequest(const char *command) const;

    bool GetServerInfo(Json::Value &reply, QString &clientIp);
    bool RequestTunnel(Json::Value &reply);
    // The "errno" of a reply (present: the caller checked); a value that is no unsigned
    // number counts as an error of its own, never as success.
    static unsigned GetErrno(const Json::Value &reply);
    // True when a JSON reply arrived; clientIp keeps its value on failure.
    bool PostHttpRequest(const QString &url, const QByteArray &request, Json::Value &reply,
                         QString &clientIp);
    bool PostHttpRequest(const QString &url, const QByteArray &request, Json::Value &reply);

signals:
    void SigAbortRequest();

private:
    int m_timeoutMs = kServerInfoTimeoutMs;
    QString m_controlServerAddr;
    QString m_serverId;
    QString m_serviceId;
};
