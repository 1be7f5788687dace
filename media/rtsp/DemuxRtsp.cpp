/*
 * Runs one RTSP session at a time and feeds its frames to a video and an audio output.
 * ConnectRound picks the transports in turn; for each, Connector makes and opens a session,
 * matches the outputs to its formats, starts play and resets the packetizer streams. Demux then
 * reads one frame per call, wraps it in a block and passes it to SendThrough. A failed read closes
 * the session but keeps the outputs, so the next call can reconnect under running decoders. The
 * session pointer and the abort mark are shared under sessionLock; opening, reading and teardown
 * run outside it.
 */
#include "media/rtsp/DemuxRtsp.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/ESFormat.h"
#include "media/ESOut.h"
#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/demux/CodecNameSetup.h"
#include "media/packetizer/BlockChain.h"
#include "media/packetizer/Mpeg4Stream.h"
#include "media/packetizer/Packetizer.h"
#include "media/rtsp/RtspBackoff.h"
#include "media/rtsp/RtspSession.h"
#include "media/rtsp/RtspStreamFormat.h"

#define DEMUXRTSP_LOG(...) EngineLogLine(m_info, ELOG_LEVEL_DEBUG, "src/DemuxRtsp", __LINE__, __VA_ARGS__)

namespace DemuxRtsp_ {

// Whether an output made for `running` can go on decoding `next`: the same codec and the same
// decoder configuration.
bool SameStream(const ESFormat &running, const ESFormat &next)
{
    // The sizes are compared first, so memcmp reads the same length from both sides, and it is
    // skipped when there are no configuration bytes to point at.
    return running.codec == next.codec && running.extraSize == next.extraSize &&
           (running.extraSize <= 0 ||
            memcmp(running.extra, next.extra, static_cast<size_t>(running.extraSize)) == 0);
}

// Whether an H.265 unit of the packetizer holds a picture: its first NAL unit is a slice (types
// below 32), not a parameter set, delimiter or SEI.
bool IsHevcPicture(const Block *unit)
{
    // The three-byte search also finds four-byte start codes, one position later. The type sits in
    // bits 1 to 6 of the next byte: 0x26 gives 19, a picture, while 0x40 gives 32, a parameter
    // set.
    const unsigned char *p = unit->buffer;
    for (int i = 0; p && i + 3 < unit->size; ++i) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1)
            return ((p[i + 3] >> 1) & 0x3F) < 32;
    }
    return true;  // no start code: passed on as it is
}

}  // namespace DemuxRtsp_

// What outlives a single session: the target, the learnt transport, the failure count and the
// formats last announced. Apart from the members under the lock and the atomic counter, it has no
// protection of its own.
struct DemuxRtsp::RTSP_PRIV
{
    std::string host;
    std::string user;
    std::string password;
    std::string path;
    std::string userAgent;
    int port = 0;
    int tunnelPort = 0;
    int configured = RTSP_TRANSPORT_AUTO;
    bool wantAudio = false;

    // Guards the session pointer and the abort mark against Abort from another thread.
    mutable std::mutex sessionLock;
    std::unique_ptr<RtspSession> session;
    bool aborted = false;
    RtspBackoff backoff;
    DemuxRtsp::NowFn now = nullptr;  // the clock of every session made; under the lock

    ESFormat videoFormat;
    ESFormat audioFormat;
    bool connected = false;
    int transport = RTSP_TRANSPORT_NONE;
    // Moved to the front of the automatic order; it changes when a session delivers its first
    // video or falls silent without any.
    int preferred = RTSP_TRANSPORT_NONE;
    std::atomic<int> failures{0};  // read by GetFailures from any thread
    bool sessionVideo = false;  // the current session delivered video
    bool endRound = false;      // a refusal that no other transport can change
    RtspFrame video;
    RtspFrame audio;
    // H.265 units cut before the next picture (parameter sets, delimiters, SEI), sent with it.
    Block *heldUnits = nullptr;

