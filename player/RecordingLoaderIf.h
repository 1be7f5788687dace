#pragma once
// What the player layer needs of the recording helpers, which live in the apps layer above it:
// loading the recordings of one camera around a moment (the instant playback of a view cell) and
// opening the recording player on the reply. The recording app installs its implementation at
// start-up; until then GetInstance() is null and callers play nothing. GUI thread only.

#include <QSharedPointer>
#include <QString>

class BorvWebApiCallback;
class QWidget;

namespace Json {
class Value;
}

class RecordingLoaderIf
{
public:
    virtual ~RecordingLoaderIf() = default;
    // The installed loader, or null.
    static RecordingLoaderIf *GetInstance();
    // Installs the loader (null uninstalls); the caller keeps ownership.
    static void Install(RecordingLoaderIf *loader);

    // Sends the request for the recordings of one camera in [fromTime, toTime] (srcKind: where the
    // caller comes from, 1 for live-view playback); the request id, 0 when the user may not play
    // recordings (a message then says so over parent).
    virtual int LoadRecording(QWidget *parent, int crvId, int cameraId, long long fromTime, long long toTime,
                              int srcKind, QSharedPointer<BorvWebApiCallback> callback, int limit) = 0;
    // Opens the recording player on a reply of LoadRecording (params: the parameters sent).
    virtual void LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params, QWidget *widget,
                                   bool timeOnly, bool openWhenEmpty, QWidget *appWindow, const QString &title,
                                   bool logPlay, int srcKind) = 0;
};
