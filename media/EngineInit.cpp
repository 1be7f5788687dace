#include "media/EngineInit.h"

#include "media/FFMpegCodec.h"

void UTIL_Init()
{
    FFMpegInit();
}
