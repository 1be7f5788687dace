#pragma once
// STAND-IN: the least of the camera editor interface that the capability sources and the rule
// engine read (the edited camera's ids, its editor fields by index and its current capability
// source). The camera editor window's own issue replaces this file with the editor interface of
// the device, stream and live-view pages.

#include <QList>
#include <QVariant>

class CameraCapInfo;
class DpCameraSelector;
class QWidget;

// Editor fields by index, with the kit class behind each:
//   0 camera name, 1 address, 2 port: BorvLineEdit
//   3 brand, 4 model: BorvEditableComboBox, the raw vendor and model keys as item data
//   5 firmware, 6 video mode, 7 TV standard, 8 channel, 9 mount type, 10 video format,
//   11 audio format, 12 source type of a user-defined camera (item data 1 RTSP, 2 HTTP,
//   3 file): BorvComboBox
//   13 stream path of a user-defined camera: BorvLineEdit
//   14 its protocol prefix, 15 its file path (the full path kept as the empty text):
//   BorvElideLabel
//   16 test connection: BorvButton
//   19 user name, 20 password: BorvLineEdit
//   23 field of view, 25 to 27 the streams of the high-quality, balanced and low-bandwidth
//   profiles: BorvComboBox
// Per stream (the options hold the stream number, 1 to 6): 28 the stream's settings panel;
// 29 resolution, 30 frame rate, 31 bitrate control, 32 image quality, 33 bitrate list:
// BorvComboBox; 34 bitrate, 35 maximum bitrate, 36 average bitrate: BorvLineEdit.
enum CAMERA_EDITOR_IDX : int
{
    CAMERA_EDITOR_NAME = 0,
    CAMERA_EDITOR_IP = 1,
    CAMERA_EDITOR_PORT = 2,
    CAMERA_EDITOR_VENDOR = 3,
    CAMERA_EDITOR_MODEL = 4,
    CAMERA_EDITOR_FIRMWARE = 5,
    CAMERA_EDITOR_VIDEO_MODE = 6,
    CAMERA_EDITOR_TV_STANDARD = 7,
    CAMERA_EDITOR_CHANNEL = 8,
    CAMERA_EDITOR_MOUNT_TYPE = 9,
    CAMERA_EDITOR_VIDEO_FORMAT = 10,
    CAMERA_EDITOR_AUDIO_FORMAT = 11,
    CAMERA_EDITOR_SOURCE_TYPE = 12,
    CAMERA_EDITOR_STREAM_PATH = 13,
    CAMERA_EDITOR_PROTOCOL_PREFIX = 14,
    CAMERA_EDITOR_FILE_PATH = 15,
    CAMERA_EDITOR_TEST_BUTTON = 16,
    CAMERA_EDITOR_USER = 19,
    CAMERA_EDITOR_PASSWORD = 20,
    CAMERA_EDITOR_FOV = 23,
    CAMERA_EDITOR_HQ_STREAM = 25,
    CAMERA_EDITOR_BALANCED_STREAM = 26,
    CAMERA_EDITOR_LOW_BANDWIDTH_STREAM = 27,
    CAMERA_EDITOR_STM_PROFILE = 28,
    CAMERA_EDITOR_STM_RESOLUTION = 29,
    CAMERA_EDITOR_STM_FPS = 30,
    CAMERA_EDITOR_STM_BITRATE_CTRL = 31,
    CAMERA_EDITOR_STM_QUALITY = 32,
    CAMERA_EDITOR_STM_BITRATE_LIST = 33,
    CAMERA_EDITOR_STM_BITRATE = 34,
    CAMERA_EDITOR_STM_MAX_BITRATE = 35,
    CAMERA_EDITOR_STM_AVG_BITRATE = 36,
};

class AbstractCameraEdit
{
public:
    virtual ~AbstractCameraEdit() = default;

    // The recording server the edited camera belongs to (0 for the host and until set).
    virtual int GetCrvId() const { return m_crvId; }
    void SetCrvId(int crvId) { m_crvId = crvId; }
    // The editor widget of an index, or null when the editor has none.
    virtual QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) = 0;
    virtual int GetCamId() = 0;
    virtual int GetCamIdOnRec() = 0;
    // The capability source the editor currently uses, or null.
    virtual CameraCapInfo *GetCapInfo() { return nullptr; }
    // The editor's rule selector; editors with video fields make it on the first call, with
    // themselves as its parent and bound to themselves. None here.
    virtual DpCameraSelector *GetDpCameraSelector() { return nullptr; }

protected:
    int m_crvId = 0;
};
