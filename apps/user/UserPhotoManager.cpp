#include "apps/user/UserPhotoManager.h"

#include <QAtomicInteger>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "apps/user/UserPhotoDownloader.h"
#include "core/BoundedImage.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

namespace UserPhotoManagerFile {

bool ReturnFalse()
{
    return false;
}

bool ReturnTrue()
{
    return true;
}

qint64 MonotonicMs()
{
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    Q_UNUSED(started);
    return timer.elapsed();
}

QAtomicInteger<quint64> g_nextSerial(1);

// Starts one download on the pool. The pool hands the job's copied arguments (written here,
// read on the pool thread) over through Qt's own locking, which the thread checker cannot see
// when an idle pool thread takes the job; its suppression names this function
// (scripts/tsan.supp), which only makes the call: the download runs outside it and stays checked.
QFuture<bool> StartDownload(QThreadPool *pool, const QString &photoName, qint64 timeStamp,
                            const QString &storeKey, int serverId, const BorvConnectionInfo &connection)
{
    return QtConcurrent::run(pool, &UserPhotoManager::BlockingDownloadPhoto, photoName, timeStamp, storeKey,
                             serverId, connection);
}

}  // namespace UserPhotoManagerFile

using namespace UserPhotoManagerFile;

const QSize UserPhotoManager::kPictureBox(120, 90);
std::recursive_mutex UserPhotoManager::m_Mutex;
QMap<QString, QByteArray> UserPhotoManager::m_ByteArrayCache;
QHash<quint64, bool> UserPhotoManager::m_LiveManagers;

UserPhotoManager::UserPhotoManager(int serverId, QObject *parent)
    : QObject(parent),
      m_serial(g_nextSerial.fetchAndAddRelaxed(1)),
      m_serverId(serverId),
      m_clock(MonotonicMs)
{
    m_cache.setMaxCost(kMaxPictures);
    std::lock_guard<std::recursive_mutex> locker(m_Mutex);
    m_LiveManagers.insert(m_serial, true);
}

UserPhotoManager::~UserPhotoManager()
{
    // Running jobs are neither cancelled nor waited for: they find their manager gone.
    std::lock_guard<std::recursive_mutex> locker(m_Mutex);
    m_LiveManagers.remove(m_serial);
    const QString prefix = QString::number(m_serial) + QLatin1Char('|');
    for (auto it = m_ByteArrayCache.begin(); it != m_ByteArrayCache.end();) {
        if (it.key().startsWith(prefix)) {
            it = m_ByteArrayCache.erase(it);
        } else {
            ++it;
        }
    }
}

QThreadPool *UserPhotoManager::Pool()
{
    // A job blocks its thread for a whole download: a few at a time, kept off Qt's global pool.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(4);
        p->setExpiryTimeout(10000);
        return p;
    }();
    return pool;
}

QString UserPhotoManager::CacheKey(int serverId, const QString &photoName, qint64 timeStamp)
{
    // The two numbers hold no ':', so the name (last, whatever it holds) cannot fake them.
    return QString::number(serverId) + QLatin1Char(':') + QString::number(timeStamp) + QLatin1Char(':') +
           photoName;
}

QString UserPhotoManager::CacheKey(const QString &photoName, qint64 timeStamp) const
{
    return CacheKey(m_serverId, photoName, timeStamp);
}

QString UserPhotoManager::CacheKey(const UserData &user) const
{
    return CacheKey(user.PhotoName(), user.PhotoTimeStamp());
}

QString UserPhotoManager::StoreKey(const QString &key) const
{
    return QString::number(m_serial) + QLatin1Char('|') + key;
}

bool UserPhotoManager::GetPhoto(const QString &photoName, qint64 timeStamp, QPixmap *out)
{
    if (photoName.isEmpty()) {
        return false;
    }
    QString key = CacheKey(photoName, timeStamp);
    if (QPixmap *picture = m_cache.object(key)) {
        if (out) {
            *out = *picture;
        }
        return true;
    }
    DownloadPhoto(photoName, timeStamp, key);
    return false;
}

bool UserPhotoManager::GetPhoto(const UserData &user, QPixmap *out)
{
    return GetPhoto(user.PhotoName(), user.PhotoTimeStamp(), out);
}

QFuture<bool> UserPhotoManager::DownloadPhoto(const UserData &user)
{
    QString key;
    return DownloadPhoto(user.PhotoName(), user.PhotoTimeStamp(), key);
}

