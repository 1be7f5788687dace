#pragma once
// The app window "Desktop Notification Settings" (app type 30): which message types the server
// sends to desktop clients, one boolean per type kept by the server ("BORV.Vantory.TaskQueue"
// "GetSetting" / "SetSetting"). The types are listed in a grouped table, one group per message
// category (categories of disabled add-ons are left out), with a check box per type; a combo
// box filters the table to one category.
//
// Contract: the settings list is the saved state, the check boxes the edited state; IsDirty,
// CommitChange and Revert move between them. Load() replaces the list from the server and folds
// every group but System; the page bar's refresh reloads keeping the fold states. Saving sends
// every record of the list (also those without a row) with the table's check states and, once
// the server took it, emits SigSettingChanged. Leaving a category with unsaved changes asks
// first. Nothing loads by itself: whoever opens the window calls Load(). GUI thread only.

#include <QMap>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include <vector>

#include "desktop/BorvAppDefs.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/window/BorvAppWindow.h"

class BorvButton;
class BorvCategoryPage;
class BorvComboBox;
class BorvGroupFilterModel;
class BorvTable;
class BorvWebApiCallback;
class Destructible;
class QStandardItem;
class QStandardItemModel;
class ScreenBaseIf;
class TaskQueueAdvDelegate;

// Message categories of the settings table; 16 ends the list, 17 takes the log groups that no
// category lists.
enum TASK_TYPE_MSG_CATEG : int
{
    TASK_MSG_CATEG_ALL = 0,
    TASK_MSG_CATEG_SYSTEM = 1,
    TASK_MSG_CATEG_CAMERA = 2,
    TASK_MSG_CATEG_IOMODULE = 3,
    TASK_MSG_CATEG_LMX = 4,
    TASK_MSG_CATEG_CMS = 5,
    TASK_MSG_CATEG_ACCESS_CONTROL = 6,
    TASK_MSG_CATEG_ROTATION = 7,
    TASK_MSG_CATEG_HOME_MODE = 8,
    TASK_MSG_CATEG_VIDEO_ANALYTICS = 9,
    TASK_MSG_CATEG_TRANSACTIONS = 10,
    TASK_MSG_CATEG_ARCHIVING = 11,
    TASK_MSG_CATEG_SPEAKER = 12,
    TASK_MSG_CATEG_TIME_LAPSE = 13,
    TASK_MSG_CATEG_LIVE_BROADCAST = 14,
    TASK_MSG_CATEG_OTHERS = 15,
    TASK_MSG_CATEG_END = 16,
    TASK_MSG_CATEG_UNKNOWN = 17,
};

class TaskQueueAdvancedWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    TaskQueueAdvancedWidget(int serverId, ScreenBaseIf *screen);
    ~TaskQueueAdvancedWidget() override;

    // The category of a server log group (TASK_MSG_CATEG_UNKNOWN for one no category lists).
    static TASK_TYPE_MSG_CATEG CategOfLogGroup(int logGroup);
    // Whether the category has a filter entry and a group: some need their add-on or host.
    static bool ShowMsgCateg(TASK_TYPE_MSG_CATEG categ);
    static int CategTitleId(TASK_TYPE_MSG_CATEG categ);

    void Load();
    void Refresh();

    QString GetHelpIndex() override;
    void RetranslateUi() override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // The request parameters of a save: {"data": [{"logTypeKey", "blShow"}...]} for every
    // record, with the table's check states applied to a copy of the list.
    Json::Value GetSaveParam();

    // Inspection (tests, gallery).
    const std::vector<Json::Value> &GetSettingList() const { return m_settings; }
    QStandardItemModel *GetSourceModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    BorvTable *GetTable() const { return m_table; }
    BorvComboBox *GetFilter() const { return m_filter; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvButton *GetSaveButton() const { return m_saveBtn; }
    TaskQueueAdvDelegate *GetDelegate() const { return m_delegate; }
    TASK_TYPE_MSG_CATEG GetShownCateg() const { return m_shownCateg; }
    QStandardItem *GetGroupItem(TASK_TYPE_MSG_CATEG categ) const;

    void CallbackLoad(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void CallbackRefresh(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void CallbackSave(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigUpdateHeader(const QModelIndex &TopLeft, const QModelIndex &BottomRight);
    void SigSettingChanged();

public slots:
    void SlotFilterIndexChanged(int Group);
    void SlotShowGroup(int Idx);
    void SlotConfirmedShowGroup();
    void SlotCancelledShowGroup();
    void SlotClearSelection();
    void SlotStoreExpandState(QString strGroup, bool blExpand);
    void SlotRefresh();
    void SlotSave();
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);

private:
    void InitUi();
    void SetFilterText(BorvComboBox *filter);
    void SendGetSetting(const char *logText, QSharedPointer<BorvWebApiCallback> callback);
    void ReloadGridTableWithData(const Json::Value &data, const bool &keepExpand);
    void UpdateGrid(TASK_TYPE_MSG_CATEG categ, bool keepExpand);
    void InsertGroupItems(TASK_TYPE_MSG_CATEG categ);
    void InsertItems(TASK_TYPE_MSG_CATEG categ);
    void UpdatePageCnt();
    // Writes the check state of every member row into the matching record of list.
    void ApplyDataChanges(std::vector<Json::Value> &list) const;
    TASK_TYPE_MSG_CATEG CategOfEntry(int index) const;

    BorvButton *m_saveBtn = nullptr;
    BorvComboBox *m_filter = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
    BorvTable *m_table = nullptr;
    TaskQueueAdvDelegate *m_delegate = nullptr;
    QMap<QString, QStandardItem *> m_groups;
    QSharedPointer<BorvWebApiCallback> m_loadCallback;
    QSharedPointer<BorvWebApiCallback> m_saveCallback;
    std::vector<Json::Value> m_settings;
    TASK_TYPE_MSG_CATEG m_shownCateg = TASK_MSG_CATEG_ALL;
    BorvCategoryPage *m_page = nullptr;
};
