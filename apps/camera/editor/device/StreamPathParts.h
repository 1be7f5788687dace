#pragma once
// The parts of a user-defined camera's stream path: the stream address without its scheme, as
// the device page holds it ("user:password@host:port/path?query", every part but the host
// optional). Read as "http://" followed by the text (a tolerant URL parse, components fully
// decoded): the port defaults to 554 for an RTSP stream (source type 1) and to 80 otherwise; the
// path keeps its query ("/path?query") and is "/" when the text names none.
//
// The text carries the camera's password in the clear: MaskPassword gives the text to show
// while nobody edits it, with the password part replaced by a fixed run of dots, so that
// neither the password nor its length shows. Plain values; any thread.

#include <QString>

class StreamPathParts
{
public:
    static StreamPathParts Parse(const QString &text, int sourceType);
    // The text with its password part (between the first ":" of the account and the last "@"
    // before the host) masked; the text itself when it holds no password.
    static QString MaskPassword(const QString &text);

    QString host;
    int port = 0;
    QString user;
    QString password;
    QString path;
};
