#pragma once
// Stand-in: the platform helper's list of screens. Replaced by the client settings layer's
// platform helper; on the desktop it reports one screen: id 0, device 0, offset (0, 0),
// 1280 x 660. SetScreenInfoList changes the list (as a changed system would).

#include <QList>

#include "desktop/ScreenInfo.h"

class PlatformHelper
{
public:
    static PlatformHelper *GetInstance()
    {
        static PlatformHelper instance;
        return &instance;
    }

    QList<ScreenInfo> GetScreenInfoList() const { return m_screens; }
    void SetScreenInfoList(const QList<ScreenInfo> &screens) { m_screens = screens; }

private:
    PlatformHelper() : m_screens{ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660))} {}

    QList<ScreenInfo> m_screens;
};
