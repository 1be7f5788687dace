#pragma once
// The brand field's commands (editor 3, item data the brand key; journal source
// "Command/CmdVendor"). Clear empties the box; Load appends the vendor list's brands with their
// display names ([ONVIF], [User Define], the key otherwise), leaving out ONVIF and the
// user-defined source in the batch wizard's model filter; Select makes current the brand of a new
// camera ([ONVIF], or the batch selection's brand in a batch add; none in the model filter) or the
// saved camera's brand, and commits it as the field's unchanged value.
//
//   editor.AddCommand(new CmdVendorSelect(CMD_SOURCE_CAM_INFO));
//
// They test the editor, the box and their data themselves, with one line at the first missing
// one. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdVendorClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVendorClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdVendorLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdVendorLoad();
    void Execute(const CamEditCmdParams &params) override;
    // Takes out every "ONVIF" and "User".
    static void FilterUpnpVendor(QStringList &vendors);
};

class CmdVendorSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdVendorSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo(const CamEditCmdParams &params);
    void SelectFromCameraInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};
