/*
 * Looks into raw codec data to tell whether a frame can start decoding, which PCM layout a sound
 * track has, and where a JPEG picture begins. The H.264 and H.265 checks share one path: IsIdr()
 * picks the scanner for start codes or for length prefixes, and the scanner asks the codec's
 * verdict function about each unit until one is decided. Callers get the check for their codec
 * from GetIFrameFunc().
 */
#include "media/DecoderUtils.h"

#include <cstdio>
#include <cstring>

#include "media/ESFormat.h"

namespace DecoderUtils_ {

// Verdict of one NAL unit type: 1 random access, 0 non-key slice, -1 undecided.
typedef int (*NalVerdict)(unsigned char header);

int H264Verdict(unsigned char header)
{
    // The low five bits are the type: 0x65 gives 5, a key slice, and 0x41 gives 1. A parameter set
    // such as 0x67 gives 7 and leaves the question to the next unit.
    const int type = header & 0x1F;
    if (type == 5)
        return 1;
    if (type == 1)
        return 0;
    return -1;
}

int H265Verdict(unsigned char header)
{
    // In H.265 the type sits in bits 1 to 6: 0x26 gives 19, random access, and 0x40 gives 32, a
    // parameter set that decides nothing.
    const int type = (header >> 1) & 0x3F;
    if (type >= 16 && type <= 21)
        return 1;
    if (type <= 14 && (type % 2) == 0)
        return 0;
    return -1;
}

quint32 ReadBE32(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Whether the data splits exactly into 4-byte length-prefixed NAL units.
bool IsLengthPrefixed(const unsigned char *data, unsigned int size)
{
    unsigned int pos = 0;
    while (pos + 4 <= size) {
        // Held in 64 bits, so that adding the position to a huge length cannot wrap around and
        // pass the size check.
        const quint64 len = ReadBE32(data + pos);
        pos += 4;
        if (len == 0 || pos + len > size)
            return false;
        pos += static_cast<unsigned int>(len);
    }
    // One to three bytes left over mean that the data is not made of such units.
    return pos == size;
}

bool ScanAnnexB(const unsigned char *data, unsigned int size, NalVerdict verdict)
{
    // A start code is two or more zero bytes followed by 01; encoders put the 3-byte form in
    // front of slices that follow parameter sets, so both forms count.
    unsigned int zeros = 0;
    unsigned int i = 0;
    while (i < size) {
        const unsigned char b = data[i];
        if (b == 0) {
            ++zeros;
            ++i;
            continue;
        }
        // The unit's header byte follows the start code and must lie inside the data.
        if (b == 1 && zeros >= 2 && i + 1 < size) {
            const int v = verdict(data[i + 1]);
            // The first unit with a verdict settles the frame; units before it are only stepped
            // over.
            if (v >= 0)
                return v == 1;
            i += 2;
            zeros = 0;
            continue;
        }
        zeros = 0;
        ++i;
    }
    return false;
}

bool ScanLengthPrefixed(const unsigned char *data, unsigned int size, NalVerdict verdict)
{
    if (size <= 4)
        return false;
    unsigned int pos = 0;
    while (pos + 4 < size) {
        const quint64 len = ReadBE32(data + pos);
        // An empty unit has no header byte, so just its prefix is skipped.
        if (len == 0) {
            pos += 4;
            continue;
        }
        // Asked before the length is checked, so a unit cut off at the end is still judged by its
        // header. The loop condition guarantees that this byte exists.
        const int v = verdict(data[pos + 4]);
        if (v >= 0)
            return v == 1;
        if (pos + 4 + len > size)
            return false;
        pos += 4 + static_cast<unsigned int>(len);
    }
    return false;
}

bool IsIdr(const unsigned char *data, unsigned int size, NalVerdict verdict)
{
    // The checks below read four bytes.
    if (!data || size <= 3)
        return false;
    const bool long4 = data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1;
    // A leading 00 00 01 is also a start code, unless the data is length-prefixed units
    // whose first length happens to lie between 256 and 511.
    const bool short3 = data[0] == 0 && data[1] == 0 && data[2] == 1 && !IsLengthPrefixed(data, size);
    if (long4 || short3)
        return ScanAnnexB(data, size, verdict);
    return ScanLengthPrefixed(data, size, verdict);
}

}  // namespace DecoderUtils_

namespace DecoderUtils {

bool IsPcmFourcc(unsigned int fourcc)
{
    return fourcc == VTRY_FOURCC('a', 'r', 'a', 'w') || fourcc == VTRY_FOURCC('s', 'o', 'w', 't') ||
           fourcc == VTRY_FOURCC('t', 'w', 'o', 's');
}

unsigned int PcmFourcc(unsigned int fourcc, int bitsPerSample)
{
    // Bits are rounded up to whole bytes: 12 gives 2 and 20 gives 3, while 0 bits are refused.
    const int bytes = (bitsPerSample + 7) / 8;
    if (bytes < 1 || bytes > 4)
        return 0;
    // The three tables differ in 8-bit signedness and byte order: this one has unsigned 8-bit
    // samples, the next signed ones, and both are little-endian above that. The last is signed and
    // big-endian.
    if (fourcc == VTRY_FOURCC('a', 'r', 'a', 'w')) {
        static const unsigned int kRaw[4] = {VTRY_FOURCC('u', '8', ' ', ' '), VTRY_FOURCC('s', '1', '6', 'l'),
                                             VTRY_FOURCC('s', '2', '4', 'l'),
                                             VTRY_FOURCC('s', '3', '2', 'l')};
        return kRaw[bytes - 1];
    }
    if (fourcc == VTRY_FOURCC('s', 'o', 'w', 't')) {
        static const unsigned int kSowt[4] = {
            VTRY_FOURCC('s', '8', ' ', ' '), VTRY_FOURCC('s', '1', '6', 'l'), VTRY_FOURCC('s', '2', '4', 'l'),
            VTRY_FOURCC('s', '3', '2', 'l')};
        return kSowt[bytes - 1];
    }
    if (fourcc == VTRY_FOURCC('t', 'w', 'o', 's')) {
        static const unsigned int kTwos[4] = {
            VTRY_FOURCC('s', '8', ' ', ' '), VTRY_FOURCC('s', '1', '6', 'b'), VTRY_FOURCC('s', '2', '4', 'b'),
            VTRY_FOURCC('s', '3', '2', 'b')};
        return kTwos[bytes - 1];
    }
    return 0;
}

IFrameFunc GetIFrameFunc(unsigned int codec)
{
    switch (codec) {
        case VTRY_FOURCC('a', 'v', 'c', '1'):
        case VTRY_FOURCC('h', '2', '6', '4'):
            return &IsH264IdrFrame;
        case VTRY_FOURCC('h', 'e', 'v', 'c'):
            return &IsH265IdrFrame;
        case VTRY_FOURCC('m', 'p', '4', 'v'):
            return &IsMpeg4IFrame;
        default:
            // For other codecs each frame is taken as a starting point, since DummyFunc() says yes
            // to everything.
            return &DummyFunc;
    }
}

bool DummyFunc(const unsigned char *, unsigned int)
{
    return true;
}

bool IsH264IdrFrame(const unsigned char *data, unsigned int size)
{
    return DecoderUtils_::IsIdr(data, size, &DecoderUtils_::H264Verdict);
}

bool IsH265IdrFrame(const unsigned char *data, unsigned int size)
{
    return DecoderUtils_::IsIdr(data, size, &DecoderUtils_::H265Verdict);
}

bool IsMpeg4IFrame(const unsigned char *data, unsigned int size)
{
    if (!data)
        return false;
    unsigned int zeros = 0;
    for (unsigned int i = 0; i < size; ++i) {
        if (data[i] == 0) {
            ++zeros;
            continue;
        }
        // The code 00 00 01 B6 starts a picture, and the top two bits of the byte after it are its
        // coding type, 0 for an intra picture: 0x10 gives true, 0x50 gives false.
        if (data[i] == 1 && zeros >= 2 && i + 1 < size && data[i + 1] == 0xB6) {
            if (i + 2 >= size)
                return false;
            return (data[i + 2] & 0xC0) == 0;
        }
        zeros = 0;
    }
    return false;
}

bool IsAnnexBNal(const unsigned char *data, int size)
{
    return data && size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1;
}

void TransferToAnnexB(unsigned char *data, unsigned int size)
{
    // Data that already begins with a four-byte start code is left alone, so a second call changes
    // nothing.
    if (!data || size < 4 || IsAnnexBNal(data, static_cast<int>(size)))
        return;
    unsigned int pos = 0;
    while (pos + 4 <= size) {
        // The length has to be read before the start code overwrites it. Both take four bytes, so
        // the data is converted in place: a first length of 5 puts the next prefix at offset 9.
        const quint64 len = DecoderUtils_::ReadBE32(data + pos);
        data[pos] = 0;
        data[pos + 1] = 0;
        data[pos + 2] = 0;
        data[pos + 3] = 1;
        pos += 4;
        // A last unit that is cut short keeps the start code just written, and the walk ends
        // there.
        if (pos + len > size)
            break;
        pos += static_cast<unsigned int>(len);
    }
}

bool IsMpeg4VisualObjectSequence(const unsigned char *data, unsigned int size)
{
    return data && size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0xB0;
}

bool FindMjpegData(unsigned char *&data, int &size)
{
    if (!data || size <= 21)
        return false;
    // The picture's start marker is searched for in the first 100 bytes only, which lets a short
    // header stand before it.
    const int limit = size < 100 ? size : 100;
    for (int i = 0; i + 1 < limit; ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0xD8) {
            // The caller's pointer and size move to the marker, even if the end marker checked
            // next is missing. With the marker at 8, a size of 1000 becomes 992.
            data += i;
            size -= i;
            return size >= 4 && data[size - 2] == 0xFF && data[size - 1] == 0xD9;
        }
    }
    return false;
}

bool PrintExtraData(const unsigned char *data, unsigned int size)
{
    if (!data)
        return false;
    for (unsigned int i = 0; i < size; i += 4) {
        fprintf(stderr, "PrintExtraData[");
        for (unsigned int j = i; j < i + 4 && j < size; ++j)
            fprintf(stderr, "0x%02x ", data[j]);
        fprintf(stderr, "]\n");
    }
    fprintf(stderr, "PrintExtraData NalType ");
    bool randomAccess = false;
    for (unsigned int i = 0; i + 3 < size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            // The type is taken from the H.265 position in the header byte, so the numbers printed
            // and the result fit that codec only.
            const int type = (data[i + 3] >> 1) & 0x3F;
            fprintf(stderr, "%d ", type);
            if (type >= 16 && type <= 21)
                randomAccess = true;
            // Together with the loop's own step this lands on the header byte just read.
            i += 2;
        }
    }
    fprintf(stderr, "\n");
    return randomAccess;
}

}  // namespace DecoderUtils
