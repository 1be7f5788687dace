/*
 * Plays a file from memory as a demuxer module. Open loads the packets through libavformat, merges
 * audio into the video by decoding time and creates an output with a decoder for each kind; each
 * Demux call then sends the packet at m_next and moves on. A seek is only requested through a
 * control flag and carried out inside the next Demux call, just before a packet is picked. The
 * query of the URL sets the start code length, the packets to skip and the audio file. Abort and
 * Close wake the outputs so that a send waiting on a full queue can end.
 */
#include "EsFileDemux.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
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
#include "media/demux/CodecNameSetup.h"

namespace {

// One hook serves all instances. The lock is needed because a test may set it while another thread
// runs Open.
std::mutex g_hookLock;
std::function<void()> g_openHook;

// Rewrites an Annex B access unit so that every NAL unit has a start code of `len` bytes.
QByteArray RewriteStartCodes(const uint8_t *data, int size, int len)
{
    QByteArray out;
    out.reserve(size + 64);
    int i = 0;
    // Stays -1 until the first start code: bytes before it are dropped, and data without a start
    // code gives an empty result.
    int nalStart = -1;
    auto flush = [&](int end) {
        if (nalStart < 0)
            return;
        // A NAL unit does not end in a zero byte, so zeros here belong to the next start code or
        // are padding. In 00 00 00 01 the search matches at the second zero; the first is stripped
        // here and written again only when `len` is 4.
        while (end > nalStart && data[end - 1] == 0)
            --end;
        if (end <= nalStart)
            return;
        if (len == 4)
            out.append('\0');
        // The length is given because the zeros would end a C string.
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
    // The last NAL unit has no start code behind it to trigger the flush.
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
    // The fourth byte, the first of the NAL header, is read below, so it has to lie within the
    // data.
    while (i + 3 < size) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            // Takes in the extra zero of a 4-byte start code, so that the copy keeps the code
            // length of the source.
            const int start = (i > 0 && data[i - 1] == 0) ? i - 1 : i;
            // H.265 holds the type in the six bits above the lowest one, H.264 in the low five:
            // 0x40 gives 32 (VPS) and 0x67 gives 7 (SPS).
            const int type = hevc ? (data[i + 3] >> 1) & 0x3F : data[i + 3] & 0x1F;
            int end = i + 3;
            while (end + 2 < size && !(data[end] == 0 && data[end + 1] == 0 && data[end + 2] == 1))
                ++end;
            // Without a further start code the unit runs to the end of the data. Otherwise a zero
            // just before that code belongs to it and is left for the next round, which resumes on
            // that zero and matches one step later.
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

// The FourCC the engine knows an audio codec by; 0 for codecs these tests do not use.
unsigned int AudioFourcc(AVCodecID id)
{
    switch (id) {
        case AV_CODEC_ID_AAC:
            return VTRY_FOURCC('m', 'p', '4', 'a');
        case AV_CODEC_ID_PCM_MULAW:
            return VTRY_FOURCC('u', 'l', 'a', 'w');
        case AV_CODEC_ID_PCM_ALAW:
            return VTRY_FOURCC('a', 'l', 'a', 'w');
        case AV_CODEC_ID_ADPCM_G726:
        case AV_CODEC_ID_ADPCM_G726LE:
            return VTRY_FOURCC('g', '7', '2', '6');
        case AV_CODEC_ID_PCM_S16LE:
            return VTRY_FOURCC('s', '1', '6', 'l');
        default:
            return 0;
    }
}

// Raw G.726 files (".g726", ".g726le") carry no header: 8000 Hz, 4-bit codes (32 kbit/s).
const AVInputFormat *RawAudioFormat(const QString &path, AVDictionary **options)
{
    // For other suffixes the result is null and libavformat detects the format itself.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix != QLatin1String("g726") && suffix != QLatin1String("g726le"))
        return nullptr;
    av_dict_set(options, "code_size", "4", 0);
    av_dict_set(options, "sample_rate", "8000", 0);
    return av_find_input_format(suffix.toLatin1().constData());
}

}  // namespace

bool EsFileDemux::LoadAudioClip(const QString &path, std::vector<Packet> &packets, ESFormat &format,
                                qint64 &durationUs)
{
    AVDictionary *options = nullptr;
    const AVInputFormat *input = RawAudioFormat(path, &options);
    AVFormatContext *fmt = nullptr;
    // On failure avformat_open_input frees the context itself, so the early return has only the
    // options to release; entries it did not use are still in the dictionary after a success as
    // well.
    const int opened = avformat_open_input(&fmt, path.toUtf8().constData(), input, &options);
    av_dict_free(&options);
    if (opened < 0)
        return false;
    bool ok = false;
    if (avformat_find_stream_info(fmt, nullptr) >= 0) {
        const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        const AVStream *stream = index >= 0 ? fmt->streams[index] : nullptr;
        const AVCodecParameters *par = stream ? stream->codecpar : nullptr;
        // An audio codec without a code here leaves `ok` false, so the load fails instead of
        // passing on an unknown format.
        const unsigned int fourcc = par ? AudioFourcc(par->codec_id) : 0;
        if (fourcc) {
            const int channels = par->ch_layout.nb_channels;
            int bits = par->bits_per_coded_sample > 0 ? par->bits_per_coded_sample
                                                      : av_get_bits_per_sample(par->codec_id);
            // G.726 may come without a sample size; it then follows from the rates: 32000 bit/s
            // over 8000 samples/s gives 4 bits.
            if (bits <= 0 &&
                (par->codec_id == AV_CODEC_ID_ADPCM_G726 || par->codec_id == AV_CODEC_ID_ADPCM_G726LE))
                bits = par->sample_rate > 0 ? static_cast<int>(par->bit_rate / par->sample_rate) : 0;
            format.Init(ES_KIND_AUDIO);
            format.codec = fourcc;
            format.audio.rate = par->sample_rate;
            format.audio.channels = static_cast<quint8>(channels);
            format.audio.physicalChannels = channels;
            format.audio.bitsPerSample = bits;
            format.bitrate = static_cast<int>(par->bit_rate);
            format.SetExtra(par->extradata, par->extradata_size);
            // Sample-based codecs are cut into 20 ms blocks; framed ones (AAC) keep their frames.
            const bool sampleBased = par->codec_id != AV_CODEC_ID_AAC && bits > 0;
            // A fiftieth of a second in bytes: mono A-law gives 8000 * 1 * 8 / 8 / 50 = 160, 4-bit
            // G.726 gives 80. 0 means that packets stay whole.
            const int chunk = sampleBased ? par->sample_rate * channels * bits / 8 / 50 : 0;
            const AVRational us{1, 1000000};
            const qint64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
            AVPacket *pkt = av_packet_alloc();
            qint64 nextUs = 0;
            while (av_read_frame(fmt, pkt) >= 0) {
                if (pkt->stream_index == index) {
                    // A packet without a time of its own continues where the previous one ended.
                    qint64 ptsUs = nextUs;
                    if (pkt->pts != AV_NOPTS_VALUE)
                        ptsUs = av_rescale_q(pkt->pts - start, stream->time_base, us);
                    // Without a chunk size the step is the whole packet, so the loop runs once,
                    // and not at all for an empty packet.
                    const int step = chunk > 0 ? chunk : pkt->size;
                    for (int at = 0; at < pkt->size; at += step) {
                        Packet p;
                        p.data = QByteArray(reinterpret_cast<const char *>(pkt->data + at),
                                            qMin(step, pkt->size - at));
                        p.ptsUs = ptsUs;
                        p.dtsUs = ptsUs;
                        p.key = true;
                        p.audio = true;
                        packets.push_back(p);
                        // The length of a piece follows from its bytes: 160 bytes of A-law are 160
                        // * 8 * 1000000 / (8000 * 1 * 8) = 20000 us, and a shorter last piece
                        // lasts accordingly less. Framed codecs use the duration of the packet.
                        const qint64 lengthUs =
                            chunk > 0 ? static_cast<qint64>(p.data.size()) * 8 * 1000000 /
                                            (static_cast<qint64>(par->sample_rate) * channels * bits)
                                      : av_rescale_q(pkt->duration, stream->time_base, us);
                        ptsUs += lengthUs;
                    }
                    nextUs = ptsUs;
                }
                av_packet_unref(pkt);
            }
            av_packet_free(&pkt);
            durationUs = nextUs;
            ok = !packets.empty();
        }
    }
    avformat_close_input(&fmt);
    return ok;
}

EsFileDemux::EsFileDemux(const QString &url, GlobalInfoBase *info) : DemuxBase("EsFileDemux", info)
{
    const QUrl parsed(url);
    m_path = parsed.path();
    const QUrlQuery query(parsed);
    if (query.queryItemValue(QStringLiteral("startcode")) == QLatin1String("3"))
        m_startCode = 3;
    m_drop = query.queryItemValue(QStringLiteral("drop")) == QLatin1String("1");
    m_skip = query.queryItemValue(QStringLiteral("skip")).toInt();
    // Full decoding turns percent-encoded characters back, so the value can be opened as a file
    // path.
    m_audioPath = query.queryItemValue(QStringLiteral("audio"), QUrl::FullyDecoded);
    m_audioOnly = query.queryItemValue(QStringLiteral("audioonly")) == QLatin1String("1");
    // The path of the URL itself is then the audio file and replaces an `audio` value.
    if (m_audioOnly)
        m_audioPath = m_path;
    RegModule();
}

EsFileDemux::~EsFileDemux()
{
    // Covers a demuxer destroyed without a Close. After an earlier Close the output pointers are
    // null, so the deletes do nothing.
    Close();
    UnregModule();
}

// Null for another scheme; otherwise the caller owns the new demuxer.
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
            // Any video codec other than H.265 is labelled H.264, so clips have to be one of the
            // two.
            fourcc = par->codec_id == AV_CODEC_ID_HEVC ? VTRY_FOURCC('h', 'e', 'v', 'c')
                                                       : VTRY_FOURCC('h', '2', '6', '4');
            width = par->width;
            height = par->height;
            const AVRational us{1, 1000000};
            // Times are counted from the start of the stream, so its first picture is shown at 0;
            // with B-frames the first decoding times can then be negative.
            qint64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
            AVPacket *pkt = av_packet_alloc();
            qint64 last = 0;
            while (av_read_frame(fmt, pkt) >= 0) {
                if (pkt->stream_index == index) {
                    Packet p;
                    // Needs Annex B input, such as a raw H.264 or H.265 file: the rewriting finds
                    // NAL units by their start codes.
                    p.data = RewriteStartCodes(pkt->data, pkt->size, startCode);
                    // Where only one of the two times is present it stands in for the other.
                    const qint64 pts = pkt->pts == AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
                    p.ptsUs = av_rescale_q(pts - start, stream->time_base, us);
                    p.dtsUs = av_rescale_q((pkt->dts == AV_NOPTS_VALUE ? pts : pkt->dts) - start,
                                           stream->time_base, us);
                    p.key = pkt->flags & AV_PKT_FLAG_KEY;
                    // Packets arrive in decoding order, so with B-frames the last one read need
                    // not be the last one shown.
                    last = qMax(last, p.ptsUs);
                    packets.push_back(p);
                }
                av_packet_unref(pkt);
            }
            av_packet_free(&pkt);
            // Adds the time the last picture stays on screen: 50 frames at 25 fps end at 1960000 +
            // 40000 = 2000000 us. Without a known frame rate nothing is added.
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
        // The hook is copied under the lock and called outside it, so a hook that blocks does not
        // hold up SetOpenHook, and one that calls SetOpenHook does not deadlock.
        std::lock_guard<std::mutex> locker(g_hookLock);
        hook = g_openHook;
    }
    if (hook)
        hook();
    ESFormat format;
    if (!m_audioOnly) {
        unsigned int fourcc = 0;
        int width = 0;
        int height = 0;
        if (!LoadClip(m_path, m_startCode, m_packets, fourcc, width, height, m_durationUs))
            return DEMUX_FAILED;
        // Dropping the first packets would also drop the parameter sets the decoder needs, so
        // those of the old first packet are put in front of the new first one. A skip that would
        // leave no packet is ignored.
        if (m_skip > 0 && m_skip < static_cast<int>(m_packets.size())) {
            const QByteArray ps = ParameterSets(m_packets[0].data, fourcc == VTRY_FOURCC('h', 'e', 'v', 'c'));
            m_packets.erase(m_packets.begin(), m_packets.begin() + m_skip);
            m_packets[0].data.prepend(ps);
        }
        format.Init(ES_KIND_VIDEO);
        format.codec = fourcc;
        format.video.width = width;
        format.video.height = height;
        m_keyFrameTest = DecoderUtils::GetIFrameFunc(fourcc);
    }
    ESFormat audioFormat;
    if (!m_audioPath.isEmpty()) {
        std::vector<Packet> audio;
        qint64 audioUs = 0;
        if (!LoadAudioClip(m_audioPath, audio, audioFormat, audioUs))
            return DEMUX_FAILED;
        m_durationUs = qMax(m_durationUs, audioUs);
        m_packets.insert(m_packets.end(), audio.begin(), audio.end());
        // The sort is stable: at equal decoding times video stays ahead of audio, and packets of
        // one kind keep their file order.
        std::stable_sort(m_packets.begin(), m_packets.end(),
                         [](const Packet &a, const Packet &b) { return a.dtsUs < b.dtsUs; });
    }
    if (!m_audioOnly) {
        // The output is stored before its decoder is created, so after a failure Close still finds
        // and deletes it.
        m_es = new ESOut(m_info, m_drop);
        if (m_es->CreateDecoder(format) != 0)
            return DEMUX_FAILED;
    }
    if (!m_audioPath.isEmpty()) {
        m_audioEs = new ESOut(m_info, false);
        if (m_audioEs->CreateDecoder(audioFormat) != 0)
            return DEMUX_FAILED;
    }
    SetModReady();
    return DEMUX_SUCCESS;
}

