#pragma once
// The I/O module list: every I/O module of the host and its recording servers as card rows
// (IOModuleListDelegate) in a category frame whose tree groups them by status or by brand,
// narrowed by a filter text (address, name, model, vendor, owner server, "unknown" for the
// address 0.0.0.0) and sorted by name, address or creation order. The button bar adds, edits,
// enables, disables and deletes modules; the row menu repeats those that are enabled.
//
// Rows come from one "BORV.Vantory.IOModule" "Enum" with "blLoadPortCurrentStatus", sent at the
// first show and at each reload (page bar, a finished add or edit window, every command reply,
// a change of category). The records are read by IOModuleReader; the counts and the records of
// the chosen entry are computed here from them and handed to the category frame as local data,
// whose store hands them back to the model update. The item model holds a row for every kept
// module, rewritten in place by id only when its record changed since (a revision per module),
// removed or appended as modules go and come; the view shows, through IOModuleEntryProxy, the
// rows the frame's records name (their module's id only), sorted; the selection and the open rows
// are kept by id. So a filter text, an entry or a recount of 2,000 unchanged modules copies and
// writes no record. The "Enum" reply is read on the web API's parse thread (MakeEnumCallback), its
// raw records freed there, and the list takes the records read without a copy; a reply handed in
// (ApplyEnumReply) of more than kFillStepRows modules is read on a worker thread. The rows a
// load writes or makes go in kFillStepRows per turn of the event loop, and so do the rows of gone
// modules out and the replaced records' freeing; the view shows the list as before until the
// last is in, then the counts and the entry's rows follow. A recount (filter text, load, push)
// over a standing category tree sets its counts in place and the entry's rows at once.
// An "iomodUpdate" push merges its records into the list. One that changes kept modules only
// writes their rows and, when it moves one to another entry, sets the counts and the shown rows
// of those modules alone; one that adds or deletes a module recounts the list. "Enable",
// "Disable" and "Delete" send the selected ids as "iomlist"; a refusal shows the server's
// error, and either way the list reloads. A failed "Enum" keeps the rows, lowers the mask and
// says so (in the list area when nothing was ever loaded, else in a message box).
//
// Button rules are IOModuleRules::ButtonRule. Passwords stay in the rows' password role for the
// editor; the journal gets records without them. The list creates and owns the vendor, model
// and capability cache (IOModuleGlobalInfo) that its editor and wizard share. Edit (button, row
// menu, double click) opens IOModuleEditor window-modal over the list's window, for the row
// as it stands in the model; a save in it reloads the list. Add opens IOModuleAddWizard
// window-modal; a module it adds reloads the list. GUI thread only.

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include <vector>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleRules.h"
#include "core/JsonValuePtr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvWebApiCallback;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class BorvRightMenuButton;
class BorvTickButton;
class Destructible;
class IOModuleAddWizard;
class IOModuleEditor;
class IOModuleGlobalInfo;
class IOModuleEntryProxy;
class IOModuleListDelegate;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class IOModuleListWidget : public QWidget, public BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The rows a load writes or makes per turn of the event loop.
    static constexpr int kFillStepRows = 200;

    explicit IOModuleListWidget(QWidget *parent);
    ~IOModuleListWidget() override;

    // Selects a category entry and the module of that name (now, and after the next load).
    void ManualSelect(const QString &entry, const QString &name);
    QString GetHelpIndex() override;
    void RetranslateUi();

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &params) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override;

    // Shows an "Enum" reply as if it had just arrived (the gallery, the tests). A large reply is
    // read on a worker: handed by reference it is copied for it first (a 2,000-module reply is a
    // frame's work), handed shared it is read as it is.
    void ApplyEnumReply(bool success, const Json::Value &data);
    void ApplyEnumReply(bool success, const QSharedPointer<const Json::Value> &data);
    // The callback of the list's "Enum": it reads the reply on the web API's parse thread, and
    // the list takes the records it read (a benchmark and a test deliver replies through it).
    QSharedPointer<BorvWebApiCallback> MakeEnumCallback();

    // The parts, for the app window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    // Every kept module's row; the view shows those of the proxy.
    QStandardItemModel *GetModel() const { return m_model; }
    IOModuleEntryProxy *GetProxy() const { return m_proxy; }
    int GetShownRowCount() const;
    IOModuleListDelegate *GetDelegate() const { return m_delegate; }
    IOModuleGlobalInfo *GetGlobalInfo() const { return m_globalInfo; }
    // The page's empty-state hint, made now when it was not.
    BorvHintPanel *GetEmptyHint() const;
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    BorvMenuButton *GetViewMenu() const { return m_viewMenu; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    BorvButton *GetEnableEntry() const { return m_enableEntry; }
    BorvButton *GetDisableEntry() const { return m_disableEntry; }
    // View-menu entries: "status", "brand", "name", "ip", "time", "asc", "desc".
    BorvTickButton *GetMenuEntry(const QString &name) const;
    // Whether the hint stands in the list's place (no module, or nothing ever loaded).
    bool IsEmptyHintShown() const;
    QString GetEmptyHintText() const;
    // The modules as last loaded and merged, and the positions of those the filter passes.
    const Json::Value &GetAllModules() const { return m_all; }
    const QVector<int> &GetFilteredIndexes() const { return m_filteredIdx; }
    QList<int> GetSelectedIds() const;
    // The row of a module id in the item model; invalid when none.
    QModelIndex IndexOfId(int id) const;
    bool SelectModule(int id);
    SORT_BY_TYPE GetSortRole() const { return m_sortRole; }
    SORT_ORDER GetSortOrder() const { return m_sortOrder; }
    QString GetCurrentCategKey() const { return m_categKey; }
    // The question or message last opened by the list (delete question, refusal, edit message).
    BorvMsgWidget *GetLastMessage() const;
    // The editor last opened by Edit.
    IOModuleEditor *GetLastEditor() const;
    // The add wizard opened last (null once it has closed).
    IOModuleAddWizard *GetLastWizard() const;
    bool IsLoadFailed() const { return m_loadFailed; }
    // Whether the rows of a load are still going in.
    bool IsFillingRows() const { return m_filling || m_readsRunning > 0; }

signals:
    void SigMask();
    void SigUnmask();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    void SigLocalDataRecordReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);
    // The list was counted again (a load, a filter text, a push that moved a module in or out
    // of the filter's set).
    void SigRecounted();

