#pragma once
// The base of the camera edit commands: one small object per field and action (clear the model
// list, load the video formats, select the saved firmware, show the channel row) that a camera
// editor queues in its CamEditCmdExecutor and runs in one pass. Each command carries a fixed
// triple (write priority, type, read priority): the field it writes, in the order the fields
// must be filled, the action, and the data it reads. A run sorts the queue by that triple, so
// the order in which an editor queues its batch does not matter, and runs only the first of
// commands with equal triples. CamEditCmdTriples.h lists the triple of every command class.
//
// Contract of a command class: pass the class's triple to this constructor; override
// Execute(const CamEditCmdParams&), or Execute() when the parameters are not needed; start with
// CheckCameraEdit(), then the data checks it needs (CheckCapInfo, CheckCamInfo, CheckRuleEngine),
// then CheckEditors with every index it touches, and do nothing further when one fails; reach
// the widgets only through the camera editor (GetEditor, SetEditorVisible, ShowEditor,
// HideEditor), blocking each widget's signals while changing it.
//
// A command is created without a parent and owned by the executor it is queued in; it keeps
// only that executor. The checks write their reason to the journal (category "camera"). GUI
// thread only.

#include <QList>
#include <QObject>

#include <functional>

#include "apps/camera/editor/AbstractCameraEdit.h"

class AbstractCameraEdit;
class CamEditCmdExecutor;
class CamEditCmdParams;

// The action of a command (second sort key; 4 and 6 are used by no command).
enum CAMERA_EDIT_COMMAND_TYPE : int
{
    CMD_TYPE_CLEAR = 1,     // empties the field (items, text, check state)
    CMD_TYPE_LOAD = 2,      // fills the field's choices
    CMD_TYPE_SELECT = 3,    // picks the field's value from the data source
    CMD_TYPE_ENABLE = 5,    // enables or disables the field
    CMD_TYPE_RELOAD = 7,    // refills the choices after a field it depends on changed
    CMD_TYPE_SHOW = 8,      // shows or hides the field's row
    CMD_TYPE_COMPLETE = 9,  // completes a value from other fields (the camera name)
};

// The data a command reads (third sort key; 10 is used by no command).
enum CAMERA_EDIT_COMMAND_READ_PRIORITY : int
{
    CMD_READ_NONE = 0,
    CMD_READ_VENDOR_LIST = 1,
    CMD_READ_VENDOR = 2,
    CMD_READ_MODEL = 3,
    CMD_READ_CAP_INFO = 4,
    CMD_READ_RULE_LIST = 5,
    CMD_READ_CAM_INFO = 6,
    CMD_READ_TV_STANDARD = 7,
    CMD_READ_VIDEO_MODE = 8,
    CMD_READ_VIDEO_FORMAT = 9,
    CMD_READ_FOV = 11,
    CMD_READ_STREAM_SETUP = 12,
    CMD_READ_STREAM_PROFILE = 13,
    CMD_READ_EDGE_STORAGE = 14,
};

