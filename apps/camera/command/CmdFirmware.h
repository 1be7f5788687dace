#pragma once
// The firmware field's commands (editor 5, a BorvComboBox whose item data is a firmware
// version or the empty text; journal source "Command/CmdFirmware"). Clear empties the box; Load
// lists the model's FirmwareList as "< FW first" (empty data) and one ">= FW v" per version;
// Select makes current the last item (or the batch selection's firmware) for a new camera, or
// the saved firmware, appended and selected when the list lacks it ("default_firmware" for an
// empty saved firmware); Show hides the box while the model lists no firmware.
//
//   editor.AddCommand(new CmdFirmwareSelect);  // data source of the run parameters
//
// Each checks the camera editor, the data it reads and the box first, writes its abort line and
// changes nothing when one fails; the box's blocked state is restored. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"

class BorvComboBox;

class CmdFirmwareClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFirmwareClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdFirmwareLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFirmwareLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdFirmwareSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFirmwareSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo(const CamEditCmdParams &params);
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdFirmwareShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFirmwareShow();
    void Execute(const CamEditCmdParams &params) override;
};
