#pragma once
// An audio device for tests and benchmarks: no sound card, it records what the mixer writes
// and keeps WriteAoData's period contract (false without an open speaker or for less than a
// period; 0 bytes written when it has no room). It can hold every write until the test allows
// it (gated), so that a test steps the mixer period by period, refuse to open (no default
// device), report no room for a number of writes, and report a change of the default device.
// Paced, it takes sound no faster than a speaker plays it and counts the periods that came
// too late (the speaker would have run dry).

#include <QByteArray>
#include <condition_variable>
#include <mutex>

#include "media/audio/AudioDeviceBase.h"

class RecordingAudioDevice : public AudioDeviceBase
{
    Q_OBJECT
public:
    explicit RecordingAudioDevice(int periodBytes = 7680);
    ~RecordingAudioDevice() override;

    int GetAoBufferSizePerCycle() const override { return m_period; }
    void OpenAoDevice() override;
    void CloseAoDevice() override;
    bool IsDefaultAoDeviceChanged() override;
    bool WriteAoData(int &written, const unsigned char *data, int len, bool partial) override;

    // Gated: every write waits until Allow gives it a permit (or the gate opens).
    void SetGated(bool gated);
    void Allow(int writes);
    // Whether a microphone is reported ready (false by default: no microphone here).
    bool IsAiDeviceReady() const override { return m_aiReady; }
    void SetAiReady(bool ready) { m_aiReady = ready; }
    // Whether OpenAoDevice finds a device.
    void SetDeviceAvailable(bool available);
    // The next `writes` writes find no room (report 0 written).
    void SetNoRoom(int writes);
    // The next question reports a change of the default device.
    void ChangeDefault();
    // Keep the bytes written (on by default; the benchmarks count only).
    void SetKeepData(bool keep);
    // Real-time pace: a write waits until the speaker would have played what came before.
    void SetPaced(bool paced);
    // Paced writes that came more than a period after the speaker ran out.
    int LateWrites();

    QByteArray Data();
    qint64 BytesWritten();
    int Writes();
    int Opens();
    // How often the mixer asked whether the default device changed.
    int Questions();
    int Closes();
    bool IsOpen();
    // Writes waiting at the gate.
    int Waiting();

private:
    const int m_period;
    std::mutex m_lock;
    std::condition_variable m_cond;
    bool m_gated = false;
    int m_permits = 0;
    int m_waiting = 0;
    bool m_available = true;
    bool m_open = false;
    int m_noRoom = 0;
    bool m_changed = false;
    bool m_keep = true;
    bool m_paced = false;
    qint64 m_pacedStartNs = 0;
    qint64 m_pacedBytes = 0;
    int m_late = 0;
    QByteArray m_data;
    qint64 m_bytes = 0;
    int m_writes = 0;
    int m_opens = 0;
    int m_closes = 0;
    int m_questions = 0;
    bool m_aiReady = false;
};
