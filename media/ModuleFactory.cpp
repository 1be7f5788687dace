/*
 * Turns a URL, or a stage opened earlier, into the next working stage of a player's pipeline. Some
 * demuxers take the URL and open their own input; the others need an access, then a stream over
 * it, then a demuxer on that stream, each call taking the result of the one before. A candidate
 * opened here is returned if its Open succeeds and deleted if not, so the caller never receives
 * one that failed. Two replaceable creators, shared by all players, can supply a demuxer or take
 * over the making of decoders.
 */
#include "media/ModuleFactory.h"

#include <QUrl>
#include <atomic>
#include <functional>

#include "core/JournalSender.h"
#include "media/AudioOutBase.h"
#include "media/DecoderVideoFFMpeg.h"
#include "media/DemuxBase.h"
#include "media/ESFormat.h"
#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"
#include "media/MediaUtils.h"
#include "media/VideoOutQt.h"
#include "media/demux/DemuxWs.h"
#include "media/ws/WsStreamReader.h"
#include "media/demux/DemuxMF.h"
#include "media/demux/DemuxMpegFile.h"
#include "media/demux/DemuxMxpeg.h"
#include "media/demux/DemuxSpeaker.h"
#include "media/net/HttpStreamReader.h"
#include "media/rtsp/DemuxRtsp.h"
#include "media/shm/StreamFifoReader.h"
#include "media/access/AccessFile.h"
#include "media/access/AccessHttp.h"
#include "media/access/StreamVlc.h"
#include "media/avi/DemuxAVI.h"
#include "media/mp4/DemuxMp4.h"
#include "media/audio/AudioOutMix.h"
#include "media/audio/DecoderAudioFFMpeg.h"

namespace ModuleFactory_ {
// Atomic, so a creator can be set while another thread is opening a player. A change affects later
// calls, not modules already made.
std::atomic<DemuxCreator> g_extraCreator{nullptr};
std::atomic<DecoderCreator> g_decoderCreator{nullptr};
}

QString StripUserInfo(const QString &url)
{
    const int scheme = url.indexOf(QStringLiteral("://"));
    const int authorityStart = scheme < 0 ? 0 : scheme + 3;
    int authorityEnd = url.indexOf(QLatin1Char('/'), authorityStart);
    if (authorityEnd < 0)
        authorityEnd = url.size();
    // The last '@' is taken because a password may hold one itself: "a:b@c@host" gives "host", not
    // "c@host".
    const int at = url.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at < authorityStart)
        return url;
    return url.left(authorityStart) + url.mid(at + 1);
}

void SetExtraDemuxCreator(DemuxCreator creator)
{
    ModuleFactory_::g_extraCreator = creator;
}

// Null means that no creator is set, that the creator declined the URL or that its demuxer did not
// open. The creator must return an unopened demuxer, as Open is called here.
DemuxBase *GetExtraDemuxModule(const QString &url, GlobalInfoBase *info)
{
    // Loaded once, so the pointer tested is the pointer called even if another thread resets the
    // creator in between.
    const DemuxCreator creator = ModuleFactory_::g_extraCreator.load();
    if (!creator)
        return nullptr;
    DemuxBase *demux = creator(url, info);
    if (!demux)
        return nullptr;
    if (demux->Open(nullptr) != DEMUX_SUCCESS) {
        // Must come before the delete, since the request to the downstream stages is passed on by
        // the demuxer itself.
        demux->NotifyNextLevel2Destory();
        delete demux;
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Demux module, MediaURL=[%s]",
             demux->GetModuleName().toUtf8().constData(), StripUserInfo(url).toUtf8().constData());
    return demux;
}

DemuxBase *GetWsDemuxModule(const QString &url, GlobalInfoBase *info)
{
    // The reader accepts only the server's websocket stream URLs; others fail Open at once.
    DemuxBase *demux = new DemuxWs(info, new WsStreamReader(info, url));
    // No stream is passed, because the input is the reader given to the constructor.
    if (demux->Open(nullptr) != DEMUX_SUCCESS) {
        demux->NotifyNextLevel2Destory();
        delete demux;
        return nullptr;
    }
    return demux;
}

