#pragma once
// The "Notification" tab of the home-mode profile: the server's notification events by event
// group, one row per event with check boxes for e-mail, SMS and mobile, the channels each event
// uses while home mode is on. It reads "notify_event_list" of the home-mode store (a member of
// another type reads as its default; an event whose type has no title is not shown, yet saved
// with its stored channels) and saves with "SaveNotifyFilter", always the whole list. Nothing
// changed says so; a success reloads the store, whose update says "Setting applied."; a refusal
// says why in the status line and keeps the edits. Groups the user folded stay folded across
// reloads. Without the right to edit home-mode settings the table is disabled. GUI thread only.

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QWidget>

#include "storeutil/NotifySettingsEvent.h"
#include "storeutil/NotifySettingsItem.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvSavable.h"

namespace Json {
class Value;
}
class BorvBottomBar;
class BorvCheckBoxHeaderView;
class BorvGroupFilterModel;
class BorvTable;
class Destructible;
class NotifySettingsDelegate;
class QStandardItemModel;

class HomeModeProfileNotify : public QWidget, public BorvRevertable, public BorvSavable
{
    Q_OBJECT
public:
    // The events read from one list at most (the server has about a hundred types).
    static constexpr int kMaxEvents = 1024;

    explicit HomeModeProfileNotify(QWidget *parent);
    ~HomeModeProfileNotify() override;

    void SetBottomBar(BorvBottomBar *bar) { m_bar = bar; }
    void RetranslateUi();

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    void Save() override;

    // The events of a home-mode information record's "notify_event_list" (at most 1024), by
    // group and then type, both read as numbers (a key that is not a number counts as 0); an
    // element of another kind, or a member of another type, reads as its default.
    static QList<NotifySettingsEvent> ReadEvents(const Json::Value &info);
    // The save's members: each event's type key with its channel mask (1 e-mail, 2 SMS, 4
    // mobile), the stored mask of every loaded event replaced by the shown one where it differs.
    Json::Value SaveParams();

    // For tests and the gallery.
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetProxy() const { return m_proxy; }
    const QList<NotifySettingsEvent> &GetLoadedEvents() const { return m_loaded; }
    // The e-mail, SMS and mobile cells of a shown event, by type key.
    NotifySettingsItem GetRowItems(const QString &type) const { return m_items.value(type); }
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotUpdateUi(int CrvId);

private:
    void InitUi();
    void UpdateNotifySettingTable();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvBottomBar *m_bar = nullptr;
    bool m_saving = false;
    int m_saveReqId = 0;
    QList<NotifySettingsEvent> m_loaded;
    QList<NotifySettingsEvent> m_changed;
    QMap<QString, NotifySettingsItem> m_items;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    NotifySettingsDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_proxy = nullptr;
};
