#pragma once
// The commands of the edge recording's retrieve page (editors 86 to 88; journal source
// "Command/CmdEdgeRetrieve"). Clear empties the method list (87); Load appends the methods the
// capability offers, "Retrieve when connection is restored" (code 2, "edgeStgResumeRetrieve")
// then "Retrieve on schedule" (code 1, "edgeStgScheduleRetrieve"), each with its code as item
// data; Select shows the defaults (switch off, code 2 or else the last item, an empty week) or
// the saved camera's switch, method (by its code; a code the list lacks, such as 3 "Do not
// retrieve", leaves the last item current) and download schedule (an empty or malformed one reads
// as an empty week); Enable enables the method list while the switch is on and the schedule grid
// while it is on and the current method's code is 1, never by the shown text.
//
//   editor.AddCommand(new CmdEdgeRetrieveSelect(CMD_SOURCE_CAM_INFO));
//
// Each checks the editor (and the capability where it reads it) and its fields first and changes
// nothing when one is missing; fields are changed with their signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdEdgeRetrieveClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveClear();
    void Execute() override;
};

class CmdEdgeRetrieveLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveLoad();
    void Execute() override;
};

class CmdEdgeRetrieveSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdEdgeRetrieveSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const int m_source;
    AbstractCameraEdit *m_edit = nullptr;
};

class CmdEdgeRetrieveEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdEdgeRetrieveEnable();
    void Execute() override;
};
