#pragma once
// A data reader for tests of the demuxers over DemuxMFDataReader: serves the parts a test
// queued, one per BeginRead / PrepareNextRead (which keeps a part not read yet), with a fixed
// codec text and configuration bytes. When the parts run out it fails the read, or (with SetWaitForParts)
// waits until more are queued or the read is aborted.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "media/demux/DemuxMFDataReader.h"

class ScriptedDataReader : public DemuxMFDataReader
{
public:
    struct Part
    {
        int mediaType = MEDIA_ES_VIDEO;
        qint64 timestampUs = 0;
        QByteArray data;
    };

    // An undecodable H.264 access unit (key or predicted picture, no parameter sets): enough
    // for an output, whose decoder turns it into an empty frame.
    static QByteArray H264Part(bool key);

    explicit ScriptedDataReader(bool supported = true);
    ~ScriptedDataReader() override;

    void SetCodec(const QString &codec) { m_codec = codec; }
    void SetExtra(MediaES type, const QByteArray &bytes);
    void SetBeginResult(int result) { m_beginResult = result; }
    void SetWaitForParts(bool wait) { m_waitForParts = wait; }
    // Any thread.
    void Append(const Part &part);
    void Append(int mediaType, qint64 timestampUs, const QByteArray &data);
    // Runs on the reading thread before part `index` (0 = the first) becomes current.
    void SetPrepareHook(std::function<void(int)> hook) { m_hook = std::move(hook); }

    void SetEOF(bool eof) { m_eof = eof; }
    // PrepareNextRead answers `result` once, without taking a part.
    void FailNextRead(int result) { m_failNext = result; }

    // Set by the reader: the URL given, the parts taken, the aborts, the requests and controls
    // passed to the source (on the reading thread); `deleted` (when set) is raised by the
    // destructor.
    QString url;
    std::atomic<int> taken{0};
    std::atomic<int> aborts{0};
    std::atomic<bool> *deleted = nullptr;
    QList<QPair<QString, bool>> writes;
    QList<QPair<int, bool>> controls;
    QList<bool> controlEnables;
    QList<bool> speedChanges;
    // Pauses passed on (UpdateControl with pause set); readable from any thread.
    std::atomic<int> pausesSent{0};

    void SetMediaURL(const QString &mediaUrl) override { url = mediaUrl; }
    bool IsSupported() const override { return m_supported; }
    int BeginRead() override;
    int PrepareNextRead() override;
    int Read(unsigned char *buffer, int length) override;
    void AbortDataRead() override;
    int GetDataLength() const override { return m_current.data.size() - m_offset; }
    int GetMediaType() const override { return m_current.mediaType; }
    long long GetTimestamp() const override { return m_current.timestampUs; }
    QString GetCodec() const override { return m_codec; }
    void GetExtraData(MediaES type, const unsigned char *&data, int &length) const override;
    void WriteData(const QString &query, bool newStamp) override
    {
        writes.append(qMakePair(query, newStamp));
    }
    void UpdateControl(int speed, bool pause) override
    {
        controls.append(qMakePair(speed, pause));
        pausesSent += pause ? 1 : 0;
    }
    void SetControlEnable(bool enable) override { controlEnables.append(enable); }
    bool isEOF() override { return m_eof; }
    void NotifySpeedChanged(bool changed) override { speedChanges.append(changed); }

private:
    int Next();

    bool m_supported;
    int m_beginResult = 0;
    bool m_waitForParts = false;
    bool m_eof = false;
    int m_failNext = 0;
    QString m_codec;
    QByteArray m_videoExtra;
    QByteArray m_audioExtra;
    std::function<void(int)> m_hook;
    std::mutex m_lock;
    std::condition_variable m_cond;
    QList<Part> m_parts;
    bool m_aborted = false;
    Part m_current;
    int m_offset = 0;
};
