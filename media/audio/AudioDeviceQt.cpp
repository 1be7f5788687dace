/*
 * Drives the speaker by polling and the microphone by signals. For the speaker, OpenAoDevice
 * records the default device and starts an output on it, WriteAoData feeds that output, and
 * IsDefaultAoDeviceChanged has the watcher compare the recorded device with the current default.
 * For the microphone, the first RegAiDevice opens the input, readyRead brings data through
 * SlotReadAiData to SlotAiCallback, and the timer runs SlotCheckAiDevice to change devices. The
 * recorded device is what the watcher compares against, so it must be updated whenever the default
 * is taken up.
 */
#include "media/audio/AudioDeviceQt.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioInput>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QIODevice>
#include <QThread>
#include <QTimer>

#include "core/JournalSender.h"
#include "media/audio/AudioDeviceWatcherBase.h"

namespace AudioDeviceQt_ {

constexpr int kDeviceCheckMs = 1000;

QAudioFormat QtFormat(int rate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

PcmFormat ToPcmFormat(const QAudioFormat &qt)
{
    PcmFormat format;
    format.channelCount = qt.channelCount();
    format.sampleRate = qt.sampleRate();
    format.sampleSize = qt.sampleSize();
    format.isFloat = qt.sampleType() == QAudioFormat::Float;
    format.isSigned = qt.sampleType() == QAudioFormat::SignedInt;
    format.reserved = false;
    return format;
}

}  // namespace AudioDeviceQt_

class AudioDeviceQt::Private
{
public:
    std::unique_ptr<AudioDeviceWatcherBase> watcher;
    QTimer *aiTimer = nullptr;
    QAudioFormat aiFormat;
    QAudioDeviceInfo aiDevice;
    QAudioInput *aiInput = nullptr;
    QIODevice *aiIo = nullptr;
    QAudioFormat aoFormat;
    QAudioDeviceInfo aoDevice;
    QAudioOutput *aoOutput = nullptr;
    QIODevice *aoIo = nullptr;
};

AudioDeviceQt::AudioDeviceQt() : d(new Private)
{
    d->aiFormat = AudioDeviceQt_::QtFormat(8000, 1);
    d->aoFormat = AudioDeviceQt_::QtFormat(48000, 2);
    // The formats the base class holds are derived from the Qt ones, so what callers are told and
    // what the streams are opened with cannot differ.
    m_aiFormat = AudioDeviceQt_::ToPcmFormat(d->aiFormat);
    m_aoFormat = AudioDeviceQt_::ToPcmFormat(d->aoFormat);
    d->watcher.reset(AudioDeviceWatcherBase::CreateInstance());
    d->aiDevice = QAudioDeviceInfo::defaultInputDevice();
    d->aiTimer = new QTimer(this);
    d->aiTimer->setInterval(AudioDeviceQt_::kDeviceCheckMs);
    connect(d->aiTimer, &QTimer::timeout, this, &AudioDeviceQt::SlotCheckAiDevice);
}

AudioDeviceQt::~AudioDeviceQt()
{
    d->aiTimer->stop();
    CloseAiDevice();
    // The mixer closes the speaker when it stops; one still open here is closed all the same.
    CloseAoDevice();
}

bool AudioDeviceQt::IsAiDeviceReady() const
{
    return !QAudioDeviceInfo::defaultInputDevice().isNull();
}

void AudioDeviceQt::RegAiDevice(void *owner, AiCallback callback)
{
    // The count is read before the base class adds the owner, so zero means this is the first one.
    // The check then only refreshes aiDevice, because with no owners SlotCheckAiDevice opens
    // nothing; OpenAiDevice does that on the refreshed device.
    if (GetAiOwnerCount() == 0) {
        // Nobody watched the default microphone while nobody listened.
        SlotCheckAiDevice();
        OpenAiDevice();
        d->aiTimer->start();
    }
    AudioDeviceBase::RegAiDevice(owner, std::move(callback));
}

void AudioDeviceQt::UnregAiDevice(void *owner)
{
    // The owner is removed first, so that the count below tells whether it was the last.
    AudioDeviceBase::UnregAiDevice(owner);
    if (GetAiOwnerCount() == 0) {
        d->aiTimer->stop();
        CloseAiDevice();
    }
}

void AudioDeviceQt::SetDeviceCheckInterval(int ms)
{
    d->aiTimer->setInterval(ms);
}

int AudioDeviceQt::GetAoBufferSizePerCycle() const
{
    if (d->aoOutput)
        return d->aoOutput->periodSize();
    return AudioDeviceBase::GetAoBufferSizePerCycle();
}

void AudioDeviceQt::OpenAoDevice()
{
    // Closing first frees an output that is still open, so this also serves as a reopen.
    CloseAoDevice();
    // Recorded even when null: the null device has an empty key, so a speaker that appears later
    // differs from it and is reported as a change.
    d->aoDevice = QAudioDeviceInfo::defaultOutputDevice();
    if (d->aoDevice.isNull())
        return;
    // An unsupported format is only logged; the start below is still tried and its result decides
    // whether the speaker counts as open.
    if (!d->aoDevice.isFormatSupported(d->aoFormat))
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Default audio output format not supported");
    d->aoOutput = new QAudioOutput(d->aoDevice, d->aoFormat);
    d->aoIo = d->aoOutput->start();
    // An output that did not start cannot be written; it stays closed.
    if (!d->aoIo)
        CloseAoDevice();
}

void AudioDeviceQt::CloseAoDevice()
{
    if (d->aoOutput) {
        d->aoOutput->stop();
        delete d->aoOutput;
    }
    // The QIODevice from start belongs to the output and went with it, so aoIo is cleared and
    // never deleted. Calling this on a closed speaker is harmless.
    d->aoOutput = nullptr;
    d->aoIo = nullptr;
}

bool AudioDeviceQt::IsDefaultAoDeviceChanged()
{
    return d->watcher && d->watcher->IsDefaultAoDeviceChanged(d->aoDevice);
}

bool AudioDeviceQt::WriteAoData(int &written, const unsigned char *data, int len, bool partial)
{
    QCoreApplication::processEvents();
    // On every path that returns false, written is left untouched, so it has a meaning only after
    // true.
    if (!d->aoOutput || !d->aoIo)
        return false;
    const int period = d->aoOutput->periodSize();
    if (period <= 0 || (!partial && len < period))
        return false;
    // Less than one period of room: wait about as long as a period plays. At 192 bytes per ms
    // (48000 frames of 4 bytes a second), a period of 7680 bytes sleeps 40 ms. The test on perMs
    // avoids a division by zero.
    if (d->aoOutput->bytesFree() < period) {
        written = 0;
        const int perMs = GetAoBufferSizePerMs();
        QThread::msleep(static_cast<unsigned long>(perMs > 0 ? period / perMs : 0));
        return true;
    }
    const int offered = qMin(len, period);
    const qint64 result = d->aoIo->write(reinterpret_cast<const char *>(data), offered);
    // A result of zero is treated like an error, so the caller moves past this data instead of
    // offering it again without end. A short write reports its true count, and the rest can be
    // offered next time.
    written = result <= 0 ? offered : static_cast<int>(result);
    return true;
}

void AudioDeviceQt::OpenAiDevice()
{
    // An input that is already open is left alone, so changing to another device takes a
    // CloseAiDevice first, as in SlotCheckAiDevice.
    if (d->aiDevice.isNull() || d->aiInput)
        return;
    if (!d->aiDevice.isFormatSupported(d->aiFormat))
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_ERROR, "Default audio input format not supported");
    d->aiInput = new QAudioInput(d->aiDevice, d->aiFormat);
    d->aiIo = d->aiInput->start();
    if (d->aiIo)
        connect(d->aiIo, &QIODevice::readyRead, this, &AudioDeviceQt::SlotReadAiData);
}

