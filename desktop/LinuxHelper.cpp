/*
 * Answers each call with a newly built list of one fixed screen.
 */
#include "desktop/LinuxHelper.h"

LinuxHelper::LinuxHelper(QObject *parent) : PlatformHelper(parent)
{
}

QList<ScreenInfo> LinuxHelper::GetScreenInfoList() const
{
    return {ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660))};
}
