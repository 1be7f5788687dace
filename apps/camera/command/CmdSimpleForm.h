#pragma once
// Helpers of the commands of the simpler form (video mode, mount type, and the like): they take
// the camera editor and the model's device capability themselves and write their own alarm line
// when one is missing ("camera edit is null", "cap info is null"), instead of the framework's
// checks. CmdSetText writes a line edit's text with the cursor at its start, as the commands that
// fill an address, an account or a path do. GUI thread only.

#include <QString>

class AbstractCamEditCmd;
class AbstractCameraEdit;
class BorvLineEdit;
class CamDeviceCap;

// The command's camera editor; null with the alarm line.
AbstractCameraEdit *CmdEditOrAlarm(AbstractCamEditCmd *cmd);
// The editor's current device capability; null with the alarm line when it has no capability.
CamDeviceCap *CmdDeviceCapOrAlarm(AbstractCameraEdit *edit);
void CmdSetText(BorvLineEdit *line, const QString &text);
