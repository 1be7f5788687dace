#pragma once
// The "History" tab of the I/O module app: the port events the server records for its I/O
// modules, grouped in the category tree by date, by I/O module or (on a central-management host,
// first) by recording server, 50 records a page. "Clear" and "Download" act on the selected
// category or on all (filtered while a filter is applied); the "Search" panel
// (IOModuleHistoryFilter) narrows every request; a row with a paired camera plays its recording.
//
// Contract:
// - Nothing is requested before the first show. Every request carries the committed filter, the
//   page's "start", and the selected entry's narrowing (a day overlapped with the filter's range,
//   a module id, a server id); an entry that is not {category, entry, count} narrows nothing.
// - Pushes ("iomodLogUpdate") after the first show: a "refresh" of a shown server, or a new
//   record ("blNew") that the view shows, reloads; other shown records refill their rows in place
//   (no row added or removed). A record is shown when its server, time (up to "to"), module, port,
//   event and keyword match (BuildFilterParams of the current entry). At most kMaxPushRecords
//   elements of one message are looked at.
// - A clear asks first; a refused clear shows the server's text and leaves the list. The log
//   download is the server's HTML file, saved through the download manager.
// GUI thread only; answers are dropped when the widget is gone.

#include <QList>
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
class BorvMenuButton;
class Destructible;
class IOModuleHistoryDelegate;
class IOModuleHistoryFilter;
class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QStandardItemModel;

class IOModuleHistoryWidget : public QWidget,
                              public BorvCategoryDelegate,
                              public BorvWsUpdateDelegate,
                              public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr int kMaxPushRecords = 1000;
    static constexpr int kRecordingKind = 16;
    static constexpr int kRecordingLimit = 50;

    explicit IOModuleHistoryWidget(QWidget *parent);
    ~IOModuleHistoryWidget() override;

    void Activate();
    void RetranslateUi();
    void UpdateTable();
    void SilentRefresh();
    QString GetHelpIndex() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    CompareFn GetCompareFunc() override;
    // BorvWsUpdateDelegate
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override;

    // The request parameters from the committed filter, the category key, the page and an entry.
    static Json::Value BuildFilterParams(const Json::Value &committed, const QString &key, int page,
                                         const Json::Value &entry);
    // The narrowing of an entry (nothing for the "all" entry or a malformed one).
    static void ApplyEntryParams(const Json::Value &entry, Json::Value &params);
    // Whether a record belongs to the view that params (BuildFilterParams of the current entry)
    // shows, and whether a server's history is shown.
    static bool IsCrvIdOnDisplay(const QString &key, const Json::Value &params, int crvId);
    static bool IsItemOnDisplay(const QString &key, const Json::Value &params, const Json::Value &record);
    // What a push message does to the view: reload, or refill the rows of these records.
    struct PushPlan
    {
        bool reload = false;
        QList<Json::Value> updates;
    };
    static PushPlan PlanPush(const QString &key, const Json::Value &params, const Json::Value &data);
    // The clear confirmation for "Clear all" (all) or "Clear this category".
    static QString ClearConfirmText(bool all, bool filtered, int count);
    static Json::Value RecordRule();

    // Parts, for the app window, tests and galleries.
    bool IsActivated() const { return m_activated; }
    QString GetCurrentKey() const { return m_key; }
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetPage() const { return m_page; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvListView *GetListView() const { return m_listView; }
    IOModuleHistoryDelegate *GetDelegate() const { return m_delegate; }
    IOModuleHistoryFilter *GetFilter() const { return m_filter; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    // "filter", "clearMenu", "clearCategory", "clearAll", "downloadMenu", "downloadCategory",
    // "downloadAll", "date", "module", "server".
    QWidget *GetControl(const QString &name) const;
    int GetClearReqId() const { return m_clearReqId; }
    int GetRecordingReqId() const { return m_recReqId; }
    QString GetRecordingTitle() const { return m_recTitle; }
    // The download the "Download" entries hand to the download manager.
    Json::Value DownloadParams(bool all);
    void LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigMask();
    void SigUnmask();

public slots:
    void SlotCategoryLoad();
    void SlotBeforeCategoryLoad();
    void SlotChangeCurrentCateg(bool blToServerLevel);
    void SlotSetFilterSource(int crvId);
    void SlotRefresh();
    void SlotDownload();
    void SlotClear();
    void SlotDoClear();
    void SlotUpdateButtonStatus();
    void SlotResultClose();
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotHistoryLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotHistoryLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotCategoryTypeChanged(QAbstractButton *button, bool blChecked);
    void SlotClearCondition();
    void SlotUpdateCondition();
    void SlotPlayRec();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitStore();
    void Init();
    void InitButtonBar();
    void InitCategory();
    void UpdateMenu();
    void LoadCategory();
    void UpdateConditionBar();
    void SetAsDefaultUi();
    void UpdateLog(const QList<Json::Value> &records);
    void ClearDone(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);
    Json::Value CurrentParams();
    int CurrentEntryCount() const;
    void UpdatePageState();

    QString m_key = QStringLiteral("date");
    bool m_activated = false;
    bool m_conditionChanged = false;
    int m_clearReqId = 0;
    int m_recReqId = 0;
    QString m_recTitle;

    QSharedPointer<BorvWebApiStore> m_store;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    IOModuleHistoryFilter *m_filter = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    IOModuleHistoryDelegate *m_delegate = nullptr;
    BorvMenuButton *m_clearMenu = nullptr;
    QPushButton *m_clearCategory = nullptr;
    QPushButton *m_clearAll = nullptr;
    BorvMenuButton *m_downloadMenu = nullptr;
    QPushButton *m_downloadCategory = nullptr;
    QPushButton *m_downloadAll = nullptr;
    BorvMenuButton *m_typeMenu = nullptr;
    QButtonGroup *m_typeGroup = nullptr;
    QAbstractButton *m_typeDate = nullptr;
    QAbstractButton *m_typeModule = nullptr;
    QAbstractButton *m_typeServer = nullptr;
};
