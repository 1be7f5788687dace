#pragma once
// The protocol prefix of the stream path (editor 14, a BorvElideLabel; journal source
// "Command/CmdSourcePathStmProtocol"): Load writes "rtsp://" for source type 1 and "http://" for
// 2, and keeps the label's text for any other type.
//
//   editor.AddCommand(new CmdSourcePathStmProtocolLoad);
//
// Runs the framework checks first (abort line at notice level). GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdSourcePathStmProtocolLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourcePathStmProtocolLoad();
    void Execute() override;
};
