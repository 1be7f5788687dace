/*
 * Runs a sound server with a sine tone as its default input and puts this process's PulseAudio
 * variables back at the end. TalkLevel needs no object or server: it boils the simulator's list of
 * uploads down to one loudness figure.
 */
#include "ToneMicrophone.h"

#include <QStandardPaths>

#include <cmath>
#include <string>

// The flags are kept beside the values because qgetenv() returns an empty array for an unset
// variable as well as for an empty one.
ToneMicrophone::ToneMicrophone()
    : m_server(qgetenv("PULSE_SERVER")), m_config(qgetenv("PULSE_CLIENTCONFIG")),
      m_hadServer(qEnvironmentVariableIsSet("PULSE_SERVER")),
      m_hadConfig(qEnvironmentVariableIsSet("PULSE_CLIENTCONFIG"))
{
}

ToneMicrophone::~ToneMicrophone()
{
    m_pulse.Stop();
    Restore("PULSE_SERVER", m_hadServer, m_server);
    Restore("PULSE_CLIENTCONFIG", m_hadConfig, m_config);
}

bool ToneMicrophone::Available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}

// The tone source has to be loaded before it can be made the default; the first failing step ends
// the start.
bool ToneMicrophone::Start()
{
    if (!m_pulse.Start({QStringLiteral("vtry_speaker")})) {
        return false;
    }
    const QString source = QStringLiteral("vtry_mic");
    return !m_pulse
                .Pactl({QStringLiteral("load-module"), QStringLiteral("module-sine-source"),
                        QStringLiteral("source_name=") + source, QStringLiteral("rate=48000"),
                        QStringLiteral("frequency=%1").arg(kToneHz)})
                .isEmpty() &&
           !m_pulse.Pactl({QStringLiteral("set-default-source"), source}).isEmpty();
}

void ToneMicrophone::Restore(const char *name, bool had, const QByteArray &value)
{
    if (had) {
        qputenv(name, value);
    } else {
        qunsetenv(name);
    }
}

double ToneMicrophone::TalkLevel(const Json::Value &data, int camId, int *bytes)
{
    *bytes = 0;
    double sum = 0;
    qint64 samples = 0;
    const Json::Value &uploads = data.isObject() ? data["uploads"] : Json::Value::nullSingleton();
    if (!uploads.isArray()) {
        return 0;
    }
    for (const Json::Value &upload : uploads) {
        if (!upload.isObject()) {
            continue;
        }
        const Json::Value &params = upload["params"];
        const Json::Value &devId = params.isObject() ? params["devId"] : Json::Value::nullSingleton();
        // The id may come as a number or as text: 7 and "7" both match camera 7.
        const bool ours = devId.isIntegral() ? devId.asInt64() == camId
                                             : devId.isString() && devId.asString() == std::to_string(camId);
        if (upload["api"] != "BORV.Vantory.AudioOut" || upload["method"] != "SetupChannel" || !ours ||
            !upload["size"].isIntegral() || !upload["pcm_base64"].isString()) {
            continue;
        }
        *bytes += upload["size"].asInt();
        const QByteArray pcm =
            QByteArray::fromBase64(QByteArray::fromStdString(upload["pcm_base64"].asString()));
        const qint16 *sample = reinterpret_cast<const qint16 *>(pcm.constData());
        for (int i = 0; i < pcm.size() / 2; ++i) {
            // Squares are pooled over all matching uploads, so longer ones weigh more: 100 samples
            // of 1000 and 300 of silence give sqrt(100000000 / 400) = 500.
            sum += double(sample[i]) * sample[i];
        }
        samples += pcm.size() / 2;
    }
    return samples == 0 ? 0 : std::sqrt(sum / samples);
}
