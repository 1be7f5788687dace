#pragma once
// Codec helpers shared by demuxers and decoders: the key-frame test of each codec (used to
// drop late video up to a picture the decoder can start from) and small bit-stream helpers.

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
