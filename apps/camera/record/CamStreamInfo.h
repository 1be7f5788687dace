#pragma once
// The settings of one stream of a camera (recording, live, mobile): seven texts, as the camera
// editors show them.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamStreamInfo
{
public:
    QString resolution;
    QString fps;              // number text, -1 when missing
    QString bitrateCtrl;      // display text of the bit-rate control
    QString smartBitrateCtrl; // display text, through the same mapper
    QString quality;
    QString cbrBitrate;       // number text, -1 when missing
    QString avgBitrate;       // number text, -1 when missing
};
