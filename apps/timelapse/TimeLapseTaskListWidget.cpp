/*
 * Feeds the shared task list frame with time-lapse tasks and sends the commands on them. Rows,
 * counts and ids are read from the cache through Tasks(), each time as a fresh map, so the widget
 * keeps no task list of its own. Cache signals drive it: a finished load refreshes the category or
 * makes the list for the first time, while single changes and removals touch one row. A command
 * masks the window, is tracked by m_cmdReqId and ends in SendCmdBack. The list may not exist yet,
 * so code that needs rows calls MakeList first.
 */
#include "apps/timelapse/TimeLapseTaskListWidget.h"

#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "apps/timelapse/TimeLapseEditor.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "apps/timelapse/TimeLapseWizard.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TimeLapseTaskListWidgetFile {

const char kStatusCateg[] = "timelapse_status";
const char kTypeCateg[] = "timelapse_type";
const char kApi[] = "BORV.Vantory.TimeLapse";
// The entry lists must match what CountCategories fills: five status entries and two type entries,
// each after "-1" for all tasks.
const BorvTaskListWidget::Setup kSetup{kStatusCateg, kTypeCateg, "-1,0,1,2,3,4", "-1,0,1", "timelapse_task", kApi, 0,
                                       TL_ROLE_ID, TL_ROLE_EXPANDED, false, true};

// Entry keys as decimal integers, ascending ("-1" first).
int EntryNumber(const std::string &key)
{
    // A key that is no number counts as 0 and so sorts level with "0".
    bool ok = false;
    const int n = QString::fromStdString(key).toInt(&ok);
    return ok ? n : 0;
}

bool EntryCompare(std::string a, std::string b)
{
    // Compared as numbers because as text "10" would come before "2".
    return EntryNumber(a) < EntryNumber(b);
}

}  // namespace TimeLapseTaskListWidgetFile

TimeLapseTaskListWidget::TimeLapseTaskListWidget(QWidget *parent)
    : BorvTaskListWidget(parent, TimeLapseTaskListWidgetFile::kSetup, GetAppCrvId(parent))
{
    // Read once and used for the hint text. The buttons do not rely on it: SlotUpdateButtonStatus
    // asks for the privileges again on each call.
    m_canAdd = PrivUtils::HasMgrPriv() && PrivUtils::IsOperAllow(kOperAdd);
    // The window masks for the tab's loads as for its commands.
    connect(this, &BorvTaskListWidget::SigMaskAll, this, &TimeLapseTaskListWidget::SigMask);
    connect(this, &BorvTaskListWidget::SigUnmaskAll, this, &TimeLapseTaskListWidget::SigUnmask);
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        // Paired with UnregCrvId in the destructor.
        cache->RegCrvId(m_serverId);
        connect(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack, this, [this](int crvId) {
            // The signal carries a server id and can concern another server, whose load must not
            // refresh this list.
            if (crvId != m_serverId) {
                return;
            }
            UpdateCutNote();
            // m_category is null until the list has been made. Once it exists a refresh is enough,
            // and the steps below are for the first load only.
            if (m_category) {
                m_category->Refresh();
                return;
            }
            // No list yet: the cache's tasks make and load one, or the hint stays; either way the
            // list follows the cache from now on, as a list made with the window does after this
            // load.
            // Its load masks the window as the refresh of a list made before would have.
            if (HasTasks()) {
                MakeList(false);
            } else {
                UpdateEmptyStyle();
                SlotUpdateButtonStatus();
            }
            ConnectCache();
        });
    }
    // The buttons and the hint must exist before RetranslateUi, which sets their texts without a
    // null check, and before SlotUpdateButtonStatus.
    InitButtonBar();
    InitEmptyHint();
    UpdateCutNote();
    RetranslateUi();

    // The saved order is the current one: these only tick its menu entries.
    SetSortRole(m_sortInfo.GetRole());
    SetSortOrder(m_sortInfo.GetOrder());
    SlotUpdateButtonStatus();
    // The category frame with the list is made when the cache first holds a task of the server
    // or a getter asks: over no task the hint stands alone. A cache still loading shows the
    // frame while it loads, so the list is made at once then.
    if (IsLoadingTasks() || HasTasks()) {
        MakeList();
    } else {
        UpdateEmptyStyle();
        ConnectCache();
    }
}

