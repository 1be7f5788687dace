#pragma once
// The app window "All Desktop Notifications" (app type 29): every notification message the server
// keeps, fifty to a page, in a four-column table (group title, date and time, the server it came
// from on a central-management host, text), read through a paged list store on
// "BORV.Vantory.TaskQueue" "List". It keeps no rows of its own between loads: every load
// replaces the table with one page of the reply.
//
// Contract: nothing loads by itself; whoever opens it calls Load(true) and wires the clear-all
// button (SigClickClearAll), the after-clear refresh (SlotRefresh) and new messages
// (SlotGotNewTask, which reloads only while the first page shows). A failed or malformed reply
// shows the empty hint; the busy mask goes in every case. GUI thread only.

#include <QSharedPointer>

#include "desktop/BorvAppDefs.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/window/BorvAppWindow.h"

class BorvButton;
class BorvCategoryPage;
class BorvHintPanel;
class BorvTable;
class QStackedLayout;
class QStandardItemModel;
class ScreenBaseIf;

class TaskQueueMessageWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    TaskQueueMessageWidget(int serverId, ScreenBaseIf *screen);
    ~TaskQueueMessageWidget() override;

    // Asks the server for the current page; with mask the busy mask shows until it is handled.
    void Load(bool mask);

    QString GetHelpIndex() override;
    void RetranslateUi() override;

    // The text of one message: "vtry_log_<logKey>" with "{0}".."{2}" filled from its params.
    static QString MessageText(const Json::Value &record);

    // Inspection (tests, gallery).
    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvButton *GetClearAllButton() const { return m_clearAllBtn; }
    BorvHintPanel *GetEmptyHint() const { return m_emptyHint; }
    QStackedLayout *GetStack() const { return m_stack; }
    BorvWebApiStore *GetStore() const { return m_store.data(); }

signals:
    void SigClickClearAll(bool blToggled);

public slots:
    void SlotRefresh();
    void SlotGotNewTask();
    void SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotLoadCallback(const RecordPtrList &Records, bool blSuccess);

private:
    void InitUi();
    void InitStore();
    QWidget *CreateButtonBar(QWidget *parent);
    QStandardItemModel *CreateModel(QWidget *parent);
    BorvTable *CreateList(QStandardItemModel *model, QWidget *parent);
    BorvCategoryPage *CreatePage(QWidget *list, QWidget *parent);
    void CreateEmptyStyle();
    DataCallback *CreateLoadCallback(bool mask);

    BorvButton *m_clearAllBtn = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
};