    ~RTSP_PRIV() { BlockChainRelease(heldUnits); }
    void DropHeldUnits()
    {
        BlockChainRelease(heldUnits);
        heldUnits = nullptr;
    }
};

DemuxRtsp::DemuxRtsp(const QString &url, GlobalInfoBase *info)
    : DemuxBase("DemuxRtsp", info), m_url(url), d(new RTSP_PRIV)
{
    RegModule();
}

DemuxRtsp::~DemuxRtsp()
{
    Close();
    UnregModule();
}

QVector<int> DemuxRtsp::TransportOrder(int configured, int preferred, int tunnelPort)
{
    if (configured == RTSP_TRANSPORT_UDP || configured == RTSP_TRANSPORT_TCP ||
        configured == RTSP_TRANSPORT_HTTP)
        return {configured};
    // Reached for each value that is neither a fixed transport nor automatic.
    if (configured != RTSP_TRANSPORT_AUTO)
        return {RTSP_TRANSPORT_TCP};  // "none": RTP in the RTSP connection
    QVector<int> order{RTSP_TRANSPORT_UDP, RTSP_TRANSPORT_TCP};
    if (tunnelPort > 0)
        order.append(RTSP_TRANSPORT_HTTP);
    // removeOne fails when the preferred transport is not in the list, which leaves the order
    // alone. With a tunnel port and TCP preferred the result is TCP, UDP, HTTP; with HTTP
    // preferred but no tunnel port it stays UDP, TCP.
    if (order.removeOne(preferred))
        order.prepend(preferred);
    return order;
}

// May answer HTTP even when there is no tunnel port; TransportOrder then ignores the preference.
int DemuxRtsp::NextTransport(int transport)
{
    switch (transport) {
        case RTSP_TRANSPORT_UDP:
            return RTSP_TRANSPORT_TCP;
        case RTSP_TRANSPORT_TCP:
            return RTSP_TRANSPORT_HTTP;
        default:
            return RTSP_TRANSPORT_UDP;
    }
}

const ESFormat &DemuxRtsp::GetVideoFormat() const
{
    return d->videoFormat;
}

const ESFormat &DemuxRtsp::GetAudioFormat() const
{
    return d->audioFormat;
}

int DemuxRtsp::GetTransport() const
{
    return d->transport;
}

int DemuxRtsp::GetFailures() const
{
    return d->failures;
}

bool DemuxRtsp::IsConnected() const
{
    return d->connected;
}

void DemuxRtsp::SetNowSource(NowFn now)
{
    // The clock is stored for later sessions and given to the present one under one lock, so a
    // session being created at the same moment cannot miss it.
    std::lock_guard<std::mutex> lock(d->sessionLock);
    d->now = now;
    d->backoff.SetNowSource(now);
    if (d->session)
        d->session->SetNowSource(now);
}

bool DemuxRtsp::IsAborted() const
{
    std::lock_guard<std::mutex> lock(d->sessionLock);
    return d->aborted;
}

// Connects nothing. It forgets the learnt transport and the failure count but leaves the abort
// mark set, so an aborted player stays aborted.
int DemuxRtsp::Init(const std::string &path, const std::string &host, int port, int tunnelPort,
                    const std::string &user, const std::string &password, const std::string &userAgent)
{
    // Without player information the defaults of LiveviewInfo choose the transport, and no sound
    // is requested.
    const LiveviewInfo lv = m_info ? m_info->GetLvInfo() : LiveviewInfo();
    d->configured = lv.rtspProtocol;
    d->host = host;
    d->user = user;
    d->password = password;
    d->path = path;
    d->userAgent = userAgent;
    d->port = port;
    d->tunnelPort = tunnelPort;
    d->wantAudio = m_info && m_info->HasAudio();
    d->connected = false;
    d->preferred = RTSP_TRANSPORT_NONE;
    d->failures = 0;
    d->video = d->audio = RtspFrame();
    d->videoFormat.Init(ES_KIND_UNKNOWN);
    d->audioFormat.Init(ES_KIND_UNKNOWN);
    return DEMUX_SUCCESS;
}

