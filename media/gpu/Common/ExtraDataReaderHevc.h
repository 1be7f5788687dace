#pragma once
// Reads the picture size of an H.265 stream from its extradata: the sequence parameter set of an
// Annex B byte stream (starting with a start code) or of an hvcC record, parsed as far as the coded luma
// size (the conformance window is not applied). 0 x 0 when no SPS is found, the data end early,
// or the size is not a picture size FFmpeg would accept.

#include "media/gpu/Common/ExtraDataReaderBase.h"

class ExtraDataReaderHevc : public ExtraDataReaderBase
{
public:
    void Init(const unsigned char *data, int size);
    void GetResolution(int &width, int &height) const;

private:
    void ParseSPS();
    void ParseProfileTierLevel(int maxSubLayersMinus1);

    uint32_t pic_width_in_luma_samples = 0;
    uint32_t pic_height_in_luma_samples = 0;
    bool m_found = false;
};
