#pragma once
// The video channel field of a camera editor (EDITOR_IDX_CHANNEL, a BorvComboBox of plain channel
// texts "1", "2", ... without item data): Clear empties it; Load offers the capability's channels
// that the current mount type and video mode allow ("1" always), the first current; Select makes
// the saved camera's channel current, or from the capability "1" (the batch model filter's
// channel in a batch-add editor), the first item when the text is not offered; Show shows the
// field only when the capability lists more than one channel (whatever Load offered).
//
//   editor.AddCommand(new CmdChannelLoad);
//
// Each checks the editor, for Load and Show the capability, then its fields, and changes the
// field with its signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdChannelClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdChannelClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdChannelLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdChannelLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdChannelSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdChannelSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_channel = nullptr;
};

class CmdChannelShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdChannelShow();
    void Execute(const CamEditCmdParams &params) override;
};
