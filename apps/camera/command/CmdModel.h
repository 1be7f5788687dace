#pragma once
// The camera model field's commands (editor 4, item data the model key; journal source
// "Command/CmdModel"), reading the brand from the current item of editor 3. Clear empties the
// box; Load lists the brand's models of the vendor list, those with a display name of their own
// (the ONVIF pair "All functions" / "Streaming only", the bracketed generic models) first, and
// only the preloaded models in the batch wizard's model filter; Select makes current the brand's
// default model (or the batch selection's model) for a new camera, else the first, or the saved
// model; Show hides the box for a user-defined camera.
//
//   editor.AddCommand(new CmdModelSelect(CMD_SOURCE_CAP_INFO));
//
// Clear, Load and Select test the editor and the boxes themselves; Show runs the framework
// checks. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdModelClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdModelClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdModelLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdModelLoad();
    void Execute(const CamEditCmdParams &params) override;
    // Takes out every model of the user-defined and ONVIF brands and the brand's generic model.
    static void FilterUpnpModel(const QString &vendor, QStringList &models);
};

class CmdModelSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdModelSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo(const CamEditCmdParams &params);
    void SelectFromCameraInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
    BorvComboBox *m_brand = nullptr;
};

class CmdModelShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdModelShow();
    void Execute(const CamEditCmdParams &params) override;
};
