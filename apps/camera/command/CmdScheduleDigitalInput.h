#pragma once
// The digital-input menus of the two customized schedule types (editors 69 and 70,
// DigitalInputMenuIf; journal source "Command/CmdScheduleDigitalInput"). Load gives both menus
// the model's inputs and shows the I/O module's inputs when the saved camera uses one; Select
// checks every input (none for a model without inputs) for the model's defaults, else imports the
// saved masks where the camera has inputs of its own or an external module, and checks none
// otherwise; Enable enables the trigger buttons under the same condition. CmdScheduleExtDIChanged
// follows the I/O port page's external-input switch (editor 186) as the user sets it.
//
//   editor.AddCommand(new CmdScheduleDigitalInputLoad);
//   editor.AddCommand(new CmdScheduleDigitalInputSelect(CMD_SOURCE_CAM_INFO));
//
// Each checks the editor, the capability and the menus first. CmdScheduleExtDIChanged reads the
// rule list (read priority 5), so that a run never takes it for a repeat of the Enable. GUI
// thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdScheduleDigitalInputLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdScheduleDigitalInputLoad();
    void Execute() override;
};

class CmdScheduleDigitalInputSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdScheduleDigitalInputSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};

class CmdScheduleDigitalInputEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdScheduleDigitalInputEnable();
    void Execute() override;
};

class CmdScheduleExtDIChanged : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdScheduleExtDIChanged();
    void Execute() override;
};