int DemuxRtsp::Open(ModuleBase *)
{
    if (!m_url.startsWith(QLatin1String("rtsp://")))
        return DEMUX_NO_MODULE;
    URLInfo url;
    const QByteArray text = m_url.toUtf8();
    UTIL_UrlParse(&url, text.constData(), 0);
    // Parts missing from the URL are null, and a std::string must not be built from a null
    // pointer.
    const auto part = [](const char *s) { return std::string(s ? s : ""); };
    Init(part(url.path), part(url.host), url.port, url.secondPort, part(url.user), part(url.password), "");
    // Can be freed here because Init has copied the parts into strings of its own.
    UTIL_UrlClean(&url);
    // Both must exist before the connection round, since InitStreams sets up just the streams it
    // finds.
    m_videoStream.reset(new Mpeg4Stream);
    m_audioStream.reset(new Mpeg4Stream);
    if (m_info)
        m_info->SetDemux(this);
    const int result = ConnectRound();
    if (result == DEMUX_SUCCESS)
        SetModReady();
    return result;
}

// Tries the transports until one gives something other than DEMUX_FAILED, and returns the last
// result. A missing video decoder therefore ends the round at once with its own code.
int DemuxRtsp::ConnectRound()
{
    int result = DEMUX_FAILED;
    for (int transport : TransportOrder(d->configured, d->preferred, d->tunnelPort)) {
        // Looked at before each transport, so an abort during one attempt keeps the next from
        // starting.
        if (IsAborted())
            return DEMUX_FAILED;
        d->transport = transport;
        // Cleared per attempt; OpenRtspSession sets it again when the refusal concerns the
        // credentials or the path.
        d->endRound = false;
        result = Connector();
        // Neither a missing decoder nor refused credentials or path change with the transport.
        if (result != DEMUX_FAILED || d->endRound)
            break;
    }
    return result;
}

int DemuxRtsp::Connector()
{
    if (d->connected)
        return DEMUX_SUCCESS;
    int result = InitialRtspClient();
    if (result != DEMUX_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "InitialRtspClient failed");
        return result;
    }
    result = OpenRtspSession();
    if (result != DEMUX_SUCCESS)
        return result;
    result = CreateConnection();
    if (result != DEMUX_SUCCESS) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "CreateRtspConnection failed");
        // OpenRtspSession closes its session itself when it fails; a failure after that leaves one
        // open, which is closed here.
        DoCloseStream();
        return result;
    }
    d->connected = true;
    return DEMUX_SUCCESS;
}

int DemuxRtsp::InitialRtspClient()
{
    // The old session is torn down before the lock is taken, as DoCloseStream locks the same
    // mutex, which is not recursive.
    DoCloseStream();
    std::lock_guard<std::mutex> lock(d->sessionLock);
    d->session.reset(new RtspSession);
    d->session->SetNowSource(d->now);
    // An Abort that came while there was no session had nothing to stop, so the new session is
    // stopped before it is opened.
    if (d->aborted)
        d->session->Stop();
    d->sessionVideo = false;
    return DEMUX_SUCCESS;
}

int DemuxRtsp::OpenRtspSession()
{
    RtspTarget target;
    target.host = d->host;
    target.port = d->port;
    target.tunnelPort = d->tunnelPort;
    target.path = d->path;
    target.user = d->user;
    target.password = d->password;
    target.userAgent = d->userAgent;
    target.transport = d->transport;
    target.wantAudio = d->wantAudio;
    // Called without sessionLock; otherwise Abort would wait for the lock until the attempt had
    // ended by itself.
    const int opened = d->session->Open(target);
    if (opened == RTSP_OK)
        return DEMUX_SUCCESS;
    switch (opened) {
        case RTSP_ERR_CONNECT:
            // Without a tunnel port the first thing asked is OPTIONS.
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO,
                     d->tunnelPort ? "CreateRtspConnection failed" : "VerifyRtspConnection failed");
            break;
        case RTSP_ERR_AUTH:
        case RTSP_ERR_NOT_FOUND:
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "VerifyRtspAuthandPath failed");
            d->endRound = true;
            break;
        default:
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "CreateRtspConnection failed");
            break;
    }
    DoCloseStream();
    return DEMUX_FAILED;
}

