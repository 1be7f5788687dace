#pragma once
// The rotation policy commands of the advanced recording page (journal source
// "Command/CmdRotateSetting"): what recordings do at their space or time limit, editor 110 (a
// BorvComboBox the page fills with "remove old archives" and "stop recording"). Clear empties the
// box; Select picks "remove old archives" (source 0) or the saved policy (source 1), leaving no
// selection for a policy the box lacks.
//
//   editor.AddCommand(new CmdRotateSettingSelect(CMD_SOURCE_CAM_INFO));
//
// Both check the editor, the capability and the box first and block its signals. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdRotateSettingClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRotateSettingClear();
    void Execute() override;
};

class CmdRotateSettingSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdRotateSettingSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo(BorvComboBox *box);
    void SelectFromCamInfo(BorvComboBox *box);

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};
