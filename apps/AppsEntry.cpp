/*
 * Builds one constant table of function pointers and exports its address under a C name. The
 * service rows pair each singleton's create and free functions with an existence test, while the
 * table's lambdas look their singleton up at every call and do nothing, or answer false, when it
 * is absent. ServicesMade connects the finished services to the rest of the program, and
 * ServicesGoing must run before they are freed, so that no receiver or answer is left pointing at
 * something gone. No instance pointer is cached here, so services can be freed and made again
 * without touching the table.
 */
#include "apps/AppsEntry.h"

#include "apps/AppRegistrar.h"
#include "apps/audio/AudioAlertThread.h"
#include "apps/audio/AudioPatternThread.h"
#include "apps/client/RemoteManageCtrler.h"
#include "apps/joystick/JoystickController.h"
#include "apps/joystick/JoystickThread.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "desktop/GpuDeviceStatus.h"
#include "desktop/Privilege.h"
#include "media/EngineInit.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioDeviceDeferred.h"
#include "media/audio/AudioMixerThread.h"
#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/net/VTRYSocket.h"
#include "player/BorvVideoOutTimer.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamParamMetaTypes.h"
#include "player/camera/CamStatusMetaTypes.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/preview/PreviewOpener.h"
#include "player/transactions/TransWebSocketNotifier.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BackgroundWsHandler.h"

#include <QThreadPool>

