#pragma once
// The transaction devices page of the schedule batch-edit wizard (13, under "All transaction devices" 14
// per group): "BORV.Vantory.Transactions.Device" "Enum" v1 to the wizard's server on the first entry,
// with the wizard masked; a failure shows the connection message and asks again on the next
// entry. At most one list request at a time. GUI thread only.

#include <QSharedPointer>

#include "apps/notification/NotifyBatchSourcePage.h"

class Destructible;

class NotifyTransPage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    explicit NotifyTransPage(int serverId, QWidget *parent = nullptr);

    void InitializePage() override;
    int NextId() override { return PAGE_SCHEDULE; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedTransIdString() const { return GetSelectedIdString(13); }
    bool IsLoaded() const { return m_loaded; }
    void LoadTransDataBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;

private:
    int m_serverId;
    bool m_loaded = false;
    int m_reqId = 0;
};
