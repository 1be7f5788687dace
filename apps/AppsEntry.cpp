#include "apps/AppsEntry.h"

#include "apps/AppRegistrar.h"
#include "apps/audio/AudioAlertThread.h"
#include "apps/audio/AudioPatternThread.h"
#include "apps/client/RemoteManageCtrler.h"
#include "apps/joystick/JoystickController.h"
#include "apps/joystick/JoystickThread.h"
#include "apps/snapshot/SnapshotSetting.h"

namespace AppsEntryFile {

template <class T>
bool Exists()
{
    return T::GetInstance() != nullptr;
}

const AppsEntry::Service kServices[] = {
    {"AudioAlertThread", &AudioAlertThread::CreateInstance, &AudioAlertThread::FreeInstance,
     &Exists<AudioAlertThread>},
    {"AudioPatternThread", &AudioPatternThread::CreateInstance, &AudioPatternThread::FreeInstance,
     &Exists<AudioPatternThread>},
    {"JoystickThread", &JoystickThread::CreateInstance, &JoystickThread::FreeInstance, &Exists<JoystickThread>},
    {"JoystickController", &JoystickController::CreateInstance, &JoystickController::FreeInstance,
     &Exists<JoystickController>},
    {"SnapshotSetting", &SnapshotSetting::CreateInstance, &SnapshotSetting::FreeInstance,
     &Exists<SnapshotSetting>},
    {"RemoteManageCtrler", &RemoteManageCtrler::CreateInstance, &RemoteManageCtrler::FreeInstance,
     &Exists<RemoteManageCtrler>},
};

const AppsEntry kEntry = {
    &AppRegistrar::RegisterAll,
    kServices,
    int(sizeof(kServices) / sizeof(kServices[0])),
    [] {
        if (JoystickThread *joystick = JoystickThread::GetInstance()) {
            joystick->Start();
        }
    },
    [] {
        if (JoystickThread *joystick = JoystickThread::GetInstance()) {
            joystick->Stop();
        }
    },
    [] {
        if (AudioAlertThread *alerts = AudioAlertThread::GetInstance()) {
            alerts->Start();
        }
    },
    [] {
        if (AudioAlertThread *alerts = AudioAlertThread::GetInstance()) {
            alerts->Destroy();
        }
    },
    [] {
        const RemoteManageCtrler *remote = RemoteManageCtrler::GetInstance();
        return remote && remote->IsFirmwareinstalling();
    },
};

}  // namespace AppsEntryFile

extern "C" const AppsEntry *VantoryAppsEntry()
{
    return &AppsEntryFile::kEntry;
}
