#pragma once
// What the lens-parameter queries need to know of one map computation: the subregion type, the
// zoom factor, the limit distance and the distance of the view position from the centre (both in
// the 1000 x 1000 frame of the source picture).

typedef int FISHEYE_REGION_TYPE;

struct DewarpingParameter
{
    FISHEYE_REGION_TYPE regionType = 0;
    double zoom = 0;
    double limit = 0;
    double distance = 0;
};