// The order matters: SetupSession fills the formats that InitStreams copies into the packetizer
// streams, and this is done before the first frame is read.
int DemuxRtsp::CreateConnection()
{
    int result = SetupSession();
    if (result == DEMUX_SUCCESS)
        result = PlayStream();
    if (result == DEMUX_SUCCESS)
        InitStreams();
    return result;
}

int DemuxRtsp::SetupSession()
{
    const QVector<RtspStreamInfo> &streams = d->session->Streams();
    if (streams.isEmpty())
        return DEMUX_FAILED;
    for (const RtspStreamInfo &stream : streams) {
        if (stream.kind == ES_KIND_AUDIO) {
            RtspStreamFormat::FillFormat(stream, d->audioFormat);
            // The result is dropped on purpose: without an audio decoder m_audioES stays null and
            // Demux skips the sound.
            MatchOutput(m_audioES, d->audioFormat);
        } else if (stream.kind == ES_KIND_VIDEO) {
            RtspStreamFormat::FillFormat(stream, d->videoFormat);
            if (d->videoFormat.codec == VTRY_FOURCC('h', 'e', 'v', 'c') && d->videoFormat.extraSize == 0)
                DEMUXRTSP_LOG("[H265] ExtraCntTotal == 0");
            // Passed up as DEMUX_NO_MODULE, which makes ConnectRound stop instead of trying other
            // transports.
            if (!MatchOutput(m_videoES, d->videoFormat))
                return DEMUX_NO_MODULE;
        }
    }
    return DEMUX_SUCCESS;
}

// Works on the caller's member through the reference, so after a failure that member is null and
// Demux sends nothing to it.
bool DemuxRtsp::MatchOutput(ESOut *&out, const ESFormat &format)
{
    // A reconnection to the same stream leaves the running decoder alone.
    if (out && DemuxRtsp_::SameStream(out->GetFormat(), format))
        return true;
    if (out) {
        // The camera changed the stream: the old decoder stops before its output goes.
        ESOut *old = out;
        // Cleared before the teardown, so the member does not point at an output being deleted and
        // stays null if no new decoder can be made.
        out = nullptr;
        if (old->GetFifo())
            old->GetFifo()->WakeUp(BLOCK_FIFO_CLOSING);
        if (old->GetDecoder())
            old->GetDecoder()->ThreadStop();
        delete old;
    }
    // Kept in a local until the decoder exists; `out` is set just on success.
    ESOut *fresh = new ESOut(m_info, false);
    if (fresh->CreateDecoder(format) != 0) {
        delete fresh;  // its decoder never ran
        return false;
    }
    out = fresh;
    return true;
}

int DemuxRtsp::PlayStream()
{
    const int played = d->session->Play();
    if (played != RTSP_OK) {
        DEMUXRTSP_LOG("RTSP PLAY failed %d", played);
        return DEMUX_FAILED;
    }
    return DEMUX_SUCCESS;
}

void DemuxRtsp::InitStreams()
{
    // Every session starts its streams afresh: nothing of a picture cut off by the last one.
    d->DropHeldUnits();
    if (m_videoStream) {
        // The format goes in before Init, which thus starts from what this session announced and
        // not from the last one.
        m_videoStream->format = d->videoFormat;
        m_videoStream->zero_poc_rule = m_info && m_info->GetLvInfo().receivePocZero;
        m_videoStream->Init();
    }
    if (m_audioStream) {
        m_audioStream->format = d->audioFormat;
        m_audioStream->Init();
    }
}

