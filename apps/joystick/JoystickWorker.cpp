/*
 * Finds joysticks, reads them on a timer and turns their changes into signals or mouse actions.
 * SlotStart opens what is plugged in and then watches the device folder; a change there, or the
 * plug timer, runs CheckPlugged and CheckUnplugged, which keep m_devices and the update timer in
 * step. On each tick SlotUpdate compares a device's fresh state with its last one and reports the
 * differences according to the device's mode. The worker's own thread alone changes m_devices and
 * the modes, under m_lock, so it reads them without the lock, while getters called from other
 * threads take it.
 */
#include "apps/joystick/JoystickWorker.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "apps/joystick/JoystickVirtual.h"
#include "apps/joystick/MouseCtrl/MouseCtrlBase.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"

JoystickWorker::JoystickWorker()
    : m_updateTimer(new QTimer(this)), m_plugTimer(new QTimer(this))
{
    m_updateTimer->setInterval(kUpdateMs);
    m_plugTimer->setInterval(kPlugCheckMs);
    connect(m_updateTimer, &QTimer::timeout, this, &JoystickWorker::SlotUpdate);
    connect(m_plugTimer, &QTimer::timeout, this, &JoystickWorker::SlotPolling);
}

JoystickWorker::~JoystickWorker()
{
    // SlotStop clears the flag through CloseAll, so devices are closed here only when the worker
    // ends without a stop.
    if (m_sdlStarted) {
        CloseAll();
    }
}

bool JoystickWorker::IsJoystickPlugged() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return !m_devices.isEmpty();
}

JOYSTICK_MODE JoystickWorker::GetMode(const QString &productName) const
{
    std::lock_guard<std::mutex> locker(m_lock);
    // With two devices of the same name the one plugged first answers; an unknown name counts as
    // joystick mode.
    for (const JoystickInputBase *device : m_devices) {
        if (device->GetName() == productName) {
            return device->GetMode();
        }
    }
    return JOYSTICK_MODE_JOYSTICK;
}

bool JoystickWorker::IsUpdating() const
{
    return m_updateTimer->isActive();
}

bool JoystickWorker::IsPolling() const
{
    // Not read from the plug timer, which stands still while a folder watch does the work.
    return m_checking;
}

QString JoystickWorker::GetWatchedFolder() const
{
    const QStringList folders = m_folderWatch ? m_folderWatch->directories() : QStringList();
    return folders.isEmpty() ? QString() : folders.first();
}

// Watches the device folder or, while that is missing, its nearest existing parent, so that its
// creation is noticed too. When no watch can be set, the plug timer repeats the checks instead.
void JoystickWorker::WatchDeviceFolder()
{
    QString folder = QDir::cleanPath(m_deviceFolder);
    // For a missing /dev/input this tries /dev, then /. The root is its own parent, which ends the
    // climb with an empty folder.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        folder = above == folder ? QString() : above;
    }
    if (!folder.isEmpty()) {
        if (!m_folderWatch) {
            m_folderWatch = new QFileSystemWatcher(this);
            connect(m_folderWatch, &QFileSystemWatcher::directoryChanged, this,
                    &JoystickWorker::SlotDeviceFolderChanged);
        }
        const QStringList watched = m_folderWatch->directories();
        // Already watching the right folder: returning here also leaves a running follow-up check
        // alone.
        if (watched == QStringList{folder}) {
            return;
        }
        if (!watched.isEmpty()) {
            m_folderWatch->removePaths(watched);
        }
        if (m_folderWatch->addPath(folder)) {
            // From now on the timer only follows a change once.
            m_plugTimer->setSingleShot(true);
            m_plugTimer->stop();
            return;
        }
    }
    VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_NOTICE, "No watch on '%s': polling",
             qUtf8Printable(m_deviceFolder));
    m_plugTimer->setSingleShot(false);
    if (!m_plugTimer->isActive()) {
        m_plugTimer->start();
    }
}

void JoystickWorker::SlotDeviceFolderChanged()
{
    if (!m_checking) {
        return;
    }
    // The device folder may have come (or gone): the watch follows it.
    WatchDeviceFolder();
    // Checks at once, then once more kPlugCheckMs after the last change, since each further change
    // restarts the single-shot timer. In the polling fallback the timer is repeating and already
    // runs.
    SlotPolling();
    if (m_plugTimer->isSingleShot()) {
        m_plugTimer->start();
    }
}

MouseCtrlBase *JoystickWorker::Mouse() const
{
    // A mouse set on this worker goes before the shared one. The result can be null, so callers
    // test it.
    return m_mouse ? m_mouse : MouseCtrlBase::GetInstance();
}

