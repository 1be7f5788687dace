#pragma once
// The "Failover Server" tab of the central-management app on a host with the failover add-on
// (service 14): every failover server the host manages (slave mode 1), from one
// "BORV.Vantory.CMS.SlavecrvList" "Load", read by the recording-server list's bounded reader,
// grouped by status ("failover") or model, filtered by name or address, painted by
// CMSServerDelegate in failover-server mode, each row expandable to the recording servers it
// protects. Those come from the recording-server list's last reply (SlotRecServDataChanged, its
// read-only snapshot shared rather than copied): one pass over it per fill builds the id-to-servers map ("-2" protects a server by every failover
// server; parts that are not ids are skipped).
//
// Actions: add (wizard, slave mode 1), edit, enable, disable, delete, stop a restoration, replace
// the protected server (ReplaceServWin) and stop a failover from a row's link. The ids an action
// addresses are taken when its window opens, and the reload timer waits while it is open, so a
// reload cannot move the selection under it. A stop-restoration or replacement call covers the
// window until its reply; a refusal shows its error. The single-shot reload timer re-arms after
// every load (5000 ms after a rebuild with a busy server, else 10000 ms), also after a failed one.
// GUI thread only.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <json/json.h>

#include "core/JsonValuePtr.h"
#include "store/BorvSortInfo.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMultiSelectListView;
class BorvTickButton;
class BorvWindow;
class CMSCategorySortProxyModel;
class CMSCustomShortcutCreator;
class CMSCustomShortcutLauncher;
class CMSServerDelegate;
class Destructible;
class ListCutNote;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class CMSFailoverServerWidget : public QWidget, private BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kReloadMs = 10000;
    static constexpr int kBusyReloadMs = 5000;

    explicit CMSFailoverServerWidget(QWidget *parent);
    ~CMSFailoverServerWidget() override;

    // The protected servers of every failover server, from one pass over the recording-server
    // data: each entry {"Name", "Model", "Ip", "Id"} once, and per failover id the positions of
    // its entries; "-2" lists a server under every failover server.
    struct ProtectedIndex
    {
        QVector<QVariant> entries;
        QHash<int, QVector<int>> byId;
        QVector<int> every;
    };
    static ProtectedIndex ProtectedMap(const Json::Value &recServData);
    // One failover server's list, in the order of the recording-server data.
    static QVariantList ProtectedList(const ProtectedIndex &index, int failoverId);
    static Json::Value CountCategories(const Json::Value &records, bool byStatus, const QString &filter);
    static bool CompareStatusKey(std::string a, std::string b);

    // The button states for the selected rows (busy, enabled, failover status of each).
    struct Row
    {
        bool busy = false;
        bool enabled = false;
        int failoverStatus = 0;
    };
    struct Buttons
    {
        bool del = false, edit = false, enableBtn = false, enable = false, disable = false;
        bool advanced = false, stopRecover = false, replace = false;
    };
    static Buttons ButtonsFor(const QList<Row> &rows);

    void SendLoadWebapi();
    void ApplyLoadReply(bool success, const Json::Value &data);
    void SelectServ(int id);
    void SetCurrentCateg(const QString &categ);
    void LaunchCustom(const Json::Value &shortcut);
    void RetranslateUi();
    QString GetHelpIndex() override;

    BorvCategory *GetCategory() const { return m_category; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    CMSCategorySortProxyModel *GetProxyModel() const { return m_proxy; }
    QTimer *GetReloadTimer() const { return m_reloadTimer; }
    const Json::Value &GetKeptReply() const { return m_kept; }
    // Says when the last load was cut or refused.
    ListCutNote *GetCutNote() const { return m_cutNote; }
    bool IsCategDataReady() const { return m_categReady; }
    QStandardItem *GetItem(int id) const { return m_items.value(id); }
    QWidget *GetButton(const QString &name) const;
    CMSCustomShortcutCreator *GetShortcutCreator() const { return m_creator; }
    CMSCustomShortcutLauncher *GetShortcutLauncher() const { return m_launcher; }
    // The window of an action while it is open (the reload waits for it).
    BorvWindow *GetOpenWindow() const;
    QList<int> SelectedIds() const;

    void LoadCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void CmsWebApiCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void ReplaceBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigWebapiBack();
    void SigJumpToRec(int CrvId);
    void SigCategDataReady();

public slots:
    void SlotReloadData();
    // The recording-server list's records, shared read-only (not copied); null stands for none.
    void SlotRecServDataChanged(QSharedPointer<const Json::Value> recServData);
    void SlotUpdateBtnStatus();
    void SlotFilterKeyword(const QString &strKeyword);
    void SlotToggleExpList(QModelIndex Index);
    void SlotRefresh();
    void SlotBeforeLoad(const BorvWebApiStore *pStore);
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotAddServer();
    void SlotEdit();
    void SlotDelete();
    void SlotEnable();
    void SlotDisable();
    void SlotStopRecover();
    void SlotReplaceServ();
    void SlotStopFailoverByLink(int CrvId);

private:
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override;

    void InitButtonBar();
    void InitStore();
    void InitCategory();
    void InitList();
    void SetItemData(QStandardItem *item, const Json::Value &record, bool isNew,
                     const ProtectedIndex &protectedMap);
    void UpdateEmptyStyle();
    bool IsByStatus() const;
    QList<QModelIndex> SelectedIndexes() const;
    // Opens an action's window: the reload waits while it is open.
    void HoldReload(BorvWindow *window);
    void SendListAction(const QString &method, const QList<int> &ids, int busyBit);
    void AskThenAct(const QString &title, const QString &method, int busyBit, bool askPlain);
    void ShowRefusal(const Json::Value &data);
    void RestartReload(int ms);

    BorvButtonBar *m_buttonBar = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_addBtn = nullptr;
    BorvButton *m_delBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableBtn = nullptr;
    BorvMenuButton *m_advBtn = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    QHash<QString, BorvTickButton *> m_entries;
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
    // Says when the last load was cut or refused; what the parse noted of the reply being read.
    ListCutNote *m_cutNote = nullptr;
    ListReplyCut m_loadCut;
    CMSCustomShortcutCreator *m_creator = nullptr;
    CMSCustomShortcutLauncher *m_launcher = nullptr;
    QTimer *m_reloadTimer = nullptr;
    QHash<int, QStandardItem *> m_items;
    QPointer<BorvWindow> m_openWin;
    Json::Value m_kept;
    // Never null; written by no one (the recording-server list replaces its snapshot instead).
    QSharedPointer<const Json::Value> m_recData{new Json::Value};
    Json::Value m_pendingLaunch;
    BorvSortInfo m_sortInfo;
    QString m_filter;
    int m_loadReqId = 0;
    bool m_categReady = false;
    bool m_reloadHeld = false;
    bool m_isAdmin = false;
};
