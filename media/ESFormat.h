#pragma once
// The description of one elementary stream: kind, codec, audio or video parameters, bit rate
// and the codec configuration (extra data). Copies own their extra data.

#include <QtGlobal>

#include "media/MediaDefs.h"

// A four-character code with the first character in the highest byte ('h264' = 0x68323634).
constexpr unsigned int VTRY_FOURCC(char a, char b, char c, char d)
{
    return (static_cast<unsigned int>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<unsigned int>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<unsigned int>(static_cast<unsigned char>(c)) << 8) |
           static_cast<unsigned int>(static_cast<unsigned char>(d));
}

// Elementary-stream kind of a format; 1 and 2 match MediaES.
enum ES_KIND : int
{
    ES_KIND_UNKNOWN = 0,
    ES_KIND_VIDEO = 1,
    ES_KIND_AUDIO = 2,
};

struct ESAudioFormat
{
    int sampleFormat = 0;
    int rate = 0;
    int physicalChannels = 0;
    int originalChannels = 0;
    int bytesPerFrame = 0;
    int frameLength = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    quint8 channels = 0;
};

struct ESVideoFormat
{
    int chroma = 0;
    int aspect = 0;  // 432000 x width / height
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int visibleWidth = 0;
    int visibleHeight = 0;
    int bitsPerPixel = 0;
    int sarNum = 0;
    int sarDen = 0;
    int frameRate = 0;
    int frameRateBase = 0;
    int colourMasks[11] = {};
    int colourPrimaries = 0;
    int transfer = 0;
    int colourSpace = 0;
    quint8 fullRange = 0;
};

// Measured by the RTSP demuxer's frame builder; nothing reads it.
struct ESStatistics
{
    int status = 0;
    int bytesPerSec = 0;
    int framesPerSec = 0;
    qint64 bytes = 0;
    qint64 frames = 0;
    qint64 windowStart = 0;
};

class ESFormat
{
public:
    ESFormat();
    ESFormat(const ESFormat &other);
    ESFormat &operator=(const ESFormat &other);
    ~ESFormat();

    // Clears every field to 0 for a stream of `kind`, frees the extra data; packetized = 1.
    void Init(int kind);
    // Replaces the extra data by a copy of `size` bytes of `data` (none for size <= 0).
    void SetExtra(const unsigned char *data, int size);

    int kind = ES_KIND_UNKNOWN;
    unsigned int codec = 0;
    unsigned int originalFourcc = 0;
    int streamId = 0;
    ESAudioFormat audio;
    ESVideoFormat video;
    int bitrate = 0;
    quint8 packetized = 1;
    int extraSize = 0;
    unsigned char *extra = nullptr;
    ESStatistics stats;

private:
    void CopyFrom(const ESFormat &other);
};
