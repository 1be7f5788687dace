#pragma once
// The beeping of a live view while items alert: the embedded alarm sound (":/skin/Liveview/
// vtryalarm.wav") written into the alert-beep input (0) of the audio mixer once a second while
// playing, and a given number of further beeps after Stop. The sound is read once at
// construction: its WAV header is skipped and its samples are converted into the speaker's
// format (the audio device's output format, taken then), so that every beep writes PCM the
// mixer can play as it stands.
//
// Contract: idle, playing (a beep at Start, then one per tick of the 1000 ms timer), or the tail
// after Stop(n) (n beeps at the next n ticks), then idle again, which frees the input. Stop
// releases the input at once, discarding what is still buffered. A sound that cannot be read or
// converted leaves an empty beep: every beep then writes nothing.
//
// Threads: GUI thread only; the mixer guards its inputs itself. One beep agent holds input 0 at
// a time: another one taking it clears what this one buffered.

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include "media/audio/PcmFormat.h"

class BeepCtrlAgent : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBeepIntervalMs = 1000;
    static constexpr int kVolume = 50;

    explicit BeepCtrlAgent(QObject *parent);
    ~BeepCtrlAgent() override;

    void Start();
    void Stop(int nRemainBeeps);
    void WriteBeepToAudioMixer();

    bool IsPlaying() const { return m_blPlaying; }
    int GetRemainBeeps() const { return m_remainBeeps; }
    // The bytes one beep writes, in the speaker's format.
    int GetBeepSize() const { return m_beep.size(); }
    const PcmFormat &GetFormat() const { return m_format; }
    QTimer &GetBeepTimer() { return m_BeepTimer; }

    // The samples of a PCM WAV file converted into format; empty for a file that is not a
    // 16-bit PCM WAV, or a format it cannot be converted into.
    static QByteArray ConvertWav(const QByteArray &wav, const PcmFormat &format);

public slots:
    void SlotPlayBeep();

private:
    PcmFormat m_format;
    int m_volume = kVolume;
    QByteArray m_beep;
    QTimer m_BeepTimer;
    int m_remainBeeps = 0;
    bool m_blPlaying = false;
};
