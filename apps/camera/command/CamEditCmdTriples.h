#pragma once
// The triple (write priority, type, read priority) of every camera edit command class, the one
// list the command classes take their triples from. No two classes share a triple, so that a run
// never drops a command of one class because a command of another class sorted before it.
//
// A command class declares Q_OBJECT, so that its meta-object names it, and passes its listed
// triple to AbstractCamEditCmd; its tests check it with HasListedTriple:
//
//   CmdVendorClear cmd;
//   QVERIFY(HasListedTriple(cmd));
//
// Constant data; any thread.

#include "apps/camera/command/AbstractCamEditCmd.h"

struct CamEditCmdTriple
{
    const char *className;
    CAMERA_EDIT_COMMAND_WRITE_PRIORITY write;
    CAMERA_EDIT_COMMAND_TYPE type;
    CAMERA_EDIT_COMMAND_READ_PRIORITY read;
};

// Every command class, in write priority order and, within one, in type order.
const CamEditCmdTriple *CamEditCmdTriples();
int CamEditCmdTripleCount();
// The entry of a class name; null for a name the list does not hold.
const CamEditCmdTriple *FindCamEditCmdTriple(const char *className);
// The command's class is listed and the command carries the listed triple.
bool HasListedTriple(const AbstractCamEditCmd &cmd);
