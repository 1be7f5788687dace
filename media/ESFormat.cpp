#include "media/ESFormat.h"

#include <cstdlib>
#include <cstring>

ESFormat::ESFormat()
{
    Init(ES_KIND_UNKNOWN);
}

ESFormat::ESFormat(const ESFormat &other)
{
    CopyFrom(other);
}

ESFormat &ESFormat::operator=(const ESFormat &other)
{
    if (this != &other) {
        free(extra);
        extra = nullptr;
        extraSize = 0;
        CopyFrom(other);
    }
    return *this;
}

ESFormat::~ESFormat()
{
    free(extra);
}

void ESFormat::CopyFrom(const ESFormat &other)
{
    kind = other.kind;
    codec = other.codec;
    originalFourcc = other.originalFourcc;
    streamId = other.streamId;
    audio = other.audio;
    video = other.video;
    bitrate = other.bitrate;
    packetized = other.packetized;
    stats = other.stats;
    extra = nullptr;
    extraSize = 0;
    SetExtra(other.extra, other.extraSize);
}

void ESFormat::Init(int k)
{
    kind = k;
    codec = 0;
    originalFourcc = 0;
    streamId = 0;
    audio = ESAudioFormat();
    video = ESVideoFormat();
    bitrate = 0;
    packetized = 1;
    free(extra);
    extra = nullptr;
    extraSize = 0;
    stats = ESStatistics();
}

void ESFormat::SetExtra(const unsigned char *data, int size)
{
    free(extra);
    extra = nullptr;
    extraSize = 0;
    if (size <= 0 || !data)
        return;
    extra = static_cast<unsigned char *>(malloc(static_cast<size_t>(size)));
    if (!extra)
        return;
    memcpy(extra, data, static_cast<size_t>(size));
    extraSize = size;
}
