#pragma once
// The audio device the client starts with: it answers at once, while the real device (Qt
// Multimedia and the sound server's libraries, a module of its own that nothing links) is
// loaded off the GUI thread and then built on it. Start-up so never waits for the sound
// libraries: they are mapped while the sign-in window is being shown.
//
// Contract: the load starts with StartLoading, or at once when made with a loader of its own
// (tests); the client's instance is made unstarted so that start-up's windows do not wait for
// the dynamic loader while the module is mapped. Until the real device is adopted the speaker is
// closed (every write returns false) and the formats are those the real device uses; the mixer
// keeps the sound it is given meanwhile (IsAoDeviceComing), so that what comes right after a
// sign-in (an alert the server sends at once) plays on the real speaker once it is there.
// Adoption happens in the GUI thread's event loop; from then on every call goes to the real
// device, the next IsDefaultAoDeviceChanged answers true once (the mixer then opens the real speaker), microphone owners registered earlier are
// served, and the real device's SigAiDeviceChanged is passed on. A load that fails is logged
// once and leaves the device silent for good (the mixer then discards sound without blocking).
//
// Threads: as AudioDeviceBase. The load runs on a thread of its own that the destructor joins;
// the real device is made and deleted on the GUI thread; the mixer thread sees it through an
// atomic pointer (it is freed only after the mixer has stopped, as the device itself is).

#include <functional>
#include <memory>

#include "media/audio/AudioDeviceBase.h"

class AudioDeviceDeferred : public AudioDeviceBase
{
    Q_OBJECT
public:
    // Runs on the loading thread: makes the real device's code ready (maps the module) and
    // returns what builds the device on the GUI thread, or an empty function when it failed.
    typedef std::function<std::function<AudioDeviceBase *()>()> Loader;

    // Loads the Qt Multimedia module that sits beside this library once StartLoading is called.
    AudioDeviceDeferred();
    // Loads through `loader`, starting now (tests).
    explicit AudioDeviceDeferred(Loader loader);
    ~AudioDeviceDeferred() override;

    // Starts the load unless it has started; any thread.
    void StartLoading();

    // The real device once adopted, else null.
    AudioDeviceBase *GetRealDevice() const;
    // True once the load has ended, adopted or failed.
    bool IsLoadFinished() const;

    PcmFormat GetAiPcmFormat() const override;
    // The real device's answer; false until it is adopted.
    bool IsAiDeviceReady() const override;
    void RegAiDevice(void *owner, AiCallback callback) override;
    void UnregAiDevice(void *owner) override;
    PcmFormat GetAoPcmFormat() const override;
    int GetAoBufferSizePerCycle() const override;
    void OpenAoDevice() override;
    void CloseAoDevice() override;
    bool IsDefaultAoDeviceChanged() override;
    // True until the load has ended (adopted or failed): sound written meanwhile waits for the
    // real speaker.
    bool IsAoDeviceComing() const override;
    bool WriteAoData(int &written, const unsigned char *data, int len, bool partial) override;

    // The loader that maps the Qt Multimedia module beside this library.
    static Loader ModuleLoader();

signals:
    // The load ended (adopted or failed), on the GUI thread.
    void SigLoadFinished(bool adopted);

private:
    void InitFormats();
    void Adopt(std::function<AudioDeviceBase *()> make);

    class Private;
    std::unique_ptr<Private> d;
};
