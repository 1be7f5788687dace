#pragma once
// What every camera editor offers to the edit commands and to its pages: the field widgets by
// index (CAMERA_EDITOR_IDX), their visibility, the command queue, the data sources the commands
// read (vendor list, capability source, rule engine, saved camera, recording shares, I/O module
// capabilities) and a few tests on the camera currently chosen in the editor. The full editor,
// the quick editor and the batch wizard's model filter implement it; a command never knows which
// editor or page it works on: it asks for an index and gets a widget or null.
//
// A mix-in, not a QObject. GetEditor answers null for a page not built yet, a field the editor
// does not have and an index that names no field; callers cast the widget to the kit class the
// field uses and treat a failed cast like null. The queue operations do nothing without an
// executor. The tests on the current camera read the fields through GetEditor (empty options)
// and answer neutrally (false, empty text, 0 or "1") with an error line when a field is missing.
// GUI thread only.

#include <QList>
#include <QString>
#include <QVariant>

class AbstractCamEditCmd;
class CamEditCmdExecutor;
class CamInfo;
class CameraCapInfo;
class CameraVendorInfo;
class DpCameraSelector;
class IOModuleCap;
class ShareFolderInfo;
class QWidget;

// The field widgets of the editor pages, 0 to 189; each page owns a range (the page in brackets
// holds the widgets). For 28 to 36 the first option of GetEditor and SetEditorVisible is the
// stream number, 1 to 6, of the profile group meant; every other index ignores the options.
enum CAMERA_EDITOR_IDX : int
{
    // Device page (0 to 20). 0 to 2, 13 and 17 to 20 are BorvLineEdit; 3 and 4 are
    // BorvEditableComboBox with the vendor and model keys as item data ("User" for a
    // user-defined source); 5 to 12 are BorvComboBox (12: item data 1 RTSP stream, 2 HTTP
    // stream, 3 MP4 file); 14 and 15 are BorvElideLabel (15 keeps "file:" and the server path
    // as its empty text); 16 is the test connection button (BorvButton).
    EDITOR_IDX_NAME = 0,
    EDITOR_IDX_IP = 1,
    EDITOR_IDX_PORT = 2,
    EDITOR_IDX_BRAND = 3,
    EDITOR_IDX_MODEL = 4,
    EDITOR_IDX_FIRMWARE = 5,
    EDITOR_IDX_VIDEO_MODE = 6,
    EDITOR_IDX_TV_STANDARD = 7,
    EDITOR_IDX_CHANNEL = 8,
    EDITOR_IDX_MOUNT_TYPE = 9,
    EDITOR_IDX_SOURCE_TYPE = 12,
    EDITOR_IDX_SOURCE_PATH = 13,
    EDITOR_IDX_SOURCE_PROTOCOL = 14,
    EDITOR_IDX_SOURCE_FILE = 15,
    EDITOR_IDX_TEST_CONNECTION = 16,
    EDITOR_IDX_CLIENT_ID = 17,
    EDITOR_IDX_CLIENT_SECRET = 18,
    EDITOR_IDX_USER = 19,
    EDITOR_IDX_PASSWORD = 20,
    // Video page with its stream profile groups (10, 11, 22 to 36).
    EDITOR_IDX_VIDEO_FORMAT = 10,
    EDITOR_IDX_AUDIO_FORMAT = 11,
    EDITOR_IDX_VIDEO_GENERAL = 22,
    EDITOR_IDX_FOV = 23,
    EDITOR_IDX_STREAM_ALLOCATION = 24,
    EDITOR_IDX_STREAM_HIGH_QUALITY = 25,
    EDITOR_IDX_STREAM_BALANCED = 26,
    EDITOR_IDX_STREAM_LOW_BANDWIDTH = 27,
    EDITOR_IDX_STREAM_PROFILE = 28,
    EDITOR_IDX_STREAM_RESOLUTION = 29,
    EDITOR_IDX_STREAM_FPS = 30,
    EDITOR_IDX_STREAM_BITRATE_CONTROL = 31,
    EDITOR_IDX_STREAM_QUALITY = 32,
    EDITOR_IDX_STREAM_BITRATE_LIST = 33,
    EDITOR_IDX_STREAM_BITRATE_RANGE = 34,
    EDITOR_IDX_STREAM_MAX_BITRATE = 35,
    EDITOR_IDX_STREAM_AVG_BITRATE = 36,
    // Recording page (39 to 51).
    EDITOR_IDX_PRERECORD_TIME = 39,
    EDITOR_IDX_POSTRECORD_TIME = 40,
    EDITOR_IDX_ESTIMATE_SPACE = 41,
    EDITOR_IDX_RECORD_FOLDER = 42,
    EDITOR_IDX_RECORD_PREFIX = 43,
    EDITOR_IDX_RECORD_FOLDER_ENABLE = 44,
    EDITOR_IDX_RECORD_PREFIX_ENABLE = 45,
    EDITOR_IDX_RECORD_STORAGE = 46,
    EDITOR_IDX_RECORD_STORAGE_INFO = 47,
    EDITOR_IDX_KEEP_DAYS_ENABLE = 48,
    EDITOR_IDX_KEEP_DAYS = 49,
    EDITOR_IDX_KEEP_SIZE_ENABLE = 50,
    EDITOR_IDX_KEEP_SIZE = 51,
    // Recording profile page (54 to 62).
    EDITOR_IDX_CONTINUOUS_PROFILE = 54,
    EDITOR_IDX_MOTION_PROFILE = 55,
    EDITOR_IDX_CUSTOM1_PROFILE = 56,
    EDITOR_IDX_CUSTOM2_PROFILE = 57,
    EDITOR_IDX_ADVANCE_RECORD_ENABLE = 58,
    EDITOR_IDX_ADVANCE_RECORD_DISABLE = 59,
    EDITOR_IDX_ADVANCE_RECORD_EVENT = 60,
    EDITOR_IDX_ADVANCE_RECORD_PROFILE = 61,
    EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION = 62,
    // Schedule page (65 to 70).
    EDITOR_IDX_SCHEDULE = 65,
    EDITOR_IDX_SCHEDULE_CUSTOM = 66,
    EDITOR_IDX_CUSTOM1_DETECT = 67,
    EDITOR_IDX_CUSTOM2_DETECT = 68,
    EDITOR_IDX_CUSTOM1_DI_DETECT = 69,
    EDITOR_IDX_CUSTOM2_DI_DETECT = 70,
    // Edge storage page (73 to 83).
    EDITOR_IDX_EDGE_ENABLE = 73,
    EDITOR_IDX_EDGE_REC_MODE = 74,
    EDITOR_IDX_EDGE_REC_DAYS = 75,
    EDITOR_IDX_EDGE_REC_START = 76,
    EDITOR_IDX_EDGE_REC_STOP = 77,
    EDITOR_IDX_EDGE_FORMAT = 78,
    EDITOR_IDX_EDGE_CHECK = 79,
    EDITOR_IDX_EDGE_PROFILE = 80,
    EDITOR_IDX_EDGE_PRERECORD_TIME = 81,
    EDITOR_IDX_EDGE_POSTRECORD_TIME = 82,
    EDITOR_IDX_EDGE_RECORD_TIME = 83,
    // Edge retrieve page (86 to 88).
    EDITOR_IDX_RETRIEVE_ENABLE = 86,
    EDITOR_IDX_RETRIEVE_METHOD = 87,
    EDITOR_IDX_RETRIEVE_SCHEDULE = 88,
    // Device advanced page (91 to 105).
    EDITOR_IDX_PAIRED_SPEAKER_ENABLE = 91,
    EDITOR_IDX_PAIRED_SPEAKER = 92,
    EDITOR_IDX_PAIRED_SPEAKER_STATUS = 93,
    EDITOR_IDX_CODEC_OPT_GROUP = 94,
    EDITOR_IDX_TRANSPORT_PROTOCOL = 95,
    EDITOR_IDX_KEEP_ALIVE = 96,
    EDITOR_IDX_STREAM_INFO_SOURCE = 97,
    EDITOR_IDX_CODEC_OPT_ENABLE = 98,
    EDITOR_IDX_CODEC_OPT = 99,
    EDITOR_IDX_GOV_ENABLE = 100,
    EDITOR_IDX_GOV_LENGTH = 101,
    EDITOR_IDX_GOV_LIST = 102,
    EDITOR_IDX_DYNAMIC_GOV = 103,
    EDITOR_IDX_DYNAMIC_FPS = 104,
    EDITOR_IDX_PTZ_CAP = 105,
    // Recording advanced page (108 to 114).
    EDITOR_IDX_DISABLE_RECORDING = 108,
    EDITOR_IDX_RECORD_INTERVAL = 109,
    EDITOR_IDX_ROTATE_OPTION = 110,
    EDITOR_IDX_MUTE_AUDIO = 111,
    EDITOR_IDX_ALERT_CLIP_PROFILE = 112,
    EDITOR_IDX_ACTION_RULE_PROFILE = 113,
    EDITOR_IDX_MANUAL_RECORD_PROFILE = 114,
    // Live view page (117 to 126).
    EDITOR_IDX_LIVE_PROFILE = 117,
    EDITOR_IDX_MOBILE_PROFILE = 118,
    EDITOR_IDX_ADV_LIVE_DISABLE = 119,
    EDITOR_IDX_ADV_LIVE_AUTO = 120,
    EDITOR_IDX_ADV_LIVE_EVENT = 121,
    EDITOR_IDX_ADV_LIVE_EVENT_MENU = 122,
    EDITOR_IDX_ADV_LIVE_PROFILE_LABEL = 123,
    EDITOR_IDX_ADV_LIVE_PROFILE = 124,
    EDITOR_IDX_ADV_LIVE_MIN_DURATION_LABEL = 125,
    EDITOR_IDX_ADV_LIVE_MIN_DURATION = 126,
    // Live view advanced page (129 to 141).
    EDITOR_IDX_VIDEO_SOURCE_GROUP = 129,
    EDITOR_IDX_LIVE_SOURCE = 130,
    EDITOR_IDX_MOBILE_SOURCE = 131,
    EDITOR_IDX_MULTICAST_GROUP = 132,
    EDITOR_IDX_MULTICAST_ENABLE = 133,
    EDITOR_IDX_MULTICAST_ADDRESS = 134,
    EDITOR_IDX_MULTICAST_VIDEO_PORT = 135,
    EDITOR_IDX_MULTICAST_VIDEO_PORT2 = 136,
    EDITOR_IDX_MULTICAST_AUDIO_PORT = 137,
    EDITOR_IDX_MULTICAST_AUDIO_PORT2 = 138,
    EDITOR_IDX_BUFFER_GROUP = 139,
    EDITOR_IDX_BUFFER_ENABLE = 140,
    EDITOR_IDX_BUFFER_TIME = 141,
    // Intercom page (144 to 150).
    EDITOR_IDX_DOOR_LOCK = 144,
    EDITOR_IDX_DOORBELL = 145,
    EDITOR_IDX_REX_BUTTON = 146,
    EDITOR_IDX_ACCESS_DURATION = 147,
    EDITOR_IDX_CALLING_NOTIFY = 148,
    EDITOR_IDX_CALLING_PATTERN = 149,
    EDITOR_IDX_CALLING_DURATION = 150,
    // Optimisation general page (153 to 168).
    EDITOR_IDX_TIME_SYNC_LABEL = 153,
    EDITOR_IDX_NTP_SERVER = 154,
    EDITOR_IDX_FORCE_SYNC_ENABLE = 155,
    EDITOR_IDX_FORCE_SYNC_INTERVAL = 156,
    EDITOR_IDX_FORCE_SYNC_TIME = 157,
    EDITOR_IDX_SYNC_NOW = 158,
    EDITOR_IDX_EXPO_CTRL_LABEL = 159,
    EDITOR_IDX_EXPO_CTRL = 160,
    EDITOR_IDX_EXPO_MODE_LABEL = 161,
    EDITOR_IDX_EXPO_MODE = 162,
    EDITOR_IDX_EXPO_TIME_FROM = 163,
    EDITOR_IDX_EXPO_TIME_TO = 164,
    EDITOR_IDX_OSD_TIMESTAMP_LABEL = 165,
    EDITOR_IDX_OSD_TIMESTAMP = 166,
    EDITOR_IDX_OSD_FORMAT = 167,
    EDITOR_IDX_OSD_POSITION = 168,
    // Optimisation advanced page (171 to 183).
    EDITOR_IDX_MIRROR_LABEL = 171,
    EDITOR_IDX_FLIP_LABEL = 172,
    EDITOR_IDX_ROTATE_LABEL = 173,
    EDITOR_IDX_MIRROR = 174,
    EDITOR_IDX_FLIP = 175,
    EDITOR_IDX_ROTATE = 176,
    EDITOR_IDX_FORCE_RESTART_GROUP = 177,
    EDITOR_IDX_FORCE_RESTART_ENABLE = 178,
    EDITOR_IDX_FORCE_RESTART_DAYS = 179,
    EDITOR_IDX_FORCE_RESTART_TIME = 180,
    EDITOR_IDX_RESTART_NOW = 181,
    EDITOR_IDX_RESTART_ON_DISCONNECT = 182,
    EDITOR_IDX_DISCONNECT_INTERVAL = 183,
    // External digital input page (186 to 188).
    EDITOR_IDX_EXT_DI_ENABLE = 186,
    EDITOR_IDX_EXT_DI_DEVICE = 187,
    EDITOR_IDX_EXT_DI_PORTS = 188,
    // 190 and above are invalid; 21, 37, 38, 52, 53, 63, 64, 71, 72, 84, 85, 89, 90, 106, 107,
    // 115, 116, 127, 128, 142, 143, 151, 152, 169, 170, 184, 185 and 189 name no field.
    EDITOR_IDX_INVALID = 190,