void TimeLapseTaskListWidget::UpdateCutNote()
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    // Without a cache the note gets a default cut and a count of 0, as Tasks() is empty then too.
    m_cutNote->Show(cache ? cache->GetListCut(m_serverId) : ListReplyCut(), Tasks().size());
}

TimeLapseTaskListWidget::~TimeLapseTaskListWidget()
{
    // A command still pending is given up here, since its reply is meant for this widget.
    if (m_cmdReqId > 0) {
        AbortReq(m_cmdReqId);
    }
    // The cache is fetched again rather than remembered, as it may no longer be there when the
    // widget goes.
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        cache->UnregCrvId(m_serverId);
    }
}

// ---- Building ------------------------------------------------------------------------------------

void TimeLapseTaskListWidget::InitButtonBar()
{
    m_addBtn = AddBarButton(&BorvTaskListWidget::SlotAdd);
    m_editBtn = AddBarButton(&BorvTaskListWidget::SlotEdit);
    m_deleteBtn = AddBarButton(&BorvTaskListWidget::SlotPreDel);
    AddEnableMenu();
}

void TimeLapseTaskListWidget::InitEmptyHint()
{
    m_emptyHint = MakeEmptyHint();
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        // The same literal is the link target set in RetranslateUi; changing one without the other
        // leaves the link dead.
        if (link == QLatin1String("#ADD")) {
            SlotAdd();
        }
    });
}

void TimeLapseTaskListWidget::RetranslateUi()
{
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    // Only a user who may add tasks gets the text with the link. The markers {0} and {1} of the
    // translated text are handed over with the link target and its colour.
    if (m_canAdd) {
        m_emptyHint->SetText(FillHyperText(
            StrTable::LoadStr(StrTable::time_lapse_add_hint), QStringLiteral("#ADD"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        m_emptyHint->SetText(StrTable::LoadStr(StrTable::time_lapse_no_task_available));
    }
    BorvTaskListWidget::RetranslateUi();
}

BorvListDelegate *TimeLapseTaskListWidget::MakeDelegate()
{
    // Gets the server id because camera ids are looked up in the source list per server.
    m_delegate = new TimeLapseTaskListDelegate(this, m_serverId);
    return m_delegate;
}

void TimeLapseTaskListWidget::InitListExtras()
{
    m_listView->setObjectName(QStringLiteral("TimeLapseTaskList"));
    // These take the button and entry pointers as they are now, so InitButtonBar has to run before
    // the list is made.
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
}

void TimeLapseTaskListWidget::PageButtonClicked(int button)
{
    SlotPageBtnClicked(PAGEBAR_BUTTON(button));
}

QString TimeLapseTaskListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_TIME_LAPSE, QStringLiteral("smart_time_lapse_task"));
}

// ---- Counts and records --------------------------------------------------------------------------

bool TimeLapseTaskListWidget::IsFilterAccepted(const TimeLapseTaskInfo &task, const QString &filter)
{
    return filter.isEmpty() || task.name.contains(filter, Qt::CaseInsensitive);
}

TimeLapseTaskListWidget::TaskKeys TimeLapseTaskListWidget::KeysOf(const TimeLapseTaskInfo &task,
                                                                  QHash<int, TaskKeys> *cache)
{
    // The categories depend on the task's data alone. Passing a cache spares working them out
    // again while the revision stays the same; the static callers may pass null.
    return KeysOfTask(task, cache, [](const TimeLapseTaskInfo &t) {
        TaskKeys keys;
        keys.status = TimeLapseUtils::GetStsCateg(t.data);
        keys.type = TimeLapseUtils::GetTypeCateg(t.data);
        return keys;
    });
}

Json::Value TimeLapseTaskListWidget::CountCategories(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus,
                                                     const QString &filter, QHash<int, TaskKeys> *cache)
{
    int all = 0;
    // One slot per status entry of kSetup, indexed by the category itself.
    int status[5] = {0, 0, 0, 0, 0};
    int type[2] = {0, 0};
    for (const TimeLapseTaskInfo &task : tasks) {
        if (!IsFilterAccepted(task, filter)) {
            continue;
        }
        // Counted before the range checks: a task whose category lies outside them is missing from
        // the single entries but still in the total. Three tasks of categories 0, 0 and 4 give
        // "-1" 3, "0" 2 and "4" 1.
        ++all;
        const TaskKeys keys = KeysOf(task, cache);
        if (keys.status >= 0 && keys.status < 5) {
            ++status[keys.status];
        }
        if (keys.type == 0 || keys.type == 1) {
            ++type[keys.type];
        }
    }
    if (byStatus) {
        return CountsJson(TimeLapseTaskListWidgetFile::kStatusCateg, all,
                          {{0, status[0]}, {1, status[1]}, {2, status[2]}, {3, status[3]}, {4, status[4]}});
    }
    return CountsJson(TimeLapseTaskListWidgetFile::kTypeCateg, all, {{0, type[0]}, {1, type[1]}});
}

QList<int> TimeLapseTaskListWidget::IdsOfEntry(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus,
                                                    int entry, const QString &filter, QHash<int, TaskKeys> *cache)
{
    return TaskIds(tasks, [&](const TimeLapseTaskInfo &task) {
        if (!IsFilterAccepted(task, filter)) {
            return false;
        }
        // Entry -1 accepts the task before any key is worked out. For the others only the key of
        // the chosen grouping is compared.
        return entry == -1 || (byStatus ? KeysOf(task, cache).status : KeysOf(task, cache).type) == entry;
    });
}

QMap<int, TimeLapseTaskInfo> TimeLapseTaskListWidget::Tasks() const
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    return cache ? cache->GetTaskMap(m_serverId) : QMap<int, TimeLapseTaskInfo>();
}