DemuxBase *GetAccessDemuxModule(const QString &url, GlobalInfoBase *info)
{
    // Held in a local because the log calls below use a pointer into its bytes, and stripped once
    // for all of them.
    const QByteArray safeUrl = StripUserInfo(url).toUtf8();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "GetAccessDemuxModule start. MediaURL=[%s]",
             safeUrl.constData());
    // The order is the selection rule: speaker, shared-memory, RTSP, MxPEG, multipart HTTP and
    // MPEG-file demuxers.
    const std::function<DemuxBase *()> candidates[] = {
        [&] { return new DemuxSpeaker(url, info, new HttpStreamReader(info)); },
        [&] { return new DemuxMF(url, info, new StreamFifoReader()); },
        [&] { return new DemuxRtsp(url, info); },
        [&] { return new DemuxMxpeg(url, info); },
        [&] { return new DemuxMF(url, info, new HttpStreamReader(info)); },
        [&] { return new DemuxMpegFile(url, info); },
    };
    DemuxBase *demux = nullptr;
    bool aborted = false;
    // The list holds makers rather than modules, so a candidate and its reader are built only
    // after the earlier ones have failed. DemuxMF is tried twice, once with each kind of reader.
    for (const auto &create : candidates) {
        // Tested before each candidate is built, not during its Open. An abort leaves the result
        // null and skips the failure notice, since the remaining candidates were never tried.
        if (info && info->GetAbort()) {
            aborted = true;
            break;
        }
        DemuxBase *candidate = create();
        if (candidate->Open(nullptr) == DEMUX_SUCCESS) {
            demux = candidate;
            break;
        }
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "Open [%s] failed. Delete and try next one...",
                 candidate->GetModuleName().toUtf8().constData());
        candidate->NotifyNextLevel2Destory();
        delete candidate;
    }
    if (demux)
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Demux module, MediaURL=[%s]",
                 demux->GetModuleName().toUtf8().constData(), safeUrl.constData());
    else if (!aborted)
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to create Demux module, MediaURL=[%s]",
                 safeUrl.constData());
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "GetAccessDemuxModule end.");
    return demux;
}

// Null has two meanings: for "rtsp" no access is made, as DemuxRtsp takes the URL itself; for
// other names it says that Open failed. The comparison is case-sensitive, and a name other than
// the three tested goes to AccessFile.
ModuleBase *GetAccessModule(const QString &access, const QString &url, GlobalInfoBase *info)
{
    if (access == QLatin1String("rtsp")) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Access module with %s", "Rtsp",
                 StripUserInfo(url).toUtf8().constData());
        return nullptr;
    }
    AccessBase *module;
    if (access == QLatin1String("http") || access == QLatin1String("https"))
        module = new AccessHttp(info);
    else
        module = new AccessFile(info);
    if (module->Open(url) != ACCESS_SUCCESS) {
        delete module;
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Access module with %s",
             module->GetModuleName().toUtf8().constData(), StripUserInfo(url).toUtf8().constData());
    return module;
}

ModuleBase *GetStreamModule(ModuleBase *access, GlobalInfoBase *info)
{
    // The cast also gives null for a null access, so the result of GetAccessModule can be passed
    // in without a test.
    AccessBase *opened = dynamic_cast<AccessBase *>(access);
    if (!opened)
        return nullptr;
    StreamVlc *stream = new StreamVlc(info);
    if (stream->Open(opened) != ACCESS_SUCCESS) {
        LogThread::EngineLog(info ? info->GetLogger() : nullptr, ELOG_LEVEL_ERROR, "src/ModuleFactory",
                             __LINE__, "Failed to open access object...");
        delete stream;
        return nullptr;
    }
    return stream;
}

