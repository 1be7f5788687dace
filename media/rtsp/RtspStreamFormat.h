#pragma once
// Stream formats and frame blocks of the RTSP demuxer. A camera's SDP names each stream by its
// RTP payload name (a=rtpmap); libavformat turns the names into codec ids and the format
// parameters (sprop parameter sets, config strings) into the decoder configuration, and this
// table turns those into the engine's ESFormat: the codec as a FourCC, the audio parameters,
// the packetized flag and the extra data. Frames become Blocks time-stamped in µs.
//
// Payload names and their formats (video / audio):
//   MPV -> mpgv; H263, H263-1998, H263-2000 -> H263; H261 -> H261; H264 -> h264 and H265 -> hevc
//   (extra data: the parameter sets in Annex B); JPEG -> MJPG (not packetized); MP4V-ES -> mp4v
//   (extra data: the config bytes); any other -> 0 (no decoder takes it).
//   MPA, MPA-ROBUST, X-MP3-DRAFT-00 -> mpga (rate 0); AC3 -> "a52 " (rate 0); L16 -> twos (16
//   bits); L8 -> araw (8 bits; libavformat reads no L8 streams so far); PCMU -> ulaw; PCMA ->
//   alaw; G726-nn -> g726 (1 channel, 8000 Hz, nn kbit/s, nn/8 bits a sample); AMR -> samr;
//   AMR-WB -> sawb; MP4A-LATM and MPEG4-GENERIC -> mp4a (extra data: the AudioSpecificConfig);
//   SPEEX -> spxr (rate from the clock rate, 8000 without one); any other -> 0 (the stream plays
//   without sound).
// Every audio format starts from the stream's clock rate and channel count.
//
// Stateless; runs on the demux thread.

#include <QtGlobal>

struct RtspStreamInfo;
class Block;
class ESFormat;

class RtspStreamFormat
{
public:
    // Fills `format` (kind 1 or 2) for the stream; the codec stays 0 when the table has none.
    static void FillFormat(const RtspStreamInfo &stream, ESFormat &format);

    // A new block holding the frame's `size` bytes as they are (access units arrive whole, start
    // codes and AMR frame headers included), pts = dts = the frame time in µs (low 56 bits; the
    // wall clock when it is 0), pts_ms = pts / 1000. Counts the bytes (and video frames) in the
    // format's statistics.
    static Block *GetBlock(ESFormat &format, int size, const unsigned char *data, qint64 timeUs);
};
