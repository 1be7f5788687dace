#pragma once
// What changed when a camera editor asks the rule engine for a new selection: the rule scripts'
// own action numbers (DpCameraSelector::GetRuledSelection). REMOTE_CAP and SEL_FIRMWARE are the
// scripts' too; the editors never ask them. Constant data; any thread.

enum CAM_RULE_ACTION : int
{
    LOAD_OPTION = 0,
    REMOTE_CAP = 100,
    SEL_MODEL = 200,
    SEL_CHANNEL = 300,
    SEL_TV_STANDARD = 400,
    SEL_VIDEO_TYPE = 500,
    SEL_AUDIO_TYPE = 600,
    SEL_FOV = 700,
    SEL_STREAM_NO = 800,
    SEL_RESOLUTION = 900,
    SEL_FPS = 1000,
    SEL_BITRATE_CTRL = 1100,
    SEL_VBR = 1200,
    SEL_CBR = 1300,
    SEL_MOUNT_TYPE = 1400,
    SEL_FIRMWARE = 1500,
    SEL_VIDEO_MODE = 1600,
};
