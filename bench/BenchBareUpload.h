#pragma once
// The bare Qt reference of a file upload to the simulator: the file posted as the only part of a
// multipart form (QHttpMultiPart, the part read from the file while sending) to the web-API
// entry path with the given query, by a QNetworkAccessManager without a proxy, with the
// session's cookie and nothing else; the reply read as JSON. GUI thread only.
//
//     BareUpload upload(sim->Port(), sid, "api=...&method=Upload&version=1",
//                       "form-data; name=\"part\"; filename=\"a.png\"", "image/png");
//     failures += upload.Post(path) ? 0 : 1;

#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

#include <json/json.h>

class BareUpload
{
public:
    BareUpload(int port, const QString &sid, const char *query, QByteArray disposition,
               QByteArray contentType)
        : m_request(QUrl(QStringLiteral("http://127.0.0.1:%1/webapi/"
                                        "_______________________________________________________entry.cgi?%2")
                             .arg(port)
                             .arg(QString::fromLatin1(query)))),
          m_disposition(std::move(disposition)),
          m_contentType(std::move(contentType))
    {
        m_manager.setProxy(QNetworkProxy::NoProxy);
        m_request.setHeader(QNetworkRequest::CookieHeader,
                            QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", sid.toUtf8())}));
    }

    // Posts the file and waits for the reply: whether it says "success".
    bool Post(const QString &path)
    {
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", m_disposition);
        part.setRawHeader("Content-Type", m_contentType);
        auto *file = new QFile(path, body);
        file->open(QIODevice::ReadOnly);
        part.setBodyDevice(file);
        body->append(part);
        QEventLoop loop;
        QNetworkReply *reply = m_manager.post(m_request, body);
        body->setParent(reply);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        Json::Value value;
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &value, nullptr);
        return value["success"].asBool();
    }

private:
    QNetworkAccessManager m_manager;
    QNetworkRequest m_request;
    const QByteArray m_disposition;
    const QByteArray m_contentType;
};
