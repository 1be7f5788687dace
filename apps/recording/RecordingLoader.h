#pragma once
// The player layer's way to the recording helpers: forwards RecordingLoaderIf to RecUtils.
// Install() puts the one process-wide instance in place (the app registrar calls it at start-up).

#include "player/RecordingLoaderIf.h"

class RecordingLoader : public RecordingLoaderIf
{
public:
    static void Install();

    int LoadRecording(QWidget *parent, int crvId, int cameraId, long long fromTime, long long toTime, int srcKind,
                      QSharedPointer<BorvWebApiCallback> callback, int limit) override;
    void LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params, QWidget *widget,
                           bool timeOnly, bool openWhenEmpty, QWidget *appWindow, const QString &title, bool logPlay,
                           int srcKind) override;
};
