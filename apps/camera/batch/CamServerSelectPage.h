#pragma once
// The server page of both add wizards on a central-management host: the server that receives
// the camera(s), chosen in a ServerTable reloaded on every entry (the chosen server stays chosen
// when listed again). A refused list says "The operation failed." in the status line, no box,
// the local host's row left to choose. Leaving it stores "camServerId"; with no row chosen it
// says "Please select a server." and stays. Next, by "setup_mode" (0 quick, 1 full):
// single-camera wizard 2 or 3, batch wizard 4 or 3; a missing or other mode counts as quick.
// GUI thread only.

#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/picker/ServerTable.h"
#include "widget/window/BorvWizardPage.h"

class CamServerSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CamServerSelectPage(const CAM_WIZARD_TYPE &type);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    ServerTable *GetServerTable() const { return m_table; }

public slots:
    void SlotMask();
    void SlotRefreshed(SERVER_TABLE_REFRESH_STATE State);

private:
    CAM_WIZARD_TYPE m_type;
    ServerTable *m_table = nullptr;
};
