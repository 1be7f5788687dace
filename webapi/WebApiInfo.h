#pragma once
// The record that carries one request from its caller through the controller, a worker
// and the parser back to the callback. Always held through QSharedPointer (meta-type
// "WebApiInfoPtr"). The live flag and the network-reply pointer are shared across
// threads (atomic flag, reply pointer under the record's mutex); every other field is
// written before the record is handed on.

#include <QAtomicInt>
#include <QByteArray>
#include <QHttpMultiPart>
#include <QList>
#include <QMetaType>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>

#include "webapi/BorvWebApi.h"
#include "webapi/Destructible.h"

class BorvWebApiCallback;

// What a callback made of its reply on the parse thread (BorvWebApiCallback::Prepare), handed
// with the reply to the callback's thread.
class WebApiPrepared
{
public:
    virtual ~WebApiPrepared() = default;
};

class WebApiInfo
{
public:
    // A web-API call; takes ownership of multiPart when not null.
    WebApiInfo(QString api, QString method, int version, int serverId, const Json::Value &params,
               QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
               QList<std::string> encNames, QHttpMultiPart *multiPart,
               BorvWebApi::REDIRECT_TYPE redirectType);
    // A prepared HTTP GET.
    WebApiInfo(QNetworkRequest request, QSharedPointer<Destructible> owner,
               QSharedPointer<BorvWebApiCallback> callback);
    ~WebApiInfo();

    WebApiInfo(const WebApiInfo &) = delete;
    WebApiInfo &operator=(const WebApiInfo &) = delete;

    void SetNetWorkReply(QNetworkReply *reply);
    QNetworkReply *GetNetWorkReply() const;
    // Marks the request aborted and asks its reply (if any yet) to abort on its own thread.
    void Abort();
    bool IsLive() const { return m_live.loadAcquire() != 0; }
    // Set when the callback runs: the request has ended that way, and an abort that comes
    // before its removal (from inside the callback, say) no longer counts.
    void MarkDelivered() { m_delivered.storeRelease(1); }
    bool IsDelivered() const { return m_delivered.loadAcquire() != 0; }
    bool IsGetRequest() const { return !m_getRequest.url().isEmpty(); }

    int GetReqId() const { return m_reqId; }
    void SetReqId(int id) { m_reqId = id; }
    QString GetApi() const { return m_api; }
    QString GetMethod() const { return m_method; }
    int GetVersion() const { return m_version; }
    int GetServerId() const { return m_serverId; }
    QSharedPointer<Json::Value> GetParams() const { return m_params; }
    QSharedPointer<Destructible> GetOwner() const { return m_owner; }
    QSharedPointer<BorvWebApiCallback> GetCallback() const { return m_callback; }
    QList<std::string> GetEncNames() const { return m_encNames; }
    QSharedPointer<Json::Value> GetEncInfo() const { return m_encInfo; }
    void SetEncInfo(const Json::Value &info) { m_encInfo.reset(new Json::Value(info)); }
    QHttpMultiPart *GetMultiPart() const { return m_multiPart.data(); }
    BorvWebApi::REDIRECT_TYPE GetRedirectType() const { return m_redirectType; }
    QSharedPointer<Json::Value> GetReplyJson() const { return m_replyJson; }
    void SetReplyJson(QSharedPointer<Json::Value> json) { m_replyJson = json; }
    QByteArray GetReplyBody() const { return m_replyBody; }
    void SetReplyBody(const QByteArray &body) { m_replyBody = body; }
    QNetworkRequest GetRequest() const { return m_getRequest; }
    QNetworkReply::NetworkError GetNetworkError() const { return m_networkError; }
    void SetNetworkError(QNetworkReply::NetworkError error) { m_networkError = error; }
    // How many elements the longest list of the reply held when the parse kept only its first
    // VTRYJson::kMaxListElements (0 when no list was cut).
    size_t GetCutListLength() const { return m_cutListLength; }
    void SetCutListLength(size_t length) { m_cutListLength = length; }
    // How many bytes of text the parsed reply was made from.
    int GetParsedBytes() const { return m_parsedBytes; }
    void SetParsedBytes(int bytes) { m_parsedBytes = bytes; }
    // Whether the reply was refused as larger than the client reads (its bytes, or its values
    // once parsed): the server sent more than the client can show.
    bool IsRefusedAsLarge() const { return m_refusedAsLarge; }
    void SetRefusedAsLarge(bool refused) { m_refusedAsLarge = refused; }
    std::shared_ptr<const WebApiPrepared> GetPrepared() const { return m_prepared; }
    void SetPrepared(std::shared_ptr<const WebApiPrepared> prepared) { m_prepared = std::move(prepared); }
    int GetResultCode() const { return m_resultCode; }
    void SetResultCode(int code) { m_resultCode = code; }
    QList<QPair<QByteArray, QByteArray>> GetExtraHeaders() const { return m_extraHeaders; }
    void AddExtraHeader(const QByteArray &name, const QByteArray &value)
    {
        m_extraHeaders.append({name, value});
    }
    QList<QPair<QByteArray, QByteArray>> GetReplyCookies() const { return m_replyCookies; }
    void AddReplyCookie(const QByteArray &name, const QByteArray &value)
    {
        m_replyCookies.append({name, value});
    }

private:
    size_t m_cutListLength = 0;
    int m_parsedBytes = 0;
    bool m_refusedAsLarge = false;
    std::shared_ptr<const WebApiPrepared> m_prepared;
    int m_reqId = 0;
    QString m_api;
    QString m_method;
    int m_version = 0;
    int m_serverId = 0;
    QSharedPointer<Json::Value> m_params;
    QSharedPointer<Destructible> m_owner;
    QSharedPointer<BorvWebApiCallback> m_callback;
    QList<std::string> m_encNames;
    QSharedPointer<Json::Value> m_encInfo;
    QSharedPointer<QHttpMultiPart> m_multiPart;
    BorvWebApi::REDIRECT_TYPE m_redirectType = BorvWebApi::REDIRECT_NONE;
    QSharedPointer<Json::Value> m_replyJson;
    // A standard mutex: the thread checker sees its ordering (it cannot see QMutex's slow path).
    mutable std::mutex m_mutex;
    QNetworkReply *m_reply = nullptr;
    QAtomicInt m_live{1};
    QAtomicInt m_delivered{0};
    QByteArray m_replyBody;
    QNetworkRequest m_getRequest;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    int m_resultCode = 0;
    QList<QPair<QByteArray, QByteArray>> m_extraHeaders;
    QList<QPair<QByteArray, QByteArray>> m_replyCookies;
};

Q_DECLARE_METATYPE(WebApiInfoPtr)
