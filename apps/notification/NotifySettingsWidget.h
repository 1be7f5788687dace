#pragma once
// The "Rules" tab of the notification app: every notification event with the channels it is
// sent on, for the recording server's own events (category 1, "BORV.Vantory.Notification.Filter")
// or the CRVM's (category 2, "BORV.Core.Notification.Advance.FilterSettings"), chosen in the
// category tree. The events of the chosen category fill a grouped table (a collapsible group row
// per event group, then a row per event with a check box per channel: e-mail, SMS, mobile and,
// for category 2 on a centrally managed CRVM, CMS); a combo box filters one group. The buttons
// open the selected event's editors; the page bar refreshes the current category. Ticking only
// changes the table: the tab's own Save writes the changes.
//
// Contract:
// - SlotLoad masks (SigMask) and asks both categories at once; each reply unmasks. A good reply
//   replaces its category's list (category 1 sorted by group and type as numbers; category 2
//   stable-sorted by group as text; in both the first of several equal types or names kept) and
//   rebuilds the
//   table when its category is current; a failed one says "The operation failed." and keeps
//   list and table. Category-1 events without a type title get no row.
// - The check cells are the working copy, the two lists the stored state. IsDirty rebuilds the
//   change list from the cells; Revert puts the cells back; CommitChange stores them.
// - Save without changes says "No settings were changed." and sends nothing. Category 1 first
//   reads the server's masks again and sends that full map with only this user's changed types
//   set, so a type another administrator changed meanwhile keeps its new mask; category 2 sends
//   only the changed events. A good save says "Setting applied." and commits; a refused one
//   says "The operation failed." and keeps the edits.
// - A category or filter change with unsaved changes asks first; No restores the choice. A
//   refresh drops unsaved changes and keeps the chosen group.
// Threads: GUI thread only; replies come through callback adapters that drop them once the
// panel is gone. Destruction aborts the pending requests.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "storeutil/NotifySettingsEvent.h"
#include "storeutil/NotifySettingsItem.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategoryPageBar;
class BorvCategoryTreeWidget;
class BorvCheckBoxHeaderView;
class BorvComboBox;
class BorvGroupFilterModel;
class BorvMenuButton;
class BorvTable;
class Destructible;
class NotifySettingsDelegate;
class QPushButton;
class QStandardItem;
class QStandardItemModel;

class NotifySettingsWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit NotifySettingsWidget(QWidget *parent);
    ~NotifySettingsWidget() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QString GetHelpIndex() override;
    void RetranslateUi();

    // The category-1 "Set" parameter: every event of base with its mask, then the changes.
    static Json::Value BuildVntSaveParam(const QList<NotifySettingsEvent> &base,
                                         const QList<NotifySettingsEvent> &changes);
    // The category-2 "set" parameter: {"settings": [{"name", "conf"} per change]}.
    static Json::Value BuildCrvmSaveParam(const QList<NotifySettingsEvent> &changes);
    // The events of a reply's list as loaded (category 1: "list", sorted by number; category 2:
    // "All", stable by group text; the first of equal types or names). A reply without the
    // array gives none.
    static QList<NotifySettingsEvent> ParseVnt(const Json::Value &data);
    static QList<NotifySettingsEvent> ParseCrvm(const Json::Value &data);

    void GetSaveVntParam(Json::Value &params);
    void GetSaveCrvmParam(Json::Value &params);

    void LoadVntBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void LoadCrvmBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void RefreshVntBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void RefreshCrvmBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SaveReadBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // Inspection (tests, gallery, benchmarks).
    int GetCurrentCategory() const { return m_category; }
    bool IsCrvmJoinCms() const { return m_crvmJoinCms; }
    const QList<NotifySettingsEvent> &GetEvents(int category) const { return category == 2 ? m_crvmEvents : m_vntEvents; }
    const QList<NotifySettingsEvent> &GetChanges() const { return m_changes; }
    const QMap<QString, QStandardItem *> &GetGroupRows() const { return m_groupRows; }
    NotifySettingsItem GetCells(const QString &name) const { return m_cells.value(name); }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    NotifySettingsDelegate *GetDelegate() const { return m_delegate; }
    BorvCategoryTreeWidget *GetTree() const { return m_tree; }
    BorvComboBox *GetFilter() const { return m_filter; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetScheduleButton() const { return m_scheduleBtn; }
    QPushButton *GetScheduleEditEntry() const { return m_scheduleEdit; }
    QPushButton *GetBatchEditEntry() const { return m_batchEdit; }
    BorvButton *GetCommandButton() const { return m_commandBtn; }
    BorvButton *GetSaveButton() const { return m_saveBtn; }
    // Selects the category tree's entry ("1" or "2") as a click on it does.
    void SelectCategory(int category);

signals:
    void SigMask(bool blMask);
    void SigUnmask();

public slots:
    void SlotLoad();
    void SlotRefresh();
    void SlotSave();
    void SlotUpdateSyncCrvm(bool blSyncCrvm);
    void SlotUpdateCrvmJoinCms(bool blCms);
    void SlotCategSelected();
    void SlotRevertCateg();
    void SlotFilterIndexChanged();
    void SlotSetFilterGroup();
    void SlotRevertCmbFilter();
    void SlotResetGrid();
    void SlotUpdateBtnEdit();
    void SlotShowEditNotification();
    void SlotShowEditSchedule();
    void SlotShowBatchEditWizard();
    void SlotShowWarnPercent();
    void SlotUpdateWarnPercent(int Percent);
    void SlotShowTriggerPathWin();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void InitButtonBar();
    void InitCategTree();
    void InitTable();
    void InitBottomBar();
    void InitSignal();
    void LoadVnt();
    void LoadCrvm();
    void RefreshVnt();
    void RefreshCrvm();
    void Send(int &reqId, const char *api, const char *method, const Json::Value &params,
              void (NotifySettingsWidget::*back)(bool, const Json::Value &, const Json::Value &,
                                                 QSharedPointer<Destructible>));
    void HandleVntLoadResponse(bool success, const Json::Value &data);
    void HandleCrvmLoadResponse(bool success, const Json::Value &data);
    void SendSet(const Json::Value &params);
    void UpdateGridHeader();
    void ResetGridItem();
    void ResetExpandStatus();
    void UpdatePageTotal(bool filtered);
    QModelIndex GetSelectedRowEventIndex() const;
    bool IsEventRowSelected() const;
    NotifySettingsEvent SelectedEvent() const;
    QList<NotifySettingsEvent> &CurrentEvents();
    void SetCells(const NotifySettingsItem &cells, const NotifySettingsEvent &event);
    void ShowFailed();
    void AbortAll();

    QList<NotifySettingsEvent> m_vntEvents;
    QList<NotifySettingsEvent> m_crvmEvents;
    QList<NotifySettingsEvent> m_changes;
    // The category-1 masks read just before the pending save.
    QList<NotifySettingsEvent> m_freshVnt;
    QMap<QString, QStandardItem *> m_groupRows;
    QHash<QString, NotifySettingsItem> m_cells;
    int m_category = 1;
    int m_loadVntReqId = 0;
    int m_loadCrvmReqId = 0;
    int m_saveReqId = 0;
    bool m_crvmJoinCms = false;
    int m_savedFilterIndex = 0;

    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    NotifySettingsDelegate *m_delegate = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_scheduleBtn = nullptr;
    QPushButton *m_scheduleEdit = nullptr;
    QPushButton *m_batchEdit = nullptr;
    BorvButton *m_commandBtn = nullptr;
    BorvButton *m_saveBtn = nullptr;
    BorvComboBox *m_filter = nullptr;
    QWidget *m_categPanel = nullptr;
    BorvCategoryTreeWidget *m_tree = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    QWidget *m_bottomShadow = nullptr;
};
