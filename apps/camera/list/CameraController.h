#pragma once
// Fetches, caches and hands out the current snapshot of each camera row of one item model: a
// painting delegate asks for a row's picture; without one it asks the controller to load it, and
// when the picture arrives it is scaled to the skin's snapshot size, cached under the row's device
// id and announced (SigThumbnailReady), so that the view repaints the row. Rows with the same
// device id share one picture and one request; at most one request per device is in flight.
//
// A reply that is no image caches nothing and announces nothing; that device is asked again only
// after a back-off (about a minute; injectable for tests), so a camera whose snapshot keeps
// failing is not requested at every repaint. SlotResetSnapshotMaps aborts every pending request
// and forgets every picture and back-off (the camera list connects its model's rowsRemoved).
//
// Lists of other items derive from it and override the operations that read ids out of the model
// (of a camera row: CAM_ROLE_ID, CAM_ROLE_ID_ON_REC and CAM_ROLE_OWNER_CRV_ID of CamItemRoles.h).
// GUI thread only.

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QSharedPointer>
#include <functional>

class Destructible;

class CameraController : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kRetryBackoffMs = 60000;

    explicit CameraController(QObject *parent = nullptr);
    ~CameraController() override;

    virtual int GetCamIdOnHost(const QModelIndex &index);
    virtual int GetCamIdOnRec(const QModelIndex &index);
    virtual int GetDevId(const QModelIndex &index);
    virtual int GetCrvId(const QModelIndex &index);

    void LoadSnapshot(const QModelIndex &index);
    QPixmap GetSnapshot(const QModelIndex &index);
    // The picture a painter shows for a row in camera status status: the cached snapshot while the
    // status allows one (a status that allows none drops it); without one, the snapshot is asked
    // for (LoadSnapshot) and the picture is null, so that the painter shows its placeholder.
    QPixmap GetSnapshotToPaint(const QModelIndex &index, int status);
    bool IsContainValidSnapshot(const QModelIndex &index);
    void RemoveSnapshot(const QModelIndex &index);

    // Milliseconds of a monotonic clock, for the back-off; tests install their own.
    void SetClock(std::function<qint64()> clock);

signals:
    void SigThumbnailReady(int DevId);

public slots:
    void SlotResetSnapshotMaps();
    void SlotLoadSnapshot(QByteArray data, QNetworkReply::NetworkError error,
                          QList<QPair<QByteArray, QByteArray>> headers, QSharedPointer<Destructible> owner);

private:
    int ReadRole(const QModelIndex &index, int role) const;
    // Sends the row's request; LoadSnapshot has checked that none is in flight or backing off.
    void SlotRequestSnapshot(QModelIndex index);

    QHash<int, int> m_pending;  // device id -> request id in flight
    QHash<int, QPixmap> m_snapshots;
    QHash<int, qint64> m_failedAt;  // device id -> clock time of its last undecodable reply
    std::function<qint64()> m_clock;
};
