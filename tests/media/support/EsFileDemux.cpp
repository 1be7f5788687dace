#include "EsFileDemux.h"

#include <QUrl>
#include <QUrlQuery>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
}

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DecoderBase.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"

namespace {

std::mutex g_hookLock;
std::function<void()> g_openHook;

// Rewrites an Annex B access unit so that every NAL unit has a start code of `len` bytes.
QByteArray RewriteStartCodes(const uint8_t *data, int size, int len)
{
    QByteArray out;
    out.reserve(size + 64);
    int i = 0;
    int nalStart = -1;
    auto flush = [&](int end) {
        if (nalStart < 0)
            return;
        while (end > nalStart && data[end - 1] == 0)
            --end;
        if (end <= nalStart)
            return;
        if (len == 4)
            out.append('\0');
        out.append("\0\0\1", 3);
        out.append(reinterpret_cast<const char *>(data + nalStart), end - nalStart);
    };
    while (i + 2 < size) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            flush(i);
            i += 3;
            nalStart = i;
            continue;
        }
        ++i;
    }
    flush(size);
    return out;
}

// The parameter-set NAL units (H.264 SPS and PPS, H.265 VPS, SPS and PPS) of an access unit,
// with their start codes.
QByteArray ParameterSets(const QByteArray &au, bool hevc)
{
    QByteArray out;
    const int size = au.size();
    const uint8_t *data = reinterpret_cast<const uint8_t *>(au.constData());
    int i = 0;
    while (i + 3 < size) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            const int start = (i > 0 && data[i - 1] == 0) ? i - 1 : i;
            const int type = hevc ? (data[i + 3] >> 1) & 0x3F : data[i + 3] & 0x1F;
            int end = i + 3;
            while (end + 2 < size && !(data[end] == 0 && data[end + 1] == 0 && data[end + 2] == 1))
                ++end;
            if (end + 2 >= size)
                end = size;
            else if (data[end - 1] == 0)
                --end;
            const bool ps = hevc ? (type >= 32 && type <= 34) : (type == 7 || type == 8);
            if (ps)
                out.append(au.mid(start, end - start));
            i = end;
            continue;
        }
        ++i;
    }
    return out;
}

}  // namespace

EsFileDemux::EsFileDemux(const QString &url, GlobalInfoBase *info) : DemuxBase("EsFileDemux", info)
{
    const QUrl parsed(url);
    m_path = parsed.path();
    const QUrlQuery query(parsed);
    if (query.queryItemValue(QStringLiteral("startcode")) == QLatin1String("3"))
        m_startCode = 3;
    m_drop = query.queryItemValue(QStringLiteral("drop")) == QLatin1String("1");
    m_skip = query.queryItemValue(QStringLiteral("skip")).toInt();
    RegModule();
}

EsFileDemux::~EsFileDemux()
{
    Close();
    UnregModule();
}

DemuxBase *EsFileDemux::Create(const QString &url, GlobalInfoBase *info)
{
    if (!url.startsWith(QLatin1String("esfile://")))
        return nullptr;
    return new EsFileDemux(url, info);
}

void EsFileDemux::SetOpenHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> locker(g_hookLock);
    g_openHook = std::move(hook);
}

bool EsFileDemux::LoadClip(const QString &path, int startCode, std::vector<Packet> &packets,
                           unsigned int &fourcc, int &width, int &height, qint64 &durationUs)
{
    AVFormatContext *fmt = nullptr;
    if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    bool ok = false;
    if (avformat_find_stream_info(fmt, nullptr) >= 0) {
        const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index >= 0) {
            AVStream *stream = fmt->streams[index];
            const AVCodecParameters *par = stream->codecpar;
            fourcc = par->codec_id == AV_CODEC_ID_HEVC ? VTRY_FOURCC('h', 'e', 'v', 'c')
                                                       : VTRY_FOURCC('h', '2', '6', '4');
            width = par->width;
            height = par->height;
            const AVRational us{1, 1000000};
            qint64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
            AVPacket *pkt = av_packet_alloc();
            qint64 last = 0;
            while (av_read_frame(fmt, pkt) >= 0) {
                if (pkt->stream_index == index) {
                    Packet p;
                    p.data = RewriteStartCodes(pkt->data, pkt->size, startCode);
                    const qint64 pts = pkt->pts == AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
                    p.ptsUs = av_rescale_q(pts - start, stream->time_base, us);
                    p.dtsUs = av_rescale_q((pkt->dts == AV_NOPTS_VALUE ? pts : pkt->dts) - start,
                                           stream->time_base, us);
                    p.key = pkt->flags & AV_PKT_FLAG_KEY;
                    last = qMax(last, p.ptsUs);
                    packets.push_back(p);
                }
                av_packet_unref(pkt);
            }
            av_packet_free(&pkt);
            const qint64 frameUs =
                stream->avg_frame_rate.num > 0 ? av_rescale_q(1, av_inv_q(stream->avg_frame_rate), us) : 0;
            durationUs = last + frameUs;
            ok = !packets.empty();
        }
    }
    avformat_close_input(&fmt);
    return ok;
}

