#pragma once
// One request worker: sends one request at a time through a network access manager,
// watches the reply and, when it has finished, hands it to its parser or straight to the
// callback, then reports its end; at its end it lets go of the reply (its record then holds
// none) and deletes it on its own thread. Also holds the wire-format functions of the web API
// (entry URL, parameter encoding, redirect wrapping, session cookies, reply checking),
// which other modules use to build their own requests.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include <string>

#include "webapi/BorvConnectionInfo.h"

class WebApiInfo;
class BorvNetworkMgr;
class BorvReplyParser;
class QThread;

typedef QSharedPointer<WebApiInfo> WebApiInfoPtr;

class BorvWebApi : public QObject
{
    Q_OBJECT
public:
    // How a call for a recording server behind the central-management host is marked
    // when it is wrapped in the redirect call.
    enum REDIRECT_TYPE
    {
        REDIRECT_NONE = 0,
        REDIRECT_IMAGE = 1,
        REDIRECT_DOWNLOAD_FILE = 2,
    };

    // Stand-alone form: own network access manager and parser.
    BorvWebApi(QObject *parent, bool blProgress);
    // Pooled form: shared network access manager, parser on parseThread.
    BorvWebApi(QObject *parent, bool blProgress, BorvNetworkMgr *manager, QThread *parseThread);
    ~BorvWebApi() override;

    // Hands a record to the worker from any thread.
    void SendWebApi(QSharedPointer<WebApiInfo> info);

    // ---- wire format --------------------------------------------------------------
    static const char *EntryPath();
    static QString GetSchemeAuthorityPath(bool https, const QString &ip, int port);
    static QString GetSchemeAuthorityPath(int serverId);
    static Json::Value GetRedirectParam(int serverId, const Json::Value &call);
    static Json::Value EncodeParams(const Json::Value &object);
    static QByteArray JsonValueToPostData(const Json::Value &object);
    static Json::Value GetEncParam(Json::Value &params, const QList<std::string> &names,
                                   const Json::Value &encInfo);
    static QSharedPointer<Json::Value> ConstructJsonParam(QSharedPointer<WebApiInfo> info);
    static void ConfigureRequest(QNetworkRequest &request, const CrvSessionInfo &session);
    // The URL of a web-API record sent to entryUrl (query naming the call).
    static QString MakeWebApiUrl(const QString &entryUrl, const WebApiInfo &info);

    // ---- replies -----------------------------------------------------------------
    static int CheckReply(QNetworkReply *reply, Json::Value &out);
    // The reply's text parsed (every list kept at most VTRYJson::kMaxListElements elements, the
    // rest skipped unread; *cutListLength, when given, takes how many the longest cut list held)
    // and its envelope checked: 0 with its "data" in out, or the failure's code; *tooLarge,
    // when given, tells a text refused for holding more values than the client reads. With
    // keptList, the list that is that member of the reply's "data" keeps at most keptMax
    // elements, and *cutListLength then takes how many it held when it was cut.
    static int ParseReply(const QByteArray &body, Json::Value &out, size_t *cutListLength = nullptr,
                          bool *tooLarge = nullptr, const char *keptList = nullptr, size_t keptMax = 0);
    static int ParseReplyJson(Json::Value &reply, Json::Value &out);

    // ---- transfer time-outs ------------------------------------------------------
    // A transfer that moves no data for this long ends as a failure. Downloads (progress
    // mode, download redirects) and long polling use the long value.
    static int GetTransferTimeout(bool blLong);
    static void SetTransferTimeouts(int normalMs, int longMs);

    // The object whose slot "SlotTestKeepAlive" checks the session when a reply carries the
    // header "x-request-error" (the login controller); the call is queued to its thread.
    static void SetKeepAliveTester(QObject *tester);

    // Text of a URL fit for the journal: values of secret-named query items hidden.
    static QString RedactedUrl(const QUrl &url);
    // Text that is not (or not complete) JSON fit for the journal: the value after every
    // secret-named member hidden, also when the text ends inside that value.
    static std::string RedactedText(const std::string &text);

signals:
    void SigSendWebApi(WebApiInfoPtr pInfo);
    // Download mode: every chunk of the body as soon as it is readable (and at Qt's progress
    // reports), never an empty one, with the bytes handed over so far (this chunk's included)
    // and the announced total (-1 when not known).
    void SigRequestProgress(QByteArray Data, qint64 BytesReceived, qint64 BytesTotal);
    // Download mode: the reply's status line and headers have arrived (before its first
    // SigRequestProgress): the HTTP status (0 when none), the "Content-Range" value (empty
    // when none) and whether it carries "x-request-error". Once per reply of a live request.
    void SigReplyHeaders(int HttpStatus, QByteArray ContentRange, bool RequestError);
    void SigFinished(QNetworkReply::NetworkError code);

public slots:
    void SlotSendWebApi(WebApiInfoPtr pInfo);
    void SlotSetDestinationInfo(BorvConnectionInfo ConnInfo);
    void SlotRequestError(QNetworkReply::NetworkError code);
    void SlotReplyFinished();
    void SlotRequestProgress(qint64 bytesReceived, qint64 bytesTotal);
    void SlotReplyMetaData();
    void SlotReplyReadyRead();
    void SlotCleanUpWebApi();

private:
    void CommitInfo(const QSharedPointer<WebApiInfo> &info, QNetworkReply *reply);
    QNetworkReply *SendWebApiRequest(const QSharedPointer<WebApiInfo> &info);
    QNetworkReply *SendGetRequest(const QSharedPointer<WebApiInfo> &info);
    // The manager given, else one of its own made on first use.
    BorvNetworkMgr *Manager();
    bool IsLongTransfer(const WebApiInfo &info) const;
    // Download mode: what reply (the current one) has readable, as one SigRequestProgress.
    void HandOverReadable(QNetworkReply *reply, qint64 bytesTotal);

    bool m_blProgress;
    BorvNetworkMgr *m_manager = nullptr;
    QSharedPointer<WebApiInfo> m_current;
    QString m_entryUrl;
    BorvConnectionInfo m_destination;
    BorvReplyParser *m_parser = nullptr;
    bool m_headersReported = false;
    qint64 m_bytesRead = 0;
};

#include "webapi/WebApiInfo.h"
