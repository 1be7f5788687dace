#pragma once
// The intercom commands of the intercom page (journal source "Intercom/CmdIntercom"): the door
// lock, doorbell and rex button wires (editors 144 to 146, BorvComboBox with the wire number as
// item data), the access duration (147), the doorbell notification switch (148), its audio
// pattern (149, BorvWidgetCombo with the pattern id as item data, filled by the page) and its
// duration (150). Clear empties the wires, writes "7" and checks the notification; Load offers
// the model's wires (capability source 0) or those the camera names, its outputs for the door
// lock and its inputs for the rex button (source 1); Select picks the first wires and the
// defaults (source 0) or the saved values (source 1), then posts the notification box's toggled
// signal for the page to follow after the run; Enable enables a wire box that offers a choice.
// Load, Select and Enable do nothing for a model that is no intercom.
//
//   editor.AddCommand(new CmdIntercomSelect);
//
// Each runs the framework checks first and blocks the signals of the widgets it changes. GUI
// thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdIntercomClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIntercomClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdIntercomLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIntercomLoad();
    void Execute(const CamEditCmdParams &params) override;

private:
    void LoadFromCapInfo();
    void LoadFromCamInfo();
};

class CmdIntercomSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIntercomSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();
};

class CmdIntercomEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIntercomEnable();
    void Execute(const CamEditCmdParams &params) override;
};