    // The earlier names of the same fields, kept for the code written against them.
    CAMERA_EDITOR_NAME = EDITOR_IDX_NAME,
    CAMERA_EDITOR_IP = EDITOR_IDX_IP,
    CAMERA_EDITOR_PORT = EDITOR_IDX_PORT,
    CAMERA_EDITOR_VENDOR = EDITOR_IDX_BRAND,
    CAMERA_EDITOR_MODEL = EDITOR_IDX_MODEL,
    CAMERA_EDITOR_FIRMWARE = EDITOR_IDX_FIRMWARE,
    CAMERA_EDITOR_VIDEO_MODE = EDITOR_IDX_VIDEO_MODE,
    CAMERA_EDITOR_TV_STANDARD = EDITOR_IDX_TV_STANDARD,
    CAMERA_EDITOR_CHANNEL = EDITOR_IDX_CHANNEL,
    CAMERA_EDITOR_MOUNT_TYPE = EDITOR_IDX_MOUNT_TYPE,
    CAMERA_EDITOR_VIDEO_FORMAT = EDITOR_IDX_VIDEO_FORMAT,
    CAMERA_EDITOR_AUDIO_FORMAT = EDITOR_IDX_AUDIO_FORMAT,
    CAMERA_EDITOR_SOURCE_TYPE = EDITOR_IDX_SOURCE_TYPE,
    CAMERA_EDITOR_STREAM_PATH = EDITOR_IDX_SOURCE_PATH,
    CAMERA_EDITOR_PROTOCOL_PREFIX = EDITOR_IDX_SOURCE_PROTOCOL,
    CAMERA_EDITOR_FILE_PATH = EDITOR_IDX_SOURCE_FILE,
    CAMERA_EDITOR_TEST_BUTTON = EDITOR_IDX_TEST_CONNECTION,
    CAMERA_EDITOR_USER = EDITOR_IDX_USER,
    CAMERA_EDITOR_PASSWORD = EDITOR_IDX_PASSWORD,
    CAMERA_EDITOR_FOV = EDITOR_IDX_FOV,
    CAMERA_EDITOR_HQ_STREAM = EDITOR_IDX_STREAM_HIGH_QUALITY,
    CAMERA_EDITOR_BALANCED_STREAM = EDITOR_IDX_STREAM_BALANCED,
    CAMERA_EDITOR_LOW_BANDWIDTH_STREAM = EDITOR_IDX_STREAM_LOW_BANDWIDTH,
    CAMERA_EDITOR_STM_PROFILE = EDITOR_IDX_STREAM_PROFILE,
    CAMERA_EDITOR_STM_RESOLUTION = EDITOR_IDX_STREAM_RESOLUTION,
    CAMERA_EDITOR_STM_FPS = EDITOR_IDX_STREAM_FPS,
    CAMERA_EDITOR_STM_BITRATE_CTRL = EDITOR_IDX_STREAM_BITRATE_CONTROL,
    CAMERA_EDITOR_STM_QUALITY = EDITOR_IDX_STREAM_QUALITY,
    CAMERA_EDITOR_STM_BITRATE_LIST = EDITOR_IDX_STREAM_BITRATE_LIST,
    CAMERA_EDITOR_STM_BITRATE = EDITOR_IDX_STREAM_BITRATE_RANGE,
    CAMERA_EDITOR_STM_MAX_BITRATE = EDITOR_IDX_STREAM_MAX_BITRATE,
    CAMERA_EDITOR_STM_AVG_BITRATE = EDITOR_IDX_STREAM_AVG_BITRATE,
};

