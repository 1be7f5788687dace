#include "media/DemuxThread.h"

#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"
#include "media/DemuxBase.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"

DemuxThread::DemuxThread(QObject *parent) : BaseThread(parent)
{
}

DemuxThread::~DemuxThread()
{
    Destroy();
    std::lock_guard<std::mutex> locker(m_lock);
    if (m_demux && m_info)
        m_info->SetDemux(nullptr);
    DeleteModules();
    free(m_mrl);
    m_mrl = nullptr;
}

void DemuxThread::DeleteModules()
{
    delete m_demux;
    m_demux = nullptr;
    delete m_stream;
    m_stream = nullptr;
    delete m_access;
    m_access = nullptr;
}

int DemuxThread::PlayMediaURL(const QString &url, GlobalInfoBase *info)
{
    if (isRunning()) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Demux Thread Already Running...");
        return DEMUX_FAILED;
    }
    {
        std::lock_guard<std::mutex> locker(m_lock);
        const QByteArray utf8 = url.toUtf8();
        char *copy = static_cast<char *>(realloc(m_mrl, static_cast<size_t>(utf8.size()) + 1));
        if (!copy) {
            free(m_mrl);
            m_mrl = nullptr;
            m_accessName = m_demuxName = "";
            m_path = nullptr;
            return DEMUX_NO_MEMORY;
        }
        m_mrl = copy;
        memcpy(m_mrl, utf8.constData(), static_cast<size_t>(utf8.size()) + 1);
        UTIL_SplitMRL(&m_accessName, &m_demuxName, &m_path, m_mrl);
        m_info = info;
        m_url = url;
    }
    Start(QStringLiteral("DemuxThread"), QThread::LowPriority);
    return DEMUX_SUCCESS;
}

DemuxBase *DemuxThread::GetDemux()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_demux;
}

int DemuxThread::StartPlay()
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread start play begin.");
    QString url;
    QString access;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        url = m_url;
        access = QString::fromUtf8(m_accessName);
    }
    DemuxBase *demux = GetExtraDemuxModule(url, m_info);
    if (!demux)
        demux = GetWsDemuxModule(url, m_info);
    if (!demux && m_info->IsLiveview())
        demux = GetAccessDemuxModule(url, m_info);
    if (!demux && !m_info->IsLiveview()) {
        ModuleBase *accessModule = GetAccessModule(access, url, m_info);
        {
            std::lock_guard<std::mutex> locker(m_lock);
            m_access = accessModule;
        }
        if (!accessModule)
            return DEMUX_NO_MODULE;
        ModuleBase *stream = GetStreamModule(accessModule, m_info);
        {
            std::lock_guard<std::mutex> locker(m_lock);
            m_stream = stream;
        }
        if (!stream)
            return DEMUX_NO_MODULE;
        demux = GetDemuxModule(stream, m_info);
    }
    if (!demux)
        return DEMUX_NO_MODULE;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_demux = demux;
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread start play end.");
    return DEMUX_SUCCESS;
}

void DemuxThread::FreeResource()
{
    // Runs on the demux thread, which never takes m_lock: the pointers only change on this
    // thread (StartPlay) or after it has ended (Stop).
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread free resource begin.");
    if (m_demux)
        m_demux->NotifyNextLevel2Destory();
    if (m_stream)
        m_stream->ReleaseQTObject();
    if (m_access)
        m_access->ReleaseQTObject();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread free resource end.");
}

void DemuxThread::Execute()
{
    const bool stopWhenEOF = m_info && m_info->IsStopWhenEOF();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread start execute.");
    if (!m_info) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "m_pGIBObj is null");
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread stop execute.");
        return;
    }
    const int start = StartPlay();
    DemuxBase *demux = m_demux;
    if (demux) {
        demux->SetWorkerThread(this);
        // The demux thread counts among the player's running module threads.
        m_info->ThreadStart(demux->GetTypeMask());
        m_info->SetDemux(demux);
    }
    if (start != DEMUX_SUCCESS) {
        FreeResource();
        if (demux)
            demux->SetResult(DEMUX_FAILED);
        m_info->CreateModuleSts(start);
    } else {
        m_info->CreateModuleSts(DEMUX_SUCCESS);
        int result = DEMUX_SUCCESS;
        for (;;) {
            if (WaitEvent(0) == WAIT_QUIT) {
                result = DEMUX_QUIT;
                break;
            }
            bool quit = false;
            while (demux->IsPause()) {
                if (!demux->IsPause() || demux->UpdateWsConfig())
                    break;
                if (!demux->IsPause())
                    break;
                if (WaitEvent(kWaitForever) == WAIT_QUIT) {
                    quit = true;
                    break;
                }
            }
            if (quit) {
                result = DEMUX_QUIT;
                break;
            }
            if (demux->UpdateWsConfig())
                continue;
            result = demux->Demux();
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "DemuxThread do demux() result: [%d]]", result);
            if (result == DEMUX_SUCCESS)
                continue;
            if (result == DEMUX_AGAIN) {
                WaitEvent(10);
                continue;
            }
            if (result == DEMUX_EOS) {
                if (stopWhenEOF) {
                    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Quit Demux thread due to EOF");
                    break;
                }
                WaitEvent(10);
                continue;
            }
            if (result == DEMUX_EOF) {
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Quit Demux thread due to EOF");
                break;
            }
            if (m_info->GetAbort()) {
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Quit Demux thread due to abort");
                result = DEMUX_SUCCESS;
            } else {
                VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Quit Demux thread due to Rtn [%d]", result);
            }
            break;
        }
        demux->SetResult(result);
        FreeResource();
    }
    if (demux)
        demux->ThreadDone();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread stop execute.");
}

int DemuxThread::Stop()
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread stop begin.");
    DemuxBase *demux;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        demux = m_demux;
    }
    // Closing waits for the demux loop to end, so no lock is held meanwhile.
    if (demux) {
        if (m_info)
            m_info->SetDemux(nullptr);
        demux->Close();
    }
    // A start that created no demuxer still has its thread to end.
    Destroy();
    {
        std::lock_guard<std::mutex> locker(m_lock);
        // A demuxer finished after the stop began was handed to the player's state by the
        // thread; it must not stay named there once deleted.
        if (m_demux && m_info)
            m_info->SetDemux(nullptr);
        DeleteModules();
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxThread stop end.");
    return DEMUX_SUCCESS;
}
