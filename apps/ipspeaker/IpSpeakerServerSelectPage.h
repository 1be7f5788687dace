#pragma once
// The add speaker wizard's first step on a central host: the server that gets the new speaker
// (the host or one of its recording servers), in a server table refreshed each time the step is
// entered (masked "Loading..." meanwhile; a failed refresh says "The operation failed." in the
// status line, no box, the host's row left to choose). Next without a chosen server says
// "Please select a server." in the status line and stays, the table focused; else the server's
// id goes to the wizard field "crvId". GUI thread only.

#include "apps/camera/picker/ServerTable.h"
#include "widget/window/BorvWizardPage.h"

class IpSpeakerServerSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit IpSpeakerServerSelectPage(QWidget *parent);

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    ServerTable *GetTable() const { return m_table; }

public slots:
    void SlotRefreshed(SERVER_TABLE_REFRESH_STATE State);
    void SlotMask();

private:
    ServerTable *m_table = nullptr;
};
