#pragma once
// The reading side of one recording server's status stream, living on the stream thread that
// its CrvMfHandler owns. It builds the request for the server's watched items, reads the stream
// part by part through a blocking fetcher, parses each part (CrvMfPartParser) and emits the
// records. States: stopped (no fetcher, timer idle) and streaming (a fetcher, the fetch timer
// cycling). After a good part the next read starts at once; after a failure it starts after
// 250 ms, doubling with each further failure in a row to reach the server up to kMaxRetryMs (a
// bad part or a restart starts again at 250 ms), and every third failure in a row emits
// SigCrvMfFetchFailed.
//
// Request: for server 0 a direct "BORV.Vantory.Camera.Status" "Cycle" v3 call to the host; for
// a recording server the host's "BORV.Vantory.CMS" "Redirect" with "isMFStream" and the call as
// "webAPI". The query is percent-encoded; the cookie is the host's, the user name the server id.
//
// Threads: every slot runs on the stream thread. Abort() and Shutdown() are the calls from the
// GUI thread: under the mutex that also guards creating and deleting the fetcher they abort the
// connection, which makes a blocked read return. After Shutdown() no fetcher is created again.
// The host's address and cookie come from the GUI thread with SlotSetHost (the stores are read
// there only).

#include <mutex>
#include <QObject>
#include <QTimer>
#include <memory>

#include "player/camera/CamStatusMetaTypes.h"
#include "player/camera/CrvMfFetcher.h"

class CrvMfWorker : public QObject
{
    Q_OBJECT
public:
    explicit CrvMfWorker(CrvMfFetcherFactory factory = CreateMultipartCrvMfFetcher);
    ~CrvMfWorker() override;

    void Abort();
    void Shutdown();

    // The path of the request for these lists (camera, I/O module, POS, speaker, analytics).
    static QString BuildPath(int crvId, const QString &cameras, const QString &ioModules, const QString &pos,
                             const QString &speakers, const QString &analytics);
    // The five id lists of the item set, in that order, each joined with ",".
    static QStringList StringifyItemsByType(const ItemIdSet &items);

    bool IsStreaming() const { return m_fetcher != nullptr; }

    // The largest part accepted; a longer one is a failed fetch.
    static constexpr unsigned kMaxPartSize = 8 * 1024 * 1024;
    static constexpr int kMaxRetryMs = 30000;

signals:
    void SigCrvMfFetchFailed(int CrvId);
    void SigCameraStatusFetched(CameraStatusInfoMap CamStsInfoMap);
    void SigIoModuleStatusFetched(IoModuleStatusInfoList StatusList);
    void SigAlertTimeFetched(qint64 AlertTime, qint64 AlertDelayedTime);

public slots:
    void SlotSetCrvInfo(const CrvInfo &info);
    void SlotSetHost(const CrvInfo &host, const QString &cookie);
    void SlotSetItems(const ItemIdSet &items);
    void SlotRestart();
    void SlotStop();
    void SlotFetch();

private:
    void Start();
    bool FetchData();
    bool FetchContent(unsigned bodyLength);
    bool ParseData();

    CrvMfFetcherFactory m_factory;
    CrvInfo m_crvInfo;
    CrvInfo m_host;
    QString m_cookie;
    ItemIdSet m_items;
    std::unique_ptr<CrvMfFetcher> m_fetcher;
    QTimer *m_fetchTimer;
    std::mutex m_mutex;
    bool m_shutdown = false;
    QByteArray m_buffer;
    int m_failCount = 0;
    int m_failuresInRow = 0;
    // The last fetch failed before a part came (no connection, refused, cut off).
    bool m_connectFailed = false;
};
