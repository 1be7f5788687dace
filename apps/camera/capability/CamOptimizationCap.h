#pragma once
// Image and maintenance settings a camera model lets the server set: time server, mirror,
// flip, rotation, exposure, on-screen text and a forced restart. The lists hold display texts
// or server keys as the model gives them; the has* flags tell whether a list is offered.
// Filled by CameraCapInfo::ParseOptimizationCap. A plain value.

#include <QString>
#include <QStringList>

class CamOptimizationCap
{
public:
    bool camParamCap = false;
    bool ntpCap = false;
    bool mirrorCap = false;
    bool flipCap = false;
    bool hasRotation = false;
    bool hasExposureCtrl = false;
    bool hasExposureMode = false;
    bool osdCap = false;
    bool hasOsdFormat = false;
    bool hasOsdPosition = false;
    bool forceSyncTimeCap = false;
    QStringList ntpServerList;
    QStringList rotationList;
    QStringList exposureCtrlList;
    QStringList exposureModeList;
    QStringList osdFormatList;
    QStringList osdPositionList;
    QString defExpMode;  // display text of the day/night mode key
    QString defExpCtrl;  // display text of the exposure control key
    QString defOSDFormat;
    QString defOSDPosition;
    int forceRestartTime = 0;  // above 0: the model can be restarted on a schedule
};
