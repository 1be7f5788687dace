#pragma once
// The frame both central-management server lists stand on: the recording-server list
// (CMSServerWidget) and the failover-server list (CMSFailoverServerWidget). It holds the button
// bar's right group (the filter box, the view menu with "Category" by status or model and "Sort
// by" name, address, creation or version, the order saved on the server as "cms_failover"), the
// category frame over one page of painted rows (CMSServerDelegate), the empty hint and the
// failed-load hint, the load and its single-shot reload timer, the local counts and records of
// the kept reply (CMSServerListRules), and the list actions with their questions. A subclass
// gives its slave mode, its status category and its entry order, its action buttons and their
// rules, the roles of its rows and what a shown load tells the window.
//
// Contract: one "BORV.Vantory.CMS.SlavecrvList" "Load" at a time (a new load aborts the one still
// running; a reply overtaken by a newer load is dropped). A load whose records are the same
// servers as the rows updates them in place (one change signal, expansion, page and selection
// kept); otherwise the rows are rebuilt and the first is made current. After each shown load the
// timer re-arms: 5000 ms after a rebuild that found a busy server, else 10000 ms. A failed load
// lifts the window's mask, says so in the list area ("failed") and re-arms too, so the list
// recovers by itself. Every question takes its servers' ids when it opens and holds the timed
// reload while it is open (a rebuild would move the selection onto other servers); a reload due
// meanwhile runs when the last question closes. A list action ("Delete", "Enable", "Disable",
// ...) marks its rows busy until a load shows the outcome; a refusal is logged and the marks stay
// until the next load. GUI thread only.

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <json/json.h>

