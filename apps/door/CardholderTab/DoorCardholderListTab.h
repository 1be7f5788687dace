#pragma once
// The "Cardholders" tab of the door-access app: the cardholders of the window's server as painted
// rows (DoorCardholderListRowSource), grouped by status in a category tree with counts, 50 to a page,
// narrowed by the search panel (DoorCardholderFilter) and sorted by first name, last name, last
// access or creation, either way. Its bar holds Add, Delete, the Edit menu (Edit, Edit Batch),
// the Block menu (Block, Unblock) and the Import menu (From file, From controllers), each enabled
// by the user's privileges (37 edit, 38 add and delete, 39 import, 40 block) and the selection
// (DoorRules::CardholderCommandRule); the row menu repeats Edit, Block, Unblock and Delete.
//
// Requests, all "BORV.Vantory.AxisAcsCtrler" v1 on the window's server: "CountByCategoryCardHolder"
// (through the category frame) and "EnumCardHolder" (through the store), both with GetFilterParams;
// "DelCardHolder" and "BlockCardHolder" after a Yes (Unblock asks nothing; Block sends only the
// unblocked, Unblock only the blocked); "Enum" then, when every controller answers or after a Yes,
// "SyncAllCtrlerCardHolder", whose job is followed with "GetActProgress" one poll at a time,
// kPollIntervalMs after each reply below 100, in the progress box; at 100 or more the box hides
// after kDoneDelayMs and "ActProgressDone" ends the job and the list reloads. A failed poll ends
// the following with "The operation failed.", a job that has not moved for DoorRules::
// kJobStallMs on the tab's clock with the words that it stalled, both without "ActProgressDone";
// the box's Stop lets the jobs go at once and reloads the list. The delayed steps belong to the tab: once it
// is gone they do nothing. Activate and the page bar's refresh reload counts and records from the
// first page (masked until both are in); sorting and the other page buttons reload the records
// only. Edit (the button, the row menu or a double click on one selected row) opens the
// cardholder editor modally over the app (DoorCardholderEditor), whose save or asked reload
// refreshes the tab; Add opens the add-cardholder wizard (DoorCardholderWizard) the same way,
// whose finish or asked reload refreshes the tab; From file opens the import dialog
// (DoorCardholderImportDialog) the same way, whose import job the tab follows to its end and
// reload; Edit Batch (one row selected) opens the batch-edit wizard (CardholderBatchEditWizard)
// on that row, whose job the tab follows the same way.
// GUI thread only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>

#include <functional>

#include "apps/door/DoorAppTabWidget.h"
#include "apps/door/DoorRules.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseButton;
class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvConditionBar;
class BorvFilterButton;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class BorvProgressWidget;
class BorvRightMenuButton;
class BorvTickButton;
class Destructible;
class DoorCardholderEditor;
class CardholderBatchEditWizard;
class DoorCardholderImportDialog;
class DoorCardholderFilter;
class DoorCardholderListRowSource;
class QAbstractButton;
class QButtonGroup;
class QStandardItemModel;

