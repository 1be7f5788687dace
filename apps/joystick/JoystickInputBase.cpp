#include "apps/joystick/JoystickInputBase.h"

#include "apps/joystick/JoystickInputSdl.h"

JoystickInputBase *JoystickInputBase::Create()
{
    return JoystickInputSdl::Create();
}

QList<int> JoystickInputBase::GetDeviceList()
{
    return JoystickInputSdl::GetDeviceList();
}

void JoystickInputBase::InitAll()
{
    JoystickInputSdl::InitAll();
}

void JoystickInputBase::CloseAll()
{
    JoystickInputSdl::CloseAll();
}

int JoystickInputBase::TypeOfName(const QString &productName)
{
    if (productName.contains(QLatin1String("AXIS T8311"), Qt::CaseInsensitive)) {
        return 1;
    }
    if (productName.contains(QLatin1String("CH PRODUCTS IP DESKTOP CONTROLLER"), Qt::CaseInsensitive)
        || productName.contains(QLatin1String("SAMSUNG TECHWIN SPC-2000"), Qt::CaseInsensitive)
        || productName.contains(QLatin1String("WISENET"), Qt::CaseInsensitive)) {
        return 2;
    }
    return 0;
}
