/*
 * Maps push command strings to values and prepares websockets for opening. One table feeds a map
 * ordered by value, and the map feeds a hash from string to value; both are built on first use and
 * then only read. For a socket, GetSchemeIpPath gives the base address, while Configure sets the
 * TLS rules and hands certificate errors to IsAcceptedPeer, which decides whether the handshake
 * may go on.
 */
#include "webapi/WebSocketUtils.h"

#include <QSslConfiguration>
#include <QWebSocket>

#include "webapi/WebApiContext.h"

namespace WebSocketUtilsFile {
QMap<WEBSOCKET_MSG_CMD, QString> BuildCmdMap()
{
    static const struct
    {
        WEBSOCKET_MSG_CMD cmd;
        const char *name;
    } kTable[] = {
        {WS_CMD_NONE, ""},
        {WS_CMD_UNKNOWN, "unknown"},
        {WS_CMD_TASKQUEUE_UPDATE, "taskqueueUpdate"},
        {WS_CMD_SERVER_ACTION, "serverAction"},
        {WS_CMD_DOOR_UPDATE, "doorUpdate"},
        {WS_CMD_LIVEVIEW_ALERT_UPDATE, "liveviewAlertUpdate"},
        {WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE, "liveviewAlertSettingUpdate"},
        {WS_CMD_CAM_UPDATE, "camUpdate"},
        {WS_CMD_CAM_FE_REGION_UPDATE, "camFeRegionUpdate"},
        {WS_CMD_CAM_PRESET_UPDATE, "camPresetUpdate"},
        {WS_CMD_CAM_PATROL_UPDATE, "camPatrolUpdate"},
        {WS_CMD_CAM_GRP_UPDATE, "camGrpUpdate"},
        {WS_CMD_LAYOUT_UPDATE, "layoutUpdate"},
        {WS_CMD_TIMELINE_LAYOUT_UPDATE, "timelineLayoutUpdate"},
        {WS_CMD_IOMOD_UPDATE, "iomodUpdate"},
        {WS_CMD_CRV_UPDATE, "crvUpdate"},
        {WS_CMD_EMAP_UPDATE, "emapUpdate"},
        {WS_CMD_RECORDING_UPDATE, "recordingUpdate"},
        {WS_CMD_LOG_UPDATE, "logUpdate"},
        {WS_CMD_DATA_FROM_SLAVE_CRV, "dataFromSlaveCrv"},
        {WS_CMD_POS_UPDATE, "POSUpdate"},
        {WS_CMD_TRANSACTIONS_LOG_UPDATE, "transactionsLogUpdate"},
        {WS_CMD_INTERCOM_LOG_UPDATE, "intercomLogUpdate"},
        {WS_CMD_ARCH_TASK_UPDATE, "archTaskUpdate"},
        {WS_CMD_TIME_LAPSE_TASK_UPDATE, "timeLapseTaskUpdate"},
        {WS_CMD_TIME_LAPSE_RECORDING_UPDATE, "timeLapseRecordingUpdate"},
        {WS_CMD_IOMOD_LOG_UPDATE, "iomodLogUpdate"},
        {WS_CMD_IP_SPEAKER_UPDATE, "ipSpeakerUpdate"},
        {WS_CMD_IP_SPEAKER_GRP_UPDATE, "ipSpeakerGrpUpdate"},
        {WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE, "videoAnalyticsTaskUpdate"},
        {WS_CMD_IVA_RECORDING_UPDATE, "ivaRecordingUpdate"},
        {WS_CMD_IVA_RESULT, "ivaResult"},
        {WS_CMD_EVENTLOG_UPDATE, "eventlogUpdate"},
        {WS_CMD_GET_CLIENT_CONN_CNT, "getClientConnCnt"},
        {WS_CMD_LONG_POLLING, "LongPolling"},
        {WS_CMD_RELOAD_CAM_CAP, "reloadCamCap"},
        {WS_CMD_CLIENT_APP_EDIT, "clientAppEdit"},
        {WS_CMD_LMX_SEND_FIRMWARE, "lmxSendFirmware"},
        {WS_CMD_CLIENT_UPDATE, "clientUpdate"},
        {WS_CMD_USER_UPDATE, "userUpdate"},
        {WS_CMD_APPLICATION_UPDATE, "applicationUpdate"},
        {WS_CMD_POP_CAM_PREVIEW, "popCamPreview"},
        {WS_CMD_BOOKMARK_UPDATE, "bookmarkUpdate"},
    };
    QMap<WEBSOCKET_MSG_CMD, QString> map;
    for (const auto &entry : kTable) {
        // The map sorts by value, so the order of the table's rows doesn't matter.
        map.insert(entry.cmd, QString::fromLatin1(entry.name));
    }
    return map;
}

// Reverse index of the table: the first value (in value order) of each string.
QHash<QString, WEBSOCKET_MSG_CMD> BuildNameIndex(const QMap<WEBSOCKET_MSG_CMD, QString> &map)
{
    QHash<QString, WEBSOCKET_MSG_CMD> index;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // QHash::insert replaces an existing entry, so without this check a string shared by two
        // commands would give the higher value.
        if (!index.contains(it.value())) {
            index.insert(it.value(), it.key());
        }
    }
    return index;
}
}  // namespace WebSocketUtilsFile