QFuture<bool> UserPhotoManager::DownloadPhoto(const QString &photoName, qint64 timeStamp, QString &key)
{
    if (photoName.isEmpty()) {
        return QtConcurrent::run(Pool(), ReturnFalse);
    }
    key = CacheKey(photoName, timeStamp);
    if (m_cache.contains(key)) {
        return QtConcurrent::run(Pool(), ReturnTrue);
    }
    const auto pending = m_pending.constFind(key);
    if (pending != m_pending.constEnd()) {
        return pending.value();
    }
    const auto failed = m_failedAt.constFind(key);
    if (failed != m_failedAt.constEnd()) {
        if (m_clock() - failed.value() < kRetryMs) {
            return QtConcurrent::run(Pool(), ReturnFalse);
        }
        m_failedAt.remove(key);
    }
    // The connection is read here, on the GUI thread that owns it.
    const BorvConnectionInfo connection = GlobalStore::GetGlobalInfo()->GetConnectionInfo();
    QFuture<bool> future = StartDownload(Pool(), photoName, timeStamp, StoreKey(key), m_serverId, connection);
    auto *watcher = new QFutureWatcher<bool>;
    emit SigDownloadStarted();
    m_pending.insert(key, future);
    const QString finishedKey = key;
    connect(watcher, &QFutureWatcher<bool>::finished, this,
            [this, finishedKey]() { SlotReleaseFuture(finishedKey); });
    connect(watcher, &QFutureWatcher<bool>::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(future);
    return future;
}

bool UserPhotoManager::BlockingDownloadPhoto(QString photoName, qint64 timeStamp, QString storeKey,
                                             int serverId, BorvConnectionInfo connection)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto *downloader = new UserPhotoDownloader;
    Json::Value params(Json::objectValue);
    params["filename"] = photoName.toStdString();
    params["t"] = Json::Int64(timeStamp);
    downloader->SetParams(&buffer, serverId, params, connection);
    auto *thread = new QThread;
    downloader->moveToThread(thread);
    QObject::connect(thread, &QThread::started, downloader, &UserPhotoDownloader::SlotStart);
    // Deleted on its own thread as that thread ends (with its worker and network manager, whose
    // own thread and sockets end with it). A deletion queued from here while the thread is told
    // to quit could find the thread's event loop gone: the downloader, its manager, the manager's
    // thread and its sockets were left behind by every download.
    QObject::connect(thread, &QThread::finished, downloader, &QObject::deleteLater);
    thread->setObjectName(QStringLiteral("UserPhotoMgrThread"));
    thread->setStackSize(2097152);
    thread->start(QThread::LowestPriority);
    bool result = false;
    downloader->WaitResult(&result);
    thread->quit();
    thread->wait();
    delete thread;
    if (!result) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> locker(m_Mutex);
    const quint64 serial = storeKey.section(QLatin1Char('|'), 0, 0).toULongLong();
    if (!m_LiveManagers.contains(serial)) {
        return false;
    }
    m_ByteArrayCache.insert(storeKey, buffer.data());
    return true;
}

QPixmap UserPhotoManager::FitPicture(const QPixmap &picture)
{
    if (picture.isNull()) {
        return picture;
    }
    return picture.scaled(kPictureBox, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void UserPhotoManager::SlotReleaseFuture(const QString &key)
{
    std::lock_guard<std::recursive_mutex> locker(m_Mutex);
    const QByteArray bytes = m_ByteArrayCache.take(StoreKey(key));
    QPixmap picture;
    QImage image;
    if (BoundedImage::Decode(bytes, BoundedImage::kDefaultMaxPixels, image) == BoundedImage::Decoded) {
        picture = QPixmap::fromImage(image);
    }
    if (picture.isNull()) {
        m_failedAt.insert(key, m_clock());
    } else {
        m_cache.insert(key, new QPixmap(FitPicture(picture)), 1);
    }
    m_pending.remove(key);
    emit SigDownloadDone();
}

void UserPhotoManager::RemovePhotoFromCache(const UserData &user)
{
    const QString key = CacheKey(user);
    m_cache.remove(key);
    m_failedAt.remove(key);
}

void UserPhotoManager::CachePicture(const QString &photoName, qint64 timeStamp, const QPixmap &picture)
{
    if (photoName.isEmpty() || picture.isNull()) {
        return;
    }
    const QString key = CacheKey(photoName, timeStamp);
    m_failedAt.remove(key);
    m_cache.insert(key, new QPixmap(FitPicture(picture)), 1);
}

int UserPhotoManager::WaitingByteEntries()
{
    std::lock_guard<std::recursive_mutex> locker(m_Mutex);
    return m_ByteArrayCache.size();
}
