#pragma once
// The transaction devices page of the schedule batch-edit wizard (13, under "All transaction
// devices" 14 per group of "crv_id"): "BORV.Vantory.Transactions.Device" "Enum" v1 to the
// wizard's server on the first entry (NotifyEnumSourcePage). The last source page: Next goes to
// the schedule; with nothing ticked it says so. GUI thread only.

#include "apps/notification/NotifyEnumSourcePage.h"

class NotifyTransPage : public NotifyEnumSourcePage
{
    Q_OBJECT
public:
    explicit NotifyTransPage(int serverId, QWidget *parent = nullptr);

    int NextId() override { return PAGE_SCHEDULE; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedTransIdString() const { return GetSelectedIdString(13); }
    void LoadTransDataBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;
};
