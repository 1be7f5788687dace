#pragma once
// A private sound server for a developer run of the client (scripts/run-client.sh), which the
// client reaches through the environment it inherits: a null sink as its speaker and a steady
// tone source as its default input, the microphone, so that what the client talks is heard.
// The sound server's variables of this process come back when the object ends. TalkLevel reads
// what the simulator's talk sink received ("/__sim/audio/uploads").

#include <json/json.h>

#include <QByteArray>
#include <QString>

#include "PulseServer.h"

class ToneMicrophone
{
public:
    // The tone the microphone hears.
    static constexpr int kToneHz = 440;
    // The least level (RMS of 16-bit samples) of talk that carries the tone: silence decodes to
    // about 0, the tone at the source's amplitude to some thousands.
    static constexpr double kHeardLevel = 500;

    ToneMicrophone();
    ~ToneMicrophone();
    ToneMicrophone(const ToneMicrophone &) = delete;
    ToneMicrophone &operator=(const ToneMicrophone &) = delete;

    // Whether this machine has PulseAudio (the daemon and pactl) at all.
    static bool Available();
    bool Start();
    QString Error() const { return m_pulse.Error(); }
    // Starts recording what the client plays on the speaker (its monitor), as PulseServer's
    // StartRecording gives it.
    void RecordSpeaker(QProcess &recorder) { m_pulse.StartRecording(recorder, QStringLiteral("vtry_speaker.monitor")); }

    // The level (RMS of the decoded 16-bit samples) over all talk uploads of a camera's talk
    // channel ("AudioOut" "SetupChannel" with its devId) in the upload sink's answer `data`;
    // bytes is their mu-law size.
    static double TalkLevel(const Json::Value &data, int camId, int *bytes);

private:
    static void Restore(const char *name, bool had, const QByteArray &value);

    QByteArray m_server;
    QByteArray m_config;
    bool m_hadServer;
    bool m_hadConfig;
    PulseServer m_pulse;
};
