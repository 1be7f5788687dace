/*
 * Builds the request addresses for wallpaper images as plain strings and sends nothing itself. The
 * API addresses start from Api, which sets the three items these requests share, gain their own
 * items through Add, and become a full address in Entry. Built-in wallpapers need no API call and
 * are addressed as image files with a two-digit number. VideoSnapshot either sends its query
 * directly or packs it, encoded once more, into a redirect query.
 */
#include "desktop/wallpaper/WallpaperUrls.h"

#include <QUrl>
#include <QUrlQuery>

#include "desktop/ImageGetter.h"

namespace WallpaperUrlsFile {

const char *const kDefaultFolder = "/webman/3rdparty/Vantory/resources/images/1x/default_wallpaper/";

// Adds a query item whose value is percent-encoded here, so that QUrlQuery never reads a
// delimiter or a percent sign of the value as its own.
void Add(QUrlQuery &query, const QString &key, const QString &value)
{
    // toPercentEncoding gives plain ASCII, so fromLatin1 loses nothing. A value a&b is stored as
    // a%26b and stays one item. The key goes in as it is, so it must hold no delimiter.
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QString Quoted(const QString &value)
{
    // The quotes are part of the value and are added before Add encodes it, so they travel as %22.
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString Entry(const QString &prefix, const QUrlQuery &query)
{
    QUrl url(prefix + QStringLiteral("/webapi/entry.cgi"));
    url.setQuery(query);
    // FullyEncoded keeps the escapes made by Add in the text, as the result is a finished address.
    return url.toString(QUrl::FullyEncoded);
}

QUrlQuery Api(const QString &api, const QString &method, int version)
{
    QUrlQuery query;
    Add(query, QStringLiteral("api"), api);
    Add(query, QStringLiteral("method"), method);
    Add(query, QStringLiteral("version"), QString::number(version));
    return query;
}

// The snapshot request of a video file as if it were a user-defined camera.
QUrlQuery Snapshot(const QString &realPath)
{
    QUrlQuery query = Api(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("GetSnapshot"), 2);
    Add(query, QStringLiteral("camId"), QStringLiteral("0"));
    Add(query, QStringLiteral("ip"), Quoted(QStringLiteral("127.0.0.1")));
    Add(query, QStringLiteral("port"), QStringLiteral("80"));
    Add(query, QStringLiteral("vendor"), Quoted(QStringLiteral("User")));
    Add(query, QStringLiteral("model"), Quoted(QStringLiteral("Define")));
    Add(query, QStringLiteral("videoType"), Quoted(QStringLiteral("H.264")));
    Add(query, QStringLiteral("channel"), Quoted(QStringLiteral("1")));
    Add(query, QStringLiteral("userDefinePath"), Quoted(QStringLiteral("file:") + realPath));
    return query;
}

}  // namespace WallpaperUrlsFile

namespace WallpaperUrls {

QString DefaultWallpaperPath(int index)
{
    // Both places are filled by one arg call. Index 3 gives images/1x/default_wallpaper/03.jpg,
    // and an index of 100 or more keeps all its digits.
    return QStringLiteral("/var/packages/Vantory/target/ui/resources/images/%1x/default_wallpaper/%2.jpg")
        .arg(QStringLiteral("1"), QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0')));
}

QString DefaultWallpaper(const QString &prefix, int index, bool thumbnail)
{
    // The arg call with four values replaces its places in one pass, so a percent sign in prefix
    // is not taken for a later place. Index 3 as a thumbnail ends in thumbnail_03.jpg.
    return QStringLiteral("%1%2%3%4.jpg")
        .arg(prefix, QLatin1String(WallpaperUrlsFile::kDefaultFolder),
             thumbnail ? QStringLiteral("thumbnail_") : QString(),
             QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0')));
}

QString UploadedImage(const QString &prefix, int index, bool thumbnail)
{
    using namespace WallpaperUrlsFile;
    QUrlQuery query = Api(QStringLiteral("BORV.Vantory.PersonalSettings.Image"), QStringLiteral("Get"), 1);
    Add(query, QStringLiteral("type"), QStringLiteral("background"));
    Add(query, QStringLiteral("is_thumbnail"), thumbnail ? QStringLiteral("true") : QStringLiteral("false"));
    Add(query, QStringLiteral("index"), QString::number(index));
    return Entry(prefix, query);
}

QString Upload(const QString &prefix)
{
    using namespace WallpaperUrlsFile;
    return Entry(prefix, Api(QStringLiteral("BORV.Vantory.PersonalSettings.Image"), QStringLiteral("Upload"), 1));
}

QString FolderImageFull(const QString &prefix, const QString &path)
{
    using namespace WallpaperUrlsFile;
    QUrlQuery query = Api(QStringLiteral("BORV.Vantory.PersonalSettings.Image"), QStringLiteral("GetWallpaper"), 1);
    Add(query, QStringLiteral("path"), Quoted(ImageGetter::BinToHex(path)));
    Add(query, QStringLiteral("retina"), QStringLiteral("false"));
    return Entry(prefix, query);
}

QString FolderImageThumbnail(const QString &prefix, const QString &path)
{
    using namespace WallpaperUrlsFile;
    QUrlQuery query = Api(QStringLiteral("BORV.Trovedock.Thumb"), QStringLiteral("get"), 1);
    Add(query, QStringLiteral("path"), Quoted(path));
    Add(query, QStringLiteral("size"), Quoted(QStringLiteral("medium")));
    return Entry(prefix, query);
}

QString VideoSnapshot(const QString &prefix, int serverId, const QString &realPath)
{
    using namespace WallpaperUrlsFile;
    QUrlQuery inner = Snapshot(realPath);
    if (serverId == 0) {
        return Entry(prefix, inner);
    }
    Add(inner, QStringLiteral("jsonResponse"), QStringLiteral("true"));
    QUrlQuery query = Api(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("Redirect"), 1);
    Add(query, QStringLiteral("crvId"), QString::number(serverId));
    // The inner query is already encoded, and Add encodes it again: its & becomes %26 and its %22
    // becomes %2522. One decoding gives back the whole inner query, which would otherwise split
    // into items of the redirect itself.
    Add(query, QStringLiteral("webAPI"), inner.query(QUrl::FullyEncoded));
    Add(query, QStringLiteral("isImage"), QStringLiteral("true"));
    return Entry(prefix, query);
}

}  // namespace WallpaperUrls
