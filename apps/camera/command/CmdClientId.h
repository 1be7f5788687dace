#pragma once
// The cloud client identity of a "Netatmo" camera on the device page: the client id (editor 17)
// and the client secret (18), line edits shown only while the brand (3) is "Netatmo" (exact
// text). Clear empties a field; Select fills it from the saved camera, whose host text holds
// "id,secret" (split at every comma, empty parts kept; only a split into exactly two parts is
// used, else the field keeps its text), and empties it for a camera of another brand; Show
// shows or hides it by the brand. The id and secret commands are twins that differ in the field
// and the part of the host they take. The values are never written to the journal.
//
//   editor.AddCommand(new CmdClientSecretSelect);
//
// Each checks the editor and its fields (Select the saved camera after them) and changes the
// field with its signals blocked. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdClientIdClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdClientIdClear();
    void Execute() override;
};

class CmdClientIdSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdClientIdSelect();
    void Execute() override;
};

class CmdClientIdShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdClientIdShow();
    void Execute() override;
};

class CmdClientSecretClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdClientSecretClear();
    void Execute() override;
};

class CmdClientSecretSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdClientSecretSelect();
    void Execute() override;
};

class CmdClientSecretShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdClientSecretShow();
    void Execute() override;
};
