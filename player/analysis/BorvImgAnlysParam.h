#pragma once
// The analytics stage's settings for one image-processing task: the cell's analytics settings,
// whether to analyse the dewarped picture instead of the source frame, and the detector, shared
// by every copy so that its learnt state lives from frame to frame while the cell hands the same
// pointer on. The up-to-date flag comes first. Equality compares the settings and the picture
// choice only.

#include <QSharedPointer>

#include "player/analysis/Detection.h"
#include "store/ImageAnalysisInfo.h"

class BorvImgAnlysParam
{
public:
    bool operator==(const BorvImgAnlysParam &other) const
    {
        return info == other.info && analyseDewarped == other.analyseDewarped;
    }
    bool operator!=(const BorvImgAnlysParam &other) const { return !(*this == other); }

    bool upToDate = false;
    ImageAnalysisInfo info;
    bool analyseDewarped = false;
    QSharedPointer<Detection> detection;
};