void JoystickWorker::SetMode(JoystickInputBase *device, JOYSTICK_MODE mode)
{
    std::lock_guard<std::mutex> locker(m_lock);
    device->SetMode(mode);
}

void JoystickWorker::SlotStart()
{
    JoystickInputBase::InitAll();
    m_sdlStarted = true;
    // A repeated start must not attach the virtual joysticks a second time.
    if (!m_checking) {
        m_checking = true;
        if (!qEnvironmentVariableIsEmpty(JoystickVirtual::kEnvironment)) {
            // Comes before CheckPlugged so that the first check already finds them.
            JoystickVirtual::AttachFromEnvironment();
        }
        CheckPlugged();
        CheckUnplugged();
        WatchDeviceFolder();
    }
}

void JoystickWorker::SlotStop()
{
    m_checking = false;
    m_plugTimer->stop();
    if (m_folderWatch) {
        delete m_folderWatch;
        m_folderWatch = nullptr;
    }
    m_updateTimer->stop();
    CloseAll();
    emit SigShowJoystickPlugged(false);
}

void JoystickWorker::CloseAll()
{
    QList<JoystickInputBase *> devices;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        // Emptying the list under the lock keeps GetMode on another thread from reaching a device
        // that is being deleted below.
        devices.swap(m_devices);
    }
    for (JoystickInputBase *device : qAsConst(devices)) {
        device->Close();
        delete device;
    }
    JoystickInputBase::CloseAll();
    m_sdlStarted = false;
}

void JoystickWorker::SlotPolling()
{
    CheckPlugged();
    CheckUnplugged();
}

bool JoystickWorker::IsNewDevice(JoystickInputBase *device) const
{
    for (const JoystickInputBase *kept : m_devices) {
        if (*kept == *device) {
            return false;
        }
    }
    return true;
}

void JoystickWorker::CheckPlugged()
{
    VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "===== %s >", __func__);
    const QList<int> indexes = JoystickInputBase::GetDeviceList();
    VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "DevList:[%d]", static_cast<int>(indexes.size()));
    for (int index : indexes) {
        JoystickInputBase *device = JoystickInputBase::Create();
        // The list also holds joysticks that are open already: each is opened first and then
        // compared with the kept ones, and a duplicate is closed again.
        if (!device->Open(index)) {
            VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "Failed to Open:%s", qUtf8Printable(device->GetName()));
            device->Close();
            delete device;
            continue;
        }
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "Open:%s", qUtf8Printable(device->GetName()));
        const bool isNew = IsNewDevice(device);
        if (!isNew || device->GetType() == 0) {
            VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "IsNewDevice[%d] Input Type [%d]", isNew ? 1 : 0,
                     device->GetType());
            device->Close();
            delete device;
            continue;
        }
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "Plugged");
        // The first tick then reports no change.
        device->FetchCurState(kDivisor);
        device->UpdateLastState();
        {
            // The device is in the list before the signals go out, so a receiver that asks
            // IsJoystickPlugged gets true.
            std::lock_guard<std::mutex> locker(m_lock);
            m_devices.append(device);
        }
        m_updateTimer->start();
        emit SigUpdateJoystickNotify(true, device->GetName());
        emit SigShowJoystickPlugged(true);
    }
    VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_DEBUG, "< %s =====", __func__);
}

void JoystickWorker::CheckUnplugged()
{
    // A copy, because the loop removes entries from m_devices.
    const QList<JoystickInputBase *> devices = m_devices;
    for (JoystickInputBase *device : devices) {
        if (device->IsAttached()) {
            continue;
        }
        device->Close();
        emit SigUpdateJoystickNotify(false, device->GetName());
        {
            // Off the list before the delete, or GetMode could read a freed device.
            std::lock_guard<std::mutex> locker(m_lock);
            m_devices.removeOne(device);
        }
        delete device;
    }
    if (m_devices.isEmpty()) {
        // Sent on each check that finds no device, not only when the last one goes, so receivers
        // must accept repeats.
        emit SigShowJoystickPlugged(false);
        m_updateTimer->stop();
    }
}

