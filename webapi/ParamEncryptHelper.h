#pragma once
// Sends one web-API call whose named parameters travel RSA-encrypted: fetches the
// encryption information of the signed-in host, then sends the call as a GET of the plain
// entry script with the protected parameters only inside the encrypted block. When the
// encryption information cannot be had, the call is not sent and its callback gets a
// failure. GUI thread only.

#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <json/json.h>

#include "webapi/WebApiInfo.h"

// A call waiting for its encryption information, with the names of its parameters to encrypt.
class WebApiInfoEncryptParam : public WebApiInfo
{
public:
    WebApiInfoEncryptParam(QString api, QString method, int version, int serverId, const Json::Value &params,
                           QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
                           const Json::Value &names)
        : WebApiInfo(std::move(api), std::move(method), version, serverId, params, std::move(owner),
                     std::move(callback), {}, nullptr, BorvWebApi::REDIRECT_NONE),
          m_names(new Json::Value(names))
    {
    }
    const Json::Value &GetEncryptNames() const { return *m_names; }

private:
    QSharedPointer<Json::Value> m_names;
};

class ParamEncryptHelper : public QObject
{
    Q_OBJECT
public:
    explicit ParamEncryptHelper(QObject *parent);
    ~ParamEncryptHelper() override;

    void SendWebApi(const QString &api, const QString &method, int version, int serverId,
                    const Json::Value &params, QSharedPointer<Destructible> owner,
                    QSharedPointer<BorvWebApiCallback> callback, const Json::Value &names);
    int GetRequestId();
    void SendEncryptionGetRequest(int id);
    void GetEncryptionBack(QByteArray body, QNetworkReply::NetworkError error,
                           QList<QPair<QByteArray, QByteArray>> headers, QSharedPointer<Destructible> owner);
    void SendCheckLoginGetRequest(int id, const Json::Value &encryptionInfo);
    static QString GetEncParam(QSharedPointer<WebApiInfoEncryptParam> call,
                               const Json::Value &encryptionInfo);
    // The block text in pieces that one RSA block of the key (hexadecimal modulus) each holds;
    // the whole text when it fits (or the key is unreadable).
    static QStringList SplitForRsa(const QString &plain, const QString &hexKey);

    // For tests: the id that the next call continues from.
    void SetLastRequestId(int id) { m_lastId = id; }
    int GetWaitingCount() const { return m_waiting.size(); }

private:
    // Answers a call that cannot be sent with a failure through its callback.
    void FailCall(int id);

    int m_lastId = 0;
    QMap<int, QSharedPointer<WebApiInfoEncryptParam>> m_waiting;
};
