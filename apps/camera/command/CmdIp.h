#pragma once
// The IP address field's commands (editor 1, a BorvLineEdit; journal source "Command/CmdIp"),
// reading the brand key of editor 3. Clear empties the address; Select writes the saved host
// (the empty text for the cloud brand "Netatmo"); Enable disables and empties the address for
// "Netatmo"; Show hides it for a user-defined camera ("User"), which is reached through its
// source path instead.
//
//   editor.AddCommand(new CmdIpShow);
//
// Each checks the camera editor, the data it reads and its fields first and changes nothing when
// one fails. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdIpBase : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIpBase(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
              CAMERA_EDIT_COMMAND_WRITE_PRIORITY write);
    void Execute() override = 0;
};

class CmdIpClear : public CmdIpBase
{
    Q_OBJECT
public:
    CmdIpClear();
    void Execute() override;
};

class CmdIpSelect : public CmdIpBase
{
    Q_OBJECT
public:
    CmdIpSelect();
    void Execute() override;
};

class CmdIpEnable : public CmdIpBase
{
    Q_OBJECT
public:
    CmdIpEnable();
    void Execute() override;
};

class CmdIpShow : public CmdIpBase
{
    Q_OBJECT
public:
    CmdIpShow();
    void Execute() override;
};
