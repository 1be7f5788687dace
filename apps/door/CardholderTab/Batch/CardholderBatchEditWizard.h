#pragma once
// "Batch Edit Cardholders": copies chosen attributes of one cardholder (the source, the list
// row it opens on) to other cardholders in one server job. Page 0 ticks the attributes
// (CardholderAttributeSelectPage), page 1 the cardholders (CardholderSelectPage); Finish sends
// "BatEditCardHolder" to the window's server with "srcCardHolderId", "attrConditionMask" and
// "applyCardHolderIdList", masked with "Saving..." while it runs. Accepted: the wizard closes
// (deleting itself) and SigBatEditProcessStart hands the job's "pid" to the list tab. Refused:
// the server's reason in a box, the wizard stays on its last page and Finish can be pressed
// again. At most one request runs; closing aborts it. GUI thread only.

#include <json/json.h>

#include <QMap>
#include <QModelIndex>
#include <QSharedPointer>
#include <QVariant>

#include "widget/window/BorvWizard.h"

class CardholderAttributeSelectPage;
class CardholderSelectPage;
class Destructible;

class CardholderBatchEditWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit CardholderBatchEditWizard(const QModelIndex &index);
    ~CardholderBatchEditWizard() override;

    void SetData(const QModelIndex &index);
    const QMap<int, QVariant> &GetRoleMap() const { return m_roleMap; }
    CardholderAttributeSelectPage *GetAttributeSelectPage();
    CardholderSelectPage *GetCardholderSelectPage();
    // The request Finish sends.
    Json::Value BuildRequest();

signals:
    void SigBatEditProcessStart(int EditProcessId);

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    void EditCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void AbortPending();

    QMap<int, QVariant> m_roleMap;
    CardholderAttributeSelectPage *m_attributePage = nullptr;
    CardholderSelectPage *m_selectPage = nullptr;
    int m_reqId = -1;
};
