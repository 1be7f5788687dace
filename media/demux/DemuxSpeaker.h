#pragma once
// The multipart-frame demuxer of an IP speaker's stream, which carries audio only: it accepts
// the stream only when the player plays a speaker's audio stream, sets up no video output and
// takes the reader's whole codec text as the audio codec. Everything else is DemuxMF's (its
// module name, "DemuxMF", included).
//
// Threads: as DemuxMF.

#include "media/demux/DemuxMF.h"

class DemuxSpeaker : public DemuxMF
{
public:
    DemuxSpeaker(const QString &url, GlobalInfoBase *info, DemuxMFDataReader *reader);

    // DemuxMF::Open for a speaker's audio stream; otherwise 0x3002 without reading.
    int Open(ModuleBase *stream) override;
    // The audio setup only: 0x3000, or 0x3005 when no audio output could be made.
    int CreateESOut(DemuxMFDataReader *reader) override;
    // The reader's whole codec text, upper-cased.
    QString GetAdoCodec(DemuxMFDataReader *reader) override;
};
