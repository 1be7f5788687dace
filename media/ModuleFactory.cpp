#include "media/ModuleFactory.h"

#include <QUrl>
#include <atomic>

#include "core/JournalSender.h"
#include "media/AudioOutBase.h"
#include "media/DecoderVideoFFMpeg.h"
#include "media/DemuxBase.h"
#include "media/ESFormat.h"
#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"
#include "media/MediaUtils.h"
#include "media/VideoOutQt.h"
#include "media/audio/AudioOutMix.h"
#include "media/audio/DecoderAudioFFMpeg.h"

namespace ModuleFactory_ {
std::atomic<DemuxCreator> g_extraCreator{nullptr};
}

QString StripUserInfo(const QString &url)
{
    const int scheme = url.indexOf(QStringLiteral("://"));
    const int authorityStart = scheme < 0 ? 0 : scheme + 3;
    int authorityEnd = url.indexOf(QLatin1Char('/'), authorityStart);
    if (authorityEnd < 0)
        authorityEnd = url.size();
    const int at = url.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at < authorityStart)
        return url;
    return url.left(authorityStart) + url.mid(at + 1);
}

void SetExtraDemuxCreator(DemuxCreator creator)
{
    ModuleFactory_::g_extraCreator = creator;
}

DemuxBase *GetExtraDemuxModule(const QString &url, GlobalInfoBase *info)
{
    const DemuxCreator creator = ModuleFactory_::g_extraCreator.load();
    if (!creator)
        return nullptr;
    DemuxBase *demux = creator(url, info);
    if (!demux)
        return nullptr;
    if (demux->Open(nullptr) != DEMUX_SUCCESS) {
        demux->NotifyNextLevel2Destory();
        delete demux;
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Demux module, MediaURL=[%s]",
             demux->GetModuleName().toUtf8().constData(), StripUserInfo(url).toUtf8().constData());
    return demux;
}

DemuxBase *GetWsDemuxModule(const QString &, GlobalInfoBase *)
{
    // The websocket stream reader and its demuxer are not part of this build.
    return nullptr;
}

DemuxBase *GetAccessDemuxModule(const QString &url, GlobalInfoBase *info)
{
    const QByteArray safeUrl = StripUserInfo(url).toUtf8();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "GetAccessDemuxModule start. MediaURL=[%s]",
             safeUrl.constData());
    // The speaker, shared-memory, RTSP, MxPEG, multipart HTTP and MPEG-file demuxers come in
    // this order once they exist; none is part of this build.
    DemuxBase *demux = nullptr;
    if (!(info && info->GetAbort()))
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to create Demux module, MediaURL=[%s]",
                 safeUrl.constData());
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "GetAccessDemuxModule end.");
    return demux;
}

ModuleBase *GetAccessModule(const QString &access, const QString &url, GlobalInfoBase *)
{
    if (access == QLatin1String("rtsp")) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Using [%s] Access module with %s", "Rtsp",
                 StripUserInfo(url).toUtf8().constData());
        return nullptr;
    }
    // The HTTP and file access modules are not part of this build.
    return nullptr;
}

ModuleBase *GetStreamModule(ModuleBase *access, GlobalInfoBase *info)
{
    if (!access)
        return nullptr;
    // The cached stream over an access is not part of this build.
    LogThread::EngineLog(info ? info->GetLogger() : nullptr, ELOG_LEVEL_ERROR, "src/ModuleFactory", __LINE__,
                         "Failed to open access object...");
    return nullptr;
}

DemuxBase *GetDemuxModule(ModuleBase *stream, GlobalInfoBase *)
{
    const qint64 start = UTIL_GetCurrentTimeMS();
    if (!stream || !stream->IsReady())
        return nullptr;
    // The MP4 and AVI demuxers are not part of this build.
    stream->Abort();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to create Demux module, Time=[%lld]",
             static_cast<long long>(UTIL_GetCurrentTimeMS() - start));
    return nullptr;
}

ThreadModuleBase *GetDecoderModule(const ESFormat &format, BlockFifo *fifo, GlobalInfoBase *info)
{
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
