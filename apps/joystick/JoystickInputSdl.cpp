#include "apps/joystick/JoystickInputSdl.h"

#include <algorithm>

#include "apps/joystick/JoystickSdlApi.h"

namespace JoystickInputSdlFile {
constexpr int kAxisCount = 3;
// Quotients from -32 to 32 are the stick at rest.
constexpr int kDeadZone = 32;
}  // namespace JoystickInputSdlFile

JoystickInputSdl::~JoystickInputSdl()
{
    Close();
}

bool JoystickInputSdl::operator==(const JoystickInputBase &other) const
{
    const auto *sdl = dynamic_cast<const JoystickInputSdl *>(&other);
    return sdl && sdl->m_guid == m_guid;
}

bool JoystickInputSdl::Open(int index)
{
    JoystickSdlApi *api = JoystickSdlApi::Get();
    void *handle = api->Open(index);
    if (!handle) {
        return false;
    }
    m_handle = handle;
    m_guid = api->Guid(handle);
    m_productName = api->Name(handle).toUpper();
    m_btnCount = api->NumButtons(handle);
    return true;
}

void JoystickInputSdl::Close()
{
    if (m_handle) {
        JoystickSdlApi::Get()->Close(m_handle);
        m_handle = nullptr;
    }
}

void JoystickInputSdl::ResetBtn()
{
    std::fill(m_curBtn.begin(), m_curBtn.end(), 0);
    std::fill(m_lastBtn.begin(), m_lastBtn.end(), 0);
}

void JoystickInputSdl::ResetAxis()
{
    std::fill(m_curAxis.begin(), m_curAxis.end(), 0);
    std::fill(m_lastAxis.begin(), m_lastAxis.end(), 0);
}

int JoystickInputSdl::ScaleAxis(int raw, int divisor)
{
    if (divisor == 0) {
        return 0;
    }
    const int quotient = raw / divisor;
    if (quotient > JoystickInputSdlFile::kDeadZone) {
        return quotient;
    }
    if (quotient < -JoystickInputSdlFile::kDeadZone) {
        return quotient + 1;
    }
    return 0;
}

int JoystickInputSdl::FetchCurState(int divisor)
{
    JoystickSdlApi *api = JoystickSdlApi::Get();
    api->Update();
    QList<int> axes;
    for (int axis = 0; axis < JoystickInputSdlFile::kAxisCount; ++axis) {
        axes.append(m_handle ? ScaleAxis(api->Axis(m_handle, axis), divisor) : 0);
    }
    m_curAxis = axes;
    QList<int> buttons;
    for (int button = 0; button < m_btnCount; ++button) {
        // Anything but 1 from the device is a released button.
        buttons.append(m_handle && api->Button(m_handle, button) == 1 ? 1 : 0);
    }
    m_curBtn = buttons;
    return 0;
}

void JoystickInputSdl::UpdateLastState()
{
    m_lastAxis = m_curAxis;
    m_lastBtn = m_curBtn;
}

bool JoystickInputSdl::IsAxisMoved()
{
    static const QList<int> kCentre{0, 0, 0};
    return m_curAxis != kCentre || m_curAxis != m_lastAxis;
}

bool JoystickInputSdl::IsAttached()
{
    return m_handle && JoystickSdlApi::Get()->Attached(m_handle);
}

bool JoystickInputSdl::IsBtnStatusChanged(int index)
{
    if (index < 0) {
        return false;
    }
    const int current = index < m_curBtn.size() ? m_curBtn.at(index) : 0;
    if (index < m_lastBtn.size()) {
        return current != m_lastBtn.at(index);
    }
    return current != 0;
}

bool JoystickInputSdl::IsBtnPressed(int index)
{
    return index >= 0 && index < m_curBtn.size() && m_curBtn.at(index) != 0;
}

void JoystickInputSdl::SetLastBtnPressed(int index, bool pressed)
{
    if (index >= 0 && index < m_lastBtn.size()) {
        m_lastBtn[index] = pressed ? 1 : 0;
    }
}

bool JoystickInputSdl::IsLastBtnPressed(int index)
{
    return index >= 0 && index < m_lastBtn.size() && m_lastBtn.at(index) != 0;
}

QList<int> JoystickInputSdl::GetAxisStatus()
{
    return m_curAxis;
}

QList<int> JoystickInputSdl::GetCurButtonStatus()
{
    return m_curBtn;
}

QList<int> JoystickInputSdl::GetLastButtonStatus()
{
    return m_lastBtn;
}

QList<int> JoystickInputSdl::GetDeviceList()
{
    JoystickSdlApi *api = JoystickSdlApi::Get();
    api->Update();
    QList<int> indexes;
    const int count = api->Count();
    for (int index = 0; index < count; ++index) {
        indexes.append(index);
    }
    return indexes;
}

void JoystickInputSdl::InitAll()
{
    JoystickSdlApi *api = JoystickSdlApi::Get();
    if (!api->IsInit()) {
        api->Init();
    }
}

void JoystickInputSdl::CloseAll()
{
    JoystickSdlApi::Get()->Quit();
}
