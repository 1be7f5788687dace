/*
 * Runs one status stream on its own thread. The slots store server, host and items; SlotRestart
 * then turns them into a request and a fetcher, and a single-shot timer drives SlotFetch, which
 * reads one part, has it parsed, sends the results as signals and sets the timer for the next.
 * Returning to the event loop between parts is what lets queued stops and settings in. The fetcher
 * pointer and the shutdown flag are shared with the thread that aborts: they change under the
 * mutex, while the blocking reads run without it.
 */
#include "player/camera/CrvMfWorker.h"

#include <QUrl>
#include <QUrlQuery>
#include <cstring>

#include "core/JournalSender.h"
#include "core/RetryBackoff.h"
#include "player/camera/CrvMfPartParser.h"
#include "webapi/BorvWebApi.h"

namespace CrvMfWorkerFile {

const unsigned kHeaderSize = 512;
const int kRetryMs = 250;
const double kCycleTime = 1.0;

// The value percent-encoded, so that QUrlQuery keeps it as it stands.
void AddItem(QUrlQuery &query, const QString &key, const QString &value)
{
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QString Quoted(const QString &list)
{
    return QLatin1Char('"') + list + QLatin1Char('"');
}

}  // namespace CrvMfWorkerFile

// The timer is a child of the worker, so moveToThread takes it along and its timeouts arrive on
// the worker's thread.
CrvMfWorker::CrvMfWorker(CrvMfFetcherFactory factory) : m_factory(std::move(factory)), m_fetchTimer(new QTimer(this))
{
    m_fetchTimer->setSingleShot(true);
    connect(m_fetchTimer, &QTimer::timeout, this, &CrvMfWorker::SlotFetch);
}

CrvMfWorker::~CrvMfWorker()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_fetcher.reset();
}

void CrvMfWorker::Abort()
{
    // The lock keeps the fetcher from being destroyed while it is aborted. The worker does not
    // hold it during a read, so this call need not wait for the network.
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_fetcher)
        m_fetcher->AbortConnection();
}

void CrvMfWorker::Shutdown()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // Stays set: Start checks it under the same lock, so a fetcher is either aborted here or not
    // created afterwards.
    m_shutdown = true;
    if (m_fetcher)
        m_fetcher->AbortConnection();
}

QStringList CrvMfWorker::StringifyItemsByType(const ItemIdSet &items)
{
    QStringList cameras;
    QStringList ioModules;
    QStringList pos;
    QStringList speakers;
    QStringList analytics;
    for (const ItemIdentifier &item : items) {
        const QString id = QString::number(item.GetDevId());
        switch (item.GetType()) {
            case LAYOUT_ITEM_CAMERA:
            case LAYOUT_ITEM_DOOR:
                // Cameras and doors share one list: camera 5 and door 5 ask for "5" once.
                if (!cameras.contains(id))
                    cameras.append(id);
                break;
            case LAYOUT_ITEM_IOMODULE:
                ioModules.append(id);
                break;
            case LAYOUT_ITEM_POS:
                pos.append(id);
                break;
            case LAYOUT_ITEM_IVA_TASK:
                analytics.append(id);
                break;
            case LAYOUT_ITEM_IPSPEAKER:
                speakers.append(id);
                break;
            case LAYOUT_ITEM_NONE:
            case LAYOUT_ITEM_UNSET:
            case LAYOUT_ITEM_EMAP:
            case LAYOUT_ITEM_CAM_GROUP:
                break;
            default:
                VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_WARNING, "Unhandled item type '%d'", int(item.GetType()));
                break;
        }
    }
    const QString comma = QStringLiteral(",");
    // Start picks the lists by position, so this order must match its arguments to BuildPath.
    return {cameras.join(comma), ioModules.join(comma), pos.join(comma), speakers.join(comma), analytics.join(comma)};
}