namespace AppsEntryFile {

// Turns each class's GetInstance, whose return type differs from class to class, into the one bool
// function type that a service row can hold.
template <class T>
bool Exists()
{
    return T::GetInstance() != nullptr;
}

// The desktop's windows learn the GPU device's state through this answer.
class GpuDeviceAnswer : public GpuDeviceStatus
{
public:
    // The device is fetched anew at each question, so the answer follows its creation and release.
    // No device counts as not available.
    bool IsAvailable() const override
    {
        BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
        return device && device->IsAvailable();
    }
    QString GetGpuName() const override
    {
        BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
        // An empty name stands for no device.
        return device ? device->GetGpuName() : QString();
    }
    int GetErrorMsgId() const override
    {
        BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
        // Without a device there is nobody to ask for the reason, so the general text id for an
        // unavailable GPU is returned and the caller still has a message to show.
        return device ? device->GetErrorMsgId() : int(StrTable::vtry_client_setting_gpu_unavailable);
    }
    void CheckCapability(QWidget *parent) const override
    {
        // The check is passed on only to a device that reports itself available; in the other
        // cases the call ends without using parent.
        BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
        if (device && device->IsAvailable())
            device->CheckCapability(parent);
    }
};

// Lives as long as the code that holds it, which lets ServicesMade hand out its address and
// ServicesGoing recognise its own answer by comparing that address.
const GpuDeviceAnswer g_gpuAnswer;

// In the order the shell's table names them (shell/Display): the device before the mixer, whose
// constructor reads the speaker format.
const AppsEntry::Service kServices[] = {
    {"AudioDeviceBase", &AudioDeviceBase::CreateInstance, &AudioDeviceBase::FreeInstance,
     &Exists<AudioDeviceBase>},
    {"AudioMixerThread", &AudioMixerThread::CreateInstance, &AudioMixerThread::FreeInstance,
     &Exists<AudioMixerThread>},
    {"TransWebSocketNotifier", &TransWebSocketNotifier::CreateInstance, &TransWebSocketNotifier::FreeInstance,
     &Exists<TransWebSocketNotifier>},
    {"AudioAlertThread", &AudioAlertThread::CreateInstance, &AudioAlertThread::FreeInstance,
     &Exists<AudioAlertThread>},
    {"AudioPatternThread", &AudioPatternThread::CreateInstance, &AudioPatternThread::FreeInstance,
     &Exists<AudioPatternThread>},
    {"JoystickThread", &JoystickThread::CreateInstance, &JoystickThread::FreeInstance, &Exists<JoystickThread>},
    {"JoystickController", &JoystickController::CreateInstance, &JoystickController::FreeInstance,
     &Exists<JoystickController>},
    {"CamStatusMgr", &CamStatusMgr::CreateInstance, &CamStatusMgr::FreeInstance, &Exists<CamStatusMgr>},
    {"SnapshotSetting", &SnapshotSetting::CreateInstance, &SnapshotSetting::FreeInstance,
     &Exists<SnapshotSetting>},
    {"BorvVideoOutTimer", &BorvVideoOutTimer::CreateInstance, &BorvVideoOutTimer::FreeInstance,
     &Exists<BorvVideoOutTimer>},
    {"BorvImgProcThreadPool", &BorvImgProcThreadPool::CreateInstance, &BorvImgProcThreadPool::FreeInstance,
     &Exists<BorvImgProcThreadPool>},
    {"RemoteManageCtrler", &RemoteManageCtrler::CreateInstance, &RemoteManageCtrler::FreeInstance,
     &Exists<RemoteManageCtrler>},
    {"BorvGpuDeviceBase", &BorvGpuDeviceBase::CreateInstance, &BorvGpuDeviceBase::FreeInstance,
     &Exists<BorvGpuDeviceBase>},
};

void ServicesMade(QObject *certReceiver, const char *slot)
{
    // Qt can carry a custom type through a queued signal only once the type is registered, so this
    // comes before the connections below.
    RegisterCamParamMetaTypes();
    RegisterCamStatusMetaTypes();
    PreviewOpener::ConnectBackgroundPreviews(BackgroundWsHandler::GetInstance());
    GpuDeviceStatus::Install(&g_gpuAnswer);
    VTRYSocket::SetCertChangedReceiver(certReceiver, slot);
}

void ServicesGoing()
{
    // Cleared first, so that a certificate change noticed during the shutdown is no longer
    // reported to the receiver.
    VTRYSocket::SetCertChangedReceiver(nullptr, nullptr);
    // Only this file's own answer is withdrawn. If another one has been installed since, it stays
    // in place.
    if (GpuDeviceStatus::Get() == &g_gpuAnswer) {
        GpuDeviceStatus::Install(nullptr);
    }
}

// Both loads are only started here: the first goes to a pool thread, so the window just shown does
// not wait for it.
void StartUpShown()
{
    // FFmpeg's messages go to the journal from its loading on.
    QThreadPool::globalInstance()->start([] { UTIL_Init(); });
    // Only the deferred kind of audio device has anything to load later. The cast gives null for
    // another kind or for no device, and the step is skipped.
    if (auto *audio = qobject_cast<AudioDeviceDeferred *>(AudioDeviceBase::GetInstance())) {
        audio->StartLoading();
    }
}

// Collects the cameras to ask about first and opens the window only if there is something to ask
// and the user may act on it.
void ConfirmManualRecording()
{
    QList<BorvDevInfo> recording;
    for (const BorvDevInfo &camera : GlobalStore::GetSrcList()->GetAllServerSrc().cameras) {
        // Both states must match: a camera with camStatus 1 and recStatus 6 is listed, while one
        // with recStatus 6 and another camStatus is not.
        if (camera.camStatus == 1 && camera.addon.recStatus == 6) {
            recording.append(camera);
        }
    }
    // The list is tested first, so the privilege is looked up only when at least one camera was
    // found. A user without it sees no question.
    if (recording.isEmpty() || !PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING)) {
        return;
    }
    auto *window = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_SIGN_IN, recording);
    // Set before Show, so the mask is in force when the window first appears.
    window->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
    window->Show(nullptr);
}

// The values are matched to AppsEntry's members by position alone. Many members share the type
// void (*)(), so two swapped entries, such as the start and stop of the joystick, would still
// compile and do the opposite of their names. The service count is computed from the array, now 13
// rows, and follows when a row is added.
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
    &ServicesMade,
    &ServicesGoing,
    &StartUpShown,
    [] {
        if (AudioMixerThread *mixer = AudioMixerThread::GetInstance()) {
            mixer->Start();
        }
    },
    [] {
        if (AudioMixerThread *mixer = AudioMixerThread::GetInstance()) {
            mixer->Stop();
        }
    },
    [](bool active) {
        if (CamStatusMgr *cameras = CamStatusMgr::GetInstance()) {
            cameras->SetActivate(active);
        }
    },
    &ConfirmManualRecording,
};

}  // namespace AppsEntryFile

// C linkage keeps the exported name free of C++ decoration, so it can be looked up by its plain
// name in a loaded module.
extern "C" const AppsEntry *VantoryAppsEntry()
{
    return &AppsEntryFile::kEntry;
}