bool TimeLapseTaskListWidget::HasTasks() const
{
    return !Tasks().isEmpty();
}

bool TimeLapseTaskListWidget::IsLoadingTasks() const
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    return cache && cache->IsPreloading(m_serverId);
}

Json::Value TimeLapseTaskListWidget::Counts(bool byStatus)
{
    // Uses the same filter and key cache as Ids(), so the number on an entry agrees with the rows
    // listed under it.
    return CountCategories(Tasks(), byStatus, m_filter, &m_keys);
}

QList<int> TimeLapseTaskListWidget::Ids(bool byStatus, int entry)
{
    return IdsOfEntry(Tasks(), byStatus, entry, m_filter, &m_keys);
}

BorvCategoryDelegate::CompareFn TimeLapseTaskListWidget::GetCompareFunc()
{
    return &TimeLapseTaskListWidgetFile::EntryCompare;
}

// ---- Rows ----------------------------------------------------------------------------------------

BorvTaskListWidget::RowFill TimeLapseTaskListWidget::RowFiller()
{
    // The map is captured by value, so all rows filled by this function come from one snapshot
    // even if the cache changes meanwhile. QMap shares its data, which keeps the copy cheap.
    return [this, tasks = Tasks()](QStandardItem *item, int taskId) {
        const auto task = tasks.constFind(taskId);
        // The id may have left the cache since it was listed; false reports that nothing was
        // written.
        if (task == tasks.constEnd()) {
            return false;
        }
        WriteRow(item, taskId, task.value().revision, [&task] { return TimeLapseUtils::ItemRoles(task.value().data); });
        return true;
    };
}

void TimeLapseTaskListWidget::ConnectCache()
{
    // Called from several places, but a second connection would make each change signal run its
    // slot twice. The flag is set only once a cache was found, so a call without one can be
    // repeated later.
    if (m_cacheConnected) {
        return;
    }
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        connect(cache, &BorvTimeLapseInfo::SigTimeLapseTaskChanged, this, &TimeLapseTaskListWidget::SlotUpdateTask);
        connect(cache, &BorvTimeLapseInfo::SigTimeLapseTaskRemoved, this, &TimeLapseTaskListWidget::SlotRemoveTask);
        m_cacheConnected = true;
    }
}

