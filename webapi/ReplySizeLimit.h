#pragma once
// Upper bounds on what a server may send in one piece, per kind, so that a hostile or broken
// server cannot drive the client out of memory: a reply whose announced or received body passes
// its kind's limit is aborted (its requester sees a failed request), with one journal line, and
// the session goes on. Stream data (downloads in progress mode, media streams) has no limit here:
// it leaves memory as it arrives.
//
// The limits are generous: the largest replies the client meets (camera lists of a large
// central-management host) stay far below them.
//
// Apply() from the thread the reply belongs to; IsRefused() from any thread once the reply ended.

#include <QByteArray>
#include <QtGlobal>

class QNetworkReply;

class ReplySizeLimit
{
public:
    // A web-API reply (JSON, or the raw body of a GET through the request path).
    static constexpr qint64 kWebApiReply = 32LL * 1024 * 1024;
    // An image fetched from a server (snapshots, custom icons).
    static constexpr qint64 kImage = 32LL * 1024 * 1024;
    // A reply of the relay service's web front end (server lists, tunnel answers).
    static constexpr qint64 kServiceReply = 1024LL * 1024;
    // One message of the push websocket.
    static constexpr qint64 kPushMessage = 8LL * 1024 * 1024;

    // Aborts `reply` once its body passes `limit` bytes; `what` names the kind in the journal line.
    static void Apply(QNetworkReply *reply, qint64 limit, const QByteArray &what);
    // True when Apply aborted the reply for its size (its error is then OperationCanceledError).
    static bool IsRefused(const QNetworkReply *reply);
};
