#pragma once
// The IP speaker paired with a camera.
// A plain value, filled by CamInfo from a camera detail reply; see CamInfo.h.

#include <QString>

class CamPairedSpeakerInfo
{
public:
    bool enabled = false;
    int speakerId = 0;
};