class DoorCardholderListTab : public DoorAppTabWidget, public BorvCategoryDelegate, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit DoorCardholderListTab(QWidget *parent);
    ~DoorCardholderListTab() override;

    void Activate() override;
    QString GetHelpIndex() override;

    // BorvCategoryDelegate
    BorvWebApiStoreCallback *CreateLoadCallback() override { return nullptr; }
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override { return DoorRules::CategoryRule(); }
    Json::Value CreateEmptyCateg() override { return DoorRules::EmptyCategory(); }
    CompareFn GetCompareFunc() override { return &DoorRules::CategoryCompare; }

    // Tests: the clock of job stalls (milliseconds) and the delays of job following.
    void SetClock(std::function<qint64()> clock);
    void SetJobDelays(int pollMs, int doneMs);

    // The parts, for the app window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_list; }
    QStandardItemModel *GetModel() const { return m_model; }
    // The page loader ("EnumCardHolder"); its SigLoad fills the rows.
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    DoorCardholderListRowSource *GetRowSource() const { return m_rowSource.data(); }
    // The search panel, built when the search button is first checked (or here).
    DoorCardholderFilter *GetFilter();
    BorvFilterButton *GetSearchButton() const { return m_searchBtn; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvMenuButton *GetEditMenu() const { return m_editMenu; }
    BorvBaseButton *GetEditEntry() const { return m_editBtn; }
    BorvBaseButton *GetBatchEntry() const { return m_batchBtn; }
    BorvMenuButton *GetBlockMenu() const { return m_blockMenu; }
    BorvBaseButton *GetBlockEntry() const { return m_blockBtn; }
    BorvBaseButton *GetUnblockEntry() const { return m_unblockBtn; }
    BorvMenuButton *GetImportMenu() const { return m_importMenu; }
    BorvBaseButton *GetFromFileEntry() const { return m_fromFileBtn; }
    BorvBaseButton *GetFromControllersEntry() const { return m_fromCtrlBtn; }
    BorvMenuButton *GetSortMenu() const { return m_sortMenu; }
    // The tick buttons of the sort fields (first name, last name, last access, creation) and
    // of the orders (ascending, descending).
    // The sort menu's rows, made now when the menu was never opened.
    const QList<BorvTickButton *> &GetSortFieldButtons();
    const QList<BorvTickButton *> &GetSortOrderButtons();
    // The cardholder editor Edit opened last, while it is open.
    DoorCardholderEditor *GetEditor() const;
    // The import dialog the tab opened last, while it is open.
    DoorCardholderImportDialog *GetImportDialog() const;
    CardholderBatchEditWizard *GetBatchWizard() const;
    // The progress box, once a job was followed.
    BorvProgressWidget *GetProgressWidget() const { return m_progress; }
    // The last question or failure box shown, while it is open.
    BorvMsgWidget *GetMessageBox() const;
    // Bits still loading: 1 counts, 2 records.
    int GetOutstandingLoads() const { return m_loads; }
    // The jobs being followed.
    int GetFollowedJobs() const { return m_jobs.size(); }

    void MutationCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void CheckControllerCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void RetrieveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void ProgressCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SyncDoneCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

signals:
    void SigUpdateProgress(int percent);

public slots:
    void SlotRefresh();
    // Stop in the progress box: the followed jobs are let go and the list reloads.
    void SlotStopFollowing();
    void SlotPartialRefresh();
    void SlotSortButtonClicked(QAbstractButton *button, bool checked);
    void SlotFilterChanged();
    void SlotResultClose();
    void SlotUpdateButtonStatus();
    void SlotDelete();
    void SlotBlock();
    void SlotUnblock();
    void SlotRetrieveFromCtrl();
    void SlotStartRetrieve();
    void SlotAdd();
    void SlotEdit();
    void SlotBatchEdit();
    void SlotOpenImportDialog();
    // Follows a server job (retrieval, import, batch edit) with the progress box.
    void StartProgress(qint64 pid, const QString &text);

private:
    void InitUi();
    void InitButtonBar();
    void InitSortBtn();
    void BuildSortRows();
    void InitCategory();
    void InitConnections();
    void CreateDelegate();
    void SlotSearchToggled(bool checked);
    void LoadCallback(const BorvWebApiStore *store, const RecordPtrList &records);
    void CountLoaded();
    void CheckApiDone();
    void UpdateCount();
    void UpdateConditionBar();
    void ResetFilter();
    void RefreshStore();
    void FlipCardholderBlocked(const QList<int> &ids);
    void RetrieveProgress(qint64 pid);
    void ShowFailure(const QString &text);
    BorvProgressWidget *GetOrCreateProgressWidget();
    QList<QPair<int, bool>> SelectedRows() const;
    // The checked row's value; `unmade` while the menu's rows are not made.
    int SortValue(QButtonGroup *group, int unmade) const;
    void Send(const char *method, const Json::Value &params,
              void (DoorCardholderListTab::*member)(bool, const Json::Value &, const Json::Value &,
                                                    QSharedPointer<Destructible>));

    int m_loads = 0;
    int m_enumReqId = 0;
    bool m_filterChanged = false;
    Json::Value m_lastEntry;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvMenuButton *m_editMenu = nullptr;
    BorvBaseButton *m_editBtn = nullptr;
    BorvBaseButton *m_batchBtn = nullptr;
    BorvMenuButton *m_blockMenu = nullptr;
    BorvBaseButton *m_blockBtn = nullptr;
    BorvBaseButton *m_unblockBtn = nullptr;
    BorvMenuButton *m_importMenu = nullptr;
    BorvBaseButton *m_fromFileBtn = nullptr;
    BorvBaseButton *m_fromCtrlBtn = nullptr;
    BorvFilterButton *m_searchBtn = nullptr;
    BorvMenuButton *m_sortMenu = nullptr;
    BorvRightMenuButton *m_categoryMenu = nullptr;
    BorvRightMenuButton *m_sortByMenu = nullptr;
    QList<BorvTickButton *> m_fieldBtns;
    QList<BorvTickButton *> m_orderBtns;
    BorvTickButton *m_statusBtn = nullptr;
    QButtonGroup *m_categoryGroup = nullptr;
    QButtonGroup *m_fieldGroup = nullptr;
    QButtonGroup *m_orderGroup = nullptr;
    QMap<QAbstractButton *, int> m_sortValues;
    DoorCardholderFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSharedPointer<DoorCardholderListRowSource> m_rowSource;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvProgressWidget *m_progress = nullptr;
    QMap<qint64, DoorRules::JobState> m_jobs;
    std::function<qint64()> m_clock;
    int m_pollMs = DoorRules::kPollIntervalMs;
    int m_doneMs = DoorRules::kDoneDelayMs;
    QPointer<BorvMsgWidget> m_box;
    QPointer<DoorCardholderEditor> m_editor;
    QPointer<DoorCardholderImportDialog> m_importDialog;
    QPointer<CardholderBatchEditWizard> m_batchWizard;
};
