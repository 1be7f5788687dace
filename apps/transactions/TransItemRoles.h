#pragma once
// The item data roles of a transaction row (TRANS_ITEM_ROLE): one QStandardItem per record of a
// "BORV.Vantory.Transactions.Transaction" "Enum" reply, filled by TransRecord. They are the
// recording rows' roles (REC_ITEM_ROLE) under the names a transaction gives them, so that the
// recording player, RecUtils and the recording row painting read a transaction as a clip; the
// transaction's own members sit in that table's transaction block. One numbering, no second.

#include "apps/recording/RecUtils.h"
#include "storeutil/TransUtils.h"

enum TRANS_ITEM_ROLE : int
{
    TRANS_ROLE_EVENT_ID = REC_ROLE_ID,                    // 256 "eventId": the recording event
    TRANS_ROLE_DEV_KIND = REC_ROLE_SRC_KIND,              // 257 REC_SRC_TRANSACTION
    TRANS_ROLE_CRV_ID = REC_ROLE_CRV_ID,                  // 258 "crvId"
    TRANS_ROLE_POS_HOST_ID = REC_ROLE_CAM_ID,             // 259 the global POS device record's id
    TRANS_ROLE_POS_ID = REC_ROLE_CAM_ID_ON_REC,           // 260 "pos_id"
    TRANS_ROLE_REC_CRV_ID = REC_ROLE_PLAY_CRV_ID,         // 261 "crvId": the recording's server
    TRANS_ROLE_CAMERA_ID = REC_ROLE_PLAY_CAM_ID_ON_REC,   // 263 "camera_id"
    TRANS_ROLE_MOUNT_ID = REC_ROLE_MOUNT_ID,              // 264 0
    TRANS_ROLE_ARCH_ID = REC_ROLE_ARCH_ID,                // 265 0
    TRANS_ROLE_POS_NAME = REC_ROLE_CAM_NAME,              // 269
    TRANS_ROLE_CAMERA_NAME = REC_ROLE_DISP_CAM_NAME,      // 270
    TRANS_ROLE_FOLDER = REC_ROLE_FOLDER,                  // 271
    TRANS_ROLE_FILE_NAME = REC_ROLE_FILE_NAME,            // 272
    TRANS_ROLE_START_TIME = REC_ROLE_START_TIME,          // 273 the clip's start, UTC seconds
    TRANS_ROLE_STOP_TIME = REC_ROLE_STOP_TIME,            // 274 the clip's end, UTC seconds
    TRANS_ROLE_START_OFFSET = REC_ROLE_OFFSET_TIME,       // 276
    TRANS_ROLE_FRAME_COUNT = REC_ROLE_FRAME_COUNT,        // 277
    TRANS_ROLE_VIDEO_TYPE = REC_ROLE_VIDEO_TYPE,          // 278
    TRANS_ROLE_SIZE_MB = REC_ROLE_SIZE,                   // 279 decimal megabytes
    TRANS_ROLE_VIDEO_WIDTH = REC_ROLE_RESO_W,             // 280
    TRANS_ROLE_VIDEO_HEIGHT = REC_ROLE_RESO_H,            // 281
    TRANS_ROLE_HAS_AUDIO = REC_ROLE_HAS_AUDIO,            // 282
    TRANS_ROLE_LOCK = REC_ROLE_LOCKED,                    // 283
    TRANS_ROLE_RECORDING = REC_ROLE_RECORDING,            // 284
    TRANS_ROLE_DELETED = REC_ROLE_MARK_AS_DEL,            // 287 written by the transaction player
    TRANS_ROLE_PLAYABLE = REC_ROLE_PLAYABLE,              // 288 true
    TRANS_ROLE_DURATION_TEXT = REC_ROLE_DURATION_TEXT,    // 290 "hh:mm:ss"
    TRANS_ROLE_PLAYING = REC_ROLE_PLAYING,                // 299 written by the recording player
    TRANS_ROLE_LOADING = REC_ROLE_FLUSHING,               // 300 written by the recording player
    TRANS_ROLE_REC_KIND = REC_ROLE_EVENT_TYPE,            // 302 REC_EVENT_TRANSACTION
    TRANS_ROLE_DL_CAMERA_NAME = REC_ROLE_DOWNLOAD_NAME,   // 303
    TRANS_ROLE_BEGIN_TMSTMP = REC_ROLE_TRANS_BEGIN_TMSTMP,              // 307
    TRANS_ROLE_CLOSING = REC_ROLE_TRANS_CLOSING,                        // 308
    TRANS_ROLE_CONTENT = REC_ROLE_TRANS_CONTENT,                        // 309 Json::Value
    TRANS_ROLE_END_TMSTMP = REC_ROLE_TRANS_END_TMSTMP,                  // 310
    TRANS_ROLE_ID = REC_ROLE_TRANS_ID,                                  // 311
    TRANS_ROLE_STATUS = REC_ROLE_TRANS_STATUS,                          // 312
    TRANS_ROLE_TRANSACTION_ID = REC_ROLE_TRANS_TRANSACTION_ID,          // 313 the selection key
    TRANS_ROLE_POSEVENT_IDS = REC_ROLE_TRANS_POSEVENT_IDS,              // 314
    TRANS_ROLE_VOLUME = REC_ROLE_TRANS_VOLUME,                          // 315
    TRANS_ROLE_CUSTOM_END_TIME = REC_ROLE_TRANS_CUSTOM_END_TIME,        // 316
    TRANS_ROLE_DISPLAY_MODE = REC_ROLE_TRANS_DISPLAY_MODE,              // 317 1 when missing
    TRANS_ROLE_G726_LE = REC_ROLE_G726_LE,                // 321
};

static_assert(TRANS_ROLE_BEGIN_TMSTMP == TransUtils::kBeginTimeRole, "the date text reads the begin time role");
static_assert(TRANS_ROLE_CAMERA_ID == 263 && TRANS_ROLE_LOADING == 300 && TRANS_ROLE_DISPLAY_MODE == 317,
              "transaction rows keep the recording rows' numbering");
