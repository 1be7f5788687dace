#pragma once
// The Transactions window's history tab: the transactions the recording servers parsed from
// their POS devices' text, fifty to a page (TransHistoryDelegate rows) beside a category tree by
// server (first, on a central-management host), by date (whole day, before and after noon), by
// POS device or by status, under the "Search" panel's committed conditions (TransHistoryFilter)
// shown as chips on the condition bar with the result count.
//
// Contract: built, it loads the counts and the selected entry's page. A page's request is the
// committed conditions narrowed by the selected entry, a condition the panel sets itself winning
// ("filterTimeFrom" / "filterTimeTo" intersected with a day or half day, "filterStatus",
// "filterIds" of the entry's device), with "start" (page index times 50) and "all" false; the
// server layer asks for counts only. A "transactionsLogUpdate" push reloads without the app
// window's mask when one of its records asks for a refresh or would show under the selected
// entry and conditions ("filterTimeTo" is the start of the last day: its whole day counts).
// "More" opens the detail window (one at a time, modal over the app window); a double click, a
// row's play button and the detail window's Play select the row and play it in the transaction
// player (TransactionsPlayerWidget). With no transaction at all and no condition the tree gives way to the words "No
// transactions available for viewing."; a failed load says "The operation failed." there, and a
// list the server cut or sent larger than the client reads says so above the list (no hint
// beside a refused one). Every call sends one "timezoneOffset": the zone the times are shown in,
// this computer's clock difference left out (rows and clip names show a transaction's times as
// the server stamped them). The rows name their devices anew when the source list's devices
// change (the Transactions add-on switched on mid-session). SigShowMask asks the app window for
// its mask around every load, a failed one included.
//
// Actions, each for the selected rows, the chosen entry (under the conditions) or everything the
// conditions match: Lock and Unlock (operation 55), Delete (56; asked first, the question naming
// the scope and how many transactions go), Generate Report (57: "vtry_transactionlog.html" through
// the download manager, announced at 4 KB a row) and Download of one row's clip (57: named after
// the device and the clip's times, every character that could change the path taken out; "zip"
// with a recording, else "ass"). A refused action shows the server's words; the list reloads after
// every reply. GUI thread only.

#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/OwnedRequests.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvRightMenuButton;
class DownloadInfo;
class Destructible;
class QPushButton;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvHintPanel;
class BorvLoadingMask;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvTickButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class TransDetailWin;
class TransHistoryFilter;

// The history's rows: the playlist rows with the status on the title, the server's name at the
// title's right, the play button on every row and no duration label.
class TransHistoryDelegate : public TransPlayListDelegate
{
    Q_OBJECT
public:
    static constexpr int kHistoryFlags = 20;

    explicit TransHistoryDelegate(QObject *parent);

    bool IsShowPlayBtn(const QModelIndex &index) const override;
    // "[server name]" of the row's recording server.
    static QString ServerText(const QModelIndex &index);
    // The width of a row's right-hand column for a server text `needed` pixels wide, given the
    // shares of the content column (left) and of the right-hand column (right): the share when
    // the text fits in it, else the text's width, but never more than half the row, so that the
    // date and device keep room.
    static int FitRightColumn(int left, int right, int needed);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    int GetRightColumnWidth(const QStyleOptionViewItem &option, const QModelIndex &index, int left,
                            int right) const override;
};

