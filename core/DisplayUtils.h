#pragma once
// Screen and video-output settings of the client. The desktop client manages one screen
// and has no local video-output devices to configure, so most operations are fixed.
// CheckVoDevFmt announces a changed list of output formats through the main dialog's signal,
// which the main dialog installs as the listener at start-up (GUI thread).

#include <QList>
#include <QSize>

#include <functional>

#include "core/BorvResoInfo.h"
#include "core/BorvScreenSetting.h"

class DisplayUtils
{
public:
    static int GetMaxScreenNum() { return 1; }
    static double GetTargetDpr(const QSize &size);
    static QList<BorvResoInfo> GetPriResoList();
    static BorvScreenSetting &GetCurScreenSetting();
    static BorvScreenSetting &GetNewScreenSetting();
    static BorvScreenSetting &GetConfScreenSetting();
    static void SetNewScreenSetting(const BorvScreenSetting &) {}
    static void UpdateCurScreenSetting() {}
    static void SaveScreenSetting() {}
    static void CloseVoDev() {}
    static void OpenVoDev();
    static int UpdatePriVoDevFmtList() { return 1; }
    static bool IsVoDevFmtChanged() { return false; }
    // Tells the installed listener (the main dialog's SigVoDevFmtListChanged) that the list of
    // output formats may have changed; nothing while none is installed.
    static void CheckVoDevFmt();
    // An empty function removes the listener.
    static void SetVoDevFmtListener(std::function<void()> listener);
    static QString GetConfFolder();
    static QString GetConfPath();
    static bool IsConfExist();
    static void LoadScreenSetting();
    static void UpdateQpaEnv() {}
};
