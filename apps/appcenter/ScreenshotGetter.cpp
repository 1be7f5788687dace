#include "apps/appcenter/ScreenshotGetter.h"

#include <limits>

#include <QNetworkReply>

#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/ReplySizeLimit.h"

ScreenshotGetter::ScreenshotGetter(QObject *parent) : QObject(parent)
{
}

ScreenshotGetter::~ScreenshotGetter()
{
    for (QNetworkReply *reply : qAsConst(m_replies)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

int ScreenshotGetter::GetImage(const QString &url)
{
    if (m_counter == std::numeric_limits<int>::max()) {
        m_counter = 0;
    }
    QNetworkReply *reply = BorvNetworkMgr::GetThreadInstance()->get(BorvNetworkRequest(url, 0));
    ReplySizeLimit::Apply(reply, ReplySizeLimit::kImage, QByteArrayLiteral("Screenshot"));
    connect(reply, &QNetworkReply::finished, this, &ScreenshotGetter::SlotNetworkReady);
    ++m_counter;
    m_replies.insert(m_counter, reply);
    return m_counter;
}

QImage ScreenshotGetter::Decode(const QByteArray &bytes)
{
    QImage image;
    BoundedImage::Decode(bytes, kMaxPixels, image);
    return image;
}

void ScreenshotGetter::SlotNetworkReady()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    const int id = m_replies.key(reply, 0);
    if (id == 0) {
        reply->deleteLater();
        return;
    }
    m_replies.remove(id);
    QImage image;
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "%s", qPrintable(reply->errorString()));
    } else {
        image = Decode(reply->readAll());
    }
    emit SigImageLoaded(id, image);
    reply->deleteLater();
}