void EsFileDemux::DoSeek(long long targetMs)
{
    // Stays at the first packet when no key picture lies at or before the target.
    size_t index = 0;
    for (size_t i = 0; i < m_packets.size(); ++i) {
        // With video, the position is its last key picture; audio alone starts anywhere.
        const bool start = m_packets[i].key && (m_audioOnly || !m_packets[i].audio);
        // The last match wins: with key pictures at 0, 1000 and 2000 ms, a target of 1500 starts
        // from the one at 1000, from which the decoder can reach the target.
        if (start && m_packets[i].ptsUs / 1000 <= targetMs)
            index = i;
    }
    // The decoder is told the target before its queue is emptied and its buffer flushed. All this
    // happens before Demux sends a packet of the new position, so old and new blocks do not mix.
    for (ESOut *es : {m_es, m_audioEs}) {
        DecoderBase *decoder = es ? dynamic_cast<DecoderBase *>(es->GetDecoder()) : nullptr;
        if (decoder)
            decoder->SeekTimeMS(targetMs);
        if (es && es->GetFifo())
            es->GetFifo()->Empty();
        if (decoder)
            decoder->FlushBuffer();
    }
    if (m_clock)
        m_clock->ClearDemuxSeekFlag(targetMs);
    // The request has to be cleared, or each later Demux call would seek again.
    ClearSeekFlag();
    m_next = index;
}

