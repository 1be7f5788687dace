#pragma once
// The server page of the camera import wizard, shown only on a central-management host: the
// recording server that receives the cameras (the local host or a recording server). The table
// loads once per wizard, again on the next showing when the server list failed (which the status
// line says, "The operation failed.", the local host's row left to choose); Next without a chosen server says "Please select a server." in the
// status line and stays, the table focused; else the chosen id goes into the field
// "camServerId". GUI thread only.

#include "apps/camera/picker/ServerTable.h"
#include "widget/window/BorvWizardPage.h"

class ImportServerSelector : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ImportServerSelector(QWidget *parent = nullptr);

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    ServerTable *GetServerTable() const { return m_table; }

public slots:
    void SlotTableUpdateDone(SERVER_TABLE_REFRESH_STATE State);

private:
    ServerTable *m_table = nullptr;
    bool m_loaded = false;
};
