#pragma once
// The audio format field of a camera editor (EDITOR_IDX_AUDIO_FORMAT, a BorvComboBox of plain
// texts: the bracketed "Disable" first, then "AAC", "G726", "G711", "AMR", "PCM" and "(Same with
// camera setting)" as the camera offers them). Clear empties it; Load appends the capability's
// list (nothing for MJPEG video, which carries no audio choice) or the rule engine's; Select
// makes current the capability's default (else the first of AAC, G726, G711, PCM, AMR listed,
// else the first item), the saved camera's format (appended when the list lacks it, so a saved
// format is kept) or the rule engine's; Show shows the field when the camera has audio (a
// user-defined camera always has) and more than the bracketed "Disable" is listed.
//
//   editor.AddCommand(new CmdAudioLoad(CMD_SOURCE_CAP_INFO));
//
// Load and Select take their source from the constructor; the run's parameters are not read.
// Each checks the editor, the data it reads and its fields, and changes the field with its
// signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class CameraCapInfo;

class CmdAudioClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdAudioClear();
    void Execute() override;
};

class CmdAudioLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdAudioLoad(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void LoadFromCapInfo();
    void LoadFromRuleEngine();

    CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_audio = nullptr;
    BorvComboBox *m_video = nullptr;
};

class CmdAudioSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdAudioSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();
    void SelectFromRuleEngine();

    CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_audio = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
};

class CmdAudioShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdAudioShow();
    void Execute() override;

private:
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_audio = nullptr;
};
