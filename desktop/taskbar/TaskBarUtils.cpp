#include "desktop/taskbar/TaskBarUtils.h"

#include "store/PrivUtils.h"

bool TaskBarUtils::IsResourceMonitorAvailable()
{
    return PrivUtils::IsAdmin();
}
