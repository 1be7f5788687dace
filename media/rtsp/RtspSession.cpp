#include "media/rtsp/RtspSession.h"

#include <atomic>
#include <chrono>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/time.h>
}

#include "media/ESFormat.h"
#include "media/FFMpegCodec.h"
#include "media/FfmpegLib.h"

namespace RtspSession_ {

const qint64 kLow56 = (qint64(1) << 56) - 1;

// RFC 3986 unreserved characters pass; everything else of a user name or password is escaped,
// so that ":", "@" and "/" in them cannot change how the URL splits.
QByteArray Escape(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding();
}

const char *TransportName(int transport)
{
    switch (transport) {
        case RTSP_TRANSPORT_UDP:
            return "udp";
        case RTSP_TRANSPORT_HTTP:
            return "http";
        default:
            return "tcp";
    }
}

}  // namespace RtspSession_

class RtspSession::Private
{
public:
    static int Interrupt(void *opaque);
    void Release();

    AVFormatContext *context = nullptr;
    AVPacket *packet = nullptr;
    QVector<RtspStreamInfo> streams;
    int videoIndex = -1;
    int audioIndex = -1;
    int transport = RTSP_TRANSPORT_NONE;
    bool playing = false;
    bool anchored = false;
    qint64 anchorUs = 0;
    std::atomic<bool> stop{false};
    // The silence limit's clock; null: the steady one.
    std::atomic<RtspSession::NowFn> now{nullptr};
    // The rest is only touched by the thread running the steps (the interrupt check runs on it).
    qint64 deadline = 0;  // 0: none
    bool watchSilence = false;
    bool silent = false;
    bool closing = false;
    qint64 lastVideo = 0;
};

int RtspSession::Private::Interrupt(void *opaque)
{
    Private *d = static_cast<Private *>(opaque);
    // The bounds of the exchanges always run on the steady clock; only the silence limit follows
    // the session's own.
    const qint64 now = RtspSession::SteadyNow();
    if (d->closing)
        return now >= d->deadline;
    if (d->stop.load())
        return 1;
    if (d->deadline > 0 && now >= d->deadline)
        return 1;
    const RtspSession::NowFn clock = d->now.load();
    if (d->watchSilence && (clock ? clock() : now) - d->lastVideo >= kSilenceLimitMs) {
        d->silent = true;
        return 1;
    }
    return 0;
}

void RtspSession::Private::Release()
{
    if (context) {
        // TEARDOWN goes out on the way, within a short bound also after a stop.
        closing = true;
        deadline = RtspSession::SteadyNow() + kCloseTimeoutMs;
        FfmpegLib::avformat_close_input(&context);
        closing = false;
    }
    FfmpegLib::av_packet_free(&packet);
    streams.clear();
    videoIndex = audioIndex = -1;
    playing = false;
    anchored = false;
}

qint64 RtspSession::SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RtspSession::SetNowSource(NowFn now)
{
    d->now = now;
}

qint64 RtspSession::Now() const
{
    const NowFn now = d->now.load();
    return now ? now() : SteadyNow();
}

RtspSession::RtspSession() : d(new Private)
{
}

RtspSession::~RtspSession()
{
    Close();
}

QByteArray RtspSession::BuildUrl(const RtspTarget &target, bool withCredentials)
{
    const bool tunnel = target.transport == RTSP_TRANSPORT_HTTP && target.tunnelPort > 0;
    const int port = tunnel ? target.tunnelPort : (target.port > 0 ? target.port : kRtspPort);
    QByteArray url("rtsp://");
    if (withCredentials && (!target.user.empty() || !target.password.empty()))
        url += RtspSession_::Escape(target.user) + ':' + RtspSession_::Escape(target.password) + '@';
    url += QByteArray::fromStdString(target.host) + ':' + QByteArray::number(port);
    url += QByteArray::fromStdString(target.path.empty() ? std::string("/") : target.path);
    return url;
}

int RtspSession::OpenResult(int averror)
{
    switch (averror) {
        case AVERROR_HTTP_UNAUTHORIZED:
            return RTSP_ERR_AUTH;
        case AVERROR_HTTP_NOT_FOUND:
            return RTSP_ERR_NOT_FOUND;
        case AVERROR(ECONNREFUSED):
        case AVERROR(ECONNRESET):
        case AVERROR(ETIMEDOUT):
        case AVERROR(EHOSTUNREACH):
        case AVERROR(ENETUNREACH):
        case AVERROR(EPIPE):
        case AVERROR(EIO):
        case AVERROR_EOF:
        case AVERROR_EXIT:
            return RTSP_ERR_CONNECT;
        default:
            return RTSP_ERR_SESSION;
    }
}

RtspStreamInfo RtspSession::DescribeStream(const AVCodecParameters *par, int kind)
{
    RtspStreamInfo info;
    info.kind = kind;
    info.codecId = par->codec_id;
    info.sampleRate = par->sample_rate;
    info.channels = par->ch_layout.nb_channels;
    info.bitsPerCodedSample = par->bits_per_coded_sample;
    if (par->extradata && par->extradata_size > 0)
        info.extra = QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
    return info;
}

