#pragma once
// The mount type field's commands (editor 9, a BorvComboBox of mount type texts; journal source
// "Command/CmdMount") of a fisheye camera. Clear empties the box; Load lists the model's mount
// types ("Ceiling mount", "Wall mount", "Floor mount"; unknown numbers add nothing); Select makes
// current the ceiling mount (the batch wizard's filter value in the batch-add editor) or the
// saved mount type, by the run's capability data source; Show shows the row for a fisheye model
// only ("stmFisheyeType" 1 or more).
//
//   editor.AddCommand(new CmdMountSelect);
//
// They test the editor, the box and the capability themselves (alarm lines, no start or abort
// lines) and block the box's signals while changing it. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdMountClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdMountClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdMountLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdMountLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdMountSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdMountSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo(const CamEditCmdParams &params);
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdMountShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdMountShow();
    void Execute(const CamEditCmdParams &params) override;
};
