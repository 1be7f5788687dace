/*
 * Resets a video state by overwriting it, so blocks and parameter sets it still points to must be
 * released beforehand.
 */
#include "media/packetizer/PacketizerVideoState.h"

#include <cstring>

void PacketizerVideoStateClear(PacketizerVideoState *v)
{
    memset(static_cast<void *>(v), 0, sizeof(*v));
    BlockByteStreamInit(&v->bytestream);
    v->frame = nullptr;
    v->frame_last = &v->frame;
    v->frame_pts = -1;
    v->frame_dts = -1;
    CCDataInit(&v->cc[0]);
    CCDataInit(&v->cc[1]);
}
