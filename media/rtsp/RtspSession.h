#pragma once
// One RTSP session with a camera, in the blocking steps the RTSP demuxer is written in, over
// libavformat's RTSP client: Open (OPTIONS, DESCRIBE and the SETUP of every wanted stream, as
// libavformat orders them), Play (PLAY), then ReadFrame until a failure, and Close (TEARDOWN,
// sent without waiting for its answer).
//
// Contract:
// - Each step is bounded: a deadline of CommandTimeoutMs() around Open and Play, and the same
//   time-out on every socket wait inside them. ReadFrame returns with the next packet of a set-up
//   stream, or fails once no video packet came for SilenceLimitMs() (audio alone does not keep
//   the session), once the connection broke or the camera ended the session.
// - Stop() (any thread) sets a flag that libavformat's interrupt check reads every 100 ms: any
//   step in progress, DESCRIBE included, returns RTSP_ERR_STOPPED promptly, and every later step
//   fails at once. It is final for the object.
// - Codecs come from the SDP as libavformat reads it (no probing of the stream): codec id,
//   rate, channels and the decoder configuration (sprop parameter sets, config strings) of each
//   stream. Packets arrive as whole access units (H.264 and H.265 in Annex B with 4-byte start
//   codes, JPEG images, raw AAC frames, AMR frames with their header byte).
// - Times: pts x time base in µs, moved onto the wall clock at the session's first timed
//   packet (one shift for all streams), low 56 bits; 0 for a packet without time.
// - libavformat keeps the session alive itself (GET_PARAMETER when the camera lists it, else
//   OPTIONS) at about half the time-out the camera announced; which method and when is not ours
//   to choose.
// - Credentials travel inside the URL handed to libavformat (percent-encoded) and are never
//   logged; the session's FFmpeg messages reach the journal at info at most (FFMpegInit).
//
// Threads: one thread (the demux thread) runs every step; Stop, IsStopped and SetNowSource from
// any thread.

#include <QByteArray>
#include <QVector>
#include <QtGlobal>
#include <memory>
#include <string>

// Transport of the RTP packets (the camera setting "rtspProtocol").
enum RTSP_TRANSPORT : int
{
    RTSP_TRANSPORT_NONE = 0,
    RTSP_TRANSPORT_UDP = 1,
    RTSP_TRANSPORT_TCP = 2,   // interleaved in the RTSP connection
    RTSP_TRANSPORT_HTTP = 3,  // RTSP tunnelled in HTTP, on the tunnel port
    RTSP_TRANSPORT_AUTO = 4,
};

enum RTSP_RESULT : int
{
    RTSP_OK = 0,
    RTSP_ERR_CONNECT = 1,    // no connection, or no answer in time
    RTSP_ERR_AUTH = 2,       // 401: credentials missing or refused
    RTSP_ERR_NOT_FOUND = 3,  // 404: no such stream
    RTSP_ERR_SESSION = 4,    // another refusal (a transport not offered, a broken description)
    RTSP_ERR_STOPPED = 5,
    RTSP_ERR_SILENT = 6,  // no video for the silence limit
    RTSP_ERR_READ = 7,    // the connection broke or the camera ended the session
    RTSP_ERR_STATE = 8,   // the step does not fit the session's state
};

// Where and how to reach the camera.
struct RtspTarget
{
    std::string host;
    int port = 0;        // 0: the RTSP default, 554
    int tunnelPort = 0;  // HTTP port of the tunnel; without one HTTP tunnelling runs as TCP
    std::string path;    // from the first "/" on, query included
    std::string user;
    std::string password;
    std::string userAgent;  // empty: libavformat's own
    int transport = RTSP_TRANSPORT_TCP;
    bool wantAudio = true;
};

// One stream the session set up.
struct RtspStreamInfo
{
    int kind = 0;     // ES_KIND: 1 video, 2 audio
    int codecId = 0;  // AVCodecID
    int sampleRate = 0;
    int channels = 0;
    int bitsPerCodedSample = 0;
    QByteArray extra;  // decoder configuration from the SDP
};

// The packet ReadFrame delivered; the bytes stay valid until the next ReadFrame or Close.
struct RtspFrame
{
    int kind = 0;  // 1 video, 2 audio, 0 a stream of another kind
    const unsigned char *data = nullptr;
    int size = 0;
    qint64 timeUs = 0;
};

struct AVCodecParameters;

class RtspSession
{
public:
    // Milliseconds of a monotonic clock.
    typedef qint64 (*NowFn)();
    static qint64 SteadyNow();

    static constexpr int kCommandTimeoutMs = 10000;
    static constexpr int kSilenceLimitMs = 10000;
    static constexpr int kCloseTimeoutMs = 1000;
    static constexpr int kRtspPort = 554;
    static constexpr int kVideoReceiveBuffer = 2000000;
    static constexpr int kReorderDelayUs = 200000;

    RtspSession();
    ~RtspSession();
    RtspSession(const RtspSession &) = delete;
    RtspSession &operator=(const RtspSession &) = delete;

    int Open(const RtspTarget &target);
    const QVector<RtspStreamInfo> &Streams() const;
    int Play();
    int ReadFrame(RtspFrame &frame);
    void Close();
    void Stop();
    bool IsStopped() const;
    // The clock that this session's silence limit reads (null: SteadyNow); the bounds of the
    // exchanges always use the steady clock. Any thread: a frame wait under way reads the new
    // one at its next look (every 100 ms).
    void SetNowSource(NowFn now);
    qint64 Now() const;

    // "rtsp://" [user ":" password "@"] host [":" port] path, user and password percent-encoded;
    // the port is the tunnel port for HTTP tunnelling.
    static QByteArray BuildUrl(const RtspTarget &target, bool withCredentials);
    // The session result for a failed open of libavformat (an AVERROR).
    static int OpenResult(int averror);
    // What a stream of `kind` (ES_KIND) says of itself in the description libavformat read.
    static RtspStreamInfo DescribeStream(const AVCodecParameters *par, int kind);

private:
    class Private;
    std::unique_ptr<Private> d;
};
