#pragma once
// Users' photos for lists and forms that paint users: GetPhoto answers at once from a cache of at
// most 50 decoded pictures (scaled to fit 120 x 90, least recently used dropped first); on a miss
// it starts a download in the background (one per photo, later askers join it) and
// SigDownloadDone tells the listeners to repaint and ask again.
//
// - A photo is keyed by server, time stamp and name, in a form no name can forge ("a1" at 23 and
//   "a" at 123 are two photos; so are one name's photos on two servers).
// - Downloads run as jobs on a small pool of this class's own; each job runs its request on a
//   short-lived thread named "UserPhotoMgrThread" (2 MiB stack, lowest priority) and waits for it.
//   The bytes wait in a store shared by all managers (a recursive mutex guards it), each entry
//   marked with its manager: a manager takes and removes only its own entries, and a job whose
//   manager is gone stores nothing.
// - Only decoded pictures are cached. A download that failed or brought no picture is not tried
//   again for kRetryMs (on the manager's clock, which tests replace); GetPhoto answers false
//   meanwhile and the caller paints its default picture.
// Every public call but BlockingDownloadPhoto is for the GUI thread.

#include <QCache>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <mutex>

#include "apps/user/UserData.h"
#include "webapi/BorvConnectionInfo.h"

class QThreadPool;

class UserPhotoManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxPictures = 50;
    static constexpr int kRetryMs = 30000;
    static const QSize kPictureBox;

    explicit UserPhotoManager(int serverId, QObject *parent = nullptr);
    ~UserPhotoManager() override;

    void UpdateCrvId(int serverId) { m_serverId = serverId; }
    int GetCrvId() const { return m_serverId; }
    // Milliseconds of a monotonic clock, for the retry time.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    static QString CacheKey(int serverId, const QString &photoName, qint64 timeStamp);
    QString CacheKey(const QString &photoName, qint64 timeStamp) const;
    QString CacheKey(const UserData &user) const;

    bool GetPhoto(const QString &photoName, qint64 timeStamp, QPixmap *out);
    bool GetPhoto(const UserData &user, QPixmap *out);
    QFuture<bool> DownloadPhoto(const QString &photoName, qint64 timeStamp, QString &key);
    QFuture<bool> DownloadPhoto(const UserData &user);
    void RemovePhotoFromCache(const UserData &user);
    // A picture the owner already has (a photo it has just uploaded), fitted and cached.
    void CachePicture(const QString &photoName, qint64 timeStamp, const QPixmap &picture);
    bool IsPending(const QString &key) const { return m_pending.contains(key); }

    // The body of a download job; blocks its thread until the request has ended.
    static bool BlockingDownloadPhoto(QString photoName, qint64 timeStamp, QString storeKey, int serverId,
                                      BorvConnectionInfo connection);
    // The picture as the cache keeps it: scaled, up or down, to fit kPictureBox.
    static QPixmap FitPicture(const QPixmap &picture);
    // The bytes waiting in the shared store (all managers), for tests.
    static int WaitingByteEntries();

signals:
    void SigDownloadStarted();
    void SigDownloadDone();

private slots:
    void SlotReleaseFuture(const QString &key);

private:
    QString StoreKey(const QString &key) const;
    static QThreadPool *Pool();

    static std::recursive_mutex m_Mutex;
    static QMap<QString, QByteArray> m_ByteArrayCache;
    static QHash<quint64, bool> m_LiveManagers;  // guarded by m_Mutex

    quint64 m_serial = 0;
    int m_serverId = 0;
    QCache<QString, QPixmap> m_cache;
    QMap<QString, QFuture<bool>> m_pending;
    QHash<QString, qint64> m_failedAt;
    std::function<qint64()> m_clock;
};
