#pragma once
// The rules of the client-tool downloads, window-free (any thread): the parameters of the
// address query, the address a short-link page holds, which addresses are fetched and under
// which file name.
//
// Addresses come from a server reply or a third-party page, so they are hostile: only an
// address on the signed-in server itself (its scheme, host and port), or an https address on
// one of the allowed hosts (the host itself or a name under it), is fetched; the file name is the
// address's last path segment made plain (no separators, no "..", no leading dot, never empty).
// The files are kept in the download folder and never run by the client.

#include <QString>
#include <QStringList>

#include <json/json.h>

#include "apps/appcenter/AppCntrDownloadInfo.h"

class AppCntrDownloadRules
{
public:
    // The bodies of short-link pages read at most this many bytes.
    static constexpr qint64 kMaxShortLinkBytes = 64 * 1024;

    // The parameters of the address query: for the client itself (19) "bl32bits", "blPortable"
    // and "blIsMacOS"; for every other entry "identify" and "os".
    static Json::Value QueryParams(const AppCntrDownloadInfo &info, bool bl32Bits);
    // The text between "url=" and the next double quote of a short-link page; empty when the
    // page holds no "url=" or no quote after it.
    static QString ShortLinkAddress(const QByteArray &body);
    // Whether the address may be fetched: ownPrefix is "scheme://host:port" of the signed-in
    // server (empty: none); allowedHosts are host names whose https addresses are accepted.
    static bool AcceptAddress(const QString &address, const QString &ownPrefix, const QStringList &allowedHosts);
    // The hosts whose https addresses are accepted: the short-link service's and the maker's.
    static QStringList AllowedHosts(const QString &shortLinkBase);
    // The name the file is saved under.
    static QString FileNameOf(const QString &address);
    // The short link of a barcode-reader platform (0 "ARM6" to 3 "ARTPEC"); empty for others.
    static QString BarcodeReaderLink(const QString &shortLinkBase, int platform);
    // A path of the short-link service ("bctutor" ...) on its base address.
    static QString ShortLink(const QString &shortLinkBase, const QString &path);
};