class AbstractCameraEdit
{
public:
    virtual ~AbstractCameraEdit() = default;

    // The widget of a field, or null (page not built, field not in this editor, no field).
    virtual QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) = 0;
    // Shows or hides the field and its label row.
    virtual void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) = 0;
    virtual void ShowEditor(CAMERA_EDITOR_IDX index);
    virtual void HideEditor(CAMERA_EDITOR_IDX index);
    // The executor's queue: Clear, AddCommand (the executor owns cmd) and ExecuteAll. Without
    // an executor they do nothing (AddCommand then deletes cmd, which nobody would own).
    virtual void ClearCommands();
    virtual void AddCommand(AbstractCamEditCmd *cmd);
    virtual void ExecuteAll();
    virtual CamEditCmdExecutor *GetCmdExecutor() = 0;
    virtual CameraVendorInfo *GetVendorInfo() = 0;
    virtual CameraCapInfo *GetCapInfo() = 0;
    virtual DpCameraSelector *GetDpCameraSelector() { return nullptr; }
    virtual CamInfo *GetCamInfo() { return nullptr; }
    virtual ShareFolderInfo *GetShareFolderInfo() { return nullptr; }
    virtual IOModuleCap *GetIOModuleCap() { return nullptr; }
    virtual int GetCamId() { return 0; }
    virtual int GetCamIdOnRec() { return 0; }

    // The recording server the camera belongs to (0 for the host and until set).
    int GetCrvId() const { return m_crvId; }
    void SetCrvId(int crvId) { m_crvId = crvId; }

    // Tests on the camera chosen in the editor's brand (3), model (4), video mode (6), channel
    // (8) and mount type (9) fields; the item data of the brand and model, the texts of the
    // others. A hidden field answers as if the camera had none: empty video mode, mount type 0,
    // channel "1".
    bool IsCurrentCameraGeneric();
    bool IsCurrentCameraOnvif();
    bool IsCurrentCameraUserDefined();
    // The brand "AXIS" with the model "Virtual Camera", both compared with case.
    bool IsCurrentCameraVirtualCamera();
    // An ONVIF or generic camera whose capability, read from the camera itself, names no video
    // format (nothing to stream or record with): a probe answered without one counts as failed.
    bool IsProbedCapWithoutFormat();
    QString GetCurrentVideoMode();
    int GetCurrentMountType();
    QString GetCurrentChannelId();

private:
    int m_crvId = 0;
};
