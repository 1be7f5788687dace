#pragma once
// The schedule page's custom detection group (editor 66): hidden while a camera with edge
// storage records on its own storage (the camera storage page's switch, 73, checked) and
// retrieves its recordings on a schedule (the retrieval method, 87, "Retrieve on schedule");
// shown otherwise. Its write priority puts it after the edge commands of the same batch.
//
//   editor.AddCommand(new CmdCustomSettingsShow);
//
// Checks the editor, the capability and the two fields first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class CmdCustomSettingsShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdCustomSettingsShow();
    void Execute() override;
};
