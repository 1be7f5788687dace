#pragma once
// A camera's live-view analytics settings as the camera record sends them, plus the
// detection interval of the client-side detector.

#include <QString>

namespace Json {
class Value;
}
class JsonMemberIndex;

class ImageAnalysisInfo
{
public:
    ImageAnalysisInfo() { Reset(); }
    void Reset()
    {
        analyticsType = 0;
        analyticsFrame = false;
        analyticsLine = false;
        analyticsVirtualFence = false;
        analyticsSens = 0;
        analyticsDirection = 0;
        analyticsDwellTime = 0;
        analyticsObjSize = 1;
        analyticsRegion.clear();
        interval = 0;
    }
    // Reads the analytics members of a camera record; the detection interval is the client's
    // own and stays as it is.
    void LoadCameraFields(const Json::Value &camera);
    // The same through an index of the record's members (a reader of the whole record has one).
    void LoadCameraFields(const JsonMemberIndex &camera);
    bool operator==(const ImageAnalysisInfo &o) const
    {
        return analyticsType == o.analyticsType && analyticsFrame == o.analyticsFrame &&
               analyticsLine == o.analyticsLine && analyticsVirtualFence == o.analyticsVirtualFence &&
               analyticsSens == o.analyticsSens && analyticsDirection == o.analyticsDirection &&
               analyticsDwellTime == o.analyticsDwellTime && analyticsObjSize == o.analyticsObjSize &&
               analyticsRegion == o.analyticsRegion && interval == o.interval;
    }

    int analyticsType;
    bool analyticsFrame;
    bool analyticsLine;
    bool analyticsVirtualFence;
    int analyticsSens;
    int analyticsDirection;
    int analyticsDwellTime;
    int analyticsObjSize;
    QString analyticsRegion;
    int interval;
};
