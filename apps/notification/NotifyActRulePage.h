#pragma once
// The action rules page of the schedule batch-edit wizard: one row per notifying action of a
// rule (type 18, the action's id; a rule with two such actions gives two rows) under "All action
// rules" (19). Read on the first entry with "BORV.Vantory.ActionRule" "List" v3, page after page
// until a short page or the reply's total, so no rule is left out; a failure leaves it empty.
// GUI thread only.

#include <QSharedPointer>

#include "apps/notification/NotifyBatchSourcePage.h"

class Destructible;

class NotifyActRulePage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    explicit NotifyActRulePage(QWidget *parent = nullptr);

    int NextId() override { return NextFrom(PAGE_CAMERAS); }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void InitializePage() override;
    QString GetSelectedActIdString() const { return GetSelectedIdString(18); }
    void LoadActRuleCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;
    void SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const override;

private:
    void RequestRules(int start);

    bool m_loaded = false;
    QList<NotifyBatchEditInfo> m_loading;
};
