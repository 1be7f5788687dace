#pragma once
// The I/O modules page of the schedule batch-edit wizard: the modules (7) and "All I/O Modules"
// rows (8) of the user's privilege profile ("authIOList"), grouped by recording server; filled
// once when the wizard's profile arrives. GUI thread only.

#include "apps/notification/NotifyBatchSourcePage.h"

class NotifyIoModulePage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    explicit NotifyIoModulePage(QWidget *parent = nullptr);

    void UpdateIoModuleData(const Json::Value &authIOList);
    int NextId() override { return NextFrom(PAGE_SPEAKERS); }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedIoModuleIdString() const { return GetSelectedIdString(7); }

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;
    void SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const override;
};
