#pragma once
// Reads the picture size of an H.264 stream from its extradata: the sequence parameter set of an
// Annex B byte stream (a start code, then an SPS, PPS or access unit delimiter) or of an avcC
// record (anything else), parsed as far as the frame cropping. The size is the cropped frame
// size for 4:2:0; 0 x 0 when no SPS is found, the data end early, or the size is not a picture
// size FFmpeg would accept. The GPU frame extractor creates a GPU decoder only for a positive size.
//
//     ExtraDataReaderH264 reader;
//     reader.Init(ctx->extradata, ctx->extradata_size);
//     int w, h;
//     reader.GetResolution(w, h);

#include "media/gpu/Common/ExtraDataReaderBase.h"

class ExtraDataReaderH264 : public ExtraDataReaderBase
{
public:
    void Init(const unsigned char *data, int size);
    void GetResolution(int &width, int &height) const;

private:
    void ParseSPS();
    void ConsumeScalingList(int size);

    int frame_mbs_only_flag = 0;
    int frame_cropping_flag = 0;
    uint32_t frame_crop_left_offset = 0;
    uint32_t frame_crop_right_offset = 0;
    uint32_t frame_crop_top_offset = 0;
    uint32_t frame_crop_bottom_offset = 0;
    uint32_t pic_width_in_mbs_minus1 = 0;
    uint32_t pic_height_in_map_units_minus1 = 0;
    bool m_found = false;
};