void AudioDeviceQt::CloseAiDevice()
{
    if (d->aiInput) {
        d->aiInput->stop();
        delete d->aiInput;
    }
    d->aiInput = nullptr;
    d->aiIo = nullptr;
}

void AudioDeviceQt::SlotReadAiData()
{
    if (!d->aiIo)
        return;
    // Takes whatever has arrived, so chunk sizes vary and owners cannot count on a fixed length.
    const QByteArray data = d->aiIo->readAll();
    if (!data.isEmpty())
        SlotAiCallback(data);
}

void AudioDeviceQt::SlotCheckAiDevice()
{
    // The watcher has to see the old aiDevice, so the new default is stored only after this test.
    if (!d->watcher || !d->watcher->IsDefaultAiDeviceChanged(d->aiDevice))
        return;
    d->aiDevice = QAudioDeviceInfo::defaultInputDevice();
    // Without owners only the recorded device changes. If the default input has vanished, the
    // reopen leaves the microphone closed while the timer keeps running, and a device plugged in
    // later is then opened from here.
    if (GetAiOwnerCount() > 0) {
        CloseAiDevice();
        OpenAiDevice();
    }
    emit SigAiDeviceChanged();
}

// The entry point of the module this device is built into: the client loads the module when
// it starts and makes the device with it (AudioDeviceDeferred).
extern "C" __attribute__((visibility("default"))) AudioDeviceBase *VantoryCreateAudioDeviceQt()
{
    // The device and its timer belong to the thread that makes this call, which therefore needs an
    // event loop for the timer to fire.
    return new AudioDeviceQt();
}
