#pragma once
// "Edit Batch": a two-page wizard over the addable servers of a batch. Page 0 ticks the servers,
// page 1 takes one account and a naming rule; Finish has the host verify every ticked server at
// once ("SlavecrvWizard" "Test" per server, server id 0, "adminPasswd" sent encrypted, tied by a
// request group). Each positive reply is matched to its server by MAC and handed on through
// SigVerifyOne (a reply whose MAC matches no server is logged and ignored); the first failure of
// a Finish shows its error text and unmasks, later ones are not shown. The wizard closes once
// every reply is in and none failed, else it stays for another Finish, whose numbering goes on
// from the names the earlier runs made. Deletes itself when closed. GUI thread only.

#include <QList>

#include <json/json.h>

#include "apps/cms/CrvRecord.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvWizard.h"

class AddBatchEditWizardPage;
class AddBatchListWizardPage;

class AddBatchEditWizard : public BorvWizard
{
    Q_OBJECT
public:
    AddBatchEditWizard(int slaveMode, QList<CrvRecord> records, const Json::Value &listData);

    void InitPage();
    CrvRecord FindRecord(QString mac) const;
    void SlotVerifyOneDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

    AddBatchListWizardPage *GetListPage() const { return m_listPage; }
    AddBatchEditWizardPage *GetEditPage() const { return m_editPage; }
    bool HasError() const { return m_error; }

signals:
    void SigVerifyOne(const CrvRecord &Record);

public slots:
    void SlotBatchVerifyDone();

protected:
    void DoFinish() override;

private:
    int m_slaveMode = 0;
    QList<CrvRecord> m_records;
    Json::Value m_listData;
    AddBatchListWizardPage *m_listPage = nullptr;
    AddBatchEditWizardPage *m_editPage = nullptr;
    bool m_error = false;
};
