#pragma once
// The door controllers page of the schedule batch-edit wizard (11, under "All Controllers" 12
// per group of "grp_id"): "BORV.Vantory.AxisAcsCtrler" "Enum" v1 to the wizard's server on the
// first entry (NotifyEnumSourcePage). A row keeps the controller's status for the painter. Next
// with nothing ticked says so and marks the settings invalid. GUI thread only.

#include "apps/notification/NotifyEnumSourcePage.h"

class NotifyDoorPage : public NotifyEnumSourcePage
{
    Q_OBJECT
public:
    explicit NotifyDoorPage(int serverId, QWidget *parent = nullptr);

    int NextId() override { return NextFrom(PAGE_TRANS); }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedDoorIdString() const { return GetSelectedIdString(11); }
    void LoadDoorDataBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;
    void SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const override;
};