#include "apps/cms/CMSServerListRules.h"
#include "core/JsonValuePtr.h"
#include "store/BorvSortInfo.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvRightMenuButton;
class BorvTickButton;
class CMSCategorySortProxyModel;
class CMSServerDelegate;
class Destructible;
class ListCutNote;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class CMSServerListBase : public QWidget, private BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kReloadMs = 10000;
    static constexpr int kBusyReloadMs = 5000;
    using LaunchFn = std::function<void(const Json::Value &)>;

    // What tells the two lists apart in the frame.
    struct Setup
    {
        int slaveMode = 0;             // "slaveMode" of the load
        const char *statusCateg = "";  // "recServ" or "failover"
        const char *helpTopic = "";
        bool recServList = true;  // the row painter's mode
        bool appTab = false;      // the category page's tab panel (the recording servers' apps)
        bool (*compareStatus)(std::string, std::string) = nullptr;
        Json::Value (*count)(const Json::Value &records, bool byStatus, const QString &filter) = nullptr;
        // What the journal says of a reply with more servers than the client reads.
        const char *refusedLog = "";
    };
    ~CMSServerListBase() override;

    void SendLoadWebapi();
    // Shows a load's reply ("data" of a "Load" answer, or a failure) as if it had just arrived;
    // a load under way is dropped. For the gallery and the tests, which run without a server.
    void ApplyLoadReply(bool success, const Json::Value &data);
    // The same for a successful reply, read on a pool thread as a load's is: shown when the read
    // is done, unless a newer load or reply came meanwhile or the list is gone.
    void ReadLoadReply(QSharedPointer<const Json::Value> data);
    // Keeps a read's records and takes its roles for the next fills of the rows, as a load shown
    // does, without the category frame; none lets go of both. For the benchmarks.
    void SetListRead(QSharedPointer<const CMSServerListRules::ListRead> read);
    void SelectServ(int id);
    // "recServ" or "failover" (the list's status category), or "model".
    void SetCurrentCateg(const QString &categ);
    void SetSortRole(int role);
    void SetSortOrder(Qt::SortOrder order);
    void LaunchCustom(const Json::Value &shortcut);
    // The desktop-shortcut launcher; none until it is set.
    void SetLauncher(LaunchFn launcher) { m_launcher = std::move(launcher); }
    virtual void RetranslateUi();
    QString GetHelpIndex() override;

    // The parts, for the app window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    CMSCategorySortProxyModel *GetProxyModel() const { return m_proxy; }
    CMSServerDelegate *GetDelegate() const { return m_delegate; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    // Says when the last load was cut or refused.
    ListCutNote *GetCutNote() const { return m_cutNote; }
    // An action button or entry by the subclass's name for it.
    QWidget *GetActionButton(const QString &name) const { return m_actions.value(name); }
    // The view menu's entries: "status", "model", "name", "ip", "id", "version", "asc", "desc".
    BorvTickButton *GetMenuEntry(const QString &name) const { return m_entries.value(name); }
    QTimer *GetReloadTimer() const { return m_reloadTimer; }
    const Json::Value &GetKeptReply() const { return *m_kept; }
    // The same records as the read-only snapshot the list keeps (never null).
    QSharedPointer<const Json::Value> GetKeptSnapshot() const { return m_kept; }
    BorvSortInfo GetSortInfo() const { return m_sortInfo; }
    bool IsCategDataReady() const { return m_categReady; }
    bool IsLoadFailed() const { return m_loadFailed; }
    bool IsLoading() const { return m_loadReqId != 0 || m_reading; }
    // Which page of the list area shows: "list", "empty" or "failed".
    QString GetShownPage() const;
    // The words of the hint shown in the list area (empty while the list shows).
    QString GetShownHintText() const;
    QString GetEmptyHintText() const;
    QString GetFailedHintText() const;
    QStandardItem *GetItem(int id) const { return m_items.value(id); }
    bool WasLastFillInPlace() const { return m_lastInPlace; }
    // Whether a question holds the timed reload, and the window it opened last while it is open.
    bool IsReloadHeld() const { return m_holdCount > 0; }
    QWidget *GetOpenWindow() const { return m_openWin.data(); }
    // The ids of the selected rows, in selection order.
    QList<int> SelectedIds() const;
    QList<QModelIndex> SelectedIndexes() const;
    // The selected row when exactly one is selected, else an invalid index.
    QModelIndex SingleSelected() const;

    // The answer of a list action: a refusal is logged, the busy marks stay until a load.
    void CmsWebApiCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigWebapiBack();
    void SigCategDataReady();
    // A question of the list opened (the tests and the gallery reach it through this).
    void SigQuestionOpened(QWidget *pWindow);

public slots:
    void SlotReloadData();
    virtual void SlotUpdateBtnStatus() = 0;
    void SlotFilterKeyword(const QString &strKeyword);
    void SlotToggleExpList(QModelIndex Index);
    void SlotRefresh();
    virtual void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);
    virtual void SlotAddServer() = 0;
    // The first selected server, unless it is busy: the subclass opens its edit window.
    void SlotEdit();
    void SlotDelete();
    void SlotEnable();
    void SlotDisable();
    virtual void SlotStopFailoverByLink(int CrvId) = 0;

