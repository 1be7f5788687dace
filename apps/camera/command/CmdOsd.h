#pragma once
// The on-screen text commands of the general optimization page (journal source "Command/CmdOsd"):
// the time stamp choice (editor 166, a BorvWidgetCombo whose item data is its text) with its
// label (165), the format menu (167, OsdFormatMenuIf) and the position box (168, display texts of
// the model's position keys). Clear empties and disables them; Load offers "By camera settings",
// a separator, "Disable" and "Enable", the model's positions and only its format types; Select
// picks the model's defaults (source 0) or the saved time stamp ("By camera settings" while bit 6
// of "param_chklist" is clear), formats and position (source 1); Enable follows the time stamp:
// on, the format button and the position box (its committed choice back) are enabled; off, both
// are disabled and the box shows nothing until the time stamp is turned on again.
//
// The model's default position comes as a key ("top_left") and is mapped to its display text
// before it is looked for in the box.
//
//   editor.AddCommand(new CmdOsdSelect(CMD_SOURCE_CAM_INFO));
//
// Each runs the framework checks first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class BorvWidgetCombo;
class OsdFormatMenuIf;

class CmdOsdClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdOsdClear();
    void Execute() override;
};

class CmdOsdLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdOsdLoad();
    void Execute() override;

private:
    void LoadEnableList(BorvWidgetCombo *combo);
};

class CmdOsdSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdOsdSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvWidgetCombo *m_timeStamp = nullptr;
    OsdFormatMenuIf *m_format = nullptr;
    QWidget *m_formatWidget = nullptr;
    BorvComboBox *m_position = nullptr;
};

class CmdOsdEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdOsdEnable();
    void Execute() override;
};
