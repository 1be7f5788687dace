#pragma once
// Polls the joysticks (JoystickInputBase) on the joystick thread: it looks for supported
// joysticks plugged in or pulled out when the input device folder (kDeviceFolder, or the nearest
// folder above it while it is missing) changes, and once more kPlugCheckMs after the last change
// (the device's node comes before the system has set it up); where no folder can be watched,
// every kPlugCheckMs. Every kUpdateMs, while it keeps a joystick, it reads them all. The two last
// buttons of a device (L and R) pressed together switch it between mouse mode (where the stick
// and L and R drive MouseCtrlBase) and joystick mode (where axis and button changes become the
// signals below); a switch completes when both are released, and until then nothing of any later
// device is read in a tick.
//
// Contract: SlotStart starts the SDL joystick subsystem and the plug checks (a second start does
// nothing more); SlotStop closes every device, quits the subsystem, stops the checks and reports
// no joystick.
//
// Threads: the slots and timers on the joystick thread. IsJoystickPlugged and GetMode may be
// called on any thread: the device list and the modes are changed and read under m_lock.

#include <QList>
#include <QObject>
#include <QString>

#include <mutex>

#include "apps/joystick/JoystickInputBase.h"

class MouseCtrlBase;
class QFileSystemWatcher;
class QTimer;

class JoystickWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUpdateMs = 10;
    static constexpr int kPlugCheckMs = 3000;
    static constexpr const char *kDeviceFolder = "/dev/input";
    static constexpr int kDivisor = 64;
    // A full deflection (511) moves the pointer this many pixels per tick.
    static constexpr int kMouseStep = 4;

    JoystickWorker();
    ~JoystickWorker() override;

    bool IsJoystickPlugged() const;
    JOYSTICK_MODE GetMode(const QString &productName) const;
    // The mouse emulation used in mouse mode; null: MouseCtrlBase::GetInstance(). Before polling.
    void SetMouseCtrl(MouseCtrlBase *mouse) { m_mouse = mouse; }
    // The folder whose changes start a plug check (tests); before SlotStart.
    void SetDeviceFolder(const QString &folder) { m_deviceFolder = folder; }
    bool IsUpdating() const;
    // Plug checks are running: on the folder's changes, or on the timer.
    bool IsPolling() const;
    // The folder watched for plug checks (empty: none, the timer polls).
    QString GetWatchedFolder() const;

signals:
    void SigUpdateJoystickNotify(bool blPlugged, const QString &strProductName);
    void SigShowJoystickPlugged(bool blShow);
    void SigModeStateChanged(bool blJoystickMode);
    void SigAxisStateChanged(QList<int> Axes, const QString &strProductName);
    void SigButtonStateChanged(QList<int> Buttons, const QString &strProductName, int Idx);

public slots:
    void SlotStart();
    void SlotStop();
    void SlotPolling();
    void SlotUpdate();

private:
    void CheckPlugged();
    // Watches the device folder, or the nearest existing one above it; else polls on the timer.
    void WatchDeviceFolder();
    void SlotDeviceFolderChanged();
    void CheckUnplugged();
    bool IsNewDevice(JoystickInputBase *device) const;
    void CloseAll();
    bool CheckModeSwitch(JoystickInputBase *device, int l, int r);
    void ReleaseActedButton(JoystickInputBase *device, int l, int r);
    void MouseMoveControl(const QList<int> &sums);
    void SetMode(JoystickInputBase *device, JOYSTICK_MODE mode);
    MouseCtrlBase *Mouse() const;

    QTimer *m_updateTimer = nullptr;
    QTimer *m_plugTimer = nullptr;
    QFileSystemWatcher *m_folderWatch = nullptr;
    QString m_deviceFolder = QString::fromLatin1(kDeviceFolder);
    bool m_checking = false;
    QList<JoystickInputBase *> m_devices;
    mutable std::mutex m_lock;  // m_devices (membership) and every kept device's mode
    MouseCtrlBase *m_mouse = nullptr;
    bool m_sdlStarted = false;
};
