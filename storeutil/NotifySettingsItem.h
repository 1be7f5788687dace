#pragma once
// The four channel cells of one event row of an event table (columns 1 to 4: e-mail, SMS,
// mobile, CMS). The table's model owns the cells; this record only points at them.

class QStandardItem;

class NotifySettingsItem
{
public:
    NotifySettingsItem() = default;
    NotifySettingsItem(QStandardItem *mail, QStandardItem *sms, QStandardItem *mobile, QStandardItem *cms)
        : mailItem(mail), smsItem(sms), mobileItem(mobile), cmsItem(cms)
    {
    }

    bool IsEmpty() const { return !mailItem && !smsItem && !mobileItem && !cmsItem; }

    QStandardItem *mailItem = nullptr;
    QStandardItem *smsItem = nullptr;
    QStandardItem *mobileItem = nullptr;
    QStandardItem *cmsItem = nullptr;
};
