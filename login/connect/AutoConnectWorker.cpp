#include "login/connect/AutoConnectWorker.h"

#include <QCryptographicHash>
#include <QUrl>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/WanHttpRequestSender.h"
#include "webapi/WebApiUtils.h"

QString AutoConnectWorker::FormatUrl(const QString &host, unsigned port, bool https)
{
    return WebApiUtils::GetSchemeIpRootPath(https, host, static_cast<int>(port));
}

QString AutoConnectWorker::CreatePingpongUrl(const QString &host, unsigned port, bool https)
{
    return AppendPingpongUrl(FormatUrl(host, port, https));
}

QString AutoConnectWorker::AppendPingpongUrl(const QString &url)
{
    // A server that redirects its root to "http://host:port/" must not be pinged at
    // "//webman/...", which a server without slash merging does not know.
    const QString base = url.endsWith(QLatin1Char('/')) ? url.left(url.size() - 1) : url;
    return base + QStringLiteral("/webman/pingpong.cgi");
}

QString AutoConnectWorker::MakeEzid(const QString &serverId)
{
    return QString::fromLatin1(QCryptographicHash::hash(serverId.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool AutoConnectWorker::TestConnection(const QString &host, unsigned port, bool https,
                                       const QString &serverId)
{
    const QString url = FormatUrl(host, port, https);
    m_finalUrl.clear();
    WanHttpRequestSender sender;
    sender.SetTimeoutMs(kProbeTimeoutMs);
    // Addresses are probed by IP; trust in the certificate is settled before sign-in.
    sender.SetVerifyPeer(false);
    connect(this, &AutoConnectWorker::SigAbort, &sender, &WanHttpRequestSender::SigAbortRequest);
    QString reply;
    if (IsStopped() || !sender.SendHttpGetWithBlock(url, reply)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Failed to test connection: url=[%s] port=[%d]",
                 url.toUtf8().constData(), static_cast<int>(port));
        return false;
    }
    m_finalUrl = AnnouncedUrl(sender.GetFinalUrl(),
                              sender.GetRawHeader(https ? QByteArrayLiteral("X-BORV-HTTPS-PORT")
                                                        : QByteArrayLiteral("X-BORV-HTTP-PORT")));
    const QString pingUrl = AppendPingpongUrl(m_finalUrl);
    if (IsStopped() || !sender.SendHttpGetWithBlock(pingUrl, reply)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Failed to do pingpong cgi: url=[%s]",
                 pingUrl.toUtf8().constData());
        return false;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Pingpong respond success! url=[%s], result=[%s]",
             pingUrl.toUtf8().constData(), reply.toUtf8().constData());
    return IsReadyPing(reply, serverId);
}

QString AutoConnectWorker::AnnouncedUrl(const QString &finalUrl, const QByteArray &portHeader)
{
    bool number = false;
    const int port = portHeader.trimmed().toInt(&number);
    if (!number || port < 1 || port > 65535)
        return finalUrl;
    QUrl announced(finalUrl);
    announced.setPort(port);
    return announced.toDisplayString();
}

bool AutoConnectWorker::IsReadyPing(const QString &reply, const QString &serverId)
{
    Json::Value ping;
    if (VTRYJson::Parse(reply.toStdString(), ping) != 0 || !ping.isObject()) {
        return false;
    }
    if (!serverId.isEmpty() && QString::fromStdString(JsonIn(ping, "ezid", "")) != MakeEzid(serverId)) {
        return false;
    }
    return JsonIn(ping, "boot_done", false);
}

void AutoConnectWorker::SetResult(const AutoConnectResult &result)
{
    QMutexLocker locker(&m_mutex);
    m_result = result;
}

void AutoConnectWorker::SetFinished(bool finished)
{
    QMutexLocker locker(&m_mutex);
    m_finished = finished;
}

bool AutoConnectWorker::IsFinished()
{
    QMutexLocker locker(&m_mutex);
    return m_finished;
}

bool AutoConnectWorker::IsSuccess()
{
    QMutexLocker locker(&m_mutex);
    return !m_result.IsEmpty();
}

void AutoConnectWorker::Stop()
{
    m_stopped = true;
    emit SigAbort();
}
