#pragma once
// Questions the taskbar asks about what it may show. Static functions only; GUI thread only.

class TaskBarUtils
{
public:
    TaskBarUtils() = delete;

    // Whether the signed-in user may see the server's resource monitor: administrators only.
    static bool IsResourceMonitorAvailable();
};
