/*
 * Recognises which caption form a piece of user data has by its leading bytes and turns its byte
 * pairs into three-byte entries appended to one buffer. Extraction adds to what earlier calls
 * left, so the consumer flushes between uses. The form parsed last decides `reorder`.
 */
#include "media/packetizer/CCData.h"

#include <cstring>

#include "media/packetizer/BitStream.h"

namespace CCData {

void Append(__tag_CC_DATA *cc, int field, uint8_t b1, uint8_t b2)
{
    // Field 0 marks entries 0 and 1, field 1 marks entries 2 and 3. Callers check the room before
    // they call, as nothing is checked here.
    cc->present[2 * field] = true;
    cc->present[2 * field + 1] = true;
    cc->data[cc->data_len++] = static_cast<uint8_t>(field);
    cc->data[cc->data_len++] = b1;
    cc->data[cc->data_len++] = b2;
}

bool Starts(const uint8_t *data, const char *signature, int n)
{
    return memcmp(data, signature, static_cast<size_t>(n)) == 0;
}

void ExtractAtsc(__tag_CC_DATA *cc, const uint8_t *data, int len)
{
    if (len < 8)
        return;
    const uint8_t flags = data[5];
    const int count = flags & 0x1F;
    // Triplets start at byte 7 and a 0xFF marker follows them. With a count of 2 they fill bytes 7
    // to 12, the marker is byte 13, and at least 14 bytes are needed.
    if (!(flags & 0x40) || count == 0 || len < 8 + 3 * count || data[7 + 3 * count] != 0xFF)
        return;
    for (int i = 0; i < count; ++i) {
        const uint8_t *t = data + 7 + 3 * i;
        // This lets through first bytes 0xFC and 0xFD, whose lowest bit is the field; 0xFE and
        // 0xFF are dropped.
        if ((t[0] & 0xFC) != 0xFC || (t[0] & 0x02))
            continue;
        if (cc->data_len + 3 > CC_MAX_DATA_SIZE)
            continue;
        Append(cc, t[0] & 0x01, t[1], t[2]);
    }
    cc->reorder = true;
}

void ExtractDvd(__tag_CC_DATA *cc, const uint8_t *data, int len)
{
    if (len < 6)
        return;
    const bool truncated = data[4] & 0x01;
    const int pairs = (data[4] >> 1) & 0x0F;
    const int firstField = (data[4] & 0x80) ? 0 : 1;  // position in a pair of field 1's triplet
    // A truncated block lacks the second triplet of its last pair. For data[4] = 0x85 there are 2
    // pairs, truncated, field 1 first, so 5 + 12 - 3 = 14 bytes suffice.
    if (len < 5 + 6 * pairs - (truncated ? 3 : 0))
        return;
    const uint8_t *t = data + 5;
    for (int i = 0; i < pairs; ++i) {
        for (int j = 0; j < 2; ++j, t += 3) {
            if (truncated && i == pairs - 1 && j == 1)
                break;
            if (t[0] != 0xFF && t[0] != 0xFE)
                continue;
            if (cc->data_len + 3 > CC_MAX_DATA_SIZE)
                continue;
            Append(cc, j == firstField ? 0 : 1, t[1], t[2]);
        }
    }
    cc->reorder = false;
}

void ExtractReplayTv(__tag_CC_DATA *cc, const uint8_t *data)
{
    // Room for both triplets is checked at once, so the two fields are stored together or not at
    // all.
    if (cc->data_len + 6 > CC_MAX_DATA_SIZE)
        return;
    Append(cc, 1, data[2], data[3]);
    Append(cc, 0, data[6], data[7]);
    cc->reorder = false;
}

void ExtractScte20(__tag_CC_DATA *cc, const uint8_t *data, int len)
{
    __tag_BITS_STREAN bs;
    BitStreamInit(&bs, data + 2, static_cast<size_t>(len - 2));
    const int count = static_cast<int>(BitStreamRead(&bs, 5));
    for (int i = 0; i < count; ++i) {
        BitStreamSkip(&bs, 2);
        const int fieldIndex = static_cast<int>(BitStreamRead(&bs, 2));
        BitStreamSkip(&bs, 5);
        uint8_t pair[2];
        for (uint8_t &byte : pair) {
            byte = 0;
            // Caption bytes arrive least significant bit first: a 1 followed by seven 0 bits gives
            // 0x01. An entry takes 2 + 2 + 5 + 16 + 1 = 26 bits, and skipped entries are still
            // read in full to keep the position.
            for (int k = 0; k < 8; ++k)
                byte |= static_cast<uint8_t>(BitStreamRead1(&bs) << k);
        }
        BitStreamSkip(&bs, 1);
        if (fieldIndex != 1 && fieldIndex != 2)
            continue;
        if (cc->data_len + 6 > CC_MAX_DATA_SIZE)
            continue;
        Append(cc, fieldIndex - 1, pair[0], pair[1]);
    }
    cc->reorder = true;
}

}  // namespace CCData

void CCDataInit(__tag_CC_DATA *cc)
{
    for (bool &p : cc->present)
        p = false;
    cc->reorder = false;
    cc->data_len = 0;
}

void CCDataFlush(__tag_CC_DATA *cc)
{
    cc->data_len = 0;
}

void CCDataExtract(__tag_CC_DATA *cc, const uint8_t *data, int len)
{
    // Four bytes cover the longest signature compared below; forms that read further check their
    // own length.
    if (!data || len < 4)
        return;
    if (CCData::Starts(data, "GA94", 4) && len >= 5 && data[4] == 0x03) {
        CCData::ExtractAtsc(cc, data, len);
    } else if (CCData::Starts(data, "\x43\x43\x01\xF8", 4)) {
        CCData::ExtractDvd(cc, data, len);
    } else if (len >= 8 &&
               ((CCData::Starts(data, "\xBB\x02", 2) && CCData::Starts(data + 4, "\xCC\x02", 2)) ||
                (CCData::Starts(data, "\x99\x02", 2) && CCData::Starts(data + 4, "\xAA\x02", 2)))) {
        CCData::ExtractReplayTv(cc, data);
    } else if (CCData::Starts(data, "\x03\x81", 2) || CCData::Starts(data, "\x03\x01", 2)) {
        CCData::ExtractScte20(cc, data, len);
    }
}
