#pragma once
// Closed captions carried in video user data: extraction of the caption byte pairs of the four
// user-data forms met in the field (ATSC A/53 "GA94", DVD, ReplayTV, SCTE 20) into triplets
// (field, byte 1, byte 2). The buffer is fixed-size; a form that does not fit adds nothing more.
// No locking.

#include <cstdint>

enum : int
{
    CC_MAX_DATA_SIZE = 3600,
};

struct __tag_CC_DATA
{
    bool present[4];  // 0 and 1: field 1 data seen; 2 and 3: field 2 data seen
    bool reorder;     // the captions follow the pictures' presentation order
    int data_len;
    uint8_t data[CC_MAX_DATA_SIZE];
};

void CCDataInit(__tag_CC_DATA *cc);
// Clears the data only (presence and reordering stay).
void CCDataFlush(__tag_CC_DATA *cc);
void CCDataExtract(__tag_CC_DATA *cc, const uint8_t *data, int len);
