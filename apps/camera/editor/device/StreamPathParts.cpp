#include "apps/camera/editor/device/StreamPathParts.h"

#include <QUrl>

namespace StreamPathPartsFile {

const int kSourceRtsp = 1;
const QString kMask = QString(8, QChar(0x2022));

}  // namespace StreamPathPartsFile

StreamPathParts StreamPathParts::Parse(const QString &text, int sourceType)
{
    using namespace StreamPathPartsFile;
    const QUrl url(QStringLiteral("http://%1").arg(text), QUrl::TolerantMode);
    StreamPathParts parts;
    parts.host = url.host();
    parts.port = url.port(sourceType == StreamPathPartsFile::kSourceRtsp ? 554 : 80);
    parts.user = url.userName(QUrl::FullyDecoded);
    parts.password = url.password(QUrl::FullyDecoded);
    parts.path = url.path(QUrl::FullyDecoded);
    if (parts.path.isEmpty())
        parts.path = QStringLiteral("/");
    if (url.hasQuery())
        parts.path += QLatin1Char('?') + url.query();
    return parts;
}

QString StreamPathParts::MaskPassword(const QString &text)
{
    // The account ends at the last "@" of the authority, which ends where the path, the query
    // or the fragment begins: the same split as the URL parse.
    int end = text.size();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const int at = text.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    const int at = text.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at <= 0)
        return text;
    const int colon = text.left(at).indexOf(QLatin1Char(':'));
    if (colon < 0 || colon + 1 == at)
        return text;
    return text.left(colon + 1) + StreamPathPartsFile::kMask + text.mid(at);
}
