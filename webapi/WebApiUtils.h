#pragma once
// URL roots of servers and queries of web-API calls for URLs that are fetched directly
// (browser views, image loaders, probe and login URLs).

#include <QMap>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

class WebApiUtils
{
public:
    // "scheme://address:port"; an address with a colon (IPv6) is put in square brackets.
    static QString GetSchemeIpRootPath(bool https, const QString &ip, int port);
    // The same from the record of a server id (0: the signed-in host).
    static QString GetSchemeIpRootPath(int serverId);
    // Query of a call; with blRedirect the call is wrapped in the host's redirect call for
    // the recording server serverId.
    static QUrlQuery MakeQUrlQuery(const QString &api, const QString &method, int version, int serverId,
                                   QMap<QString, QVariant> params, bool blRedirect,
                                   QMap<QString, QVariant> redirectParams);
    // The snapshot URL of a camera on the root's scheme and authority: the host's GetSnapshot
    // call, or for a recording server the host's redirect call with the GetSnapshot call as its
    // (encoded) "webAPI" parameter. The timestamp makes every address differ, so that no cache
    // answers it.
    static QUrl GetSnapshotUrl(const QString &root, int serverId, int camId, qint64 timestamp);
};

// The text in double quotes.
QString WrapString(QString text);
// Appends the map to the query in ascending key order; strings are put in double quotes.
void AddQVarMapIntoUrlQuery(const QMap<QString, QVariant> &params, QUrlQuery &query);
