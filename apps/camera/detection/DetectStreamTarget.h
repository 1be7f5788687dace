#pragma once
// Where the detection-value stream is read: the signed-in host's address, web port, HTTPS flag
// and session cookie. Read on the GUI thread (the server list and the cookie live there) and
// handed to the worker thread with the detection parameters.

#include <QByteArray>
#include <QMetaType>

struct DetectStreamTarget
{
    QByteArray host;  // UTF-8
    int port = 0;
    bool https = false;
    QByteArray cookie;

    // The host's own entry of the server list and its cookie. GUI thread.
    static DetectStreamTarget Capture();
};

Q_DECLARE_METATYPE(DetectStreamTarget)
