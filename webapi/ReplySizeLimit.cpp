#include "webapi/ReplySizeLimit.h"

#include <QNetworkReply>

#include "core/JournalSender.h"

namespace ReplySizeLimitFile {
const char kRefusedProperty[] = "vtryRefusedForSize";
}  // namespace ReplySizeLimitFile

void ReplySizeLimit::Apply(QNetworkReply *reply, qint64 limit, const QByteArray &what)
{
    if (!reply) {
        return;
    }
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply,
        [reply, limit, what](qint64 received, qint64 total) {
            if ((received <= limit && total <= limit) || IsRefused(reply)) {
                return;
            }
            reply->setProperty(ReplySizeLimitFile::kRefusedProperty, true);
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_WARNING,
                     "%s refused: the server sends more than %lld bytes (%lld announced, %lld received)",
                     what.constData(),
                     static_cast<long long>(limit), static_cast<long long>(total),
                     static_cast<long long>(received));
            // At once: a body that is already whole (a fast peer) must not reach the requester.
            reply->abort();
        },
        Qt::DirectConnection);
}

bool ReplySizeLimit::IsRefused(const QNetworkReply *reply)
{
    return reply && reply->property(ReplySizeLimitFile::kRefusedProperty).toBool();
}
