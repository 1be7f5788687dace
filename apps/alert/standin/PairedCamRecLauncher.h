#pragma once
// STAND-IN: the recording player's launcher for the paired camera of a device (an I/O module or
// a point-of-sale device): the recordings of that camera that overlap an event's span, played in
// the recording player. Replaced by the recording player app's PairedCamRecLauncher, which keeps
// this constructor and Launch. Until then it checks the play privilege, asks the server for the
// camera's recordings around the span (RecUtils::LoadRecording, the device-event widening) and
// hands the reply to RecUtils::LoadRecordingBack, which opens the player or says that there is no
// recording. One launch per object; it deletes itself after the reply. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>

#include <json/json.h>

class Destructible;
class QWidget;

class PairedCamRecLauncher : public QObject
{
    Q_OBJECT
public:
    PairedCamRecLauncher(int type, QWidget *parent);

    // The request id, or 0 when the user may not play recordings (a message says so over parent;
    // the launcher is then deleted later).
    int Launch(QWidget *parent, int serverId, int cameraId, int startTime, int stopTime,
               const QString &title);

private:
    void LaunchBack(bool ok, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

    QPointer<QWidget> m_caller;
    QString m_title;
};
