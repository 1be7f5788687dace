#pragma once
// The speaker audio commands of the advanced device page (journal source
// "Command/CmdSpeakerAudio"): the pairing check box (editor 91), the paired speaker box (92:
// status icon, name and id of each IP speaker of the camera's owner server) and the info icon
// beside it (93). Clear unchecks the box, empties the speakers and hides the icon; Load checks
// the box by the camera's pairing, lists the speakers of the camera's server from the global
// source list, selects and commits the paired one, and explains a pairing that cannot work: the
// IP Speaker application disabled (the box is then disabled and selects nothing) or the paired
// speaker disabled, the icon shown while the pairing box is checked.
//
// They take the editor and its widgets themselves, writing an alarm line for the first missing
// one, and block no signals. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdSpeakerAudioClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSpeakerAudioClear();
    void Execute() override;
};

class CmdSpeakerAudioLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSpeakerAudioLoad();
    void Execute() override;
};
