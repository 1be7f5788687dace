/*
 * The constructor sends the request and ties the reply's finished signal to the slot, which
 * decodes the body and emits the result. Both the slot and the destructor work on the one guarded
 * reply pointer: whichever takes the reply first releases it, and the other then finds null.
 */
#include "desktop/ImageGetter.h"

#include <QNetworkReply>

#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/WebApiUtils.h"

ImageGetter::ImageGetter(const QString &url, QObject *receiver, const char *slot)
{
    if (receiver && slot) {
        connect(this, SIGNAL(SigLoadDone(ImageGetter *, const QImage &)), receiver, slot);
    }
    m_reply = BorvNetworkMgr::GetThreadInstance()->get(BorvNetworkRequest(url, 0));
    ReplySizeLimit::Apply(m_reply.data(), ReplySizeLimit::kImage, QByteArrayLiteral("Image"));
    connect(m_reply.data(), &QNetworkReply::finished, this, &ImageGetter::SlotLoadImage);
}

ImageGetter::~ImageGetter()
{
    if (m_reply) {
        // Disconnect before abort(), which emits finished itself and would otherwise run
        // SlotLoadImage from inside the destructor.
        m_reply->disconnect();
        m_reply->abort();
        m_reply->deleteLater();
    }
}

QString ImageGetter::GetPathPrefix(int serverId)
{
    return WebApiUtils::GetSchemeIpRootPath(serverId);
}

QString ImageGetter::BinToHex(const QString &text)
{
    // For example "A/b" becomes "412f62", so no path separator survives.
    return QString::fromLatin1(text.toUtf8().toHex());
}

void ImageGetter::SlotLoadImage()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply || sender() != reply) {
        return;
    }
    QImage image;
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Load default wallpaper request error: %s",
                 qPrintable(reply->errorString()));
    } else {
        BoundedImage::Decode(reply->readAll(), BoundedImage::kDefaultMaxPixels, image);
    }
    // Cleared before the signal goes out, so a receiver that deletes the getter leaves the
    // destructor nothing to abort.
    m_reply = nullptr;
    reply->deleteLater();
    emit SigLoadDone(this, image);
}
