#pragma once
// The "Recording Server" tab of the central-management app on a host: every recording server the
// host manages, from one "BORV.Vantory.CMS.SlavecrvList" "Load" call, grouped by a category tree
// by status or by model, narrowed by a filter text (name or address), sorted by name, address,
// creation (id) or version (the order saved on the server as "cms_failover"), painted by
// CMSServerDelegate.
//
// The list keeps the last reply, read into bounded records of typed members (ReadServerList: a
// member of another type reads as its default, at most kMaxServers records, texts cut at
// kMaxTextBytes), and computes the category counts and the records of the chosen entry from it
// as local data of its category frame. A load whose records are the same servers as the rows
// updates the rows in place (keeping expansion, page and selection); otherwise the rows are
// rebuilt. A load's reply is read on a pool thread (ReadList: the records, each row's roles but
// the partner list, the status counts) and handed to the GUI thread ready, which only puts it
// into the category frame and the model; a read overtaken by a newer load or outliving the
// list is dropped. Only the latest load counts: a new load aborts the one still running. After each
// load the single-shot reload timer re-arms: 5000 ms after a rebuild that found a busy server,
// else 10000 ms; a failed load lifts the window's mask, shows the failure in the list area and
// re-arms too, so the list recovers by itself. Records never keep the servers' cookies or
// access tokens (the server list store keeps its own).
//
// The action buttons (Add, Delete, Edit, Enable, Lock, Advanced) and the list's context menu act
// on the selected servers: the list calls of "BORV.Vantory.CMS.SlavecrvList" mark the rows busy
// until a load shows the outcome; "BORV.Vantory.CMS.Failover" "ManualFailover" and
// "ManualRestore" mark the row configuring. Every question takes the servers' ids when it opens
// and holds the timed reload while it is open (a reload rebuilding the rows would move the
// selection onto other servers); a reload due meanwhile runs when the question closes. Deleting
// or disabling asks first when a server is migrating cameras (any task of the host) or
// exporting recordings; those checks may answer later, and the question waits for them.
// Below the list the app panel (CMSAppPanel) opens the apps of the selected server. GUI thread
// only, but for the static readers (ReadList reads a load's reply on a pool thread).