// Reads one frame into `video` or `audio`. On failure it closes the session and, if that session
// had shown no video, counts a failure.
int DemuxRtsp::GetSingleFrame()
{
    // Both are emptied first because Demux looks at both sizes; a leftover video frame would be
    // sent again when sound arrives.
    d->video = d->audio = RtspFrame();
    if (!d->session)
        return DEMUX_FAILED;
    RtspFrame frame;
    const int read = d->session->ReadFrame(frame);
    if (read != RTSP_OK) {
        // A session that did deliver video adds no failure and keeps its transport in first place,
        // so the reconnection starts with the count at 0.
        if (!d->sessionVideo) {
            ++d->failures;
            // Packets that never arrive (UDP blocked on the way): the next transport goes first.
            if (read == RTSP_ERR_SILENT)
                d->preferred = NextTransport(d->transport);
        }
        DoCloseStream();
        return DEMUX_FAILED;
    }
    if (frame.kind == ES_KIND_VIDEO) {
        d->video = frame;
        // Done once per session: the first video frame proves the transport, and the failures
        // before it no longer count.
        if (!d->sessionVideo) {
            d->sessionVideo = true;
            d->preferred = d->transport;
            d->failures = 0;
        }
    } else if (frame.kind == ES_KIND_AUDIO) {
        d->audio = frame;
    }
    return DEMUX_SUCCESS;
}

int DemuxRtsp::NextPartInfo(int &size)
{
    size = 0;
    if (!d->connected) {
        // The pause depends on the failures so far. It runs outside sessionLock, so Abort can
        // reach the backoff and end it.
        if (!d->backoff.Wait(d->failures))
            return DEMUX_FAILED;
        const int result = ConnectRound();
        if (result != DEMUX_SUCCESS) {
            // Adds one per round, not per transport: UDP, TCP and HTTP all failing in one round
            // count as 1.
            ++d->failures;
            return result;
        }
    }
    const int result = GetSingleFrame();
    if (result != DEMUX_SUCCESS) {
        // Also covers the early return for a missing session, where GetSingleFrame does not go
        // through DoCloseStream.
        d->connected = false;
        return result;
    }
    size = d->video.size;
    return DEMUX_SUCCESS;
}

// Takes over the block. Without a packetizer it goes to the output as it is; otherwise the output
// gets the blocks the packetizer cuts from it, which may be none yet.
void DemuxRtsp::SendThrough(Mpeg4Stream *stream, ESOut *out, Block *block, int kind)
{
    const MediaES es = kind == ES_KIND_VIDEO ? MEDIA_ES_VIDEO : MEDIA_ES_AUDIO;
    if (!stream->format.packetized || !stream->packetizer) {
        if (m_clock)
            m_clock->CorrectTime(block, es);
        out->SendData(block);
        return;
    }
    // The packetizer hands out what it has cut when later data completes it; it carries the time
    // of the frame that completed it, as a live picture has no better one.
    const qint64 time = block->pts;
    Block *in = block;
    // Packetize is called with the same pointer until it returns null, since one input block can
    // complete several units.
    while (Block *chain = stream->packetizer->Packetize(stream, &in)) {
        while (chain) {
            // Read and unlinked first, because each unit is sent on or held as a block of its own.
            Block *next = chain->next;
            chain->next = nullptr;
            if (kind == ES_KIND_VIDEO && stream->format.codec == VTRY_FOURCC('h', 'e', 'v', 'c')) {
                // The H.265 packetizer gives parameter sets, delimiters and SEI unit by unit; the
                // decoder takes them with the picture they come before, as one access unit. A
                // unit alone gives it no picture: a failed decode and an empty frame each.
                if (!DemuxRtsp_::IsHevcPicture(chain)) {
                    // Held in stream order and kept across calls, so a parameter set at the end of
                    // one frame still goes with the picture in the next.
                    BlockChainAppend(&d->heldUnits, chain);
                    chain = next;
                    continue;
                }
                if (d->heldUnits) {
                    // The picture's flags are saved before it joins the chain and put on the
                    // gathered block, whose first bytes come from the held units.
                    const int flags = chain->flags;
                    BlockChainAppend(&d->heldUnits, chain);
                    chain = BlockChainGather(d->heldUnits);
                    // Cleared before the result is checked, so a chain already given to
                    // BlockChainGather is not used again.
                    d->heldUnits = nullptr;
                    if (!chain) {
                        chain = next;
                        continue;
                    }
                    chain->flags = flags;
                }
            }
            // Units cut from one input share its time; a pts of 2500000 gives a pts_ms of 2500.
            chain->pts = chain->dts = time;
            chain->pts_ms = time / 1000;
            if (m_clock)
                m_clock->CorrectTime(chain, es);
            out->SendData(chain);
            chain = next;
        }
    }
    // Null when the packetizer took the block; a remainder it left behind is released here.
    BlockChainRelease(in);
}

