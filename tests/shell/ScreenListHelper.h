#pragma once
// A platform helper for the shell's tests that reports the screens a test sets, installed in
// place of the client's own while it exists (the client's is made again after it goes).
//
//   ScreenListHelper screens;
//   screens.Set({ScreenInfo(0, 0, QPoint(0, 0), QSize(1024, 600))});

#include "desktop/PlatformHelper.h"

class ScreenListHelper : public PlatformHelper
{
public:
    ScreenListHelper() : PlatformHelper(nullptr) { PlatformHelper::SetInstance(this); }
    ~ScreenListHelper() override { PlatformHelper::SetInstance(nullptr); }

    void Set(const QList<ScreenInfo> &screens) { m_screens = screens; }
    QList<ScreenInfo> GetScreenInfoList() const override { return m_screens; }

private:
    QList<ScreenInfo> m_screens{ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660))};
};
