#pragma once
// Plays a box-framed H.264 stream fetched over HTTP(S) (the last live-view candidate of the
// module factory): a file type box, a movie box holding the avcC configuration, then movie
// fragment and media data boxes, read through MpegFileFetch. Each media data box is one frame
// for one video output ('avc1' with the avcC record as configuration), time-stamped on arrival.
// No duration, no seeking.
//
// When the box stream breaks (a foreign box, a close), that Demux call sends nothing and the next
// one connects again: the server's stream then starts over with a file type and a movie box.
// A failed connection or HTTP status ends the play (0x3002).
//
// Threads: Open, Demux and Close run on the demux thread; Abort and NotifyNextLevel2Destory
// come from the thread that stops the player (Abort ends a blocked read of the fetcher).

#include <QString>
#include <memory>
#include <mutex>

#include "media/DemuxBase.h"
#include "media/ESFormat.h"

class ESOut;
class Mpeg4Stream;
class MpegFileFetch;

class DemuxMpegFile : public DemuxBase
{
public:
    DemuxMpegFile(const QString &url, GlobalInfoBase *info);
    ~DemuxMpegFile() override;

    // 0x3000; 0x3005 (12293) for a URL that is not http:// or https://; 0x3002 (12290) when the
    // resource cannot be read, gives no first frame or no decoder takes the stream.
    int Open(ModuleBase *stream) override;
    int Demux() override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override { return 0; }
    long long GetCurTimeMS() override { return 0; }
    int NotifyNextLevel2Destory() override;
    int CreateESOut();

    const ESFormat &GetFormat() const { return m_format; }
    ESOut *GetVideoES() const { return m_es; }

private:
    void SendFrame(unsigned length);

    QString m_url;
    ESFormat m_format;
    std::mutex m_fetchLock;  // the fetcher against Abort from another thread
    std::unique_ptr<MpegFileFetch> m_fetch;
    bool m_aborted = false;
    ESOut *m_es = nullptr;
    std::unique_ptr<Mpeg4Stream> m_stream;
};
