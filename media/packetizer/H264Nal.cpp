/*
 * Converts NAL units between their stored forms. The avcC conversion supplies a walk over the
 * record's arrays, which the two-pass converter runs once to measure and once to copy, both times
 * through the same unit copier, so the measured size and the bytes written agree. Buffers from
 * malloc pass to the caller.
 */
#include "media/packetizer/H264Nal.h"

#include <cstdlib>
#include <cstring>

#include "media/Block.h"

void CreateDecodedNAL(uint8_t **out, int *outLen, const uint8_t *data, int size)
{
    *out = nullptr;
    *outLen = 0;
    if (size <= 0)
        return;
    uint8_t *dst = static_cast<uint8_t *>(malloc(static_cast<size_t>(size)));
    if (!dst)
        return;
    int n = 0;
    int zeros = 0;
    for (int i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        if (zeros >= 2 && b == 0x03 && i + 1 < size) {
            // The run restarts after a dropped byte. In 00 00 03 03 01 just the first 03 goes,
            // giving 00 00 03 01; with the count kept, the second would go too.
            zeros = 0;
            continue;
        }
        zeros = b == 0 ? zeros + 1 : 0;
        dst[n++] = b;
    }
    *out = dst;
    *outLen = n;
}

Block *CreateAnnexbNAL(const uint8_t *data, int size)
{
    if (size < 0)
        return nullptr;
    Block *b = new Block(size + 4);
    if (b->size != size + 4) {
        delete b;
        return nullptr;
    }
    static const uint8_t kStartCode[4] = {0, 0, 0, 1};
    memcpy(b->buffer, kStartCode, 4);
    if (size > 0)
        memcpy(b->buffer + 4, data, static_cast<size_t>(size));
    return b;
}

bool CopyConfigRecordUnits(const uint8_t *record, int size, int count, int *pos, uint8_t *out, int *written)
{
    for (int i = 0; i < count; ++i) {
        if (size - *pos < 2)
            return false;
        // The length is big-endian: 00 19 means 25 bytes, which moves `*pos` by 27 in total and
        // `*written` by 29, as the 2 length bytes become a 4-byte start code.
        const int len = (record[*pos] << 8) | record[*pos + 1];
        *pos += 2;
        if (len > size - *pos)
            return false;
        if (out) {
            memcpy(out + *written, "\0\0\0\1", 4);
            memcpy(out + *written + 4, record + *pos, static_cast<size_t>(len));
        }
        *written += 4 + len;
        *pos += len;
    }
    return true;
}

uint8_t *ConfigRecordToAnnexB(const uint8_t *record, int size, ConfigRecordWalk walk, int *outSize)
{
    // A first pass measures and checks, a second copies.
    uint8_t *out = nullptr;
    int total = 0;
    for (int pass = 0; pass < 2; ++pass) {
        int written = 0;
        if (!walk(record, size, out, &written)) {
            // In the first pass `out` is still null, which free accepts.
            free(out);
            return nullptr;
        }
        if (pass == 0) {
            total = written;
            if (total == 0)
                return nullptr;
            out = static_cast<uint8_t *>(malloc(static_cast<size_t>(total)));
            if (!out)
                return nullptr;
        }
    }
    *outSize = total;
    return out;
}

uint8_t *h264_avcC_to_AnnexB_NAL(const uint8_t *record, int size, int *outSize, int *lengthSize)
{
    *outSize = 0;
    if (!record || size < 12)
        return nullptr;
    *lengthSize = (record[4] & 0x03) + 1;
    // The SPS array (a 5-bit count), then the PPS array (an 8-bit count).
    return ConfigRecordToAnnexB(
        record, size,
        [](const uint8_t *record, int size, uint8_t *out, int *written) {
            int pos = 5;
            for (int kind = 0; kind < 2; ++kind) {
                // A record that ends right after its SPS array is accepted as having no PPS; one
                // that ends inside an array is rejected by the copier.
                if (pos >= size)
                    break;
                const int count = kind == 0 ? (record[pos] & 0x1F) : record[pos];
                ++pos;
                if (!CopyConfigRecordUnits(record, size, count, &pos, out, written))
                    return false;
            }
            return true;
        },
        outSize);
}
