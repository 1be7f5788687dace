#pragma once
// The video orientation commands of the advanced optimization page (journal source
// "Command/CmdVideoOri"): the mirror, flip and rotation choices (editors 174 to 176, each a
// BorvWidgetCombo whose item data is its text) with their labels (171 to 173). Clear empties and
// disables them; Load offers "By camera settings", a separator and "Disable" / "Enable" for a
// model that mirrors or flips, and "By camera settings", a separator and one "n°" entry per
// rotation value of a model that rotates; Select picks the model's defaults (source 0) or the
// camera's saved values, "By camera settings" for a setting whose bit of "param_chklist" is clear
// (source 1); Enable enables each row by the model's capability.
//
//   editor.AddCommand(new CmdVideoOriSelect(CMD_SOURCE_CAM_INFO));
//
// Each runs the framework checks first and blocks the signals of the widgets it changes. GUI
// thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvWidgetCombo;
class BorvWrapLabel;

class CmdVideoOriClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoOriClear();
    void Execute() override;
};

class CmdVideoOriLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoOriLoad();
    void Execute() override;

private:
    // Appends "By camera settings", a separator, "Disable" and "Enable".
    void LoadEnableList(BorvWidgetCombo *combo);
};

class CmdVideoOriSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdVideoOriSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvWidgetCombo *m_mirror = nullptr;
    BorvWidgetCombo *m_flip = nullptr;
    BorvWidgetCombo *m_rotate = nullptr;
};

class CmdVideoOriEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoOriEnable();
    void Execute() override;
};