int EsFileDemux::Demux()
{
    if (m_aborted)
        return DEMUX_FAILED;
    // Checked before the end of the list, so a seek requested after the last packet still brings
    // the play back into the clip.
    if (GetCtrlFlags() & DEMUX_CTRL_SEEK)
        DoSeek(GetSeekTarget());
    if (m_next >= m_packets.size())
        return DEMUX_EOF;
    const Packet &p = m_packets[m_next++];
    Block *block = new Block(p.data.size(), reinterpret_cast<const unsigned char *>(p.data.constData()));
    // Packet times are microseconds, and only pts_ms is in milliseconds: 40000 us gives 40.
    block->pts = p.ptsUs;
    block->dts = p.dtsUs;
    block->pts_ms = p.ptsUs / 1000;
    block->timestamp = p.ptsUs;
    // Each packet without the key mark is flagged P, B pictures included; audio packets are all
    // loaded as key and so carry I.
    block->flags = p.key ? BLOCK_FLAG_TYPE_I : BLOCK_FLAG_TYPE_P;
    if (m_clock)
        m_clock->CorrectTimeFile(block, p.audio ? MEDIA_ES_AUDIO : MEDIA_ES_VIDEO);
    UpdateStreamSize(p.data.size());
    // Follows the presentation time of the packet sent, so with B-frames the position can step
    // back slightly between calls.
    m_curMs = p.ptsUs / 1000;
    (p.audio ? m_audioEs : m_es)->SendData(block);
    return DEMUX_SUCCESS;
}

