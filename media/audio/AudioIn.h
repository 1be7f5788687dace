#pragma once
// Sends the operator's microphone to the server while the operator talks: to a camera's or an
// IP speaker's loudspeaker during live view, or into a new audio pattern. Used by the live
// view's audio controller and the audio pattern editor.
//
// Contract: StartMicOverHttp (ignored while started) creates the HTTP sink, opens its upload
// and registers the sink with the audio device, whose microphone then runs; StopMicOverHttp
// (ignored while stopped; also the destructor) unregisters and closes the sink. The sink's
// level of every chunk (SigAudioPulse, 0 to 30) and the state of its upload (SigUploadStatus,
// AudioUploadWorker::Status) are passed on.
//
// Threads: GUI thread.

#include <QObject>

class AudioDispatcherHttp;
struct sMediaInfo;

class AudioIn : public QObject
{
    Q_OBJECT
public:
    explicit AudioIn(QObject *parent = nullptr);
    ~AudioIn() override;

    // `liveview`: the talk channel (time -1); otherwise a pattern recording made at `time`.
    void StartMicOverHttp(const sMediaInfo &media, bool liveview, long long time);
    void StopMicOverHttp();
    bool IsStarted() const { return m_started; }

signals:
    void SigAudioPulse(int Volume);
    void SigAudioInStart();
    void SigAudioInStop();
    void SigUploadStatus(int status);

private:
    AudioDispatcherHttp *m_sink = nullptr;
    bool m_started = false;
};
