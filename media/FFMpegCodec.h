#pragma once
// The engine's view of FFmpeg: the FourCC to codec table, sample formats, one-time set-up and
// the process-wide lock under which every codec open and release runs.

#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

struct FFMpegCodec
{
    unsigned int fourcc;
    AVCodecID codecId;
    int kind;  // 1 video, 2 audio
    const char *name;
};

// The table entry of a FourCC, or null (logged to the engine log) when none matches.
const FFMpegCodec *GetFfmpegCodec(unsigned int fourcc);
// The number of table entries and one entry by index (for tests and listings).
int GetFfmpegCodecCount();
const FFMpegCodec *GetFfmpegCodecAt(int index);
// 8 -> unsigned 8-bit, 16 -> signed 16-bit, 32 -> signed 32-bit; -1 (none) otherwise.
int GetFfmpegSampleFormat(int bitsPerSample);
// One-time set-up: FFmpeg's own messages go to the journal, never above level info (its debug
// output shows request headers, cookies included): a codec's under "decoder" at their level,
// the readers' (RTSP client, sockets) under "demuxer" at info.
void FFMpegInit();
// Every avcodec_open2 and context release runs under this lock.
std::mutex &FFMpegLock();
