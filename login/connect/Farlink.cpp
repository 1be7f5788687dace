/*
 * Builds the JSON request for a lookup or a tunnel, posts it and parses the reply. The server ID
 * and service ID are read when the request is made, so SetServerId and SetServiceHttps must be
 * called first; the service ID has no default. A true return says only that JSON arrived, so the
 * caller still has to check its errno.
 */
#include "login/connect/Farlink.h"

#include <QSslCertificate>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/RelaySettings.h"
#include "webapi/WanHttpRequestSender.h"

Farlink::Farlink() : m_controlServerAddr(RelaySettings::GlobalFrontEndHost())
{
}

void Farlink::SetServiceHttps(bool https)
{
    m_serviceId = https ? QStringLiteral("crvm_portal_https") : QStringLiteral("crvm_portal");
}

QString Farlink::MakeUrl(const QString &host)
{
    return QStringLiteral("https://%1/Serv.php").arg(host);
}

QByteArray Farlink::MakeRequest(const char *command) const
{
    Json::Value request(Json::objectValue);
    request["version"] = 1;
    request["command"] = command;
    request["serverID"] = m_serverId.toStdString();
    request["id"] = m_serviceId.toStdString();
    return QByteArray::fromStdString(VTRYJson::Write(request));
}

unsigned Farlink::GetErrno(const Json::Value &reply)
{
    // The fallback is nonzero so that an unreadable errno cannot pass for success; MapFarlinkErrno
    // turns it into FIND_ERR_FARLINK.
    return JsonIn(reply, "errno", 0xFFFFFFFFu);
}

bool Farlink::GetServerInfo(Json::Value &reply, QString &clientIp)
{
    // The timeout is a member that PostHttpRequest reads, so each command sets its own before
    // posting. A direct call of PostHttpRequest uses the last one set.
    m_timeoutMs = kServerInfoTimeoutMs;
    return PostHttpRequest(MakeUrl(m_controlServerAddr), MakeRequest("get_server_info"), reply, clientIp);
}

bool Farlink::RequestTunnel(Json::Value &reply)
{
    m_timeoutMs = kTunnelTimeoutMs;
    return PostHttpRequest(MakeUrl(m_controlServerAddr), MakeRequest("request_tunnel"), reply);
}

bool Farlink::PostHttpRequest(const QString &url, const QByteArray &request, Json::Value &reply)
{
    QString unused;
    return PostHttpRequest(url, request, reply, unused);
}

bool Farlink::PostHttpRequest(const QString &url, const QByteArray &request, Json::Value &reply,
                              QString &clientIp)
{
    WanHttpRequestSender sender;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG3, "Send http req: url=[%s] timeout=[%d]",
             url.toUtf8().constData(), m_timeoutMs);
    sender.SetTimeoutMs(m_timeoutMs);
    const QString caBundle = RelaySettings::CaBundlePath();
    if (!caBundle.isEmpty())
        sender.SetCaCertificates(QSslCertificate::fromPath(caBundle));
    // Connected before the blocking send, as an abort can only arrive from the event loop inside
    // it. The connection ends with the local sender.
    connect(this, &Farlink::SigAbortRequest, &sender, &WanHttpRequestSender::SigAbortRequest);
    QString text;
    if (!sender.SendHttpPostWithBlock(url, QString::fromUtf8(request), text)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Failed to query farlink server: [%s]",
                 url.toUtf8().constData());
        return false;
    }
    // Parsed into a local, so reply keeps its old value when the text is no JSON.
    Json::Value parsed;
    if (VTRYJson::Parse(text.toStdString(), parsed) != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Response is not in Json format. [%s]",
                 text.toUtf8().constData());
        return false;
    }
    reply = parsed;
    clientIp = QString::fromUtf8(sender.GetRawHeader(QByteArrayLiteral("X-FL-CLIENT-IP")));
    return true;
}