int EsFileDemux::Open(ModuleBase *)
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> locker(g_hookLock);
        hook = g_openHook;
    }
    if (hook)
        hook();
    unsigned int fourcc = 0;
    int width = 0;
    int height = 0;
    if (!LoadClip(m_path, m_startCode, m_packets, fourcc, width, height, m_durationUs))
        return DEMUX_FAILED;
    if (m_skip > 0 && m_skip < static_cast<int>(m_packets.size())) {
        const QByteArray ps = ParameterSets(m_packets[0].data, fourcc == VTRY_FOURCC('h', 'e', 'v', 'c'));
        m_packets.erase(m_packets.begin(), m_packets.begin() + m_skip);
        m_packets[0].data.prepend(ps);
    }
    ESFormat format;
    format.Init(ES_KIND_VIDEO);
    format.codec = fourcc;
    format.video.width = width;
    format.video.height = height;
    m_keyFrameTest = DecoderUtils::GetIFrameFunc(fourcc);
    m_es = new ESOut(m_info, m_drop);
    if (m_es->CreateDecoder(format) != 0)
        return DEMUX_FAILED;
    SetModReady();
    return DEMUX_SUCCESS;
}

void EsFileDemux::DoSeek(long long targetMs)
{
    size_t index = 0;
    for (size_t i = 0; i < m_packets.size(); ++i) {
        if (m_packets[i].key && m_packets[i].ptsUs / 1000 <= targetMs)
            index = i;
    }
    DecoderBase *decoder = m_es ? dynamic_cast<DecoderBase *>(m_es->GetDecoder()) : nullptr;
    if (decoder)
        decoder->SeekTimeMS(targetMs);
    if (m_es && m_es->GetFifo())
        m_es->GetFifo()->Empty();
    if (decoder)
        decoder->FlushBuffer();
    if (m_clock)
        m_clock->ClearDemuxSeekFlag(targetMs);
    ClearSeekFlag();
    m_next = index;
}

int EsFileDemux::Demux()
{
    if (m_aborted)
        return DEMUX_FAILED;
    if (GetCtrlFlags() & DEMUX_CTRL_SEEK)
        DoSeek(GetSeekTarget());
    if (m_next >= m_packets.size())
        return DEMUX_EOF;
    const Packet &p = m_packets[m_next++];
    Block *block = new Block(p.data.size(), reinterpret_cast<const unsigned char *>(p.data.constData()));
    block->pts = p.ptsUs;
    block->dts = p.dtsUs;
    block->pts_ms = p.ptsUs / 1000;
    block->timestamp = p.ptsUs;
    block->flags = p.key ? BLOCK_FLAG_TYPE_I : BLOCK_FLAG_TYPE_P;
    if (m_clock)
        m_clock->CorrectTimeFile(block, MEDIA_ES_VIDEO);
    UpdateStreamSize(p.data.size());
    m_curMs = p.ptsUs / 1000;
    m_es->SendData(block);
    return DEMUX_SUCCESS;
}

int EsFileDemux::NotifyNextLevel2Destory()
{
    if (!m_es)
        return MODULE_THREAD_SUCCESS;
    if (m_es->GetFifo())
        m_es->GetFifo()->WakeUp(BLOCK_FIFO_ENDING);
    if (m_es->GetDecoder())
        m_es->GetDecoder()->DestroyWhenDone();
    return MODULE_THREAD_SUCCESS;
}

void EsFileDemux::Abort()
{
    m_aborted = true;
    // A Put waiting on a full queue accepts at once and the loop sees the abort.
    if (m_es && m_es->GetFifo())
        m_es->GetFifo()->WakeUp(0);
}

int EsFileDemux::Close()
{
    if (m_thread)
        ThreadStop();
    if (m_es) {
        if (m_es->GetFifo())
            m_es->GetFifo()->WakeUp(BLOCK_FIFO_CLOSING);
        delete m_es;
        m_es = nullptr;
    }
    ClearModReady();
    return DEMUX_SUCCESS;
}

long long EsFileDemux::GetTotalTimeMS()
{
    return m_durationUs / 1000;
}

long long EsFileDemux::GetCurTimeMS()
{
    return m_curMs;
}
