#pragma once
// The live-view buffering group of the advanced live-view page (journal source
// "Command/CmdLvAdvBufSetting"): the group (editor 139, BorvFieldSet), the switch (140,
// BorvCheckBox) and the length in seconds (141, BorvComboBox with data 1 to 3). Clear unchecks
// the switch and disables the length on 1 second; Select sets both from the saved camera (a
// length outside 1 to 3 leaves no current item); Show shows the group for the video formats
// "H.264", "H.264+", "H.265" and "H.265+" (editor 10) and hides it for any other.
//
//   editor.AddCommand(new CmdLvAdvBufSettingSelect);
//
// Each needs the editor, the saved camera and the three fields (CheckItems), and changes the
// switch and the length with their signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class CamInfo;

class CmdLvAdvBufSettingBase : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdLvAdvBufSettingBase(CAMERA_EDIT_COMMAND_TYPE type);

    // The editor, its saved camera and the three fields, kept for the command.
    bool CheckItems();

protected:
    CamInfo *m_camInfo = nullptr;
    BorvFieldSet *m_group = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvComboBox *m_length = nullptr;
};

class CmdLvAdvBufSettingClear : public CmdLvAdvBufSettingBase
{
    Q_OBJECT
public:
    CmdLvAdvBufSettingClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdLvAdvBufSettingSelect : public CmdLvAdvBufSettingBase
{
    Q_OBJECT
public:
    CmdLvAdvBufSettingSelect();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdLvAdvBufSettingShow : public CmdLvAdvBufSettingBase
{
    Q_OBJECT
public:
    CmdLvAdvBufSettingShow();
    void Execute(const CamEditCmdParams &params) override;
};
