#pragma once
// The video format field's commands (editor 10, a BorvComboBox of format names without item
// data; journal source "Command/CmdVideo"). Clear empties the box; Load appends the model's
// videoCapList; Select makes the first of the preference order "H.264", "MPEG4", "MJPEG",
// "MXPEG", "H.264+", "H.265", "H.265+" current (capability data source) or the saved format,
// appended when the box lacks it (saved camera); Enable disables the box for a user-defined
// camera; Reload replaces the items with the rule engine's list, keeping the current format
// where it is still offered, else the first; Show hides the box while it is empty.
//
//   editor.AddCommand(new CmdVideoClear);
//   editor.AddCommand(new CmdVideoLoad);
//   editor.AddCommand(new CmdVideoSelect);
//   editor.ExecuteAll();
//
// Each checks the camera editor, the data it reads and the box first, writes its abort line and
// changes nothing when one fails; items change with the box's signals blocked, the previous
// blocked state restored. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class BorvComboBox;

class CmdVideoClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdVideoLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdVideoSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoSelect();
    // The data source is the run's capability data source.
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdVideoEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoEnable();
    void Execute() override;
};

class CmdVideoReload : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoReload();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdVideoShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVideoShow();
    void Execute() override;
};
