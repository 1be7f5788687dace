#pragma once
// Plays the recordings of the camera paired with a device (an I/O module, a door, a point of
// sale) around one of its alerts. The alert lists make one launcher per play request with the
// alert's server, paired camera, span and camera name; it asks the server for the camera's
// recordings still being made and for those overlapping the alert's span widened by 10 s before
// and 20 s after ("BORV.Vantory.Recording" "List" v4, one request group), cuts them to that
// window, opens the recording player on them, and deletes itself.
//
// Contract: without the play privilege a message says so and nothing is sent. A failed request
// leaves its list empty, so the other reply alone decides; no recording in the window says "No
// event available". A recording that is still being made is listed once: the ongoing list is
// added only when no overlapping recording is still being made. A recording of no length gets
// the size 0. When a request of the group is aborted the player is not opened and the launcher
// is freed with its parent widget. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

class Destructible;
class QWidget;

class PairedCamRecLauncher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBefore = 10;
    static constexpr int kAfter = 20;

    // serverId: where the requests go (the alert lists pass 0); parent: the Qt parent, for the
    // messages and the player's app window.
    PairedCamRecLauncher(int serverId, QWidget *parent);

    void Launch(QWidget *msgParent, int serverId, int cameraId, int startTime, int stopTime,
                const QString &cameraName);

    // The playlist records: overlapping (plus ongoing when none of those is being recorded)
    // sorted by start, each kept only when it overlaps [windowStart, windowEnd) and cut to it.
    static Json::Value BuildPlaylist(const Json::Value &ongoing, const Json::Value &overlapping,
                                     qint64 windowStart, qint64 windowEnd, int effectiveServerId,
                                     const QString &cameraName);
    // The parameters of the two requests.
    Json::Value ListParams(bool ongoing) const;

    void RecordingCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void TimedRecordingCallback(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);

public slots:
    void SlotPlay();

private:
    int SendList(bool ongoing);

    int m_serverId;
    int m_effectiveServerId = 0;
    int m_launchServerId = 0;
    int m_cameraId = 0;
    Json::Value m_ongoing;
    Json::Value m_overlapping;
    qint64 m_windowStart = 0;
    qint64 m_windowEnd = 0;
    QString m_cameraName;
    QPointer<QWidget> m_parent;
};
