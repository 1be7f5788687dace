/*
 * Sets the starting port, channel and audio entry, the last in the current language.
 */
#include "apps/camera/capability/CamDeviceCap.h"

#include "strings/StrTable.h"

CamDeviceCap::CamDeviceCap()
    : defPort(QStringLiteral("80")),
      ChanlList{QStringLiteral("1")},
      AudioList{QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_audio_disable))}
{
}
