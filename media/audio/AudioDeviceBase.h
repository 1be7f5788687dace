#pragma once
// The process-wide audio device: the one speaker output and the one microphone input of the
// client, their PCM formats, and the registry of everybody who wants microphone data.
//
// Contract: CreateInstance (application start-up, before the audio mixer) installs the device
// that loads the Qt Multimedia one in the background (AudioDeviceDeferred); GetInstance is
// null before that and after FreeInstance. The microphone
// runs exactly while at least one owner is registered; SlotAiCallback hands each chunk to
// every registered callback in ascending order of owner address.
//
// Threads: registration, microphone delivery and the default-microphone check run on the GUI
// thread (the registry has no lock of its own); the speaker operations (OpenAoDevice,
// CloseAoDevice, IsDefaultAoDeviceChanged, GetAoBufferSizePerCycle, WriteAoData) are called
// by the audio mixer thread only. A replacement device must keep WriteAoData's period
// contract: false ends the mixer's period, 0 bytes written means it had no room and has
// already slept one period.

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <functional>
#include <map>

#include "media/audio/PcmFormat.h"

class AudioDeviceBase : public QObject
{
    Q_OBJECT
public:
    typedef std::function<void(QByteArray)> AiCallback;

    // Installs an AudioDeviceDeferred, which brings up the Qt Multimedia device (AudioDeviceQt)
    // without making start-up wait for it, and keeps it as the singleton.
    static void CreateInstance();
    static AudioDeviceBase *GetInstance();
    static void FreeInstance();
    // Installs a device of one's own as the singleton (tests, tools); the singleton takes it
    // over and FreeInstance deletes it. A device already installed is deleted first.
    static void SetInstance(AudioDeviceBase *device);

    AudioDeviceBase();
    ~AudioDeviceBase() override;

    virtual PcmFormat GetAiPcmFormat() const;
    // True when a microphone input is available; a device without one answers false.
    virtual bool IsAiDeviceReady() const;
    // Stores the callback under `owner`, replacing the owner's earlier one.
    virtual void RegAiDevice(void *owner, AiCallback callback);
    // Removes the owner's callback; an unknown owner is ignored.
    virtual void UnregAiDevice(void *owner);
    virtual PcmFormat GetAoPcmFormat() const;
    // Bytes of speaker PCM per millisecond (192 for 48000 Hz, two channels, 16 bits).
    virtual int GetAoBufferSizePerMs() const;
    // Bytes written to the speaker per mixer period: 40 ms of the speaker format here.
    virtual int GetAoBufferSizePerCycle() const;
    virtual void OpenAoDevice() = 0;
    virtual void CloseAoDevice() = 0;
    virtual bool IsDefaultAoDeviceChanged() = 0;
    // True while the speaker is still on its way (its code being loaded): the mixer then keeps
    // the sound it is given for it rather than discarding it. False here: a device that is made
    // has its speaker or has none.
    virtual bool IsAoDeviceComing() const;
    // Writes at most one device period of `data`; see the contract above.
    virtual bool WriteAoData(int &written, const unsigned char *data, int len, bool partial) = 0;

    int GetAiOwnerCount() const { return static_cast<int>(m_aiCallbacks.size()); }

signals:
    // The default microphone changed and the device follows it.
    void SigAiDeviceChanged();

public slots:
    void SlotAiCallback(QByteArray data);

protected:
    PcmFormat m_aiFormat;
    PcmFormat m_aoFormat;

private:
    std::map<void *, AiCallback> m_aiCallbacks;
    static std::atomic<AudioDeviceBase *> m_pAudioDevice;
};