// The field a command writes, in the order the fields are filled (first sort key; 23, 47, 53,
// 60 and 61 are used by no command).
enum CAMERA_EDIT_COMMAND_WRITE_PRIORITY : int
{
    CMD_WRITE_VENDOR = 1,
    CMD_WRITE_NAME = 2,
    CMD_WRITE_IP = 3,
    CMD_WRITE_PORT = 4,
    CMD_WRITE_MODEL = 5,
    CMD_WRITE_FIRMWARE = 6,
    CMD_WRITE_VIDEO_MODE = 7,
    CMD_WRITE_SOURCE_TYPE = 8,
    CMD_WRITE_SOURCE_PATH_STREAM = 9,
    CMD_WRITE_SOURCE_PATH_PROTOCOL = 10,
    CMD_WRITE_SOURCE_PATH_FILE = 11,
    CMD_WRITE_TV_STANDARD = 12,
    CMD_WRITE_MOUNT_TYPE = 13,
    CMD_WRITE_CHANNEL = 14,
    CMD_WRITE_VIDEO_FORMAT = 15,
    CMD_WRITE_AUDIO_FORMAT = 16,
    CMD_WRITE_TEST_BUTTON = 17,
    CMD_WRITE_USER = 18,
    CMD_WRITE_PASSWORD = 19,
    CMD_WRITE_CLIENT_ID = 20,
    CMD_WRITE_CLIENT_SECRET = 21,
    CMD_WRITE_FOV = 22,
    CMD_WRITE_STREAM_SETUP = 24,
    CMD_WRITE_STREAM_PROFILE = 25,
    CMD_WRITE_EDGE_STORAGE = 26,
    CMD_WRITE_EDGE_RETRIEVE = 27,
    CMD_WRITE_RECORD_INTERVAL = 28,
    CMD_WRITE_PRERECORD_TIME = 29,
    CMD_WRITE_POSTRECORD_TIME = 30,
    CMD_WRITE_RECORD_ARCHIVE = 31,
    CMD_WRITE_RECORD_FOLDER = 32,
    CMD_WRITE_RECORD_PREFIX = 33,
    CMD_WRITE_ROTATE_SETTING = 34,
    CMD_WRITE_SCHEDULE_RECORD = 35,
    CMD_WRITE_OTHER_RECORD = 36,
    CMD_WRITE_ADVANCE_RECORD = 37,
    CMD_WRITE_SCHEDULE_PICKER = 38,
    CMD_WRITE_CUSTOM_SETTINGS = 39,
    CMD_WRITE_SCHEDULE_DETECTION = 40,
    CMD_WRITE_SCHEDULE_DIGITAL_INPUT = 41,
    CMD_WRITE_SPEAKER_AUDIO = 42,
    CMD_WRITE_RTSP_PROTOCOL = 43,
    CMD_WRITE_CODEC_OPTIMIZATION = 44,
    CMD_WRITE_PTZ_CAP_SETTINGS = 45,
    CMD_WRITE_RECORDING = 46,
    CMD_WRITE_LIVEVIEW_SOURCE = 48,
    CMD_WRITE_LIVEVIEW_PROFILE = 49,
    CMD_WRITE_LIVEVIEW_ADVANCE = 50,
    CMD_WRITE_MULTICAST = 51,
    CMD_WRITE_LV_BUFFER_SETTING = 52,
    CMD_WRITE_INTERCOM = 54,
    CMD_WRITE_TIME_SYNC = 55,
    CMD_WRITE_VIDEO_ORIENTATION = 56,
    CMD_WRITE_EXPOSURE_MODE = 57,
    CMD_WRITE_OSD = 58,
    CMD_WRITE_FORCE_RESTART = 59,
    CMD_WRITE_IO_MODULE = 62,
};

class AbstractCamEditCmd : public QObject
{
    Q_OBJECT
public:
    AbstractCamEditCmd(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                       CAMERA_EDIT_COMMAND_WRITE_PRIORITY write);
    ~AbstractCamEditCmd() override;

    // The base version writes an error line and does nothing else.
    virtual void Execute();
    // What the executor calls; the base version calls Execute().
    virtual void Execute(const CamEditCmdParams &params);

    // A null executor writes an error line and keeps the stored one.
    void SetCmdExecutor(CamEditCmdExecutor *executor);
    CamEditCmdExecutor *GetCmdExecutor() const { return m_executor; }

    CAMERA_EDIT_COMMAND_TYPE GetType() const { return m_type; }
    CAMERA_EDIT_COMMAND_READ_PRIORITY GetReadPriority() const { return m_read; }
    CAMERA_EDIT_COMMAND_WRITE_PRIORITY GetWritePriority() const { return m_write; }

    // The executor's camera editor; null, with a line, without an executor.
    AbstractCameraEdit *GetCameraEdit();
    bool CheckCameraEdit();
    // The data checks fail, writing only GetCameraEdit's line, when there is no camera editor.
    bool CheckCapInfo();
    bool CheckCamInfo();
    bool CheckRuleEngine();
    // Asks the editor for each index in order; false at the first null answer.
    bool CheckEditors(const QList<CAMERA_EDITOR_IDX> &indices);

protected:
    // The data-source switch of a Select command: 0 (capability information) runs fromCapInfo, 1
    // (the saved camera) fromCamInfo; any other value writes unhandledLine (a format taking the
    // value) and runs neither.
    static void SwitchDataSource(int source, const std::function<void()> &fromCapInfo,
                                 const std::function<void()> &fromCamInfo, const char *unhandledLine);

private:
    const CAMERA_EDIT_COMMAND_TYPE m_type;
    const CAMERA_EDIT_COMMAND_READ_PRIORITY m_read;
    const CAMERA_EDIT_COMMAND_WRITE_PRIORITY m_write;
    CamEditCmdExecutor *m_executor = nullptr;
};

// The run order: by write priority, then type, then read priority (signed comparisons).
bool CamEditCmdLessThan(const AbstractCamEditCmd *a, const AbstractCamEditCmd *b);