void TimeLapseTaskListWidget::SlotUpdateTask(int CrvId, int TaskId, const Json::Value &jsonTask)
{
    if (CrvId != m_serverId) {
        return;
    }
    // Kept in a local because the iterator below points into it; a temporary map would be gone
    // before the iterator is used.
    const QMap<int, TimeLapseTaskInfo> tasks = Tasks();
    const auto cached = tasks.constFind(TaskId);
    // A task the cache does not hold yet is its push (revision 0: written whatever the row held).
    const TimeLapseTaskInfo task =
        cached != tasks.constEnd() ? cached.value() : TimeLapseTaskInfo(CrvId, TaskId, QString(), jsonTask);
    UpdateRowOf(TaskId, task.revision, [&task] { return TimeLapseUtils::ItemRoles(task.data); });
}

void TimeLapseTaskListWidget::SlotRemoveTask(int CrvId, int TaskId)
{
    if (CrvId != m_serverId) {
        return;
    }
    if (!RemoveRowOf(TaskId)) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_ERROR, "Delete know task [%d]", TaskId);
    }
}

void TimeLapseTaskListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    // Other page buttons are ignored here. A refresh only starts the cache's load; the view
    // follows when SigLoadTimeLapseInfoBack arrives.
    if (Button != PAGEBAR_BTN_REFRESH) {
        return;
    }
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        cache->Load(m_serverId);
    }
}

// ---- Category, sort and empty styles -------------------------------------------------------------

bool TimeLapseTaskListWidget::IsRefused() const
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    // Without a cache nothing counts as refused.
    return cache && cache->GetListCut(m_serverId).GetState() == ListReplyCut::Refused;
}

// ---- Selection and commands ----------------------------------------------------------------------

bool TimeLapseTaskListWidget::SelectTasks(const QList<int> &taskIds)
{
    MakeList();
    // The tasks' rows may not be in yet.
    CompleteFill();
    // Gathered first and applied in one step: an id without a row returns false with the old
    // selection untouched, and listeners see one change instead of one per task. An empty id list
    // clears the selection and returns true.
    QItemSelection selection;
    for (int id : taskIds) {
        const QStandardItem *item = m_rows.value(id);
        if (!item) {
            return false;
        }
        // m_rows holds items of the source model while the view works on the proxy, so each index
        // has to be mapped.
        const QModelIndex index = m_proxy->mapFromSource(item->index());
        selection.select(index, index);
    }
    m_listView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!taskIds.isEmpty()) {
        // NoUpdate moves the current row without altering the selection just made.
        m_listView->selectionModel()->setCurrentIndex(m_proxy->mapFromSource(m_rows.value(taskIds.first())->index()),
                                                      QItemSelectionModel::NoUpdate);
    }
    SlotUpdateButtonStatus();
    return true;
}

void TimeLapseTaskListWidget::SlotUpdateButtonStatus()
{
    const bool mgr = PrivUtils::HasMgrPriv();
    const bool edit = mgr && PrivUtils::IsOperAllow(kOperEdit);
    const bool add = mgr && PrivUtils::IsOperAllow(kOperAdd);
    const QModelIndexList rows = SelectedRows();
    const int n = rows.size();
    bool someEnabled = false;
    bool someDisabled = false;
    bool someDeleted = false;
    // One enabled and one disabled row set both flags, so both Enable and Disable are offered. A
    // single deleted row blocks the enable menu and editing, but not deleting.
    for (const QModelIndex &row : rows) {
        (row.data(TL_ROLE_ENABLED).toBool() ? someEnabled : someDisabled) = true;
        someDeleted = someDeleted || row.data(TL_ROLE_DELETED).toBool();
    }
    // Looking at the first row is enough, as these two flags only matter for editing, which needs
    // exactly one row.
    const bool configuring = n > 0 && rows.first().data(TL_ROLE_CONFIGURING).toBool();
    const bool migrating = n > 0 && rows.first().data(TL_ROLE_MIGRATING).toBool();
    const bool enableMenu = edit && n >= 1 && !someDeleted;
    m_addBtn->setEnabled(add);
    // Deleting goes by the add privilege, not by the edit one.
    m_deleteBtn->setEnabled(add && n >= 1);
    m_editBtn->setEnabled(edit && n == 1 && !someDeleted && !configuring && !migrating);
    m_enableMenu->setEnabled(enableMenu);
    m_enableEntry->setEnabled(enableMenu && someDisabled);
    m_disableEntry->setEnabled(enableMenu && someEnabled);
    // Depends on the tasks in the cache, not on the selection or the filter.
    m_viewMenu->setEnabled(!Tasks().isEmpty());
}

