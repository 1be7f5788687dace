/*
 * Steers one status stream from the GUI thread: calls here check and remember the server and
 * items, then reach the worker as queued signals, because the worker lives on the handler's own
 * thread. The direct calls are the worker's Abort and Shutdown, which take a lock and end a
 * blocking read. SetCrvInfo must have stored a valid server before Restart or Reconnect has an
 * effect. Results come back through signal-to-signal connections.
 */
#include "player/camera/CrvMfHandler.h"

#include "core/JournalSender.h"
#include "player/camera/CrvMfWorker.h"
#include "storeutil/ServerLookupUtils.h"

namespace CrvMfHandlerFile {
const uint kStackSize = 2097152;
}  // namespace CrvMfHandlerFile

CrvMfHandler::CrvMfHandler(QObject *parent, CrvMfFetcherFactory factory)
    : QObject(parent), m_worker(new CrvMfWorker(std::move(factory)))
{
    // Queued signals carry copies of their arguments, which needs registered types before the
    // first emission.
    RegisterCamStatusMetaTypes();
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("CrvMfHandlerThread"));
    m_thread.setStackSize(CrvMfHandlerFile::kStackSize);
    // The worker has no parent, as moveToThread requires, so this connection is what frees it.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &CrvMfHandler::SigSetCrvInfo, m_worker, &CrvMfWorker::SlotSetCrvInfo);
    connect(this, &CrvMfHandler::SigSetHost, m_worker, &CrvMfWorker::SlotSetHost);
    connect(this, &CrvMfHandler::SigSetItems, m_worker, &CrvMfWorker::SlotSetItems);
    connect(this, &CrvMfHandler::SigRestart, m_worker, &CrvMfWorker::SlotRestart);
    connect(this, &CrvMfHandler::SigStop, m_worker, &CrvMfWorker::SlotStop);
    connect(m_worker, &CrvMfWorker::SigCrvMfFetchFailed, this, &CrvMfHandler::SigCrvMfFetchFailed);
    connect(m_worker, &CrvMfWorker::SigCameraStatusFetched, this, &CrvMfHandler::SigCameraStatusFetched);
    connect(m_worker, &CrvMfWorker::SigIoModuleStatusFetched, this, &CrvMfHandler::SigIoModuleStatusFetched);
    connect(m_worker, &CrvMfWorker::SigAlertTimeFetched, this, &CrvMfHandler::SigAlertTimeFetched);
    m_thread.start(QThread::LowestPriority);
}

CrvMfHandler::~CrvMfHandler()
{
    // Shutdown comes first: besides ending a blocked read it bars a restart still in the queue
    // from opening a new connection, which could keep wait() from returning.
    m_worker->Shutdown();
    emit SigStop();
    m_thread.quit();
    m_thread.wait();
}

void CrvMfHandler::SetCrvInfo(const CrvInfo &info)
{
    if (!info.IsValid()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Crv info is null or invalid");
        return;
    }
    m_crvInfo = info;
}

void CrvMfHandler::Reconnect()
{
    if (m_items.isEmpty() || !m_crvInfo.IsValid())
        return;
    emit SigSetHost(CrvInfo(0), GetCookie(0));
    m_worker->Abort();
    emit SigRestart();
}

void CrvMfHandler::Restart(ItemIdSet items)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Restart crv mf, Items size = '%d'", int(items.size()));
    if (!m_crvInfo.IsValid()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Crv info is not set or invalid, abort multipart fetch");
        return;
    }
    // Checked before the empty case, so an empty set on a handler with no items returns here
    // without a stop.
    if (items == m_items) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_INFO, "Items not set or same with previews restart, abort");
        return;
    }
    if (items.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_INFO, "No items to fetch, stop multipart fetch");
        // Remembered too, so that the same items later start the stream again.
        m_items.clear();
        m_worker->Abort();
        emit SigStop();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Restart multipart fetch handler, crv id = '%d', crv ip = '%s'",
             m_crvInfo.crvId, m_crvInfo.ip.toUtf8().constData());
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Restart multipart fetch handler, items = '%s'",
                 ItemIdentifier::GetItemsString(items).toUtf8().constData());
    m_items = items;
    // Events queued for one receiver arrive in the order sent, so the three setters have run when
    // SlotRestart builds its request.
    emit SigSetCrvInfo(m_crvInfo);
    // The host's address and session cookie, read here on the GUI thread.
    emit SigSetHost(CrvInfo(0), GetCookie(0));
    emit SigSetItems(m_items);
    m_worker->Abort();
    emit SigRestart();
}

void CrvMfHandler::Stop()
{
    m_worker->Abort();
    emit SigStop();
}
