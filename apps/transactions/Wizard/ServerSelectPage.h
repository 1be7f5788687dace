#pragma once
// The add wizard's first step on a central-management host: the server that will hold the new POS
// device, in a server table refreshed on every visit (a failed server list says "The operation
// failed." in the status line, the host's row left to choose). Next without a chosen server says
// "Please select a server." in the status line and stays, the table focused. The host itself
// passes at once; a recording server is asked first whether its Transactions add-on runs
// ("BORV.Vantory.AddOns" "GetInfo", service 7, the page masked meanwhile). When it runs, the wizard
// moves on by itself; when it does not, the operator is asked whether to enable it: No leaves the
// page as it was (the next Next asks again), Yes sends "Enable" and moves on once the server
// confirms. A failed query or a failed Enable says the server's error and leaves the page as it
// was. Passing publishes the wizard field "crv_id". Closing the wizard drops an answer still on its
// way. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/camera/picker/ServerTable.h"
#include "widget/window/BorvWizardPage.h"

class BorvMsgWidget;
class Destructible;

class ServerSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ServerSelectPage(QWidget *parent = nullptr);

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    ServerTable *GetTable() const { return m_table; }
    // Whether the add-on query of the chosen server has been answered and not yet used.
    bool HasAddOnAnswer() const { return m_answered; }
    // The last message box the page opened, while it is open.
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }

    void GetAddOnsPOSInfoCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    void SlotEnableTransCallBack(bool blApiSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);

public slots:
    void SlotMask();
    void SlotRefreshed(SERVER_TABLE_REFRESH_STATE state);
    void SlotCancelLoaded();
    void SlotEnableAddOnsTrans();

private:
    void MoveOn();
    void AbortRequest();
    BorvMsgWidget *ShowMessage(const QString &text, bool yesNo);

    ServerTable *m_table = nullptr;
    // The add-on answer flag and the server it was answered for.
    bool m_answered = false;
    int m_answeredCrvId = -1;
    int m_reqId = 0;
    QPointer<BorvMsgWidget> m_lastMsg;
};
