#pragma once
// The door controllers page of the schedule batch-edit wizard (11, under "All Controllers" 12
// per group): "BORV.Vantory.AxisAcsCtrler" "Enum" v1 to the wizard's server on the first entry,
// with the wizard masked; a failure shows the connection message and asks again on the next
// entry. At most one list request at a time. GUI thread only.

#include <QSharedPointer>

#include "apps/notification/NotifyBatchSourcePage.h"

class Destructible;

class NotifyDoorPage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    explicit NotifyDoorPage(int serverId, QWidget *parent = nullptr);

    void InitializePage() override;
    int NextId() override { return NextFrom(PAGE_TRANS); }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedDoorIdString() const { return GetSelectedIdString(11); }
    bool IsLoaded() const { return m_loaded; }
    void LoadDoorDataBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;
    void SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const override;

private:
    int m_serverId;
    bool m_loaded = false;
    int m_reqId = 0;
};
