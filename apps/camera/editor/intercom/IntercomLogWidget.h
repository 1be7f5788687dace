#pragma once
// The "Log" tab of the intercom app: one camera's intercom log on its recording server, grouped
// by date in the category tree and paged 50 records at a time, with "Clear" and "Generate
// Report" menus (the selected category or all, filtered when a filter is applied), the "Search"
// filter panel (IntercomFilter) and the condition bar. A row with a snapshot plays the event's
// recording.
//
// Contract:
// - Nothing is built or loaded before the first show; then counts and first page load.
// - Every request carries the applied filter; a date selected in the tree narrows its time
//   range (GetFilterParams). Clearing asks first; a refused clear shows the server's text.
// - Pushes ("intercomLogUpdate" with records) are coalesced: one silent reload (no mask) after
//   a quiet interval (1 s, SetPushQuietInterval) with no further push.
// - A recording lookup that finds no event is retried twice with the recording range; then
//   "No event available". A new play aborts the running lookup.
// GUI thread only; answers are dropped when the widget is gone.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvListView;
class BorvLoadingMask;
class BorvMenuButton;
class Destructible;
class IntercomFilter;
class IntercomListDelegate;
class QPushButton;
class QStandardItemModel;
class QTimer;

class IntercomLogWidget : public QWidget,
                          public BorvCategoryDelegate,
                          public BorvWsUpdateDelegate,
                          public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kPushQuietMs = 1000;
    static constexpr int kMaxPlayRetries = 2;
    // Privilege operations: download and clear of the intercom log.
    static constexpr int kOperDownload = 48;
    static constexpr int kOperClear = 49;

    explicit IntercomLogWidget(QWidget *parent);
    ~IntercomLogWidget() override;

    void SetCamId(int serverId, int camId);
    int GetServerId() const { return m_serverId; }
    int GetCamId() const { return m_camId; }
    void RetranslateUi();
    QString GetHelpIndex() override;
    bool IsLegal() const { return true; }
    void UnmaskAll();

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetFilterParams(const Json::Value &entry, bool all);
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;
    void SilentRefresh();

    // The request filter from committed filter parameters, page and entry (no widgets).
    static Json::Value BuildFilterParams(const Json::Value &committed, int page, const Json::Value &entry, bool all);
    // The parameters of a retried recording lookup from those of the empty one.
    static Json::Value RetryRecordingParams(const Json::Value &params);
    // Expected size in bytes of a report of count records.
    static qint64 ReportSize(int count) { return qint64(count) * 1024 / 100; }

    // Push coalescing: the quiet interval, the timer, and what it did (tests, benchmarks).
    void SetPushQuietInterval(int ms);
    QTimer *GetPushTimer() const { return m_pushTimer; }
    int GetPushReloadCount() const { return m_pushReloads; }

    // Parts, for the app window, tests and galleries.
    bool IsUiBuilt() const { return m_uiBuilt; }
    bool IsFilterApplied() const;
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvListView *GetListView() const { return m_listView; }
    // The filter panel, built now when it was never opened (nullptr before the page is built).
    IntercomFilter *GetFilter();
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    // "filter", "clearMenu", "clearCategory", "clearAll", "reportMenu", "reportCategory",
    // "reportAll".
    QWidget *GetControl(const QString &name) const;
    int GetTotalCount() const { return m_totalCount; }
    int GetEntryCount() const { return m_entryCount; }
    int GetRecordingReqId() const { return m_recReqId; }
    int GetRetryCount() const { return m_retryCount; }
    int GetSelectedLogId() const { return m_selectedLogId; }

    void ClearLog(const Json::Value &params);
    void DownloadLog(const Json::Value &params, int count);
    void LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotBeforeCategoryLoad();
    void SlotCategoryLoadDone();
    void SlotBeforeLoad(const BorvWebApiStore *store);
    void SlotListLoad(const BorvWebApiStore *store, const RecordPtrList &Records);
    void SlotInitPage();
    void SlotFilterChange();
    void SlotResultClose();
    void SlotDownloadCateg();
    void SlotDownloadAll();
    void SlotShowMsgClearCateg();
    void SlotShowMsgClearAll();
    void SlotClearCateg();
    void SlotClearAll();
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotRefresh();
    void SlotLoadCallback(const RecordPtrList &, bool blSuccess);
    void SlotPlayRec();
    void SlotSelected();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void SlotPushQuiet();

private:
    void InitUi();
    void InitBtnBar();
    void InitFilter();
    void InitBtnClear();
    void InitBtnDownload();
    void InitListView();
    void InitWebApiStore();
    void UpdateIntercomList();
    void UpdateConditionBar();
    void UpdateBtnBarText();
    void UpdateBtnStatus();
    void UpdateEmptyStyle();
    void ResetFilter();
    void ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);
    void HideLoading();

    int m_serverId = 0;
    int m_camId = 0;
    int m_totalCount = 0;
    int m_entryCount = 0;
    int m_recReqId = 0;
    int m_clearReqId = 0;
    int m_selectedLogId = 0;
    int m_retryCount = 0;
    int m_pushReloads = 0;
    bool m_uiBuilt = false;
    bool m_shown = false;
    bool m_conditionRefreshPending = false;
    bool m_silentLoad = false;

    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvListView *m_listView = nullptr;
    IntercomListDelegate *m_delegate = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvLoadingMask *m_loadingMask = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    IntercomFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvMenuButton *m_clearMenu = nullptr;
    QPushButton *m_clearCategory = nullptr;
    QPushButton *m_clearAll = nullptr;
    BorvMenuButton *m_reportMenu = nullptr;
    QPushButton *m_reportCategory = nullptr;
    QPushButton *m_reportAll = nullptr;
    QTimer *m_pushTimer = nullptr;
};
