#pragma once
// The per-elementary-stream holder of a packetizer: pairs the stream's ESFormat with the video
// or audio packetizer made for it and carries that packetizer's whole state. The RTSP demuxer
// keeps one per stream and pushes received payload through it; the MPEG file demuxer keeps one
// for its video stream and uses only its format.
//
// Contract: one fixed-size record; creating it allocates nothing else. The owner fills `format`
// (and the zero-POC rule) and calls `Init`, then `packetizer->Packetize(this, &block)` until it
// returns null (Packetizer.h). Used by one thread at a time, the owner's demux thread.

#include "media/ESFormat.h"
#include "media/packetizer/PacketizerAudioState.h"
#include "media/packetizer/PacketizerVideoState.h"

class Packetizer;

class Mpeg4Stream
{
public:
    Mpeg4Stream();
    virtual ~Mpeg4Stream();
    Mpeg4Stream(const Mpeg4Stream &) = delete;
    Mpeg4Stream &operator=(const Mpeg4Stream &) = delete;

    // Frees any packetizer, then makes the video (category 1) or audio (category 2) packetizer
    // and returns its InitPacket result (0 or -1; a failed one is kept). Any other category makes
    // none and returns the category value.
    virtual int Init();
    // Runs the packetizer's FreePacket and deletes it.
    void Free();

    ESFormat format;
    bool zero_poc_rule = false;  // given to the video packetizer; set before Init
    Packetizer *packetizer = nullptr;
    PacketizerVideoState video;
    PacketizerAudioState audio;
};
