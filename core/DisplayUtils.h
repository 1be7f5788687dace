#pragma once
// Screen and video-output settings of the client. The desktop client manages one screen
// and has no local video-output devices to configure, so most operations are fixed.

#include <QList>
#include <QSize>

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
    static QString GetConfFolder();
    static QString GetConfPath();
    static bool IsConfExist();
    static void LoadScreenSetting();
    static void UpdateQpaEnv() {}
};