int DemuxRtsp::Demux()
{
    int size = 0;
    // A broken session or failed reconnection is reported as success so that the caller calls
    // again; just an abort turns it into a failure.
    if (NextPartInfo(size) != DEMUX_SUCCESS)
        return IsAborted() ? int(DEMUX_FAILED) : int(DEMUX_SUCCESS);
    if (d->video.size > 0) {
        if (m_videoES && m_videoStream) {
            // The block is built from the stream's own format, the same one SendThrough looks at
            // to decide whether to packetize.
            Block *block = RtspStreamFormat::GetBlock(m_videoStream->format, d->video.size, d->video.data,
                                                      d->video.timeUs);
            SendThrough(m_videoStream.get(), m_videoES, block, ES_KIND_VIDEO);
        }
        UpdateStreamSize(d->video.size);
    }
    if (d->audio.size > 0 && m_audioES && m_audioStream) {
        Block *block =
            RtspStreamFormat::GetBlock(m_audioStream->format, d->audio.size, d->audio.data, d->audio.timeUs);
        SendThrough(m_audioStream.get(), m_audioES, block, ES_KIND_AUDIO);
        UpdateStreamSize(d->audio.size);
    }
    return DEMUX_SUCCESS;
}

// Ends the session but not the outputs or the packetizer streams, which a reconnection uses again.
// Works without a session too.
void DemuxRtsp::DoCloseStream()
{
    std::unique_ptr<RtspSession> old;
    {
        std::lock_guard<std::mutex> lock(d->sessionLock);
        old = std::move(d->session);
    }
    // TEARDOWN and the release happen outside the lock, so that Abort never waits for them.
    old.reset();
    d->connected = false;
    d->video = d->audio = RtspFrame();
}

void DemuxRtsp::Abort()
{
    // Mark and Stop share one lock with the creation of a session: either the session exists and
    // is stopped here, or InitialRtspClient finds the mark.
    std::lock_guard<std::mutex> lock(d->sessionLock);
    d->aborted = true;
    if (d->session)
        d->session->Stop();
    d->backoff.Stop();
}

int DemuxRtsp::Close()
{
    // The outputs are stopped while they still exist; they are deleted after the session has gone,
    // and the packetizer streams go last.
    StopForClose(m_videoES, m_audioES);
    DoCloseStream();
    delete m_videoES;
    m_videoES = nullptr;
    delete m_audioES;
    m_audioES = nullptr;
    m_videoStream.reset();
    m_audioStream.reset();
    ClearModReady();
    return DEMUX_SUCCESS;
}

int DemuxRtsp::NotifyNextLevel2Destory()
{
    CodecNameSetup::NotifyOutputsToFinish(m_videoES, m_audioES);
    return MODULE_THREAD_SUCCESS;
}
