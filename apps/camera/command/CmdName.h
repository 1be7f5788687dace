#pragma once
// The camera name field's commands (editor 0, a BorvLineEdit; journal source "Command/CmdName").
// Clear empties the name; Select writes the saved camera's name; Complete proposes a name from
// the brand and model keys of editors 3 and 4 ("ONVIF", "User Define", or "brand - model") and
// writes it only while the user has not typed a name of their own.
//
//   editor.AddCommand(new CmdNameComplete);  // in a run of its own, after the model changed
//
// Each checks the camera editor, the data it reads and its fields first and changes nothing when
// one fails; the name changes with its signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdNameClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdNameClear();
    void Execute() override;
};

class CmdNameSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdNameSelect();
    void Execute() override;
};

class CmdNameComplete : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdNameComplete();
    void Execute() override;
};
