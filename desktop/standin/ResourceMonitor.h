#pragma once
// Stand-in: the taskbar's resource monitor (taskbar, main menu, shortcuts and desktop widgets
// layer). Replaced by that layer's monitor and its availability checks; until then an empty,
// hidden button that is never to be shown. GUI thread only.

#include <QPushButton>

class ResourceMonitor : public QPushButton
{
public:
    explicit ResourceMonitor(QWidget *parent) : QPushButton(parent) { hide(); }
    // Whether the user chose to show the monitor on the taskbar (an administrator's choice).
    static bool IsShowTaskbarResourceMonitor() { return false; }
};