DemuxBase *GetDemuxModule(ModuleBase *stream, GlobalInfoBase *info)
{
    // Taken at entry, so the failure notice shows how long all the probes took together.
    const qint64 start = UTIL_GetCurrentTimeMS();
    if (!stream || !stream->IsReady())
        return nullptr;
    StreamBase *input = dynamic_cast<StreamBase *>(stream);
    // The start need not be 0. If it is 100 and the first candidate reads on to 112, the stream is
    // moved back to 100 for the second. A module that is not a StreamBase is not rewound.
    const long long begin = input ? input->GetPosition() : 0;
    DemuxBase *(*const candidates[])(GlobalInfoBase *) = {
        [](GlobalInfoBase *i) -> DemuxBase * { return new DemuxMp4(i); },
        [](GlobalInfoBase *i) -> DemuxBase * { return new DemuxAVI(i); },
    };
    for (auto create : candidates) {
        // Each candidate reads the stream from where the first one began.
        if (input && input->GetPosition() != begin)
            input->Seek(begin);
        DemuxBase *demux = create(info);
        if (demux->Open(stream) == DEMUX_SUCCESS) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Demux module",
                     demux->GetModuleName().toUtf8().constData());
            return demux;
        }
        demux->NotifyNextLevel2Destory();
        delete demux;
    }
    // No demuxer is left to read the stream, so a read still blocked in it is made to return. The
    // stream is not deleted here.
    stream->Abort();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to create Demux module, Time=[%lld]",
             static_cast<long long>(UTIL_GetCurrentTimeMS() - start));
    return nullptr;
}

void SetDecoderCreator(DecoderCreator creator)
{
    ModuleFactory_::g_decoderCreator = creator;
}

// A creator that is set replaces the built-in choice entirely: its result is returned as it is,
// null included, without an Open here. Otherwise the format's kind decides, and a kind other than
// video or audio gives null.
ThreadModuleBase *GetDecoderModule(const ESFormat &format, BlockFifo *fifo, GlobalInfoBase *info)
{
    if (const DecoderCreator creator = ModuleFactory_::g_decoderCreator.load()) {
        return creator(format, fifo, info);
    }
    if (format.kind == ES_KIND_VIDEO) {
        DecoderVideoFFMpeg *decoder = new DecoderVideoFFMpeg(info);
        if (decoder->Open(format, fifo) == DECODER_SUCCESS) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Video Decoder module",
                     decoder->GetModuleName().toUtf8().constData());
            return decoder;
        }
        delete decoder;
        LogThread::EngineLog(info ? info->GetLogger() : nullptr, ELOG_LEVEL_ERROR, "src/ModuleFactory",
                             __LINE__, "Failed to create Video Decoder object");
        return nullptr;
    }
    if (format.kind == ES_KIND_AUDIO) {
        DecoderAudioFFMpeg *decoder = new DecoderAudioFFMpeg(info);
        if (decoder->Open(format, fifo) == DECODER_SUCCESS) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Audio Decoder module",
                     decoder->GetModuleName().toUtf8().constData());
            return decoder;
        }
        delete decoder;
        return nullptr;
    }
    return nullptr;
}

// There is one candidate and no fallback, so the caller gets an output that is already open, or
// null.
VideoOutQt *GetVideoOutQtModule(GlobalInfoBase *info)
{
    VideoOutQt *out = new VideoOutQt(info);
    if (out->Open() == VIDEO_OUT_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Video Out module",
                 out->GetModuleName().toUtf8().constData());
        return out;
    }
    delete out;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to create video out module...");
    return nullptr;
}

// Follows the same rule as the video output, but a failure is logged as an error instead of at
// info level.
AudioOutBase *GetAudioOutModule(GlobalInfoBase *info)
{
    AudioOutMix *out = new AudioOutMix(info);
    if (out->Open() == AUDIO_OUT_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Audio Out module",
                 out->GetModuleName().toUtf8().constData());
        return out;
    }
    delete out;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Failed to create audio out module...");
    return nullptr;
}