#include <QHash>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "core/JsonValuePtr.h"
#include "store/BorvSortInfo.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class AppIcon;
class BorvButton;
class BorvButtonBar;
class BorvWindow;
class CMSAppPanel;
class QPushButton;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class ListCutNote;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvRightMenuButton;
class BorvTickButton;
class CMSCategorySortProxyModel;
class CMSServerDelegate;
class Destructible;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class CMSServerWidget : public QWidget, private BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kReloadMs = 10000;
    static constexpr int kBusyReloadMs = 5000;
    static constexpr int kMaxServers = 2000;
    static constexpr int kMaxTextBytes = 1024;
    using LaunchFn = std::function<void(const Json::Value &)>;

    explicit CMSServerWidget(QWidget *parent);
    ~CMSServerWidget() override;

    // The reply's data as the list keeps it: {"total": n, "slavecrv": [records]} with every member
    // the list reads, typed, in reply order; records that are no objects are skipped.
    static Json::Value ReadServerList(const Json::Value &data);
    // The typed values a row's roles are made of (ItemRoles's values, the sort keys made too).
    struct RowValues
    {
        int id = 0, port = 0, connectType = 0, status = 0, statusFlags = 0, maxCam = 0, curCam = 0, curDev = 0,
            maxIo = 0, curIo = 0, volSpace = 0, slaveMode = 0, failoverStatus = 0, failoverReason = 0,
            failoverSts = 0, pairId = -1, recover = -1, volStatus = -1, pkgStatus = -1;
        bool locked = false, masked = false, syncTime = false, enable = false, https = false;
        QString name, ip, farlink, serial, model, crvmVersion, vtryVersion, lmdVersion, sortName, sortIp;
        bool hasFailoverServ = false;
    };
    // A reply read on any thread (ReadList is the one member that may run off the GUI thread):
    // what ReadServerList keeps, the row values of each kept record, and the category counts
    // asked for. Never changed once made; the GUI thread takes it whole.
    struct ListRead
    {
        QSharedPointer<const Json::Value> kept;
        std::vector<RowValues> rows;  // one per kept record, in order
        QHash<int, int> rowOf;        // the row of each id no other record has
        // Whether kept equals the "previous" given to ReadList (then the list keeps its own).
        bool samePrevious = false;
        bool countsByStatus = true;
        QString countsFilter;
        Json::Value counts;  // CountCategories(kept's records, countsByStatus, countsFilter)
        size_t listed = 0;   // the records of the reply
        bool cut = false;    // whether records past kMaxServers were dropped
    };
    static QSharedPointer<const ListRead> ReadList(const Json::Value &data,
                                                   QSharedPointer<const Json::Value> previous, bool byStatus,
                                                   const QString &filter);
    // The members of every record ReadServerList writes (the failover-server list's store
    // requires them).
    static const std::set<std::string> &RecordFields();
    // The role values of one record (no partner array: see PartnerList).
    static QMap<int, QVariant> ItemRoles(const Json::Value &record);
    // The role values of a row's values (ItemRoles of a record is RolesOfRow of its values).
    static QMap<int, QVariant> RolesOfRow(const RowValues &values);
    // The failover servers named by "failoverServer" ("-2": every failover server of the store),
    // each {"Id", "Name", "Model", "Ip"} from the server list store; invalid for an empty text.
    static QVariant PartnerList(const QString &failoverServer);
    // The status entry that counts a record: "18", "22", "3", "0", "1" or "15".
    static std::string StatusEntryOf(const Json::Value &record);
    static Json::Value CountCategories(const Json::Value &records, bool byStatus, const QString &filter);
    static Json::Value RecordsOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params,
                                      const QString &sortText);
    // The rows of RecordsOfEntry as the list's store takes them: {"at", "id"} for each, "at" the
    // record's place in records (SlotLoad reads the record there, in the kept records).
    static Json::Value PlacesOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params,
                                     const QString &sortText);
    static bool IsServNameIpContainsFilter(const QString &name, const QString &ip, const QString &keyword);
    static bool CompareStatusKey(std::string a, std::string b);
    static bool CompareModelKey(std::string a, std::string b);

    void SendLoadWebapi();
    // Shows a load's reply ("data" of a "Load" answer, or a failure) as if it had just arrived;
    // a load under way is dropped. For the gallery, which runs without a server.
    void ApplyLoadReply(bool success, const Json::Value &data);
    // The same for a successful reply, read on a pool thread as a load's is: shown when the read
    // is done, unless a newer load or reply came meanwhile or the list is gone.
    void ReadLoadReply(QSharedPointer<const Json::Value> data);
    void SelectServ(int id);
    void SelectFailoverCateg();
    void SetCurrentCateg(const QString &categ);
    void SetSortRole(int role);
    void SetSortOrder(Qt::SortOrder order);
    void LaunchCustom(const Json::Value &shortcut);
    // The desktop-shortcut launcher; until the central-management shortcuts exist, none.
    void SetLauncher(LaunchFn launcher) { m_launcher = std::move(launcher); }
    void RetranslateUi();
    QString GetHelpIndex() override;

    // The parts, for the app window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    CMSCategorySortProxyModel *GetProxyModel() const { return m_proxy; }
    CMSServerDelegate *GetDelegate() const { return m_delegate; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    // The "Add Server" and "Add Batch" entries of the Add button.
    QWidget *GetAddButton() const { return m_addBtn; }
    QWidget *GetAddBatchButton() const { return m_addBatchBtn; }
    // An action button or entry by name: "add", "addServer", "addBatch", "delete", "edit",
    // "enableBtn", "enable", "disable", "lockBtn", "lock", "unlock", "lockSelected", "lockAll",
    // "unlockSelected", "unlockAll", "advanced", "startFailover", "stopFailover".
    QWidget *GetActionButton(const QString &name) const { return m_actions.value(name); }
    CMSAppPanel *GetAppPanel() const { return m_appPanel; }
    // Whether a question holds the timed reload.
    bool IsReloadHeld() const { return m_holdCount > 0; }
    // The ids of the selected rows, in selection order.
    QList<int> SelectedIds() const;
    QList<QModelIndex> SelectedIndexes() const;
    QTimer *GetReloadTimer() const { return m_reloadTimer; }
    const Json::Value &GetKeptReply() const { return *m_kept; }
    // The same records as the read-only snapshot the list keeps (never null).
    QSharedPointer<const Json::Value> GetKeptSnapshot() const { return m_kept; }
    // Keeps a read's records and takes its roles for the next fills of the rows, as a load shown
    // does, without the category frame; none lets go of both. For the benchmarks.
    void SetListRead(QSharedPointer<const ListRead> read);
    BorvSortInfo GetSortInfo() const { return m_sortInfo; }
    bool IsCategDataReady() const { return m_categReady; }
    bool IsLoadFailed() const { return m_loadFailed; }
    bool IsLoading() const { return m_loadReqId != 0 || m_reading; }
    // Which page of the list area shows: "list", "empty" or "failed".
    QString GetShownPage() const;
    QString GetEmptyHintText() const;
    QStandardItem *GetItem(int id) const { return m_items.value(id); }
    bool WasLastFillInPlace() const { return m_lastInPlace; }
    BorvTickButton *GetMenuEntry(const QString &name) const;

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    // The kept records changed: their read-only snapshot (shared, never written again).
    void SigRecServDataChanged(QSharedPointer<const Json::Value> data);
    void SigWebapiBack();
    void SigJumpToFailover(int FailoverCrvId);
    void SigCategDataReady();
    // "Add Server" (the button entry, the empty hint's link): the window opens the add wizard.
    void SigAddServer();
    // "Add Batch": the window opens the batch-add window.
    void SigAddBatch();
    // "Edit" (button, context menu, double click) on a server that is not busy: the window opens
    // its edit window.
    void SigEditServer(int CrvId, const QString &strName);
    // A question of the list opened (the tests and the gallery reach it through this).
    void SigQuestionOpened(QWidget *pWindow);

public slots:
    void SlotReloadData();
    void SlotUpdateBtnStatus();
    void SlotFilterKeyword(const QString &strKeyword);
    void SlotToggleExpList(QModelIndex Index);
    void SlotRefresh();
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotAddServer();
    void SlotAddBatch();
    void SlotDelete();
    void SlotEdit();
    void SlotEnable();
    void SlotDisable();
    void SlotLockSelected();
    void SlotLockAll();
    void SlotUnlockSelected();
    void SlotUnlockAll();
    void SlotStartFailover();
    void SlotStopFailover();
    void SlotStopFailoverByLink(int CrvId);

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

    void LoadCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    // A reply handed over whole, read on a pool thread, then shown if it is still the latest.
    void ReadOffThread(QSharedPointer<const Json::Value> data, int seq);
    void ShowLoadReply(bool success, const Json::Value &data);
    // keptGen: the m_keptGen the read's "previous" was of.
    void ShowListRead(QSharedPointer<const ListRead> read, int keptGen);
    void InitButtonBar();
    void InitStore();
    void InitCategory();
    void InitList();
    // The kept record a row of the store names (PlacesOfEntry), else the row itself.
    const Json::Value &KeptRecord(const Json::Value &row) const;
    // Whether a role of the row changed.
    bool SetItemData(QStandardItem *item, const Json::Value &record, bool isNew);
    void UpdateEmptyStyle();
    bool IsByStatus() const;
    void InitActionButtons();
    void InitContextMenu();
    QPushButton *AddEntry(const QString &name, void (CMSServerWidget::*slot)());
    // The list calls; ids empty for "LockAll" and "UnlockAll".
    void SendCmsWebApi(const QString &method, const QList<int> &ids, int busyBit);
    bool CheckCrvCompatible(const QString &method, const QList<QModelIndex> &rows);
    void CmsWebApiCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SendFailoverWebApi(const QString &method, int crvId);
    void FailoverWebApiBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    // Delete or disable, with the questions the servers call for.
    void AskThenAct(const QString &method, int busyBit);
    void AskInMiddleOf(const QString &method, int busyBit, const QList<int> &ids, const QString &work);
    // Opens a question window over the list, holding the reload until it is gone; closeOnBack
    // closes it when a list call answers.
    void HoldReload(QWidget *window, bool closeOnBack);
    void ReleaseReload();
    void UpdateCategPageTab();

    BorvButtonBar *m_buttonBar = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    QWidget *m_addBtn = nullptr;
    QWidget *m_addBatchBtn = nullptr;
    QMap<QString, QWidget *> m_actions;
    CMSAppPanel *m_appPanel = nullptr;
    int m_holdCount = 0;
    bool m_reloadDue = false;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvRightMenuButton *m_categMenu = nullptr;
    BorvRightMenuButton *m_sortMenu = nullptr;
    QMap<QString, BorvTickButton *> m_entries;
    QWidget *m_container = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    CMSCategorySortProxyModel *m_proxy = nullptr;
    CMSServerDelegate *m_delegate = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    BorvHintPanel *m_failedHint = nullptr;
    ListCutNote *m_cutNote = nullptr;
    // What the parse noted of the load being read.
    ListReplyCut m_loadCut;
    QTimer *m_reloadTimer = nullptr;
    QHash<int, QStandardItem *> m_items;
    QSharedPointer<const Json::Value> m_kept{new Json::Value};
    QSharedPointer<const ListRead> m_read;
    // Counts the changes of m_kept: a read compared with the kept records of its generation.
    int m_keptGen = 0;
    Json::Value m_pendingLaunch;
    BorvSortInfo m_sortInfo;
    QString m_filter;
    QString m_firstEntry;
    LaunchFn m_launcher;
    int m_loadReqId = 0;
    int m_loadSeq = 0;
    bool m_reading = false;
    bool m_categReady = false;
    bool m_loadFailed = false;
    bool m_lastInPlace = false;
    bool m_isAdmin = false;
};
