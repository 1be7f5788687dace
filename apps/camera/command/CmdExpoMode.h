#pragma once
// The exposure commands of the general optimization page (journal source "Command/CmdExpoMode"):
// the exposure control and day/night choices (editors 160 and 162, BorvWidgetCombo whose item
// data is its text) with their labels (159, 161), and the daytime schedule's start and end hour
// boxes (163, 164; showing 163 shows the whole schedule row). Clear empties and disables the
// choices; Load offers "By camera settings", a separator and the display texts of the model's
// keys; Select picks the model's defaults (capability source 0) or the saved values, "By camera
// settings" for a value whose bit of "param_chklist" is clear, the model's default for a saved
// value the model lacks, and the saved day hours (source 1); Enable enables the rows by the
// model and the hour boxes while "Schedule" is the day/night mode; Show shows the schedule row
// then.
//
//   editor.AddCommand(new CmdExpoModeSelect);
//
// Each runs the framework checks first and blocks the signals of the widgets it changes. GUI
// thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdExpoModeClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdExpoModeClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdExpoModeLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdExpoModeLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdExpoModeSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdExpoModeSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();
};

class CmdExpoModeEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdExpoModeEnable();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdExpoModeShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdExpoModeShow();
    void Execute(const CamEditCmdParams &params) override;
};
