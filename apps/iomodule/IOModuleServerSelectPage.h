#pragma once
// The add wizard's first step on a central host: the server that will own the new module (the
// host itself or one of its recording servers), in a server table refreshed on every visit until
// the step has been passed once. Entering it empties the wizard field "ServerId"; Next without a
// chosen server says "Please select a server." in the status line and stays, the table focused;
// else it writes the server's id. A failed server list says "The operation failed." in the
// status line, no box (the table keeps the host). GUI thread only.

#include "apps/camera/picker/ServerTable.h"
#include "widget/window/BorvWizardPage.h"

class IOModuleServerSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    IOModuleServerSelectPage();

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    ServerTable *GetTable() const { return m_table; }

public slots:
    void SlotMask();
    void SlotUnmask(SERVER_TABLE_REFRESH_STATE State);

private:
    ServerTable *m_table = nullptr;
    bool m_passed = false;
};
