#pragma once
// The "Codec Optimization" group of the advanced device page: the choice (99, with its switch 98),
// the keyframe interval (switch 100, free value 101 or list of values 102) and the dynamic
// keyframe interval and frame rate switches (103, 104), inside the group 94.
//
// Clear empties the choices, the value and the list and unchecks both customize switches. Load
// fills the choices, names the interval's unit in the switch 100 ("frame" or "sec.") and, when
// the model has an interval range, the list of values and the accepted range of 101. Select
// sets, from the capability, the default choice and interval (one second of the "Balanced"
// stream's frame rate when the interval counts frames) with customizing off and "--" shown, or,
// from the saved camera, its switches, its choice and its last typed interval; the interval
// stays the original text of 101 and the committed item of 102, which the page brings back when
// the user customizes again. Show shows the group only for MPEG4, H.264 and H.265 and the rows
// the model offers (Show reads the choices Load put into 99 in the same batch).
//
//   editor.AddCommand(new CmdCodecOptimizationSelect(CMD_SOURCE_CAM_INFO));
//
// Each checks the editor, the capability (and for Select from the saved camera the camera), then
// its fields, and changes them with their signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class BorvLineEdit;
class CamInfo;
class QAbstractButton;

class CmdCodecOptimizationClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdCodecOptimizationClear();
    void Execute() override;
};

class CmdCodecOptimizationLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdCodecOptimizationLoad();
    void Execute() override;
};

class CmdCodecOptimizationSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdCodecOptimizationSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

    void SelectFromCapInfo();
    void SelectFromCamInfo();
    // The frame rate the editor shows for the "Balanced" profile's stream; 0 without the fields.
    int GetBalanceStreamFps();
    // The saved frame rate of that stream; 0 without the field.
    int GetBalanceStreamDbFps(CamInfo *info);

private:
    CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    QAbstractButton *m_codecEnable = nullptr;
    QAbstractButton *m_govEnable = nullptr;
    QAbstractButton *m_dynamicGov = nullptr;
    QAbstractButton *m_dynamicFps = nullptr;
    BorvComboBox *m_codec = nullptr;
    BorvLineEdit *m_govLength = nullptr;
    BorvComboBox *m_govList = nullptr;
};

class CmdCodecOptimizationShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdCodecOptimizationShow();
    void Execute() override;
};