class TransHistoryPage : public QWidget, public BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    // The seconds from the start of "filterTimeTo"'s day to its last second.
    static constexpr int kLastDaySecond = 86399;

    explicit TransHistoryPage(QWidget *parent);
    ~TransHistoryPage() override;

    QString GetHelpIndex() override;
    void RetranslateUi();

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;

    // ---- The rules without widgets ----
    // The request of a tree entry (null: all) of the category under the committed conditions,
    // on page pageIndex.
    static Json::Value EntryParams(const QString &category, const Json::Value &committed, const Json::Value &entry,
                                   int pageIndex);
    static Json::Value CategRule(const QString &category);
    // The counts the tree shows before (or without) a valid count reply: every entry 0.
    static Json::Value EmptyCateg();
    static CompareFn CompareFor(const QString &category);
    static bool CategoryCompareByInt(std::string a, std::string b);
    static bool CategoryCompareString(std::string a, std::string b);
    // Whether a pushed record would show under a request's parameters (EntryParams); onServerLayer:
    // every server's records show.
    static bool IsItemOnDisplay(const Json::Value &params, bool onServerLayer, const Json::Value &record);
    // Whether a "transactionsLogUpdate" push's data asks this view to reload.
    static bool PushTouches(const Json::Value &params, bool onServerLayer, const Json::Value &data);

    enum Scope
    {
        SCOPE_SELECTED = 0,
        SCOPE_CATEGORY = 1,
        SCOPE_ALL = 2,
    };
    // The action parameters of rows: "filterIds" (compact JSON text of {"pos_id",
    // "transaction_id"} per row, in the order given) and "crvId" of the first; null for none.
    static Json::Value SelectedParams(const QModelIndexList &rows);
    // The delete question of a scope for count transactions (filtered: conditions are shown).
    static QString DeleteQuestion(Scope scope, int count, bool filtered);
    // A clip's file name: "<device>-<start date>-<start time>-<end time>" of the server's times
    // with "/" and ":" taken out and nothing left that changes a path (separators, control and
    // reserved characters, "..", leading and trailing dots), then ".zip" with a recording (event
    // id above 0), else ".ass".
    static QString ClipFileName(const QString &device, const QString &startText, const QString &endText,
                                int eventId);
    // The report's download of params for count rows; the clip's of one row under the selected
    // rows' params.
    static DownloadInfo ReportDownload(const Json::Value &params, int count);
    static DownloadInfo ClipDownload(const QModelIndex &row, const Json::Value &selectedParams);

    struct ActionStates
    {
        bool lockMenu = false;      // the Lock menu and its two sub-menus
        bool reportMenu = false;
        bool deleteMenu = false;
        bool lockSelected = false;  // and Delete selected: an unlocked row is chosen
        bool unlockSelected = false;
        bool download = false;
        bool allEntries = false;    // Lock all, Unlock all, Delete all, the report of all
    };
    // selected rows, of them locked; operations 55, 56 and 57 allowed; whether the tree shows the
    // servers' layer.
    static ActionStates StatesFor(int selected, int locked, bool lock, bool clear, bool download,
                                  bool serverLayer);

    // The parts, for the window and the tests.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    TransHistoryDelegate *GetDelegate() const { return m_delegate; }
    TransHistoryFilter *GetFilter() const { return m_filter; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    BorvFilterButton *GetFilterButton() const { return m_filterBtn; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    // "server", "date", "pos_device", "trans_status": the mode menu's entries.
    BorvTickButton *GetModeEntry(const QString &category) const;
    bool IsHintShown() const;
    QString GetHintText() const;
    TransDetailWin *GetDetailWin() const;
    // "lock", "unlock", "delete", "report", "download" (the menus and the button), and their
    // entries "lockSelected", "lockCateg", "lockAll", "unlockSelected", ..., "reportAll".
    QAbstractButton *GetActionButton(const QString &name) const;
    Json::Value GetActionSelectedParams() const;
    Json::Value GetActionCategParams();
    Json::Value GetActionAllParams();
    int GetLastTotalCount() const { return m_totalCount; }
    int GetPushReloads() const { return m_pushReloads; }

signals:
    void SigShowMask(bool blMask);

public slots:
    void SlotRefreshPage();
    void SlotMaskCategPage(const BorvWebApiStore *pStore);
    void SlotUpdateEnumData(const BorvWebApiStore *pStore, const RecordPtrList &RecPtrList);
    void SlotUpdateButtonStatus();
    void SlotOpenDetail(const QModelIndex &index);
    void SlotOpenTransPlayer(const QModelIndex &index);
    void SlotChangeCurrentCateg();
    void SlotChangeCategLevel(bool blToServerLevel);
    void SlotClearFilterResult();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonResp);
    void SlotDeleteSelected();
    void SlotDeleteCateg();
    void SlotDeleteAll();
    void SlotLockSelected();
    void SlotLockCateg();
    void SlotLockAll();
    void SlotUnlockSelected();
    void SlotUnlockCateg();
    void SlotUnlockAll();
    void SlotDownloadLogSelected();
    void SlotDownloadLogCateg();
    void SlotDownloadLogAll();
    void SlotDownloadRec();

private slots:
    void SlotFilterChanged();

private:
    void InitButtonBar();
    void InitContextMenu();
    void UpdateActionTexts();
    void AskDelete(Scope scope);
    Json::Value ParamsOf(Scope scope);
    void DoActionWebApi(const QString &method, const Json::Value &params);
    void DoActionWebApiBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void DownloadLog(const Json::Value &params, int count);
    void InitEnumWebapiStore();
    void InitCategory();
    void InitModeBtn();
    void UpdateModeBtn();
    void UpdateConditionBar();
    void UpdateEmptyState(int loaded);
    void EndMask();

    QStandardItemModel *m_model = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    TransHistoryDelegate *m_delegate = nullptr;
    TransHistoryFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvLoadingMask *m_loadingMask = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvMenuButton *m_lockMenu = nullptr;
    BorvRightMenuButton *m_lockSub = nullptr;
    BorvRightMenuButton *m_unlockSub = nullptr;
    BorvMenuButton *m_deleteMenu = nullptr;
    BorvMenuButton *m_reportMenu = nullptr;
    BorvButton *m_downloadBtn = nullptr;
    // By scope: selected, category, all.
    QPushButton *m_lockEntries[3] = {};
    QPushButton *m_unlockEntries[3] = {};
    QPushButton *m_deleteEntries[3] = {};
    QPushButton *m_reportEntries[3] = {};
    BorvTickButton *m_serverEntry = nullptr;
    BorvTickButton *m_dateEntry = nullptr;
    BorvTickButton *m_deviceEntry = nullptr;
    BorvTickButton *m_statusEntry = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPointer<TransDetailWin> m_detail;
    // The grouping and entry the list was last asked for ("date/!"), to start another on its
    // first page.
    QString m_lastEntryId;
    int m_totalCount = 0;
    int m_pushReloads = 0;
    bool m_filterCommitted = false;
    bool m_skipMask = false;
    bool m_masked = false;
    bool m_loadFailed = false;
    // The last list was refused as larger than the client reads (its note says so).
    bool m_listRefused = false;
    // The clicks' requests (actions) still running: aborted with the page.
    OwnedRequests m_actionRequests;
};
