#pragma once
// The snapshot address of a camera and a plain download of it, for lists that show one picture
// per row without a snapshot controller (the IP speaker list's paired cameras). A camera on a
// recording server is reached through the host's redirect call. GUI thread (or any thread with
// its own network access manager).

#include <QUrl>

class QNetworkReply;

class SnapShotUtils
{
public:
    SnapShotUtils() = delete;

    // The snapshot address of the camera (its id on the host for server 0, else its id on that
    // server) at the current second, on the signed-in host's scheme and authority.
    static QUrl GetSnapshotUrl(int crvId, int camId);
    // Starts a GET of that address on the calling thread's network access manager, aimed at the
    // host; the caller owns the reply and reads the picture from it. A reply that announces more
    // than maxBytes, or grows beyond them, is aborted (a picture is small).
    static QNetworkReply *GetSnapshotReply(int crvId, int camId, qint64 maxBytes);
};
