#include "webapi/WebApiInfo.h"

#include <QMetaObject>

#include "webapi/BorvWebApiCallback.h"

WebApiInfo::WebApiInfo(QString api, QString method, int version, int serverId, const Json::Value &params,
                       QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback,
                       QList<std::string> encNames, QHttpMultiPart *multiPart,
                       BorvWebApi::REDIRECT_TYPE redirectType)
    : m_api(std::move(api)),
      m_method(std::move(method)),
      m_version(version),
      m_serverId(serverId),
      m_params(new Json::Value(params)),
      m_owner(std::move(owner)),
      m_callback(std::move(callback)),
      m_encNames(std::move(encNames)),
      m_redirectType(redirectType)
{
    if (multiPart) {
        // The body lives on the worker's thread once sent; let that thread delete it.
        m_multiPart = QSharedPointer<QHttpMultiPart>(multiPart, &QObject::deleteLater);
    }
}

WebApiInfo::WebApiInfo(QNetworkRequest request, QSharedPointer<Destructible> owner,
                       QSharedPointer<BorvWebApiCallback> callback)
    : m_params(new Json::Value()),
      m_owner(std::move(owner)),
      m_callback(std::move(callback)),
      m_getRequest(std::move(request))
{
}

WebApiInfo::~WebApiInfo()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_reply) {
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

void WebApiInfo::SetNetWorkReply(QNetworkReply *reply)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_reply = reply;
}

QNetworkReply *WebApiInfo::GetNetWorkReply() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_reply;
}

void WebApiInfo::Abort()
{
    m_live.fetchAndStoreOrdered(0);
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_reply) {
        // Always queued: on the reply's own thread (a stand-alone worker of the GUI thread)
        // a direct abort would finish the reply at once, and its worker would then wait for
        // this record's lock while it is still held here.
        QMetaObject::invokeMethod(m_reply, "abort", Qt::QueuedConnection);
    }
}
