/*
 * Sets the record interval, the pre- and post-recording times and the interval choices to fixed
 * texts; SetConstants runs in the constructor and again in CameraCapInfo::ParseRecCap, and leaves
 * the edge storage members alone.
 */
#include "apps/camera/capability/CamRecCap.h"

CamRecCap::CamRecCap()
{
    SetConstants();
}

void CamRecCap::SetConstants()
{
    defRecordInterval = QStringLiteral("30");
    defPrerecordTime = QStringLiteral("5");
    defPostrecordTime = QStringLiteral("5");
    recordIntervalList = QStringList{QStringLiteral("1"),   QStringLiteral("5"),   QStringLiteral("10"),
                                     QStringLiteral("20"),  QStringLiteral("30"),  QStringLiteral("40"),
                                     QStringLiteral("50"),  QStringLiteral("60"),  QStringLiteral("90"),
                                     QStringLiteral("120"), QStringLiteral("180"), QStringLiteral("240")};
}
