#pragma once
// The status text of a camera and its colour, as GetCamConnStatus (CameraUtils.h) gives them.

#include <QColor>
#include <QString>

typedef int CAM_STATUS;

struct CamConnStatusInfo
{
    CAM_STATUS status = 0;
    QString text;
    QColor color;  // always valid when it comes from GetCamConnStatus
};
