#pragma once
// The test connection button's command (editor 16, a BorvButton; journal source
// "Command/CmdTestBtn"): Load labels it "Test File" for a user-defined camera (brand "User") with
// a file source (source type 3) and "Test Connection" otherwise. Pressing the button is the
// device page's (ConnectionTester, then SnapshotLoader). The editors queue it again whenever the
// source type changes.
//
//   editor.AddCommand(new CmdTestBtnLoad);
//
// Runs the framework checks first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdTestBtnLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdTestBtnLoad();
    void Execute() override;
};