const QMap<WEBSOCKET_MSG_CMD, QString> &WebSocketUtils::GetCmdMap()
{
    static const QMap<WEBSOCKET_MSG_CMD, QString> map = WebSocketUtilsFile::BuildCmdMap();
    return map;
}

WEBSOCKET_MSG_CMD WebSocketUtils::GetCmdType(const QString &name)
{
    // Same answer as walking the table in value order for the first equal string ("unknown"
    // itself gives WS_CMD_UNKNOWN), in constant time: push messages arrive in bursts.
    static const QHash<QString, WEBSOCKET_MSG_CMD> index = WebSocketUtilsFile::BuildNameIndex(GetCmdMap());
    return index.value(name, WS_CMD_UNKNOWN);
}

QString WebSocketUtils::GetSchemeIpPath(int serverId)
{
    const BorvServerInfo server = WebApiContext::GetServerInfo(serverId);
    const QString ip = server.GetIp();
    // An IPv6 address contains colons, so it needs brackets to keep the port apart. The three
    // values go into one arg call because it replaces all markers in one pass: a percent sign in
    // the address, as in a scope suffix, isn't taken for a marker.
    return QStringLiteral("%1://%2:%3")
        .arg(server.IsHttps() ? QStringLiteral("wss") : QStringLiteral("ws"),
             ip.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(ip) : ip,
             QString::number(server.GetPort()));
}

bool WebSocketUtils::IsAcceptedPeer(const QString &host, const QSslCertificate &peer)
{
    const SslCertificatePack pack = WebApiContext::GetCertificate();
    // Two null certificates compare equal in Qt, so the null check keeps a missing peer
    // certificate from counting as a match. The pack is fetched on each call, so a change to it
    // counts from the next check.
    return pack.IsValid() && pack.host == host && !peer.isNull() && peer == pack.Certificate();
}

void WebSocketUtils::Configure(QWebSocket *socket)
{
    if (!socket) {
        return;
    }
    // This is a copy, so the changes take effect only through setSslConfiguration below.
    QSslConfiguration config = socket->sslConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    config.setCaCertificates(QSslConfiguration::defaultConfiguration().caCertificates());
    socket->setSslConfiguration(config);
    // The socket is also the context object, so the connection goes away with it and the captured
    // pointer can't outlive it. A second Configure call on one socket would connect a second
    // handler.
    QObject::connect(socket, &QWebSocket::sslErrors, socket, [socket](const QList<QSslError> &errors) {
        // QUrl returns an IPv6 host without brackets, so that is the form compared with the pack's
        // host.
        const QString host = socket->requestUrl().host(QUrl::FullyDecoded);
        if (IsAcceptedPeer(host, socket->sslConfiguration().peerCertificate())) {
            // Has to be called while sslErrors is being delivered; without it the handshake fails.
            // Only the errors listed here are ignored.
            socket->ignoreSslErrors(errors);
        }
    });
}
