#pragma once
// Stream setup of the demuxers over a data reader (DemuxMF, DemuxWs and those built on them):
// such streams name their codecs only as text (mostly RTP payload names such as H264,
// MPEG4-GENERIC, PCMU) with the configuration bytes of each kind. These functions turn names
// and bytes into the video and audio ESFormat and create the two elementary-stream outputs
// with their decoders.
//
// An unknown or empty codec leaves its output null (a stream without usable audio plays video
// alone); the caller decides what a missing video output means. Stateless; called on the
// demux thread.

#include <QString>

#include "media/DecoderUtils.h"

class DemuxMFDataReader;
class ESFormat;
class ESOut;
class GlobalInfoBase;

class CodecNameSetup
{
public:
    // The codec text up to the first ";" (all of it without one), upper-cased.
    static QString VideoCodecName(const QString &codecText);
    // The codec text after the first ";", upper-cased; empty without a ";".
    static QString AudioCodecName(const QString &codecText);

    // `format` = a video format for the upper-cased codec name, with the configuration bytes
    // as extra data for the codecs that take them.
    static void FillVideoFormat(const QString &codec, const unsigned char *extra, int length,
                                ESFormat &format);
    // `format` = an audio format for the upper-cased codec name. The configuration reads
    // channels "|" sample rate "|" codec configuration; the leading fields are optional.
    static void FillAudioFormat(const QString &codec, const unsigned char *extra, int length,
                                ESFormat &format);

    // The video setup of a demuxer named `demuxName` (for its journal line): when `out` is null
    // and the codec is known, fills `format`, sets the key-frame test and creates the output
    // (dropping late video) with its decoder; `out` stays null when no decoder takes it.
    static void SetUpVideo(const char *demuxName, const QString &codec, DemuxMFDataReader *reader,
                           GlobalInfoBase *info, ESFormat &format, ESOut *&out, IFrameFunc &keyFrameTest);
    // The audio setup likewise (no dropping).
    static void SetUpAudio(const char *demuxName, const QString &codec, DemuxMFDataReader *reader,
                           GlobalInfoBase *info, ESFormat &format, ESOut *&out);

    // Tells the decoders behind the outputs to finish once their queues are drained.
    static void NotifyOutputsToFinish(ESOut *video, ESOut *audio);
    // Wakes the queues of the outputs with `reasons` (so that a blocked SendData returns).
    static void WakeOutputs(ESOut *video, ESOut *audio, unsigned int reasons);
};
