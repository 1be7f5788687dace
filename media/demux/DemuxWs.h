#pragma once
// The demuxer of the server's websocket media stream, live and recorded, over a data reader
// (a WsStreamReader from the module factory). It sets up its outputs from the first frame's
// codec names as DemuxMF does (DemuxReaderBase), and steers the server-side stream: pause and
// rate go to the server in recorded playback, a seek or a changed request is queued and sent
// as one merged query with a new request stamp (decoders and queues flushed at a seek), and
// the end of a recording is told apart from a lost connection.
//
// Queries come from the player's threads (UpdateQuery, SetSeekFlags) and wait in a list
// until the demux thread's next UpdateWsConfig merges and sends them, so none is lost or sent
// twice. Demux, UpdateWsConfig, Open and HandleSeek run on the demux thread; Abort and Close
// on the thread that stops the player; NotifySpeedChanged on the thread that changes the rate,
// WakeForControl on the thread that pauses (the outputs exist from Open on). In live view the
// socket's thread demuxes the frames that come while the demux thread waits for one
// (DeliverInStead; the websocket client holds the demux thread in its wait meanwhile), so that
// one thread wakes per frame.

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <atomic>

#include "media/demux/DemuxReaderBase.h"

class WsPackageData;

class DemuxWs : public DemuxReaderBase
{
public:
    // Takes ownership of `reader` (may be null: Open and Demux then fail).
    DemuxWs(GlobalInfoBase *info, DemuxMFDataReader *reader);
    ~DemuxWs() override;

    // Queues a changed request; one with a "start" moves the clock there at once, as a seek.
    void UpdateQuery(const QString &query) override;
    bool UpdateWsConfig() override;
    int Demux() override;
    // The stream argument is not used (the reader is the source).
    int Open(ModuleBase *stream) override;
    // The length of the player's recording, (end - start) x 1000 ms.
    long long GetTotalTimeMS() override;
    long long GetCurTimeMS() override;
    void NotifySpeedChanged() override;
    // A paused pipeline empties no queue: the hand-over the demux thread may wait in lets its
    // part through, and the next loop sends the pause to the server.
    void WakeForControl() override;
    // Moves the clock and queues the seek query ("stmSrc=1&start=<s>[&flushTo=<s>]").
    int SetSeekFlags(long long ms) override;

    // Under the query mutex: appends a query for the next UpdateWsConfig.
    void QueueQuery(const QString &query, bool newStamp);
    // Flushes decoders and queues at a seek to `ms`.
    void HandleSeek(long long ms);

    // Demuxes a live frame on the socket's thread while the demux thread waits for one (the
    // websocket client's sink, set at Open over a websocket reader in live view): false, the
    // frame left to the demux thread, while paused, while a query waits, for the closing frame,
    // after a failure and over another reader.
    bool DeliverInStead(const WsPackageData &package);

    int PendingQueryCount() const { return m_pendingCount.load(); }
    // Time (ms) of the last video part handed to the video output.
    long long GetLastVideoTimeMS() const { return m_lastVideoTimeMs; }

private:
    // Hands the reader's current part to its output.
    int DeliverPart();

    QMutex m_queryMutex;
    std::atomic<int> m_pendingCount{0};
    QList<QPair<QString, bool>> m_pendingQueries;
    int m_lastRate = 1000;
    bool m_lastPause = false;
    std::atomic<long long> m_curTimeMs{0};
    long long m_lastVideoTimeMs = 0;
    // A frame demuxed in this thread's stead failed: the next Demux reports it.
    std::atomic<bool> m_insteadFailed{false};
};
