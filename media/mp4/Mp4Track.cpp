#include "media/mp4/Mp4Track.h"

#include "media/ESOut.h"

Mp4Track::~Mp4Track()
{
    FreeResource();
}

void Mp4Track::FreeResource()
{
    delete p_es;
    p_es = nullptr;
    i_flags = 0;
    fmt.Init(ES_KIND_UNKNOWN);
    chunk.clear();
    chunk.shrink_to_fit();
    p_sample_size.clear();
    p_sample_size.shrink_to_fit();
    i_chunk_count = 0;
    i_sample_count = 0;
}