public slots:
    void SlotRefreshPage(bool blSilent = false);
    void SlotLoadEnumData(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotToggleExpList(QModelIndex Index);
    void SlotUpdateButtonStatus();
    void SlotAdd();
    void SlotEdit();
    void SlotSetEnable();
    void SlotSetDisable();
    void SlotDelete();
    void SlotDoDelete();
    void SlotViewStatus();
    void SlotViewBrand();
    void SlotSortByName();
    void SlotSortByIp();
    void SlotSoryByAddOrder();
    void SlotSortAsc();
    void SlotSortDesc();
    void SlotUpdateFilter();
    void SlotUpdateWebSocketData(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitButtonBar();
    void InitViewMenu();
    void InitEmptyHint();
    void InitStore();
    void InitCategory();
    void InitList();
    void InitCategoryPage();
    void LoadIOModuleListCallback(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    void ActionCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void DoSendWebapi(const QString &method);
    void UpdateModel(const QSet<int> &shownIds);
    // The chosen row (a pending choice by name, else the first row), the port tables, the page
    // count, the empty style and the buttons, after the shown rows changed.
    void SettleRows();
    int NextCountStamp();
    // Makes the item model's rows those of m_all: rows whose record changed written and new
    // modules appended in ascending id, kFillStepRows per turn (a load of one turn now, a longer
    // one from the next turn); after the last (in a turn of its own for a longer load), rows of
    // gone modules removed and the list recounted.
    void PlanRows();
    // keys: those of loaded when made with the read (else made here).
    void ApplyLoaded(int serial, Json::Value loaded, QVector<IOModuleRules::Keys> keys = {});
    // Reads a large reply on the worker; the load goes on from there (ApplyLoaded).
    void ReadOnWorker(const QSharedPointer<const Json::Value> &reply);
    void SlotFillStep();
    // Frees the records and keys a load replaced, kFillStepRows a turn.
    void SlotFreeStep();
    void FinishRows();
    // A push that changed kept modules only: their rows written, and the counts and shown rows
    // set for them when one left its entry or the filter's set.
    void ApplyChangedInPlace(const QList<int> &ids);
    void WriteRow(int id);
    // The position of each id in m_all (a later duplicate wins), after every change of m_all.
    void Reindex();
    void UpdateEmptyStyle();
    void SetCategType(const QString &key);
    void SetSortTypeParam(SORT_BY_TYPE role);
    void SetSortOrderParam(SORT_ORDER order);
    void Sort();
    void BuildViewRows();
    void RetranslateViewRows();
    // The view rows' ticks as the list's category and sort are (none while the rows are unmade).
    void TickViewEntries();
    IOModuleRules::Privileges Privileges() const;
    void ShowMessage(BorvMsgWidget *box);

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    BorvButton *m_enableEntry = nullptr;
    BorvButton *m_disableEntry = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
    BorvMenuButton *m_viewMenu = nullptr;
    BorvRightMenuButton *m_categMenu = nullptr;
    BorvRightMenuButton *m_sortMenu = nullptr;
    BorvTickButton *m_statusEntry = nullptr;
    BorvTickButton *m_brandEntry = nullptr;
    BorvTickButton *m_nameEntry = nullptr;
    BorvTickButton *m_ipEntry = nullptr;
    BorvTickButton *m_timeEntry = nullptr;
    BorvTickButton *m_ascEntry = nullptr;
    BorvTickButton *m_descEntry = nullptr;

    // The category page's hint; whether it says that there is no module at all.
    bool m_noModules = false;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    IOModuleEntryProxy *m_proxy = nullptr;
    IOModuleListDelegate *m_delegate = nullptr;
    IOModuleGlobalInfo *m_globalInfo = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<IOModuleEditor> m_lastEditor;
    QPointer<IOModuleAddWizard> m_lastWizard;

    Json::Value m_all{Json::arrayValue};
    QVector<int> m_filteredIdx;
    QHash<int, Json::ArrayIndex> m_index;
    // The counts' and entries' keys of m_all, by position.
    QVector<IOModuleRules::Keys> m_keys;
    // A module's record revision, raised whenever its record changes, and the revision its row
    // was last written from: a row is written only when they differ.
    QHash<int, quint64> m_recordRev;
    QHash<int, quint64> m_rowRev;
    QHash<int, QStandardItem *> m_itemOfId;
    // The ids whose rows a load writes or makes, and the next of them.
    QVector<int> m_fillQueue;
    int m_fillNext = 0;
    bool m_filling = false;
    // The load's counts and shown rows were set before its rows went in (a load of many steps).
    bool m_countedAtPlan = false;
    bool m_countPending = false;
    // Replies of more than kFillStepRows modules are read on a worker; the last one sent counts.
    int m_readSerial = 0;
    int m_readsRunning = 0;
    int m_fillRound = 0;
    QTimer *m_fillTimer = nullptr;
    QTimer *m_freeTimer = nullptr;
    std::vector<Json::Value> m_goneRecords;
    QVector<QVector<IOModuleRules::Keys>> m_goneKeys;
    quint64 m_revCounter = 0;
    SORT_BY_TYPE m_sortRole = SORT_BY_ADD_ORDER;
    SORT_ORDER m_sortOrder = SORT_ASC;
    QString m_categKey = QString::fromLatin1(IOModuleRules::kStatusCateg);
    // The frame's tree stands with counts: a recount changes them in place.
    bool m_countsShown = false;
    // The stamp of the last counts changed in place (NextCountStamp).
    int m_countStamp = 0;
    // A load of the frame waits for the counts.
    bool m_frameLoading = false;
    bool m_pendingSelect = false;
    QString m_pendingName;
    bool m_shown = false;
    bool m_everLoaded = false;
    bool m_loadFailed = false;
    QString m_loadError;
    bool m_canAdd = false;
    int m_enumReqId = 0;
};
