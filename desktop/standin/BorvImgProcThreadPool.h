#pragma once
// Stand-in: the frame-processing thread pool (create and free only). Replaced by the GPU decoding, video
// output and image analysis layer; until then it is created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class BorvImgProcThreadPool : public StandInSingleton<BorvImgProcThreadPool>
{
    friend class StandInSingleton<BorvImgProcThreadPool>;
};