int RtspSession::Open(const RtspTarget &target)
{
    if (d->context)
        return RTSP_ERR_STATE;
    if (d->stop.load())
        return RTSP_ERR_STOPPED;
    FFMpegInit();
    static std::once_flag network;
    std::call_once(network, [] { FfmpegLib::avformat_network_init(); });

    d->transport = target.transport == RTSP_TRANSPORT_HTTP && target.tunnelPort <= 0 ? RTSP_TRANSPORT_TCP
                                                                                     : target.transport;
    RtspTarget effective = target;
    effective.transport = d->transport;
    AVFormatContext *context = FfmpegLib::avformat_alloc_context();
    if (!context)
        return RTSP_ERR_SESSION;
    context->interrupt_callback.callback = &Private::Interrupt;
    context->interrupt_callback.opaque = d.get();
    AVDictionary *options = nullptr;
    FfmpegLib::av_dict_set(&options, "rtsp_transport", RtspSession_::TransportName(d->transport), 0);
    FfmpegLib::av_dict_set_int(&options, "timeout", qint64(kCommandTimeoutMs) * 1000, 0);
    FfmpegLib::av_dict_set(&options, "initial_pause", "1", 0);
    FfmpegLib::av_dict_set_int(&options, "buffer_size", kVideoReceiveBuffer, 0);
    FfmpegLib::av_dict_set_int(&options, "max_delay", kReorderDelayUs, 0);
    if (!target.wantAudio)
        FfmpegLib::av_dict_set(&options, "allowed_media_types", "video", 0);
    if (!target.userAgent.empty())
        FfmpegLib::av_dict_set(&options, "user_agent", target.userAgent.c_str(), 0);

    d->deadline = RtspSession::SteadyNow() + kCommandTimeoutMs;
    const QByteArray url = BuildUrl(effective, true);
    const int opened = FfmpegLib::avformat_open_input(&context, url.constData(), FfmpegLib::av_find_input_format("rtsp"), &options);
    d->deadline = 0;
    FfmpegLib::av_dict_free(&options);
    if (opened < 0) {
        // avformat_open_input freed the context.
        return d->stop.load() ? RTSP_ERR_STOPPED : OpenResult(opened);
    }
    d->context = context;
    d->packet = FfmpegLib::av_packet_alloc();
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *par = context->streams[i]->codecpar;
        int kind = 0;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && d->videoIndex < 0) {
            d->videoIndex = static_cast<int>(i);
            kind = ES_KIND_VIDEO;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && d->audioIndex < 0 && target.wantAudio) {
            d->audioIndex = static_cast<int>(i);
            kind = ES_KIND_AUDIO;
        }
        if (!kind) {
            context->streams[i]->discard = AVDISCARD_ALL;
            continue;
        }
        d->streams.append(DescribeStream(par, kind));
    }
    return d->packet ? RTSP_OK : RTSP_ERR_SESSION;
}

const QVector<RtspStreamInfo> &RtspSession::Streams() const
{
    return d->streams;
}

int RtspSession::Play()
{
    if (!d->context || d->playing)
        return RTSP_ERR_STATE;
    if (d->stop.load())
        return RTSP_ERR_STOPPED;
    d->deadline = RtspSession::SteadyNow() + kCommandTimeoutMs;
    const int played = FfmpegLib::av_read_play(d->context);
    d->deadline = 0;
    if (played < 0)
        return d->stop.load() ? RTSP_ERR_STOPPED : RTSP_ERR_SESSION;
    d->playing = true;
    d->lastVideo = Now();
    return RTSP_OK;
}

int RtspSession::ReadFrame(RtspFrame &frame)
{
    frame = RtspFrame();
    if (!d->playing)
        return RTSP_ERR_STATE;
    FfmpegLib::av_packet_unref(d->packet);
    d->silent = false;
    d->watchSilence = true;
    const int read = FfmpegLib::av_read_frame(d->context, d->packet);
    d->watchSilence = false;
    if (read < 0) {
        if (d->stop.load())
            return RTSP_ERR_STOPPED;
        return d->silent ? RTSP_ERR_SILENT : RTSP_ERR_READ;
    }
    const int index = d->packet->stream_index;
    const qint64 now = Now();
    if (index == d->videoIndex) {
        frame.kind = ES_KIND_VIDEO;
        d->lastVideo = now;
    } else if (index == d->audioIndex) {
        frame.kind = ES_KIND_AUDIO;
    }
    frame.data = d->packet->data;
    frame.size = d->packet->size;
    if (d->packet->pts != AV_NOPTS_VALUE) {
        const qint64 us =
            FfmpegLib::av_rescale_q(d->packet->pts, d->context->streams[index]->time_base, AVRational{1, 1000000});
        if (!d->anchored) {
            d->anchorUs = FfmpegLib::av_gettime() - us;
            d->anchored = true;
        }
        frame.timeUs = (d->anchorUs + us) & RtspSession_::kLow56;
    }
    // A camera that sends only sound has gone silent all the same.
    if (now - d->lastVideo >= kSilenceLimitMs)
        return RTSP_ERR_SILENT;
    return RTSP_OK;
}

void RtspSession::Close()
{
    d->Release();
}

void RtspSession::Stop()
{
    d->stop = true;
}

bool RtspSession::IsStopped() const
{
    return d->stop.load();
}