QString CrvMfWorker::BuildPath(int crvId, const QString &cameras, const QString &ioModules, const QString &pos,
                               const QString &speakers, const QString &analytics)
{
    using namespace CrvMfWorkerFile;
    // Gives "1.000000", whatever the locale.
    const QString cycle = QString::asprintf("%f", kCycleTime);
    QUrlQuery query;
    if (crvId != 0) {
        // The camera call travels as JSON inside the redirect call. The arg overload with several
        // strings replaces the markers in one pass, so an inserted list is not searched for
        // markers again.
        const QString call = QStringLiteral("{\"api\":\"BORV.Vantory.Camera.Status\",\"method\":\"Cycle\","
                                            "\"version\":\"3\",\"id_list\":\"%1\",\"iomoduleIds\":\"%2\","
                                            "\"posIds\":\"%3\",\"speakerIds\":\"%4\",\"ivaIds\":\"%5\","
                                            "\"cycle_time\":\"%6\",\"includeDeleted\":\"true\"}")
                                 .arg(cameras, ioModules, pos, speakers, analytics, cycle);
        AddItem(query, QStringLiteral("api"), QStringLiteral("BORV.Vantory.CMS"));
        AddItem(query, QStringLiteral("version"), QStringLiteral("1"));
        AddItem(query, QStringLiteral("method"), QStringLiteral("Redirect"));
        AddItem(query, QStringLiteral("isMFStream"), QStringLiteral("true"));
        AddItem(query, QStringLiteral("crvId"), QString::number(crvId));
        AddItem(query, QStringLiteral("webAPI"), call);
    } else {
        AddItem(query, QStringLiteral("api"), QStringLiteral("BORV.Vantory.Camera.Status"));
        AddItem(query, QStringLiteral("version"), QStringLiteral("3"));
        AddItem(query, QStringLiteral("method"), QStringLiteral("Cycle"));
        AddItem(query, QStringLiteral("id_list"), Quoted(cameras));
        AddItem(query, QStringLiteral("iomoduleIds"), Quoted(ioModules));
        AddItem(query, QStringLiteral("posIds"), Quoted(pos));
        AddItem(query, QStringLiteral("speakerIds"), Quoted(speakers));
        AddItem(query, QStringLiteral("ivaIds"), Quoted(analytics));
        AddItem(query, QStringLiteral("cycle_time"), cycle);
        AddItem(query, QStringLiteral("includeDeleted"), QStringLiteral("true"));
    }
    return QString::fromLatin1(BorvWebApi::EntryPath()) + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

void CrvMfWorker::SlotSetCrvInfo(const CrvInfo &info)
{
    m_crvInfo = info;
}

void CrvMfWorker::SlotSetHost(const CrvInfo &host, const QString &cookie)
{
    m_host = host;
    m_cookie = cookie;
}

void CrvMfWorker::SlotSetItems(const ItemIdSet &items)
{
    m_items = items;
}

void CrvMfWorker::SlotRestart()
{
    if (m_fetcher)
        SlotStop();
    Start();
}

void CrvMfWorker::SlotStop()
{
    m_fetchTimer->stop();
    // Destroyed when the method returns, after the lock is released, so closing the connection
    // does not hold up a caller of Abort.
    std::unique_ptr<CrvMfFetcher> old;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_fetcher)
            m_fetcher->AbortConnection();
        old = std::move(m_fetcher);
    }
    m_failCount = 0;
    m_failuresInRow = 0;
}

void CrvMfWorker::Start()
{
    if (!m_crvInfo.IsValid()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Crv info is null or is not valid");
        return;
    }
    if (m_fetcher) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_WARNING, "Multipart fetch is not stopped, use Restart instead");
        SlotStop();
    }
    const QStringList lists = StringifyItemsByType(m_items);
    CrvMfRequest request;
    // A recording server behind the host is reached through the host's redirect call.
    const CrvInfo &target = m_crvInfo.IsLocalHost() ? m_crvInfo : m_host;
    // For server 3 the connection goes to the host's address and the path carries crvId=3; for
    // server 0 it goes to the server's own address.
    request.host = target.ip;
    request.port = target.port;
    request.https = target.https;
    request.path = BuildPath(m_crvInfo.crvId, lists.at(0), lists.at(1), lists.at(2), lists.at(3), lists.at(4));
    request.user = QString::number(m_crvInfo.crvId);
    request.cookie = m_cookie;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_shutdown)
            return;
        m_fetcher = m_factory(request);
    }
    m_failCount = 0;
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Create MultipartFetch, ip = '%s', port = '%d', path = '%s', blhttps = %d",
             m_crvInfo.ip.toUtf8().constData(), m_crvInfo.port, request.path.toUtf8().constData(), int(m_crvInfo.https));
    // A zero delay leaves the first read to the event loop instead of blocking in this slot.
    m_fetchTimer->start(0);
}

