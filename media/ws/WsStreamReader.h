#pragma once
// The data reader (DemuxMFDataReader) of the server's websocket media stream, driven by
// DemuxWs. The first read creates the websocket client (VTRYWsClient) with the player's
// cookie and connects; every further read takes one binary frame from the client's queue and
// applies its header: codecs, configuration blocks, time, media type, end of stream. A stream
// names its codecs and configuration once; later frames keep what earlier ones set.
//
// Requests go the other way: a changed query is sent with the current request stamp; a new
// stamp (0 to 127, wrapping) drops the frame in hand, and frames that still carry an older
// stamp are skipped as empty parts. While the client is paused no frame is taken (the demuxer
// sees empty parts).
//
// Lengths in a frame come from the network: a configuration block above its 1024-byte buffer
// or beyond the message drops the frame whole (one journal line) and the stream goes on.
//
// Threads: the demux thread calls everything except AbortDataRead (the thread that stops the
// player) and NotifySpeedChanged (the thread that changes the rate), which only set flags and
// wake the client.

#include <QString>
#include <atomic>

#include "media/demux/DemuxMFDataReader.h"
#include "media/ws/WsPackageData.h"
#include "webapi/CrvSessionInfo.h"

class GlobalInfoBase;
class VTRYWsClient;

class WsStreamReader : public DemuxMFDataReader
{
public:
    static constexpr int kExtraCapacity = 1024;
    static constexpr int kStampCount = 128;

    // The session id ("id") and the dual-authentication cookie ("vnt_dual_auth") of a cookie
    // text such as "id=...; vnt_dual_auth=...". Parts that are not exactly one name and one
    // value are ignored; later parts win.
    static CrvSessionInfo GetSessionInfo(const QString &cookie);

    WsStreamReader(GlobalInfoBase *info, const QString &url);
    ~WsStreamReader() override;

    void SetMediaURL(const QString &url) override;
    // True for the server's websocket stream URLs ("vtry_webstream_task").
    bool IsSupported() const override;
    int BeginRead() override;
    int PrepareNextRead() override;
    int Read(unsigned char *buffer, int length) override;
    void AbortDataRead() override;
    void WriteData(const QString &query, bool newStamp) override;
    void UpdateControl(int speed, bool pause) override;
    void SetControlEnable(bool enable) override;
    int GetDataLength() const override;
    int GetMediaType() const override { return m_mediaType; }
    long long GetTimestamp() const override { return m_timestamp; }
    QString GetCodec() const override { return m_codec; }
    void GetExtraData(MediaES type, const unsigned char *&data, int &length) const override;
    bool isEOF() override;
    void NotifySpeedChanged(bool changed) override;

    // Makes `package` the frame in hand and applies its header (what PrepareNextRead does with
    // each frame it takes from the client): false when it ends the stream ("close").
    bool TakePackage(const WsPackageData &package);

    int GetStamp() const { return m_stamp.load(); }
    VTRYWsClient *GetClient() const { return m_client.load(); }

private:
    int Connector();
    void InitialHttpClient();
    int VerifyHttpStatus();
    void ReleaseHttpClient();
    int NextPartInfo();
    bool PrepareFrameData();
    bool PrepareNextData();
    // Applies the header of the package in hand; false (package dropped, logged) when a
    // configuration length does not fit.
    bool ApplyHeader();
    void MergeCodecString();

    int m_mediaType = MEDIA_ES_VIDEO;
    long long m_timestamp = 0;
    std::atomic<int> m_stamp{0};
    QString m_videoCodec = QStringLiteral("JPEG");
    // Whether a header named the video codec: a stream that names its sound codec and never a
    // video codec carries sound alone.
    bool m_videoNamed = false;
    QString m_audioCodec;
    QString m_codec = QStringLiteral("JPEG");
    QString m_url;
    GlobalInfoBase *m_info = nullptr;
    std::atomic<VTRYWsClient *> m_client{nullptr};
    QString m_cookie;
    WsPackageData m_package;
    std::atomic<bool> m_abort{false};
    bool m_eof = false;
    int m_videoExtraLength = 0;
    unsigned char m_videoExtra[kExtraCapacity] = {};
    int m_audioExtraLength = 0;
    unsigned char m_audioExtra[kExtraCapacity] = {};
};
