#pragma once
// The cameras page of the schedule batch-edit wizard: the cameras (0), camera groups (1) and
// "All cameras" rows (2) of the user's privilege profile ("authCamList"), grouped by recording
// server; filled once when the wizard's profile arrives. Ticking "All cameras" of a server ticks
// and hides that server's cameras, not its camera groups. GUI thread only.

#include "apps/notification/NotifyBatchSourcePage.h"

class NotifyCameraPage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    explicit NotifyCameraPage(QWidget *parent = nullptr);

    void UpdateCamData(const Json::Value &authCamList);
    int NextId() override { return NextFrom(PAGE_IOMODULES); }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedCamIdString() const { return GetSelectedIdString(0); }
    QString GetSelectedCamGrpIdString() const { return GetSelectedIdString(1); }

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;
    void SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const override;
};