void CrvMfWorker::SlotFetch()
{
    if (!m_fetcher)
        return;
    if (FetchData()) {
        m_failCount = 0;
        m_failuresInRow = 0;
        m_fetchTimer->start(0);
        return;
    }
    // Failures one and two raise the count to 1 and 2; the third finds 2, sends the signal and
    // starts over at 0.
    if (m_failCount > 1) {
        emit SigCrvMfFetchFailed(m_crvInfo.crvId);
        m_failCount = 0;
    } else {
        ++m_failCount;
    }
    // A server that cannot be reached is asked less and less often: 250 ms, 500 ms ... 30 s. A
    // bad part on a standing connection is read past at the usual pace.
    m_failuresInRow = m_connectFailed ? m_failuresInRow + 1 : 0;
    // The first failed connection passes a count of 1 and waits 250 ms. A part that is too long,
    // cannot be read or does not parse sets the count to 0 and waits 250 ms too.
    m_fetchTimer->start(m_connectFailed
                            ? RetryBackoff::DelayMs(m_failuresInRow, CrvMfWorkerFile::kRetryMs, kMaxRetryMs)
                            : CrvMfWorkerFile::kRetryMs);
}

bool CrvMfWorker::FetchData()
{
    if (!m_crvInfo.IsValid())
        return false;
    char header[CrvMfWorkerFile::kHeaderSize] = {};
    unsigned bodyLength = 0;
    m_connectFailed = false;
    if (m_fetcher->NextPartInfo(bodyLength, header, sizeof(header)) != 0) {
        m_connectFailed = true;
        // A failure after an abort is expected, so it is not logged as an error; the retry it
        // schedules is cancelled by the stop or restart that the handler queues after an abort.
        if (!m_fetcher->IsAbortCalled())
            VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Failed to find next part info, crv id = '%d', crv ip = '%s'.",
                     m_crvInfo.crvId, m_crvInfo.ip.toUtf8().constData());
        return false;
    }
    return FetchContent(bodyLength);
}

bool CrvMfWorker::FetchContent(unsigned bodyLength)
{
    // Checked before the length is converted to int and used as a buffer size.
    if (bodyLength > kMaxPartSize) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Part too long (%u bytes), crv id = '%d', crv ip = '%s'.",
                 bodyLength, m_crvInfo.crvId, m_crvInfo.ip.toUtf8().constData());
        return false;
    }
    // The buffer is reused and only grows, to the longest part so far and its terminating zero.
    const int needed = int(bodyLength) + 1;
    // A 100-byte part makes the buffer 101 bytes; a 40-byte part after it reuses them, with the
    // final zero then at offset 40.
    if (m_buffer.size() < needed)
        m_buffer = QByteArray(needed, '\0');
    else
        m_buffer[0] = '\0';
    unsigned char *data = reinterpret_cast<unsigned char *>(m_buffer.data());
    if (m_fetcher->FetchContent(data, unsigned(m_buffer.size())) != 0) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Failed to fetch content, crv id = '%d', crv ip = '%s'.",
                 m_crvInfo.crvId, m_crvInfo.ip.toUtf8().constData());
        return false;
    }
    // A longer part before this one may have left bytes behind; this zero keeps them out of the
    // text.
    m_buffer[int(bodyLength)] = '\0';
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG2))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG2, "Data fetched, crv id = '%d', crv ip = '%s', data = '%s'",
                 m_crvInfo.crvId, m_crvInfo.ip.toUtf8().constData(), m_buffer.constData());
    // An empty part counts as a success: it clears the failure counts and sends no results.
    if (bodyLength == 0)
        return true;
    return ParseData();
}

bool CrvMfWorker::ParseData()
{
    CrvMfPartParser parser;
    const int length = int(strnlen(m_buffer.constData(), size_t(m_buffer.size())));
    // The bytes are wrapped, not copied; the buffer is not touched again until parsing is done.
    if (!parser.Parse(m_crvInfo.crvId, QByteArray::fromRawData(m_buffer.constData(), length)))
        return false;
    // A part without an alert time pair still delivers its records, and the two record signals go
    // out even when they carry nothing.
    if (parser.hasAlertTime)
        emit SigAlertTimeFetched(parser.alertTime, parser.alertDelayedTime);
    emit SigCameraStatusFetched(parser.cameras);
    emit SigIoModuleStatusFetched(parser.ioModules);
    return true;
}
