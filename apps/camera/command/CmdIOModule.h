#pragma once
// The external digital input commands (journal source "Command/CmdIOModule"): whether an I/O
// module's inputs act as the camera's (check box 186), which module (187, the module id as item
// data) and which of its ports (188, ExtDIPortMenuIf), from the editor's I/O module cache. Load
// fills the page from the camera's saved module, or falls back to the first module, off, with
// every port checked, and commits the state; without modules it disables the page's fields.
// Select refills the ports of the module chosen, every port checked.
//
// The editor queues each alone on an emptied executor: Load when the page is built and when the
// module list changes, Select when the user picks another module.
//
// Both check the editor and their widgets first and block no signals. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdIOModuleLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIOModuleLoad();
    void Execute() override;
};

class CmdIOModuleSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdIOModuleSelect();
    void Execute() override;
};
