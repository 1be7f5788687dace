#pragma once
// The push command table and the helpers every websocket of the client uses: its base
// address and its TLS settings with the accepted-certificate check.

#include <QHash>
#include <QMap>
#include <QSslCertificate>
#include <QString>

class QWebSocket;

// Push commands; the values and their command strings are fixed (listeners compare values).
enum WEBSOCKET_MSG_CMD : int
{
    WS_CMD_NONE = -1,
    WS_CMD_UNKNOWN = 0,
    WS_CMD_TASKQUEUE_UPDATE = 1,
    WS_CMD_SERVER_ACTION = 2,
    WS_CMD_DOOR_UPDATE = 3,
    WS_CMD_LIVEVIEW_ALERT_UPDATE = 4,
    WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE = 5,
    WS_CMD_CAM_UPDATE = 6,
    WS_CMD_CAM_FE_REGION_UPDATE = 7,
    WS_CMD_CAM_PRESET_UPDATE = 8,
    WS_CMD_CAM_PATROL_UPDATE = 9,
    WS_CMD_CAM_GRP_UPDATE = 10,
    WS_CMD_LAYOUT_UPDATE = 11,
    WS_CMD_TIMELINE_LAYOUT_UPDATE = 12,
    WS_CMD_IOMOD_UPDATE = 13,
    WS_CMD_CRV_UPDATE = 14,
    WS_CMD_EMAP_UPDATE = 15,
    WS_CMD_RECORDING_UPDATE = 16,
    WS_CMD_LOG_UPDATE = 17,
    WS_CMD_DATA_FROM_SLAVE_CRV = 18,
    WS_CMD_POS_UPDATE = 19,
    WS_CMD_TRANSACTIONS_LOG_UPDATE = 20,
    WS_CMD_INTERCOM_LOG_UPDATE = 21,
    WS_CMD_ARCH_TASK_UPDATE = 22,
    WS_CMD_TIME_LAPSE_TASK_UPDATE = 23,
    WS_CMD_TIME_LAPSE_RECORDING_UPDATE = 24,
    WS_CMD_IOMOD_LOG_UPDATE = 25,
    WS_CMD_IP_SPEAKER_UPDATE = 26,
    WS_CMD_IP_SPEAKER_GRP_UPDATE = 27,
    WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE = 28,
    WS_CMD_IVA_RECORDING_UPDATE = 29,
    WS_CMD_IVA_RESULT = 30,
    WS_CMD_EVENTLOG_UPDATE = 31,
    WS_CMD_GET_CLIENT_CONN_CNT = 33,
    WS_CMD_LONG_POLLING = 34,
    WS_CMD_RELOAD_CAM_CAP = 35,
    WS_CMD_CLIENT_APP_EDIT = 36,
    WS_CMD_LMX_SEND_FIRMWARE = 37,
    WS_CMD_CLIENT_UPDATE = 38,
    WS_CMD_USER_UPDATE = 39,
    WS_CMD_APPLICATION_UPDATE = 40,
    WS_CMD_POP_CAM_PREVIEW = 41,
    WS_CMD_BOOKMARK_UPDATE = 42,
};

class WebSocketUtils
{
public:
    // The command table, ordered by value; built once on first use.
    static const QMap<WEBSOCKET_MSG_CMD, QString> &GetCmdMap();
    // The value of a command string (exact, case-sensitive); WS_CMD_UNKNOWN when none.
    static WEBSOCKET_MSG_CMD GetCmdType(const QString &name);
    // "ws[s]://<address>:<port>" of a server (id 0: the signed-in host).
    static QString GetSchemeIpPath(int serverId);
    // TLS 1.2 or later, system CAs, peer verification, and the accepted-certificate check
    // on sslErrors. Call before the socket is opened.
    static void Configure(QWebSocket *socket);
    // True when the errors may be ignored: host is the host of the accepted certificate pack
    // and the peer presented exactly that certificate.
    static bool IsAcceptedPeer(const QString &host, const QSslCertificate &peer);
};