void TimeLapseTaskListWidget::SlotAdd()
{
    BorvAppWindow *app = GetAppWindow(this);
    if (!app) {
        return;
    }
    // m_wizard is a QPointer and turns null when the wizard is destroyed, so GetWizard never
    // returns a dangling pointer.
    m_wizard = new TimeLapseWizard(app);
    OpenModalWin(this, m_wizard);
}

TimeLapseEditor *TimeLapseTaskListWidget::GetEditor(int taskId) const
{
    return m_editors.value(taskId).data();
}

TimeLapseWizard *TimeLapseTaskListWidget::GetWizard() const
{
    return m_wizard.data();
}

void TimeLapseTaskListWidget::SlotEdit()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.size() != 1) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Should not open editor when more than one item selected");
        return;
    }
    BorvAppWindow *app = GetAppWindow(this);
    const int taskId = rows.first().data(TL_ROLE_ID).toInt();
    // Looked up before the migrating test, so an editor already open is brought up again even if
    // its task has begun to migrate since.
    if (TimeLapseEditor *open = m_editors.value(taskId)) {
        open->Show(app);
        return;
    }
    if (rows.first().data(TL_ROLE_MIGRATING).toBool() || !app) {
        return;
    }
    auto *editor = new TimeLapseEditor(app, taskId);
    editor->SetAnchorWidget(app);
    // Frees the place of this task, so the next edit makes a new editor. With this widget as
    // context the connection ends when the list is destroyed.
    connect(editor, &BorvBaseWindow::SigClose, this, [this, taskId] { m_editors.remove(taskId); });
    m_editors.insert(taskId, editor);
    editor->Show(app);
}

void TimeLapseTaskListWidget::SlotPreDel()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        return;
    }
    // Starts as true, which is right only because an empty selection has returned above. One task
    // not marked deleted turns it false, and a mixed selection gets the general question.
    bool allDeleted = true;
    for (const QModelIndex &row : rows) {
        allDeleted = allDeleted && row.data(TL_ROLE_DELETED).toBool();
    }
    if (allDeleted) {
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::time_lapse_del_deleted_task),
                                                           ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
            // Connected by name, so the compiler does not check it: renaming the signal or the
            // slot would only show as a warning at run time.
            connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotDelAllDeleted()));
        }
        return;
    }
    AskDelete(StrTable::time_lapse_confirm_del_task, StrTable::camera_camera_del_remove_event,
              StrTable::camera_camera_del_keep_event);
}

Json::Value TimeLapseTaskListWidget::CommandParams(const QString &method, const QList<int> &ids, int keepRec)
{
    return CommandParamsOf(method, ids, keepRec, true);
}

void TimeLapseTaskListWidget::SlotSendWebApi(const QString &strMethod, int KeepRec)
{
    emit SigMask();
    // Only one command is tracked at a time; a new one replaces the one still pending.
    if (m_cmdReqId > 0) {
        AbortReq(m_cmdReqId);
    }
    // The ids are read at this moment, so a command sent after a question applies to what is
    // selected when the answer comes.
    m_cmdReqId = SendTaskCommand(strMethod, m_serverId, CommandParams(strMethod, GetSelectedIds(), KeepRec));
}

void TimeLapseTaskListWidget::SendCmdBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // Cleared before the signal and the message box, so code they run already sees no command
    // pending and cannot abort a finished request.
    m_cmdReqId = 0;
    emit SigUnmask();
    if (!success) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Time lapse task command failed");
        // A refusal would otherwise look like success: the list shows the cache unchanged.
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // Also reached after a refusal, since the branch above does not return. Server 0 is left out
    // and relies on the change signals of the cache.
    if (m_serverId > 0) {
        if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
            cache->Load(m_serverId);
        }
    }
}
