#pragma once
// The commands of the edge recording's camera storage page (editors 73 to 83; journal source
// "Command/CmdEdgeStorage"). Clear empties the pre-record, post-record and clip-length lists
// (81 to 83); Load hides the mode menu's four event entries and shows those the capability's
// "edgeStgTrigModeList" offers (2 motion, 4 digital input, 8 audio, 16 tampering; 0 and 1 need no
// entry, others are logged), then appends the capability's three lists; Select shows the
// capability's defaults (switch off, the OR of "defEdgeStgTrigModeList", every day, 00:00 to
// 24:00, "Balanced", 5, 5 and 60 seconds or minutes, each falling back to the first item) or the
// saved camera's values (a saved stop time 23:59 selects 24:00; the profile is entry 9 of a
// profile list longer than nine, else "Balanced"; times the lists lack fall back to 5, 5, 60, then
// the first item); Enable enables the mode button while edge recording is on, the days (with
// "edgeStgSetDay") and the times and recording rows (with "edgeStgSetTime") while it is on and
// the mode is not "Same as camera" (EdgeModeMenu::Export() == 0, whatever the button shows), the
// check and format buttons by "edgeStgCheckSpace" and "edgeStgFormat"; Show shows the pre- and
// post-record rows when the model has edge storage and the list is not empty.
//
//   editor.AddCommand(new CmdEdgeStorageSelect(CMD_SOURCE_CAM_INFO));
//
// Each checks the editor, the capability and its fields first and changes nothing when one is
// missing (the page exists only while a saved camera is edited, and once built). Fields are
// changed with their signals blocked, except by Enable. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdEdgeStorageClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageClear();
    void Execute() override;
};

class CmdEdgeStorageLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageLoad();
    void Execute() override;
};

class CmdEdgeStorageSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    // The data source is the one given here, as the editor's other Select commands take theirs.
    explicit CmdEdgeStorageSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const int m_source;
    AbstractCameraEdit *m_edit = nullptr;
};

class CmdEdgeStorageEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageEnable();
    void Execute() override;
};

class CmdEdgeStorageShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeStorageShow();
    void Execute() override;
};
