#pragma once
// "Edit": gives one found server an administrator account and a name (a naming rule or a typed
// one) and has the host verify them ("SlavecrvWizard" "Test", server id 0, "adminPasswd" sent
// encrypted). Success hands the verified record on through SigVerifyDone and closes; a refusal
// shows its error text and the window stays. An invalid form sends nothing. Closing the window
// while the request is out aborts it. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "apps/cms/CrvRecord.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvWindow.h"

class AddBatchEditPage;

class AddBatchEditWin : public BorvWindow
{
    Q_OBJECT
public:
    AddBatchEditWin(int slaveMode, const CrvRecord &record, const Json::Value &listData);
    ~AddBatchEditWin() override;

    // The parameters of the Test request for the form as it stands.
    Json::Value Export() const;
    void VerifyBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

    AddBatchEditPage *GetPage() const { return m_page; }
    int GetReqId() const { return m_reqId; }

signals:
    void SigVerifyDone(const CrvRecord &Record);

public slots:
    void SlotVerify();

private:
    int m_slaveMode = 0;
    CrvRecord m_record;
    AddBatchEditPage *m_page = nullptr;
    int m_reqId = 0;
};
