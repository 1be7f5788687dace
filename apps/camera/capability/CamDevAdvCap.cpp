/*
 * Builds the default RTSP texts in the current language; defRtspKeepAlive must stay declared
 * before rtspKeepAliveList in the class, because the list's initializer copies it.
 */
#include "apps/camera/capability/CamDevAdvCap.h"

#include "strings/StrTable.h"

QString CamDevAdvCap::DefaultMark()
{
    // The leading space lets callers append the mark directly to a method name.
    return QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::vtry_common_default));
}

CamDevAdvCap::CamDevAdvCap()
    : defRtspProtocol(StrTable::LoadStr(StrTable::vtry_common_auto)),
      defRtspKeepAlive(QStringLiteral("OPTIONS") + DefaultMark()),
      rtspProtocolList{StrTable::LoadStr(StrTable::vtry_common_auto), QStringLiteral("UDP"),
                       QStringLiteral("TCP")},
      rtspKeepAliveList{StrTable::LoadStr(StrTable::camera_keep_alive_off), defRtspKeepAlive,
                        QStringLiteral("GET_PARAMETER")},
      rtspProtocolOrder{4, 1, 2, 3}
{
}
