#pragma once
// The microphone sink that talks to a camera or an IP speaker (the talk channel) or records a
// new audio pattern on the server: every microphone chunk is converted to 8000 Hz stereo,
// encoded as G.711 mu-law and written into one endless HTTP multipart upload.
//
// Contract:
// - OpenCamMicOut / StartRecAudioPattern start the upload (dropping an earlier one) on a
//   worker thread (AudioUploadWorker) and return at once; the outcome of opening, breaks and
//   reopening arrive as SigUploadStatus (AudioUploadWorker::Status).
// - WriteData converts and encodes one chunk, emits its level (SigAudioPulse, 0 to 30) and
//   queues the mu-law bytes for the worker; nothing is sent while no upload was started. A
//   chunk that ends inside a sample frame keeps the rest for the next chunk.
// - Close (also the destructor) ends the upload without waiting for the network.
// - The upload goes to the media description's server with the host's session cookie; a
//   source on a recording server behind a central-management host (server id not 0) goes
//   through the host's redirect form, whose inner call is percent-encoded JSON; a camera whose
//   sound goes out through its paired IP speaker talks to that speaker (device type 512).
//
// Threads: GUI thread (microphone chunks arrive there); the network on the worker.

#include <QByteArray>
#include <QObject>
#include <memory>

#include "store/sMediaInfo.h"

class AudioResampler;
class AudioUploadWorker;

class AudioDispatcherHttp : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUploadRate = 8000;
    static constexpr int kUploadChannels = 2;

    explicit AudioDispatcherHttp(const sMediaInfo &media, QObject *parent = nullptr);
    ~AudioDispatcherHttp() override;

    // 0: the upload is being opened (its outcome follows through SigUploadStatus); 3: the
    // path could not be built.
    int OpenCamMicOut();
    int StartRecAudioPattern(long long time);
    void Close();
    void WriteData(QByteArray pcm);

    // The path of the talk channel (liveview) or of a pattern recording made at `time`.
    static QByteArray UploadPath(const sMediaInfo &media, int msgQueueKey, bool liveview, long long time);

signals:
    void SigAudioPulse(int Volume);
    void SigUploadStatus(int status);

private:
    int OpenUpload(const QByteArray &path);
    void StopWorker();

    const int m_msgQueueKey;
    const sMediaInfo m_media;
    AudioUploadWorker *m_worker = nullptr;
    std::unique_ptr<AudioResampler> m_resampler;
    unsigned char *m_buffer = nullptr;
    unsigned int m_bufferSize = 0;
    int m_frameBytes = 2;
    QByteArray m_partial;  // the start of a sample frame cut by the end of the last chunk
};
