#pragma once
// The video mode field's commands (editor 6, a BorvComboBox whose items carry their mode text as
// data; journal source "Command/CmdVideoMode"). Clear empties the box; Load lists the model's
// video modes; Select makes current the model's default mode (the batch wizard's filter value in
// the batch-add editor) or the saved mode, by the run's capability data source; Show hides the
// row of a model without video modes.
//
//   editor.AddCommand(new CmdVideoModeSelect);
//
// They test the editor, the box and the capability themselves (alarm lines, no start or abort
// lines) and block the box's signals while changing it. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdVideoModeClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoModeClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdVideoModeLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoModeLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdVideoModeSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoModeSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo(const CamEditCmdParams &params);
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdVideoModeShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoModeShow();
    void Execute(const CamEditCmdParams &params) override;
};
