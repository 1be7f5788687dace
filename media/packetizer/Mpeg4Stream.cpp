/*
 * Builds the packetizer that matches the stream's kind and takes it down through Free, which lets
 * it release its buffered data in this holder before it is deleted.
 */
#include "media/packetizer/Mpeg4Stream.h"

#include <cstring>

#include "media/packetizer/PacketizeMpeg4Audio.h"
#include "media/packetizer/PacketizeMpeg4Video.h"

Mpeg4Stream::Mpeg4Stream()
{
    PacketizerVideoStateClear(&video);
    memset(static_cast<void *>(&audio), 0, sizeof(audio));
    // Follows the zero fill, which would wipe what it sets up.
    BlockByteStreamInit(&audio.bytestream);
}

Mpeg4Stream::~Mpeg4Stream()
{
    Free();
}

int Mpeg4Stream::Init()
{
    Free();
    if (format.kind == ES_KIND_VIDEO)
        packetizer = new PacketizeMpeg4Video(zero_poc_rule);
    else if (format.kind == ES_KIND_AUDIO)
        packetizer = new PacketizeMpeg4Audio();
    else
        return format.kind;
    return packetizer->InitPacket(this);
}

void Mpeg4Stream::Free()
{
    if (!packetizer)
        return;
    packetizer->FreePacket(this);
    delete packetizer;
    packetizer = nullptr;
}
