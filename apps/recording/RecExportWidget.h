#pragma once
// The Export tab of the recording app: the server's recording export tasks ("BORV.Vantory.
// Recording.Export" "Load", 100 a page), one row each with name, period, source, destination and
// state (the percentage while it exports); Add opens the export wizard, Delete removes the
// selected tasks, keeping or deleting their exported files.
//
// Contract: nothing but the empty widget exists until the first show, which builds the page and
// loads. Every load replaces the rows, keeps the selection by task id and the sort column, and
// unmasks the window (SigUnmaskAll); while a task of the page exports, the page reloads itself
// once per load, GetReloadInterval() ms after it. Deleting leaves out tasks whose destination
// recording server is offline; when that leaves nothing, a message says so and nothing is sent.
// At most one delete request is pending; destroying the tab aborts it.
//
// IsExporting answers whether an export that involves one of the given servers (as source or
// destination) is running. It asks the server for the tasks of every page, whatever page the
// tab shows and whether it was ever shown, and answers through the callback once, when the
// last page arrived; a failed load answers true, so that a caller removing servers does not go
// on blindly. GUI thread only.

#include <QColor>
#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvMultiSelectTable;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class RecExportWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    enum Column : int
    {
        COL_NAME = 0,
        COL_START = 1,
        COL_STOP = 2,
        COL_SOURCE = 3,
        COL_DEST = 4,
        COL_STATUS = 5,
        COL_COUNT = 6,
    };
    // Item roles: the sort key of every cell at 256; item 0 also carries these.
    enum Role : int
    {
        ROLE_SORT = Qt::UserRole,
        ROLE_TASK_ID = Qt::UserRole + 1,
        ROLE_SRC_CRV = Qt::UserRole + 2,
        ROLE_DST_CRV = Qt::UserRole + 3,
        ROLE_STATUS = Qt::UserRole + 4,
    };
    static constexpr int kPageSize = 100;
    static constexpr int kReloadMs = 5000;

    explicit RecExportWidget(QWidget *parent);
    ~RecExportWidget() override;

    using ExportingAnswer = std::function<void(bool exporting)>;
    void IsExporting(const QList<int> &serverIds, ExportingAnswer answer);
    // Whether one of the task records (elements of "exporttask") exports with one of the
    // servers as source or destination.
    static bool HasExportingTask(const QList<Json::Value> &tasks, const QList<int> &serverIds);

    QString GetHelpIndex() override;

    // The status text and colour of a task state (0 exporting with its percentage).
    static QString StatusText(int status, int exported, int total);
    static QColor StatusColor(int status);
    // The source and destination texts of a task record.
    static QString SourceText(const Json::Value &task);
    static QString DestText(const Json::Value &task);
    // One row for a task record; returns whether the task exports.
    bool AddRow(const Json::Value &task);
    // The task ids the delete would send for the current selection, in selection order.
    QList<int> GetSelectedIdsForDelete() const;

    void SetReloadInterval(int ms);
    int GetReloadInterval() const;
    bool IsBuilt() const { return m_built; }
    bool IsRunning() const { return m_running; }
    bool IsReloadPending() const;
    int GetDeleteReqId() const { return m_deleteReqId; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvHintPanel *GetHint() const { return m_hint; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    bool IsHintShown() const;

    void DeleteCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void AllTasksCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotRefresh();
    void SlotUpdateBtnStatus();
    void SlotDelete();
    void SlotAdd();
    void SlotPageBtnClicked(PAGEBAR_BUTTON Button);
    void SlotUpdate();
    void SlotReloadDone(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotDeleteConfirmed(int blDeleteFile);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    QWidget *CreateContentWidget();
    void InitTable();
    void InitExportStore();
    void RetranslateUi();
    void RegSignal();
    void SendAllTasksPage(int start, const QSharedPointer<Destructible> &owner);

    bool m_built = false;
    bool m_running = false;
    int m_deleteReqId = 0;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QTimer *m_reloadTimer = nullptr;
    QList<int> m_exportingQueries;  // request ids of the IsExporting pages in flight
};
