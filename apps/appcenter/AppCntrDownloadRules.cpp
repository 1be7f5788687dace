/*
 * Pure text and address functions without state, used on both sides of a request. QueryParams and
 * the link builders shape what is asked for; ShortLinkAddress, AcceptAddress and FileNameOf take
 * the answer apart, judge it and name the file. AcceptAddress gets its hosts from the caller,
 * normally the list AllowedHosts makes.
 */
#include "apps/appcenter/AppCntrDownloadRules.h"

#include <QUrl>

#include "desktop/download/DownloadInfo.h"

Json::Value AppCntrDownloadRules::QueryParams(const AppCntrDownloadInfo &info, bool bl32Bits)
{
    Json::Value params(Json::objectValue);
    if (info.m_application == APPLICATION_VTRYC) {
        params["bl32bits"] = bl32Bits;
        params["blPortable"] = info.m_portable;
        // The comparison is exact, so "Windows", "mac" and an empty text all give false.
        params["blIsMacOS"] = info.m_os == QLatin1String("Mac");
    } else {
        params["identify"] = info.m_identify.toStdString();
        params["os"] = info.m_os.toStdString();
    }
    return params;
}

QString AppCntrDownloadRules::ShortLinkAddress(const QByteArray &body)
{
    const QString text = QString::fromUtf8(body);
    const int a = text.indexOf(QLatin1String("url="));
    if (a < 0) {
        return QString();
    }
    const int b = text.indexOf(QLatin1Char('"'), a);
    if (b < 0) {
        return QString();
    }
    // Skips the four characters of "url=". For the text 0;url=abc" the start a is 2 and the quote
    // b is 9, so three characters from position 6 are taken: abc.
    return text.mid(a + 4, b - a - 4);
}

bool AppCntrDownloadRules::AcceptAddress(const QString &address, const QString &ownPrefix,
                                         const QStringList &allowedHosts)
{
    const QUrl url(address, QUrl::StrictMode);
    // User information is refused because text in front of an "@" can look like the host while the
    // real host follows it.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        return false;
    }
    if (!ownPrefix.isEmpty()) {
        const QUrl own(ownPrefix);
        // The scheme's usual port stands in for one left out, so an https prefix with port 443
        // matches an https address without a port, while port 5001 does not.
        const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
        if (own.isValid() && own.scheme().toLower() == scheme &&
            own.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
            own.port(defaultPort) == url.port(defaultPort)) {
            return true;
        }
    }
    // Plain http gets past this point for no one: it is accepted only by the match with the own
    // server above.
    if (scheme != QLatin1String("https")) {
        return false;
    }
    const QString host = url.host().toLower();
    for (const QString &allowed : allowedHosts) {
        const QString name = allowed.toLower();
        // The added dot keeps the match on whole labels: for the name a.test, x.a.test passes and
        // xa.test does not. Empty names are skipped, as they must match nothing.
        if (!name.isEmpty() && (host == name || host.endsWith(QLatin1Char('.') + name))) {
            return true;
        }
    }
    return false;
}

QStringList AppCntrDownloadRules::AllowedHosts(const QString &shortLinkBase)
{
    QStringList hosts{QStringLiteral("borvath.com")};
    const QString shortHost = QUrl(shortLinkBase).host();
    if (!shortHost.isEmpty()) {
        hosts << shortHost;
    }
    return hosts;
}

QString AppCntrDownloadRules::FileNameOf(const QString &address)
{
    // Decoded before the cut, so an encoded slash separates too: a%2Fb.zip becomes b.zip and not a
    // name with a slash in it.
    const QString path = QUrl(address).path(QUrl::FullyDecoded);
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name = DownloadInfo::CleanFileName(name);
    while (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    // Trimming serves only the test: a name of blanks alone becomes "download", any other keeps
    // its blanks.
    return name.trimmed().isEmpty() ? QStringLiteral("download") : name;
}

QString AppCntrDownloadRules::ShortLink(const QString &shortLinkBase, const QString &path)
{
    QString base = shortLinkBase;
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    return base + path;
}

QString AppCntrDownloadRules::BarcodeReaderLink(const QString &shortLinkBase, int platform)
{
    static const char *const kPaths[] = {"bcrarm6", "bcrarm7", "bcrarm7hf", "bcrartpec"};
    // The limits must follow the length of kPaths; the position in that array is the platform
    // number.
    if (platform < 0 || platform > 3) {
        return QString();
    }
    return ShortLink(shortLinkBase, QString::fromLatin1(kPaths[platform]));
}
