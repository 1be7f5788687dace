#include "apps/recording/RecordingLoader.h"

#include "apps/recording/RecUtils.h"

void RecordingLoader::Install()
{
    static RecordingLoader loader;
    RecordingLoaderIf::Install(&loader);
}

int RecordingLoader::LoadRecording(QWidget *parent, int crvId, int cameraId, long long fromTime, long long toTime,
                                   int srcKind, QSharedPointer<BorvWebApiCallback> callback, int limit)
{
    return RecUtils::LoadRecording(parent, crvId, cameraId, fromTime, toTime, srcKind, std::move(callback), limit);
}

void RecordingLoader::LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params, QWidget *widget,
                                        bool timeOnly, bool openWhenEmpty, QWidget *appWindow, const QString &title,
                                        bool logPlay, int srcKind)
{
    RecUtils::LoadRecordingBack(ok, data, params, widget, timeOnly, openWhenEmpty, appWindow, title, logPlay,
                                srcKind);
}
