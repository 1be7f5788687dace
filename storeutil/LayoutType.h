#pragma once
// The kinds of layouts and of decoder-device channels; their values are part of the server's
// layout format (LAYOUT_ITEM_TYPE and LAYOUT_APP_TYPE live with the media description in store/).

// Layout types travel as plain ints (the source tree declares the same typedef); the values:
typedef int LAYOUT_TYPE;
enum LAYOUT_TYPE_VALUE : int
{
    LAYOUT_TYPE_ALERT = -3,      // a list of layouts; shows the one holding an alerting item
    LAYOUT_TYPE_CAM_GROUP = -2,  // the cameras of one camera group
    LAYOUT_TYPE_NONE = -1,
    LAYOUT_TYPE_SEQUENCE = 0,  // a list of layouts shown in turn
    LAYOUT_TYPE_1 = 1,
    LAYOUT_TYPE_4 = 4,
    LAYOUT_TYPE_6 = 6,    // one 2 x 2 cell and five single cells on 3 x 3
    LAYOUT_TYPE_9 = 9,
    LAYOUT_TYPE_10 = 10,  // two 2 x 2 cells and eight single cells on 4 x 4
    LAYOUT_TYPE_13 = 13,  // one 2 x 2 cell in the centre and twelve single cells on 4 x 4
    LAYOUT_TYPE_14 = 14,  // one 2 x 2 cell top left and twelve single cells on 4 x 4
    LAYOUT_TYPE_16 = 16,
    LAYOUT_TYPE_25 = 25,
    LAYOUT_TYPE_36 = 36,
    LAYOUT_TYPE_49 = 49,
    LAYOUT_TYPE_64 = 64,
    LAYOUT_TYPE_81 = 81,
    LAYOUT_TYPE_100 = 100,
};

// The channel type of a decoder-device layout; other values have no item type.
enum LMX_LAYOUT_CH_TYPE : int
{
    LMX_LAYOUT_CH_NONE = 0,
    LMX_LAYOUT_CH_CAMERA = 1,
    LMX_LAYOUT_CH_EMAP = 2,
};
