#pragma once
// The IP speakers page of the schedule batch-edit wizard: the speakers (15) of the global source
// list under an "All speakers" row (17) per server, built on the first entry. On a recording
// server (server id not 0) its own speakers with their ids there, grouped under the host;
// otherwise every speaker of the host grouped by its owner. GUI thread only.

#include "apps/notification/NotifyBatchSourcePage.h"

class NotifySpeakerPage : public NotifyBatchSourcePage
{
    Q_OBJECT
public:
    explicit NotifySpeakerPage(int serverId, QWidget *parent = nullptr);

    void InitializePage() override;
    int NextId() override { return NextFrom(PAGE_DOORS); }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    QString GetSelectedSpeakerIdString() const { return GetSelectedIdString(15); }

protected:
    QPixmap Icon(const NotifyBatchEditInfo &record) const override;
    QString IconToolTip(const NotifyBatchEditInfo &record) const override;
    QString StatusText(const NotifyBatchEditInfo &record) const override;

private:
    int m_serverId;
    bool m_loaded = false;
};
