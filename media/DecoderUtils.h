#pragma once
// Codec helpers shared by demuxers and decoders: the key-frame test of each codec (used to
// drop late video up to a picture the decoder can start from), the decoder's name of raw
// sound, and small bit-stream helpers.

typedef bool (*IFrameFunc)(const unsigned char *data, unsigned int size);

namespace DecoderUtils {
// The key-frame test for a codec: avc1/h264 -> IsH264IdrFrame, hevc -> IsH265IdrFrame,
// mp4v -> IsMpeg4IFrame, anything else DummyFunc.
IFrameFunc GetIFrameFunc(unsigned int codec);
// Accepts every block.
bool DummyFunc(const unsigned char *data, unsigned int size);
// Whether the first picture slice of an access unit (Annex B with 3- or 4-byte start codes,
// or 4-byte length-prefixed NAL units) is a random-access picture.
bool IsH264IdrFrame(const unsigned char *data, unsigned int size);
bool IsH265IdrFrame(const unsigned char *data, unsigned int size);
// MPEG-4 Part 2: the first VOP is an I-VOP.
bool IsMpeg4IFrame(const unsigned char *data, unsigned int size);

// Raw sound whose FourCC says little ('araw', as AVI and RTSP name it), little-endian ('sowt')
// or big-endian ('twos') and whose sample size says the rest.
bool IsPcmFourcc(unsigned int fourcc);
// The decoder's FourCC of such sound by its bytes per sample ((bits + 7) / 8): 'araw' 1 'u8  ',
// 2 's16l', 3 's24l', 4 's32l'; 'sowt' 1 's8  ', then the same; 'twos' 1 's8  ', 2 's16b',
// 3 's24b', 4 's32b'. 0 for another FourCC or a size not of 1 to 4 bytes.
unsigned int PcmFourcc(unsigned int fourcc, int bitsPerSample);

// At least 4 bytes beginning with 00 00 00 01.
bool IsAnnexBNal(const unsigned char *data, int size);
// Rewrites 4-byte length-prefixed NAL units into Annex B in place.
void TransferToAnnexB(unsigned char *data, unsigned int size);
// At least 4 bytes beginning with 00 00 01 B0.
bool IsMpeg4VisualObjectSequence(const unsigned char *data, unsigned int size);
// Moves `data` to a JPEG start-of-image marker within the first 100 bytes; true when the
// picture also ends with an end-of-image marker.
bool FindMjpegData(unsigned char *&data, int &size);
// Dumps the bytes and the H.265 NAL unit types found to standard error; true when one of
// them is a random-access picture.
bool PrintExtraData(const unsigned char *data, unsigned int size);
}  // namespace DecoderUtils
