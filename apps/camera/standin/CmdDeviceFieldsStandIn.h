#pragma once
// STAND-IN: the device page's fields filled by one command, until the command families of the
// name, address, port, brand, model, account, cloud client identity, source type and source
// path fields land; each of their issues takes its fields out of here, and the camera editor's
// batches (saved camera, vendor list, model list, clearing the page) queue those commands in
// place of this one. Follows the command contract (checks first, then the fields through
// GetEditor with their signals blocked).
//
// ACTION_FILL writes the saved camera (CamInfo) into the device page after the brand, model,
// name, address and port commands of its run: the account, the cloud client id and secret split
// from the saved host, and for a user-defined camera the source type, the stream path
// "user:password@host:port/path" and the file; then ACTION_SHOW. ACTION_SHOW shows the rows the
// chosen brand and source type use: address, port and account but for a user-defined camera,
// the client identity only for the cloud vendor, the source type of a user-defined camera with
// its stream path or its file, and sets the protocol prefix and the test button's text ("Test
// File" for a file). ACTION_RELOAD_MODELS fills the model list of the chosen brand and selects
// the first. ACTION_CLEAR empties the page's fields. Its triple is one no command class has.
// GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"

class CmdDeviceFieldsStandIn : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    enum ACTION : int
    {
        ACTION_FILL = 0,
        ACTION_RELOAD_MODELS = 1,
        ACTION_CLEAR = 2,
        ACTION_SHOW = 3,
    };

    explicit CmdDeviceFieldsStandIn(ACTION action);

    void Execute() override;

private:
    void Fill();
    void ReloadModels();
    void Clear();
    void Show();

    ACTION m_action;
};