protected:
    CMSServerListBase(QWidget *parent, const Setup &setup);

    // What a shown load does before the frame loads with it (changed: the kept records are new)
    // and after.
    virtual void BeforeFrameLoad(bool changed) { Q_UNUSED(changed); }
    virtual void AfterFrameLoad() {}
    // The counts the frame asks for now (by default counted over the kept records).
    virtual Json::Value CountsNow() const;
    // Before the rows of a load are filled.
    virtual void BeforeFill() {}
    // Fills a row's roles from its kept record; whether a role changed. ReadValues gives the
    // values the pool thread read for it, when it has them.
    virtual bool FillItem(QStandardItem *item, const Json::Value &record, bool isNew) = 0;
    // Fills the roles every row has (CMSServerListRules::ItemRoles), from the values the pool
    // thread read for the record when it has them; changed tells whether one changed.
    void FillRowRoles(QStandardItem *item, const Json::Value &record, bool isNew, bool &changed) const;
    // Sets a role of a row being filled, only when it changed (a new row takes every role).
    static void SetRole(QStandardItem *item, bool isNew, bool &changed, int role, const QVariant &value);
    // After the rows were filled and the timer re-armed.
    virtual void AfterFill() {}
    virtual void EditServer(int id, const QString &name) = 0;
    // Whether a list action may go (the compatibility checks of the recording servers).
    virtual bool MayAct(const QString &method, const QList<QModelIndex> &rows);
    // Marks a server busy in the kept records too (a failover call before its reload).
    void MarkKept(int crvId, int flags);

    // The list calls of "BORV.Vantory.CMS.SlavecrvList"; ids empty for "LockAll" and "UnlockAll".
    void SendCmsWebApi(const QString &method, const QList<int> &ids, int busyBit);
    // Delete or disable, with the questions the servers call for.
    void AskThenAct(const QString &method, int busyBit);
    // Opens a question window over the list, holding the reload until it is gone; closeOnBack
    // closes it when an action's call answers.
    void HoldReload(QWidget *window, bool closeOnBack);
    // Asks "Stop Failover" of a server under failover with its irreversible check box, modal over
    // the list; confirm runs on the confirmation.
    QWidget *AskStopFailover(bool closeOnBack, std::function<void()> confirm);
    void UpdateEmptyStyle();
    // Gives the empty-list or failed-load hint its words (when they changed); ShowHint then
    // shows it in the list area.
    void SetHintText(BorvHintPanel *hint);
    void ShowHint(BorvHintPanel *hint);
    bool IsByStatus() const;
    // The action texts: each named action button or entry gets its string (the base words
    // "add", "addServer", "delete", "edit", "enableBtn", "enable", "disable" and "advanced").
    struct ActionText
    {
        const char *name;
        int text;
    };
    void RetranslateActions(std::initializer_list<ActionText> texts);
    void AddAction(const QString &name, QWidget *widget) { m_actions.insert(name, widget); }
    void ApplyActionStates(const CMSServerListRules::ActionStates &states);
    void UpdateMenuSortTicks();

    BorvButtonBar *m_buttonBar = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    CMSCategorySortProxyModel *m_proxy = nullptr;
    CMSServerDelegate *m_delegate = nullptr;
    QTimer *m_reloadTimer = nullptr;
    QHash<int, QStandardItem *> m_items;
    QSharedPointer<const Json::Value> m_kept{new Json::Value};
    QString m_filter;
    QSharedPointer<const CMSServerListRules::ListRead> m_read;
    bool m_isAdmin = false;

private:
    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override;

    void InitViewMenu();
    void InitStore();
    void InitCategory();
    void InitList();
    // The kept record a row of the store names (PlacesOfEntry), else the row itself.
    const Json::Value &KeptRecord(const Json::Value &row) const;
    void AskInMiddleOf(const QString &method, int busyBit, const QList<int> &ids, const QString &work);
    void ReleaseReload();
    // A reply handed over whole, read on a pool thread, then shown if it is still the latest.
    void ReadOffThread(QSharedPointer<const Json::Value> data, int seq);
    void ShowLoadReply(bool success, const Json::Value &data);
    // keptGen: the m_keptGen the read's "previous" was of.
    void ShowListRead(QSharedPointer<const CMSServerListRules::ListRead> read, int keptGen);

    Setup m_setup;
    QMap<QString, QWidget *> m_actions;
    QMap<QString, BorvTickButton *> m_entries;
    BorvRightMenuButton *m_categMenu = nullptr;
    BorvRightMenuButton *m_sortMenu = nullptr;
    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    BorvHintPanel *m_failedHint = nullptr;
    ListCutNote *m_cutNote = nullptr;
    QPointer<QWidget> m_openWin;
    int m_holdCount = 0;
    bool m_reloadDue = false;
    Json::Value m_pendingLaunch;
    LaunchFn m_launcher;
    BorvSortInfo m_sortInfo;
    int m_loadReqId = 0;
    int m_loadSeq = 0;
    bool m_reading = false;
    // What the parse noted of the load being read.
    ListReplyCut m_loadCut;
    // Counts the changes of m_kept: a read compared with the kept records of its generation.
    int m_keptGen = 0;
    bool m_categReady = false;
    bool m_loadFailed = false;
    bool m_lastInPlace = false;
    // Within SlotLoad: the selection's changes leave the buttons and panel to its last step.
    bool m_filling = false;
};
