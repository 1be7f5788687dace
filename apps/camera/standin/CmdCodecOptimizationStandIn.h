#pragma once
// STAND-IN: fills the "Codec Optimization" group of the advanced device page (editors 94 and 98
// to 104) in one command until the codec optimization commands (Clear, Load, Select, Show of the
// capability-handling work) land; they take this file's place in the camera editor's advanced
// page batch. Until then a freshly opened page would keep its starting "Customize keyframe
// interval" check with an empty number and stay locked.
//
// One run: empties the group; loads the model's codec optimization choices, keyframe values and
// keyframe range (the interval's unit in the check box's text comes with the commands); selects
// from the saved camera (its switches, its last typed interval else the one in use, the range's
// lower bound for an interval it never had) or, for a model the user picked, the model's default
// choice with customisation off; then shows the rows the model offers (the group only for MPEG4,
// H.264 and H.265 streams). The video format comes from the video page when it is built, else
// from the saved camera. Follows the command contract (checks first, the fields through
// GetEditor with their signals blocked); its triple is one no command class has. GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdCodecOptimizationStandIn : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdCodecOptimizationStandIn(CAMERA_EDIT_COMMAND_DATA_SOURCE source);

    void Execute() override;

private:
    CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};
