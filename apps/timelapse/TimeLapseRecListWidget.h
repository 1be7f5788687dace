#pragma once
// The "Recording" tab of the time-lapse app: the recordings the server's time-lapse tasks made,
// grouped by task in a category tree ("timelapse_rec_task"), 50 a page with a thumbnail each
// (RecListDelegate of kind 9), narrowed by the filter panel (TimeLapseFilter). The user plays
// the selected rows (TimeLapsePlayerWidget), downloads them, locks, unlocks or deletes them, or
// everything the selected entry and the filter cover. All calls go to
// "BORV.Vantory.TimeLapse.Recording" v1 on the window's server.
//
// Contract: the first show activates the list (counts, then the entry's page). Rows carry the
// recording player's item roles (record type 3, unique id "<taskId>_<id>"). Push messages
// ("timeLapseRecordingUpdate") rewrite a shown row in place (its first thumbnail kept); a new or
// deleted record of the shown entry, a "refresh" element, or any push while the hint panel is
// shown reloads counts and page silently. At most one lock, unlock or delete request is
// pending; a new one aborts it; its success refreshes counts and page with the selection kept,
// its failure lifts the mask and shows the server's error text. A category command names the
// entry and the filter, never a page offset, so that it covers the whole entry. The closing
// animation of rows the server is finishing runs at most 50 ticks of 100 ms, counted per list.
// Every record is read through typed reads with defaults; a thumbnail text is bounded. GUI
// thread only.

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvHintPanel;
class BorvLoadingMask;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class BorvRightMenuButton;
class BorvTickButton;
class Destructible;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class RecListDelegate;
class TimeLapseFilter;
class DownloadInfo;

// Roles of a time-lapse recording row beyond the recording player's.
enum TIME_LAPSE_REC_ROLE : int
{
    TL_REC_ROLE_RANGE_MINUTE = 319,
    TL_REC_ROLE_TASK_ID = 320,
};

class TimeLapseRecListWidget : public QWidget,
                               public BorvCategoryDelegate,
                               public BorvWsUpdateDelegate,
                               public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kRecordType = 3;
    static constexpr int kClosingTickMs = 100;
    static constexpr int kClosingLimit = 4999;
    static constexpr int kOperPlay = 2;
    static constexpr int kOperDownload = 3;
    static constexpr int kOperLock = 4;
    static constexpr int kOperDelete = 5;
    // The longest thumbnail text a row decodes.
    static constexpr int kMaxThumbnailChars = 4 * 1024 * 1024;

    explicit TimeLapseRecListWidget(QWidget *parent);
    ~TimeLapseRecListWidget() override;

    // ---- rules without widgets ----
    static QString GetTaskRecUniqueId(int taskId, int recId);
    // "0.1 hours" up to "24.0 hours", then "1.0 days" and on.
    static QString GetRangeString(int minutes);
    // The task id of an entry of the tree ("lapseId"), or nothing for "all" or a malformed one.
    static Json::Value GetParamsFromEntry(const Json::Value &entry);
    // Whether a pushed record belongs to the entry shown.
    static bool IsInEntry(const Json::Value &record, const Json::Value &entry);
    // The store's base parameters.
    static Json::Value BaseParams();
    // The queued download of a row.
    static DownloadInfo DownloadOf(const QModelIndex &index);
    // Writes the roles of a record into an item (the thumbnail only while it has none).
    static void FillItem(QStandardItem *item, const Json::Value &record, int serverId);

    int GetServerId() const { return m_serverId; }
    void RetranslateUi();
    QString GetHelpIndex() override;
    virtual void SilentRefresh();

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return false; }
    CompareFn GetCompareFunc() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;

    // The parts, for the app window, the tests and the gallery.
    bool IsActivated() const { return m_activated; }
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    TimeLapseFilter *GetFilter() const { return m_filter; }
    BorvFilterButton *GetFilterButton() const { return m_filterBtn; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvMenuButton *GetViewMenu() const { return m_viewMenu; }
    BorvMenuButton *GetDeleteMenu() const { return m_deleteMenu; }
    BorvMenuButton *GetLockMenu() const { return m_lockMenu; }
    QPushButton *GetButton(const QString &name) const;
    BorvMsgWidget *GetDeleteBox() const;
    QStandardItem *GetRow(const QString &uniqueId) const { return m_rows.value(uniqueId); }
    int GetCommandReqId() const { return m_cmdReqId; }
    bool IsClosingTimerActive() const { return m_closingTimer != 0; }
    int GetClosingCounter() const { return m_counter; }
    // One tick of the closing animation (the timer's work).
    void ClosingTick();
    // The row items of the selection, in selection order.
    QList<QModelIndex> GetSelectedIndexes() const;
    // Selects the rows of these unique ids only.
    void SelectRows(const QStringList &uniqueIds);
    // The entry parameters of the selected entry for a category command (no page offset).
    Json::Value CommandEntryParams();

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotCategoryLoad();
    void SlotBeforeCategoryLoad();
    void SlotDeleteAccept();
    void SlotDeleteDeny();
    void SlotRefresh();
    void SlotDownload();
    void SlotDeleteAll();
    void SlotDeleteSelected();
    void SlotDeleteFiltered();
    void SlotLockSelected();
    void SlotLockFiltered();
    void SlotUnlockSelected();
    void SlotUnlockFiltered();
    void SlotUpdateButtonStatus();
    void SlotFilterChanged();
    void SlotResultClose();
    void SlotPlayRec();
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotRecLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotRecLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotUpdateFilterSource(int CrvId);

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void InitRecStore();
    void InitButtonBar();
    void InitList();
    void InitCategory();
    void Activate();
    void SetItemData(QStandardItem *item, const Json::Value &record);
    void UpdateTable();
    void UpdateConditionBar();
    void UpdateBtnText();
    void SetAsDefaultUi();
    void StoreSelection();
    bool IsConditionBarShown() const;
    QString SelectedIdList() const;
    void ShowDeleteBox(const QString &method);
    void SendCommand(const QString &method, const Json::Value &params);
    void Callback(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    int m_serverId = 0;
    QStandardItemModel *m_model = nullptr;
    RecListDelegate *m_delegate = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    QHash<QString, QStandardItem *> m_rows;
    QStringList m_storedSelection;
    int m_totalCount = 0;
    int m_entryCount = 0;
    int m_closingTimer = 0;
    // Ticks of the closing animation, times 100: this list's own, so another list's rows
    // neither stop nor stretch its animation.
    int m_counter = 0;
    bool m_silent = false;
    bool m_filterChanged = false;
    bool m_activated = false;
    QString m_categType;
    QString m_lastEntryId;
    int m_cmdReqId = 0;

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_playBtn = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    BorvMenuButton *m_deleteMenu = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    QPushButton *m_deleteCategory = nullptr;
    QPushButton *m_deleteAll = nullptr;
    BorvMenuButton *m_lockMenu = nullptr;
    BorvRightMenuButton *m_lockSub = nullptr;
    BorvRightMenuButton *m_unlockSub = nullptr;
    QPushButton *m_lockSelected = nullptr;
    QPushButton *m_lockCategory = nullptr;
    QPushButton *m_unlockSelected = nullptr;
    QPushButton *m_unlockCategory = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    TimeLapseFilter *m_filter = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvTickButton *m_taskView = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvLoadingMask *m_loadingMask = nullptr;
    QPointer<BorvMsgWidget> m_deleteBox;
};