void JoystickWorker::SlotUpdate()
{
    QList<int> sums{0, 0, 0};
    bool mouseMoved = false;
    const QList<JoystickInputBase *> devices = m_devices;
    for (JoystickInputBase *device : devices) {
        device->FetchCurState(kDivisor);
        // The last two buttons act as the left and right mouse button and, held together, switch
        // the mode: 4 and 5 of 6 buttons.
        const int l = device->GetBtnCount() - 2;
        const int r = device->GetBtnCount() - 1;
        if (CheckModeSwitch(device, l, r)) {
            // Leaves before UpdateLastState, so the last state still shows what was held before
            // the switch began; ReleaseActedButton relies on that.
            break;
        }
        const JOYSTICK_MODE mode = device->GetMode();
        for (int i = 0; i < device->GetBtnCount(); ++i) {
            if (!device->IsBtnStatusChanged(i)) {
                continue;
            }
            // In mouse mode just these two buttons drive the mouse; the others are still reported
            // as joystick buttons.
            if (mode == JOYSTICK_MODE_MOUSE && (i == l || i == r)) {
                if (MouseCtrlBase *mouse = Mouse()) {
                    mouse->Press(i == l, device->IsBtnPressed(i));
                }
            } else {
                emit SigButtonStateChanged(device->GetCurButtonStatus(), device->GetName(), i);
            }
        }
        if (device->IsAxisMoved()) {
            const QList<int> axes = device->GetAxisStatus();
            if (mode == JOYSTICK_MODE_JOYSTICK) {
                emit SigAxisStateChanged(axes, device->GetName());
            } else if (mode == JOYSTICK_MODE_MOUSE) {
                for (int axis = 0; axis < 2 && axis < axes.size(); ++axis) {
                    // Devices in mouse mode add up, giving one mouse move per tick.
                    sums[axis] += axes.at(axis);
                }
                mouseMoved = true;
            }
        }
        device->UpdateLastState();
    }
    if (mouseMoved) {
        MouseMoveControl(sums);
    }
}

void JoystickWorker::MouseMoveControl(const QList<int> &sums)
{
    if (MouseCtrlBase *mouse = Mouse()) {
        // Multiplied before the integer division, which would otherwise drop sums below 511 to 0.
        // A sum of 511 moves by kMouseStep, -1022 by twice that the other way.
        mouse->Move(kMouseStep * sums.at(0) / 511, kMouseStep * sums.at(1) / 511);
    }
}

// Switches the mode in two steps: both buttons down enters a TO_ mode, and both up completes it.
// Returns true while a switch is under way, so the caller reports nothing for the device. Letting
// go of one button only keeps it waiting.
bool JoystickWorker::CheckModeSwitch(JoystickInputBase *device, int l, int r)
{
    const bool lDown = device->IsBtnPressed(l);
    const bool rDown = device->IsBtnPressed(r);
    switch (device->GetMode()) {
    case JOYSTICK_MODE_JOYSTICK:
        if (lDown && rDown) {
            SetMode(device, JOYSTICK_MODE_TO_MOUSE);
            return true;
        }
        return false;
    case JOYSTICK_MODE_MOUSE:
        if (lDown && rDown) {
            SetMode(device, JOYSTICK_MODE_TO_JOYSTICK);
            return true;
        }
        return false;
    case JOYSTICK_MODE_TO_MOUSE:
    case JOYSTICK_MODE_TO_JOYSTICK:
        if (!lDown && !rDown) {
            const bool toMouse = device->GetMode() == JOYSTICK_MODE_TO_MOUSE;
            SetMode(device, toMouse ? JOYSTICK_MODE_MOUSE : JOYSTICK_MODE_JOYSTICK);
            // Needs the new mode, set just above, to know which side has to be released.
            ReleaseActedButton(device, l, r);
            emit SigModeStateChanged(!toMouse);
        }
        return true;
    }
    return false;
}

// Ends what the old mode left pressed. If one button went down a tick before the other, its press
// was already acted on, but its release fell within the switch and was not passed on.
void JoystickWorker::ReleaseActedButton(JoystickInputBase *device, int l, int r)
{
    if (device->GetMode() == JOYSTICK_MODE_MOUSE) {
        device->ResetAxis();
        device->ResetBtn();
        device->SetLastBtnPressed(l, false);
        device->SetLastBtnPressed(r, false);
        emit SigAxisStateChanged(device->GetAxisStatus(), device->GetName());
        // Sent after the two buttons are cleared, so receivers see them up; -1 stands for no
        // single button.
        emit SigButtonStateChanged(device->GetLastButtonStatus(), device->GetName(), -1);
        return;
    }
    MouseCtrlBase *mouse = Mouse();
    if (!mouse) {
        return;
    }
    // Only a press the mouse was given is released: with left down first and right completing the
    // pair, just left.
    if (device->IsLastBtnPressed(l)) {
        mouse->Press(true, false);
    }
    if (device->IsLastBtnPressed(r)) {
        mouse->Press(false, false);
    }
}
