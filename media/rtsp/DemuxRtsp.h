#pragma once
// Plays a camera's live stream straight from the camera over RTSP, for live-view URLs that begin
// "rtsp://" ("rtsp://[user:password@]host[:port[:tunnel port]]/path"). Open connects once (with
// the automatic transport: UDP, TCP, then HTTP tunnelling on the tunnel port), then every Demux
// waits for the next frame of the session, frames it into a block, passes it through the
// stream's packetizer (JPEG goes as it is) and hands it to the stream's output. Video decides:
// without a video decoder the connection fails (0x3005); without an audio decoder the stream
// plays video alone.
//
// A lost connection is not the end of the stream. Whatever ends a session (a broken connection,
// the camera's end of session, 10 s without video) tears it down, and the next Demux connects
// again from the start, after a pause that grows from 0.5 s to 10 s while attempts keep failing
// (RtspBackoff), so that a camera that is down costs no CPU. Reconnections try first the
// transport that last delivered video; a session that went silent without any video hands the
// first place to the next transport (UDP blocked on the way: TCP next). A fixed transport stays.
//
// Not ours to honour (libavformat's RTSP client runs the session): the camera's keep-alive
// method and period (libavformat sends GET_PARAMETER or OPTIONS at about half the session
// time-out), TEARDOWN (sent on close) and the ONVIF back channel (none; refused).
//
// Threads: Open, Demux and everything below them run on the demux thread; Abort and Close come
// from the thread that stops the player; SetNowSource and GetFailures from any thread. Abort is
// final: it ends a connection attempt, a frame wait or a pause between attempts within 0.1 s.

#include <QString>
#include <QVector>
#include <memory>
#include <string>

#include "media/DemuxBase.h"

class Block;
class ESFormat;
class ESOut;
class Mpeg4Stream;

class DemuxRtsp : public DemuxBase
{
public:
    DemuxRtsp(const QString &url, GlobalInfoBase *info);
    ~DemuxRtsp() override;

    // 0x3000; 0x3005 for a URL that is not rtsp:// (nothing touched) or when no video decoder
    // takes the stream; 0x3002 when the camera cannot be reached, refuses or sends no session.
    int Open(ModuleBase *stream) override;
    // One frame wait; 0x3000 also when the session broke (the next call reconnects); 0x3002
    // once aborted.
    int Demux() override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override { return 0; }
    long long GetCurTimeMS() override { return 0; }
    int NotifyNextLevel2Destory() override;

    // Fills the session record (the transport and the audio wish come from the player's
    // live-view information).
    int Init(const std::string &path, const std::string &host, int port, int tunnelPort,
             const std::string &user, const std::string &password, const std::string &userAgent);
    // Connects when not connected with the current transport: client, OPTIONS, DESCRIBE,
    // SETUP, PLAY. 0x3000, 0x3002, or 0x3005 (no video decoder).
    int Connector();
    // Connects (after the pause due) when needed, then waits for the next frame: 0x3000 with the
    // video frame's size (0 when sound came), or a failure code.
    int NextPartInfo(int &size);

    // The transports one connection round tries, in order: the fixed one, or for automatic (4)
    // UDP, TCP and HTTP tunnelling (left out without a tunnel port, where it would be TCP again)
    // with `preferred` moved to the front.
    static QVector<int> TransportOrder(int configured, int preferred, int tunnelPort);
    // The transport after `transport` in the automatic order (3 wraps to 1).
    static int NextTransport(int transport);

    const ESFormat &GetVideoFormat() const;
    const ESFormat &GetAudioFormat() const;
    ESOut *GetVideoES() const { return m_videoES; }
    ESOut *GetAudioES() const { return m_audioES; }
    // The transport of the current (or last) session, and the failed attempts in a row.
    int GetTransport() const;
    int GetFailures() const;
    bool IsConnected() const;
    // The clock of the long waits, milliseconds of a monotonic one: the silence limit of the
    // session under way and of every later one, and the pauses between attempts (null: the
    // steady clock). Any thread; a wait under way reads the new clock at its next look.
    typedef qint64 (*NowFn)();
    void SetNowSource(NowFn now);

private:
    struct RTSP_PRIV;

    int ConnectRound();
    int InitialRtspClient();
    int OpenRtspSession();
    int CreateConnection();
    int SetupSession();
    // Makes `out` serve `format`: created when null, left running when the stream is the same
    // (codec and configuration bytes), rebuilt when the camera changed it. False (and `out`
    // null) when no decoder takes the format.
    bool MatchOutput(ESOut *&out, const ESFormat &format);
    int PlayStream();
    void InitStreams();
    int GetSingleFrame();
    void DoCloseStream();
    bool IsAborted() const;
    void SendThrough(Mpeg4Stream *stream, ESOut *out, Block *block, int kind);

    QString m_url;
    std::unique_ptr<RTSP_PRIV> d;
    ESOut *m_videoES = nullptr;
    ESOut *m_audioES = nullptr;
    std::unique_ptr<Mpeg4Stream> m_videoStream;
    std::unique_ptr<Mpeg4Stream> m_audioStream;
};
