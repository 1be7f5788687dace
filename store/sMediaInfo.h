#pragma once
// The media description of one playable source: PTZ abilities, the server that holds the
// source and how to reach it, live-view, recording and stream settings, fisheye and
// image-analysis data and flags for the media engine. A value type.

#include <json/json.h>
#include <QMap>
#include <QMetaType>
#include <QString>

#include "store/FisheyeRegionInfo.h"
#include "store/ImageAnalysisInfo.h"

enum VIDEO_TYPE : int
{
    VIDEO_TYPE_NONE = 0,
    VIDEO_TYPE_MJPEG = 1,
    VIDEO_TYPE_MPEG4 = 2,
    VIDEO_TYPE_H264 = 3,
    VIDEO_TYPE_EMAP_IMAGE = 4,
    VIDEO_TYPE_MXPEG = 5,
    VIDEO_TYPE_H265 = 6,
    VIDEO_TYPE_H264_PLUS = 7,
    VIDEO_TYPE_H265_PLUS = 8,
};

enum VIDEO_ROTATE : int
{
    VIDEO_ROTATE_0 = 0,
    VIDEO_ROTATE_90 = 1,
    VIDEO_ROTATE_180 = 2,
    VIDEO_ROTATE_270 = 3,
};

enum LAYOUT_ITEM_TYPE : int
{
    LAYOUT_ITEM_NONE = -2,
    LAYOUT_ITEM_UNSET = -1,
    LAYOUT_ITEM_CAMERA = 0,
    LAYOUT_ITEM_EMAP = 1,
    LAYOUT_ITEM_DOOR = 2,
    LAYOUT_ITEM_CAM_GROUP = 3,
    LAYOUT_ITEM_IOMODULE = 4,
    LAYOUT_ITEM_POS = 5,
    // A member layout of a sequence or alert layout.
    LAYOUT_ITEM_LAYOUT = 6,
    LAYOUT_ITEM_IVA_TASK = 7,
    LAYOUT_ITEM_IPSPEAKER = 8,
    LAYOUT_ITEM_IPSPEAKER_GRP = 9,
};

// The app a layout belongs to, sent as "appType" with every layout request.
enum LAYOUT_APP_TYPE : int
{
    LAYOUT_APP_LIVEVIEW = 0,
    LAYOUT_APP_TIMELINE = 1,
    LAYOUT_APP_LMX = 2,
};

enum CAM_PROFILE_TYPE : int
{
    CAM_PROFILE_HIGH = 0,
    CAM_PROFILE_BALANCED = 1,
    CAM_PROFILE_LOW = 2,
};

enum DROP_BLOCK_MODE : int
{
    DROP_BLOCK_NONE = 0,
    DROP_BLOCK_LIVE = 1,
    DROP_BLOCK_RECORDING = 2,
};

// The bits of a media description's PTZ capability (LensPtzCap::ptzCap), as the camera's
// "ptzCap" value sends them.
enum PTZ_CAP_BIT : int
{
    PTZ_CAP_PAN = 0x01,
    PTZ_CAP_TILT = 0x02,
    PTZ_CAP_ZOOM = 0x04,
    PTZ_CAP_HOME = 0x08,
    PTZ_CAP_ABS_POS = 0x10,
    PTZ_CAP_FOCUS = 0x20,
    PTZ_CAP_AUTO_FOCUS = 0x40,
    PTZ_CAP_IRIS = 0x80,
};

// The PTZ capability block at the head of a media description.
struct LensPtzCap
{
    int ptzCap = 0;
    int ptzContinuous = 0;
    int autoPan = 0;
    int ptzHomeType = 0;
    int ptzSpeedConfig = -1;
    int presetNum = 0;
    int reserved1 = 0;
    int ptzDirection = 0;
    bool autoFocus = false;
    bool objTrack = false;
    bool presetSpeed = false;
    int autoPanInitPos = -2;
    int autoPanPreSleepTime = 3;
};

struct LiveviewInfo
{
    bool liveFromCam = false;
    bool multicast = false;
    int rtspProtocol = 4;
    int rtspKeepAlive = 0;
    bool receivePocZero = false;
    bool instantPlay = false;
    int status = 1;
    bool wiperCap = false;
    bool ledCap = false;
    bool speedDryCap = false;
    int itemId = 0;
    int operationPriv = 0;
    bool speakerOnly = false;
    bool speakerHasCamera = false;
    bool pairedSpeakerEnabled = false;
    int speakerLiveAudioSrc = 0;  // copied from the speaker record
    int speakerId = 0;
    int speakerIdOnRec = 0;  // the speaker's id on its recording server
    int speakerServerId = 0;
    int reserved1 = 0;
    bool analyticsTask = false;
    bool liveBuffering = false;
    int liveBufferingSec = 0;
    int taskStreamProfile = 1;
    Json::Value taskJson;
    // The stream is fixed by the item's own settings (explicitProfile) instead of the cell.
    bool explicitSettings = false;
    int explicitProfile = 1;
    // A speaker item: its pairing mode (0 plays the paired speaker with the camera) and status.
    int pairSpeakerMode = 0;
    int speakerStatus = 10;
};

struct RecordingInfo
{
    int recordingId = 0;
    QString folder;
    QString fileName;
    int seekMs = 0;
    int offsetMs = 0;
    int startTime = 0;
    int stopTime = 0;
    int frameCount = 0;
    int recEvtType = 0;
};

struct StreamProfile
{
    int stmNo = 0;
    int width = 0;
    int height = 0;
    int fps = 0;
    QString camPath;
};

struct StreamInfo
{
    int stmType = 0;
    CAM_PROFILE_TYPE profile = CAM_PROFILE_BALANCED;
    int stmNo = 0;
    QMap<CAM_PROFILE_TYPE, int> profileToStm;
    QMap<int, StreamProfile> stmProfiles;
    bool thirdStream = false;
    int defLiveProfile = 1;
    int advLiveMode = 0;
    int advLiveProfile = 1;
    QString advLiveTrigEvt;
    bool advLiveTrigSingle = false;
    int advLiveMinDuration = 10;

    StreamProfile GetStreamProfile(CAM_PROFILE_TYPE type) const
    {
        return stmProfiles.value(profileToStm.value(type, 0), StreamProfile());
    }
    StreamProfile GetStreamProfile() const { return stmProfiles.value(stmNo, StreamProfile()); }
};

struct sMediaInfo : public LensPtzCap
{
    int videoRotation = 0;
    VIDEO_TYPE videoType = VIDEO_TYPE_NONE;
    LAYOUT_ITEM_TYPE itemType = LAYOUT_ITEM_UNSET;
    LiveviewInfo lvInfo;
    RecordingInfo recInfo;
    StreamInfo streamInfo;
    int privilege = 0;
    int reserved2 = 0;
    FisheyeRegionInfo fisheyeRegion;
    ImageAnalysisInfo imageAnalysis;
    QString serverAddress;
    int serverPort = 0;
    int serverId = 0;
    int cameraId = 0;
    int mountId = 0;
    int archId = 0;
    QString cameraName;
    QString name;
    QString path;
    QString vendor;
    QString cookie;
    bool allowHwAcc = false;
    bool hasAudio = false;
    bool audioOut = false;
    bool disableRec = false;
    bool useTls = false;
    bool g726LE = false;
    bool websocket = false;
    bool reverse = false;
    DROP_BLOCK_MODE dropFrameMode = DROP_BLOCK_LIVE;
    bool stopWhenEOF = true;
    int reserved3 = -1;
    int deviceType = 1;
    QString audioCodec;
};

Q_DECLARE_METATYPE(sMediaInfo)
