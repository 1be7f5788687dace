#pragma once
// Questions the taskbar asks about what it may show, and the look its resource monitor's parts
// share. Static functions only; GUI thread only.

#include <QString>

class TaskBarUtils
{
public:
    TaskBarUtils() = delete;

    // Whether the signed-in user may see the server's resource monitor: administrators only.
    static bool IsResourceMonitorAvailable();
    // The style sheet of a resource-monitor part showing a fixed image: the skin image of the key
    // (module RESOURCE_MONITOR) as its background.
    static QString ResourceMonitorImageStyle(int skinKey);
};