int EsFileDemux::NotifyNextLevel2Destory()
{
    CodecNameSetup::NotifyOutputsToFinish(m_es, m_audioEs);
    return MODULE_THREAD_SUCCESS;
}

void EsFileDemux::Abort()
{
    // Set before the outputs are woken: a released send returns to the loop, and the next Demux
    // call must already find the flag, or it would send again and could wait anew.
    m_aborted = true;
    // A Put waiting on a full queue accepts at once and the loop sees the abort.
    CodecNameSetup::WakeOutputs(m_es, m_audioEs, 0);
}

int EsFileDemux::Close()
{
    // The thread goes first because Demux uses the outputs deleted below; these are woken as
    // closing before they are deleted.
    if (m_thread)
        ThreadStop();
    CodecNameSetup::WakeOutputs(m_es, m_audioEs, BLOCK_FIFO_CLOSING);
    delete m_es;
    m_es = nullptr;
    delete m_audioEs;
    m_audioEs = nullptr;
    ClearModReady();
    return DEMUX_SUCCESS;
}

long long EsFileDemux::GetTotalTimeMS()
{
    // Open stored the longer of the video and audio lengths, in microseconds; the division drops a
    // part of a millisecond.
    return m_durationUs / 1000;
}

long long EsFileDemux::GetCurTimeMS()
{
    return m_curMs;
}
