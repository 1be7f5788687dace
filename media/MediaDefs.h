#pragma once
// Vocabulary shared by every part of the media engine: module types, result codes, player
// modes, stream kinds and the reference of a synchronised playback.

#include <QtGlobal>

// LiveviewInfo, RecordingInfo, VIDEO_TYPE and DROP_BLOCK_MODE come with the media description.
#include "store/sMediaInfo.h"

// Module types; a module's type mask is 1 << id.
enum MODULE_ID : int
{
    MOD_ACCESS = 0,
    MOD_STREAM = 1,
    MOD_DEMUX = 2,
    MOD_ACCESS_DEMUX = 3,
    MOD_DECODER_VIDEO = 4,
    MOD_DECODER_AUDIO = 5,
    MOD_VIDEO_OUT = 6,
    MOD_AUDIO_OUT = 7,
    MOD_TOTAL = 8,
};

// Names of the module types, indexed by id, for log lines.
extern const char *const g_ModuleNames[MOD_TOTAL];

// Maps a one-bit type mask back to its id; -1 when the mask names no single id.
int ModuleIdFromFlag(unsigned int flag);

// Result codes, one family of 0x1000 per module kind; the base of a family is success.
enum MEDIA_RESULT : int
{
    MODULE_THREAD_SUCCESS = 0x1000,
    MODULE_THREAD_FAILED = 0x1005,
    ACCESS_SUCCESS = 0x2000,
    DEMUX_SUCCESS = 0x3000,
    DECODER_SUCCESS = 0x4000,
    BLOCK_SUCCESS = 0x5000,
    BLOCK_ERROR_WAKEUP = 0x5001,
    BLOCK_ERROR_MEM = 0x5002,
    VIDEO_OUT_SUCCESS = 0x6000,
    AUDIO_OUT_SUCCESS = 0x7000,
};

// 0 none, 1 live view, 2 recording playback.
enum MEDIA_PLAYER_MODE : int
{
    MEDIA_PLAYER_MODE_NONE = 0,
    MEDIA_PLAYER_MODE_LIVEVIEW = 1,
    MEDIA_PLAYER_MODE_PLAYBACK = 2,
};

// Kind of an elementary stream as the clock sees it.
enum MediaES : int
{
    MEDIA_ES_VIDEO = 1,
    MEDIA_ES_AUDIO = 2,
};

// Reference of a synchronised playback of several players; -1 = unset.
struct SyncInfo
{
    bool blSyncMode = false;
    qint64 sysRefTime = -1;     // ms, wall clock
    qint64 streamRefTime = -1;  // ms, recording time
};
