/*
 * Builds the analytics task list with its toolbar, context menu and empty page, and carries out
 * the commands on the selected tasks. The task store is the source: when it reports a refresh,
 * RefreshContent rebuilds the rows through VATaskRules::FillItem, restores selection and expansion
 * by task id and emits SigTaskRefreshDone, which also releases a selection or edit that had to
 * wait. A selection change runs SlotUpdateButtonStatus, which sets the buttons and the system-task
 * flag the commands check. Commands go out through DoActionWebapi, which masks the window, and end
 * in DoActionBack, which shows an error and unmasks it.
 */
#include "apps/videoanalytics/VATaskTab.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/camera/list/CamListWidget.h"
#include "apps/log/KeepRecordDialog.h"
#include "apps/videoanalytics/StartHintPanel.h"
#include "apps/videoanalytics/TutorialWizard/TutorialWizard.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/Group/VAGroupList.h"
#include "apps/videoanalytics/Group/VAGroupWizard.h"
#include "apps/videoanalytics/VACustomShortcutCreator.h"
#include "apps/videoanalytics/VACustomShortcutLauncher.h"
#include "apps/videoanalytics/VATaskDelegate.h"
#include "apps/videoanalytics/VATaskRoles.h"
#include "apps/videoanalytics/VATaskSnapshotController.h"
#include "apps/videoanalytics/VAAddWizard.h"
#include "core/JournalSender.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/WindowMgr.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace VATaskTabFile {

const char *const kApi = "BORV.Vantory.IVA";
const QString kSortModule = QStringLiteral("video_analytics");
constexpr int kPageSize = 50;
constexpr int kDelegateFlags = 8;
constexpr int kListSpacing = 10;

// Whether a command's reply is to reload the task groups before the window is unmasked.
class IdHolder : public Destructible
{
public:
    explicit IdHolder(int id) : m_id(id) {}
    int GetId() const { return m_id; }

private:
    // 1 when DoActionBack is to reload the groups, 0 when not. It travels with the request, so two
    // commands under way do not share the choice.
    int m_id;
};

// The receiver is the connection's context: once it is destroyed, the action is no longer called.
// The entry starts without text, which RetranslateUi sets.
BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

}  // namespace VATaskTabFile

// The order matters. The shortcut helpers and the sort choice must exist before InitUi, which
// hands the first the list view and the second to the model. SetSortRole and SetSortOrder need the
// menu entries InitUi makes; as the choice is unchanged at that point, they only tick the entries
// and store nothing.
VATaskTab::VATaskTab(QWidget *parent) : QWidget(parent)
{
    using namespace VATaskTabFile;
    m_serverId = GetAppCrvId(parent);
    m_shortcutCreator = new VACustomShortcutCreator(this);
    m_shortcutLauncher = new VACustomShortcutLauncher(this);
    if (const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        m_sortInfo = info->GetSortInfo(kSortModule);
    }
    // A stored role that is not one of the list's two would leave both sort entries unticked. It
    // falls back to creation time and keeps the stored direction.
    if (m_sortInfo.GetRole() != VATaskRules::kSortRoleCreation &&
        m_sortInfo.GetRole() != VATaskRules::kSortRoleName) {
        m_sortInfo = BorvSortInfo(VATaskRules::kSortRoleCreation, m_sortInfo.GetOrder());
    }
    InitUi();
    RetranslateUi();
    InitSignal();
    SetSortRole(m_sortInfo.GetRole());
    SetSortOrder(m_sortInfo.GetOrder());
    // Set before RefreshContent, which clears it once the rows are in. If the store is not ready
    // yet, it stays set until a later refresh.
    m_shortcutLauncher->SetListLoading(true);
    RefreshContent();
}

VATaskTab::~VATaskTab() = default;

// ---- Building ------------------------------------------------------------------------------------

void VATaskTab::InitUi()
{
    // The button bar and the list view come first, because the context menu ties its entries to
    // the buttons and the list page lays both out.
    InitButtonBar();
    InitCategory();
    InitContextMenu();

    m_stack = new QStackedLayout(this);
    auto *listPage = new QWidget(this);
    auto *listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addWidget(m_buttonBar);
    listColumn->addWidget(m_page, 1);
    listColumn->addSpacing(VATaskTabFile::kListSpacing);
    // The list page is added first and the empty page second, so they get the layout indexes 0 and
    // 1. kListPage and kEmptyPage must agree with this order.
    m_stack->addWidget(listPage);

    auto *emptyPage = new QWidget(this);
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(0);
    m_startHint = new StartHintPanel(emptyPage, StartHintPanel::HINT_APP_VIDEO_ANALYTICS);
    connect(m_startHint, &StartHintPanel::SigCreateClicked, this, &VATaskTab::SlotAdd);
    connect(m_startHint, &StartHintPanel::SigTutorial, this, &VATaskTab::SlotTutorial);
    // The privilege is looked at once, when the page is built. m_noPrivHint is made only without
    // it, and other methods test that pointer to know which of the two hints belongs to this user.
    // The start hint exists in both cases but stays hidden here.
    if (PrivUtils::IsOperAllow(VATaskRules::kOperAddDelete)) {
        emptyColumn->addWidget(m_startHint, 1, Qt::AlignCenter);
    } else {
        m_startHint->hide();
        m_noPrivHint = new BorvHintPanel(emptyPage);
        m_noPrivHint->SetIcon(ICON_TYPE_EXCLAMATION);
        emptyColumn->addWidget(m_noPrivHint, 1);
    }
    m_failHint = new BorvHintPanel(emptyPage);
    m_failHint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_failHint->hide();
    emptyColumn->addWidget(m_failHint, 1);
    m_stack->addWidget(emptyPage);
    m_stack->setCurrentIndex(kListPage);
}

void VATaskTab::InitButtonBar()
{
    using VATaskTabFile::Entry;
    // The widgets are made without text and without handlers: RetranslateUi sets the texts and
    // InitSignal connects the commands. Only the sort entries get their action here, through
    // Entry.
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_deleteBtn);
    m_editBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_editBtn);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new QPushButton;
    m_disableEntry = new QPushButton;
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);
    m_countingMenu = new BorvMenuButton(m_buttonBar);
    m_mergeMenu = new BorvRightMenuButton;
    m_addGrpEntry = new QPushButton;
    m_manageGrpEntry = new QPushButton;
    m_mergeMenu->UpdateBtnList({m_addGrpEntry, m_manageGrpEntry});
    m_resetEntry = new QPushButton;
    m_countingMenu->UpdateBtnList({m_mergeMenu, m_resetEntry});
    m_buttonBar->AddButton(m_countingMenu);
    m_sortMenu = new BorvMenuButton(m_buttonBar);
    m_sortMenu->SetDropDownType(1);
    m_timeEntry = Entry(this, [this] { SetSortRole(VATaskRules::kSortRoleCreation); });
    m_nameEntry = Entry(this, [this] { SetSortRole(VATaskRules::kSortRoleName); });
    m_ascEntry = Entry(this, [this] { SetSortOrder(Qt::AscendingOrder); });
    m_descEntry = Entry(this, [this] { SetSortOrder(Qt::DescendingOrder); });
    m_sortMenu->UpdateBtnList({m_timeEntry, m_nameEntry, nullptr, m_ascEntry, m_descEntry});
    m_buttonBar->AddRightButton(m_sortMenu);
}

void VATaskTab::InitCategory()
{
    m_model = new QStandardItemModel(this);
    // The model must get its role here: the constructor's later SetSortRole finds the role
    // unchanged and returns before its own setSortRole call.
    m_model->setSortRole(m_sortInfo.GetRole());
    m_page = new BorvCategoryPage(this, false, false, false);
    m_listView = new BorvMultiSelectListView(this);
    m_listView->setObjectName(QStringLiteral("VATaskList"));
    m_delegate = new VATaskDelegate(this, VATaskTabFile::kDelegateFlags);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->setModel(m_model);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // SLOT() names are matched at run time, so renaming SlotPlay, SlotToggleExpList or SlotEdit,
    // or changing their parameters, still compiles but breaks the connection.
    m_listView->SetPlayBehavior(SLOT(SlotPlay(QModelIndex)), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    // Expanded rows are remembered by task id, because RefreshContent clears the model and no
    // index outlives that.
    m_listView->SetExpandStatusBackupRole(VA_ROLE_TASK_ID);
    m_shortcutCreator->SetAbstractItemView(m_listView);
    m_shortcutLauncher->SetAbstractItemView(m_listView);
    m_page->SetPageSize(VATaskTabFile::kPageSize);
    m_page->SetGridWidget(m_listView);
    m_page->ShowEmptyStyle(false);
}

void VATaskTab::InitContextMenu()
{
    // The entries refer to the toolbar's own buttons, so this needs both InitButtonBar and
    // InitCategory to have run.
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::video_analytics_reset_people_count, m_resetEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuSeparator();
    // Adding a shortcut has no toolbar button to refer to, so it brings its own condition: at
    // least one selected row.
    m_listView->AddContextMenuItem(
        StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddListItemShortcut()),
        [this] { return !SelectedIndexes().isEmpty(); }, m_shortcutCreator);
}

void VATaskTab::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    m_countingMenu->setText(StrTable::LoadStr(StrTable::video_analytics_counting_tool));
    m_mergeMenu->setText(StrTable::LoadStr(StrTable::video_analytics_merged_counting));
    m_addGrpEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_manageGrpEntry->setText(StrTable::LoadStr(StrTable::camera_camera_mgr));
    m_resetEntry->setText(StrTable::LoadStr(StrTable::video_analytics_reset_people_count));
    m_timeEntry->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_nameEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_ascEntry->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_descEntry->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
    if (m_noPrivHint) {
        m_noPrivHint->SetText(StrTable::LoadStr(StrTable::login_error_noprivilege));
    }
    // The general error text is only the starting value; UpdateCategEmptyStyle sets the text again
    // at each rebuild of the list.
    m_failHint->SetText(StrTable::LoadStr(StrTable::vtry_common_error_system));
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
}

void VATaskTab::InitSignal()
{
    connect(m_addBtn, &QAbstractButton::clicked, this, &VATaskTab::SlotAdd);
    connect(m_editBtn, &QAbstractButton::clicked, this, &VATaskTab::SlotEdit);
    connect(m_enableEntry, &QAbstractButton::clicked, this, &VATaskTab::SlotEnable);
    connect(m_disableEntry, &QAbstractButton::clicked, this, &VATaskTab::SlotDisable);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &VATaskTab::SlotPreDelete);
    connect(m_addGrpEntry, &QAbstractButton::clicked, this, &VATaskTab::SlotAddGrp);
    connect(m_manageGrpEntry, &QAbstractButton::clicked, this, &VATaskTab::SlotManagerGrp);
    connect(m_resetEntry, &QAbstractButton::clicked, this, &VATaskTab::SlotConfirmResetCounting);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &VATaskDelegate::SigCameraNameClicked, this, &VATaskTab::SlotOpenCameraApp);
    connect(m_delegate, &VATaskDelegate::SigTodayEvtCntClicked, this, &VATaskTab::SigTodayEvtCntClicked);
    // Must come after setModel in InitCategory, since a view gets a new selection model with its
    // model. A later setModel on this view would need this connection made again.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VATaskTab::SlotUpdateButtonStatus);
    // The signal carries a task id, not a row. The task may have left the list while the picture
    // was being fetched, so the row is looked up again and only that row is repainted.
    connect(m_delegate->GetSnapshotCtr(), &CameraController::SigThumbnailReady, this, [this](int taskId) {
        const QModelIndex index = IndexOfTask(taskId);
        if (index.isValid()) {
            m_listView->update(index);
        }
    });
    if (VATaskData *tasks = VAUtils::GetAppStore(this)) {
        connect(tasks, &VATaskData::SigRefreshDone, this, [this](bool ok) {
            // Stored before the rebuild, because UpdateCategEmptyStyle reads it at the end to tell
            // a failed read from a server without tasks.
            m_loadFailed = !ok;
            RefreshContent();
        });
    }
}

QString VATaskTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_VIDEO_ANALYTICS, QStringLiteral("qva_task"));
}

void VATaskTab::LaunchCustom(const Json::Value &param)
{
    m_shortcutLauncher->Launch(param);
}

// ---- Rows ----------------------------------------------------------------------------------------

void VATaskTab::RefreshContent()
{
    // Rebuilds every row from the store instead of merging changes. When the store is missing or
    // not ready, it returns before touching anything, so the old rows and m_loaded stay as they
    // were.
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to get QVA app store");
        return;
    }
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Is Store ready:%d", int(tasks->IsReady()));
    if (!tasks->IsReady()) {
        return;
    }
    // While this is false, ManualSelect and SlotEdit postpone themselves, so neither works on a
    // half-built list.
    m_loaded = false;
    // Both backups must precede clear(), which drops the items and with them the selection and the
    // expanded flags.
    m_listView->BackupSelection(VA_ROLE_TASK_ID);
    m_listView->BackupExpandStatus();
    m_model->clear();
    QList<QStandardItem *> items;
    items.reserve(tasks->GetMap().size());
    for (const Json::Value &task : tasks->GetMap()) {
        auto *item = new QStandardItem;
        VATaskRules::FillItem(item, task, m_serverId);
        // The whole record goes into the row beside the single roles, for readers that need
        // members without a role of their own. UpdateItem has to store it as well, or the two
        // would drift apart.
        item->setData(QVariant::fromValue(task), VA_ROLE_TASK_RECORD);
        items.append(item);
    }
    // One insertion for the whole list (a row at a time would lay the view out per row).
    if (!items.isEmpty()) {
        // The model takes ownership of the items here; until then nothing else holds them.
        m_model->invisibleRootItem()->appendRows(items);
    }
    m_listView->RestoreSelection();
    m_listView->RestoreExpandStatus();
    // Sorting after the restore does not lose the selection: the model moves its persistent
    // indexes along with the rows, and the selection follows them.
    m_model->sort(0, m_sortInfo.GetOrder());
    UpdateCategEmptyStyle();
    // Called explicitly, because a task can have been enabled, disabled or deleted while the same
    // rows are selected.
    SlotUpdateButtonStatus();
    m_shortcutLauncher->SetListLoading(false);
    // Must be true before the signal goes out: the waiting ManualSelect and SlotEdit run from it
    // and would otherwise postpone themselves again.
    m_loaded = true;
    emit SigTaskRefreshDone();
}

void VATaskTab::UpdateItem(const Json::Value &task)
{
    // Rewrites an existing row in place, which keeps its selection and expansion. A record without
    // a row is ignored, so this method never adds a task; rows are added only by RefreshContent.
    const QModelIndex index = IndexOfTask(JsonIn(task, "id", 0));
    if (!index.isValid()) {
        return;
    }
    QStandardItem *item = m_model->itemFromIndex(index);
    VATaskRules::FillItem(item, task, m_serverId);
    item->setData(QVariant::fromValue(task), VA_ROLE_TASK_RECORD);
}

void VATaskTab::UpdateCategEmptyStyle()
{
    const bool empty = m_model->rowCount() == 0;
    // No task because the list could not be read: said in words, not as an empty server.
    const bool failed = empty && m_loadFailed;
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    const ListReplyCut cut = tasks ? tasks->GetListCut() : ListReplyCut();
    // A refused list reply brings its own explanation through Note; other failures get the general
    // error text.
    m_failHint->SetText(cut.GetState() == ListReplyCut::Refused ? cut.Note(0)
                                                                 : StrTable::LoadStr(StrTable::vtry_common_error_system));
    m_failHint->setVisible(failed);
    if (m_noPrivHint) {
        m_noPrivHint->setVisible(!failed);
    } else {
        m_startHint->setVisible(!failed);
    }
    m_stack->setCurrentIndex(empty ? kEmptyPage : kListPage);
}

int VATaskTab::GetCurrentPage() const
{
    return m_stack->currentIndex();
}

QModelIndex VATaskTab::IndexOfTask(int taskId) const
{
    // A linear search over the rows. The index found is good only until the model next changes, so
    // callers use it at once and look it up again later. An unknown id gives an invalid index.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(VA_ROLE_TASK_ID).toInt() == taskId) {
            return index;
        }
    }
    return QModelIndex();
}

QModelIndexList VATaskTab::SelectedIndexes() const
{
    // The order is the selection model's, which need not be the order on screen. SlotEdit,
    // IsSelectedInGroup and SlotResetCounting act on the first index of this list.
    QModelIndexList valid;
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        if (index.isValid()) {
            valid.append(index);
        }
    }
    return valid;
}

QList<int> VATaskTab::GetSelectedTaskIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : SelectedIndexes()) {
        ids.append(index.data(VA_ROLE_TASK_ID).toInt());
    }
    return ids;
}

QList<VATaskRules::Row> VATaskTab::AllRows() const
{
    QList<VATaskRules::Row> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Deleted rows are included; the limit rule leaves them out itself.
        rows.append(VATaskRules::RowOf(m_model->index(row, 0)));
    }
    return rows;
}

std::string VATaskTab::GetSelectedTaskIdsText() const
{
    // The form the server commands take in "ids": tasks 3 and 7 give "3,7", and no selection gives
    // an empty text.
    QStringList ids;
    for (int id : GetSelectedTaskIds()) {
        ids.append(QString::number(id));
    }
    return ids.join(QLatin1Char(',')).toStdString();
}

void VATaskTab::ManualSelect(int taskId)
{
    // Before the rows are ready the request waits for SigTaskRefreshDone. A second request
    // replaces the first, so the last task asked for is the one selected.
    if (!m_loaded) {
        // One wait of its own: a deferred edit keeps waiting beside it.
        disconnect(m_pendingSelect);
        m_pendingSelect = connect(this, &VATaskTab::SigTaskRefreshDone, this, [this, taskId] {
            // Dropped before the selection runs, or each later refresh would jump back to this
            // task.
            disconnect(m_pendingSelect);
            ManualSelect(taskId);
        });
        return;
    }
    m_listView->clearSelection();
    const QModelIndex index = IndexOfTask(taskId);
    if (index.isValid()) {
        m_listView->scrollTo(index, QAbstractItemView::PositionAtTop);
        m_listView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current index, from which keyboard moves start, without changing the
        // selection just made. For a task that is not in the list, the selection stays empty.
        m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    SlotUpdateButtonStatus();
}

void VATaskTab::SlotSelectFirst()
{
    m_listView->clearSelection();
    if (m_model->rowCount() > 0) {
        m_listView->selectionModel()->select(m_model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    }
    SlotUpdateButtonStatus();
}

// ---- Buttons -------------------------------------------------------------------------------------

void VATaskTab::SlotUpdateButtonStatus()
{
    // Besides the buttons this refreshes m_systemTask, which CheckNoCameraTaskAndExecute reads
    // when a command is clicked. Code that changes the selection or a selected row's state has to
    // end up here.
    QList<VATaskRules::Row> selected;
    for (const QModelIndex &index : SelectedIndexes()) {
        selected.append(VATaskRules::RowOf(index));
    }
    const VATaskRules::ButtonStates states =
        VATaskRules::GetButtonStates(selected, PrivUtils::IsOperAllow(VATaskRules::kOperEdit),
                                     PrivUtils::IsOperAllow(VATaskRules::kOperAddDelete));
    m_systemTask = states.systemTask;
    m_addBtn->setEnabled(states.add);
    m_deleteBtn->setEnabled(states.del);
    m_editBtn->setEnabled(states.edit);
    m_enableEntry->setEnabled(states.enable);
    m_disableEntry->setEnabled(states.disable);
    m_enableMenu->setEnabled(states.enableMenu);
    // Always open, because it also holds the entries for merged counting groups, which need no
    // selected task. Only its reset entry follows the selection.
    m_countingMenu->setEnabled(true);
    m_resetEntry->setEnabled(states.reset);
}

BorvTickButton *VATaskTab::GetSortEntry(int role) const
{
    // A role other than the list's two has no entry and gives null.
    return role == VATaskRules::kSortRoleCreation ? m_timeEntry
           : role == VATaskRules::kSortRoleName   ? m_nameEntry
                                                  : nullptr;
}

BorvTickButton *VATaskTab::GetOrderEntry(Qt::SortOrder order) const
{
    return order == Qt::AscendingOrder ? m_ascEntry : m_descEntry;
}

void VATaskTab::SetSortRole(int role)
{
    // The ticks are set even when the role does not change, which is how the constructor shows the
    // stored choice. Sorting and storing follow only on a real change.
    m_timeEntry->setChecked(role == VATaskRules::kSortRoleCreation);
    m_nameEntry->setChecked(role == VATaskRules::kSortRoleName);
    if (role == m_sortInfo.GetRole()) {
        return;
    }
    m_sortInfo = BorvSortInfo(role, m_sortInfo.GetOrder());
    m_model->setSortRole(role);
    m_model->sort(0, m_sortInfo.GetOrder());
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(m_serverId, VATaskTabFile::kSortModule, m_sortInfo);
    }
}

void VATaskTab::SetSortOrder(Qt::SortOrder order)
{
    // Works like SetSortRole: ticks first, then nothing more if the direction is already the
    // current one.
    m_ascEntry->setChecked(order == Qt::AscendingOrder);
    m_descEntry->setChecked(order == Qt::DescendingOrder);
    if (order == m_sortInfo.GetOrder()) {
        return;
    }
    m_sortInfo = BorvSortInfo(m_sortInfo.GetRole(), order);
    m_model->sort(0, order);
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(m_serverId, VATaskTabFile::kSortModule, m_sortInfo);
    }
}

// ---- Commands ------------------------------------------------------------------------------------

BorvMsgWidget *VATaskTab::GetLastMessage() const
{
    return m_lastMsg.data();
}

KeepRecordDialog *VATaskTab::GetLastKeepDialog() const
{
    return m_lastKeep.data();
}

BorvBaseWindow *VATaskTab::GetLastWindow() const
{
    return m_lastWindow.data();
}

BorvBaseWindow *VATaskTab::GetEditWindow(int taskId) const
{
    // An id with no open window yields the map's default value, which SlotEdit takes as leave to
    // open a new one.
    return m_editWindows.value(taskId).data();
}

void VATaskTab::ShowMessage(const QString &text)
{
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK)) {
        m_lastMsg = box;
    }
}

BorvMsgWidget *VATaskTab::AskQuestion(const QString &text)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // The box may be null, so callers check it before connecting to its Yes button, and m_lastMsg
    // then keeps the previous box.
    if (box) {
        m_lastMsg = box;
    }
    return box;
}

bool VATaskTab::IsExceedEnabledLimitAfterOper(int added) const
{
    return VATaskRules::IsExceedEnabledLimitAfterOper(AllRows(), added);
}

void VATaskTab::SlotAdd()
{
    // Checked before the wizard opens, so nobody fills in a task that would exceed the limit. When
    // the wizard finishes, its record goes to UpdateItem.
    if (IsExceedEnabledLimitAfterOper(1)) {
        ShowMessage(VATaskRules::GetMaxTaskMsgString());
        return;
    }
    auto *wizard = new VAAddWizard;
    wizard->SetApp(GetAppWindow(this));
    connect(wizard, &VAAddWizard::SigEventFinish, this, &VATaskTab::UpdateItem);
    m_lastWindow = wizard;
    OpenModalWin(this, wizard);
}

void VATaskTab::SlotEdit()
{
    if (!m_loaded) {
        // Repeated requests during loading leave one connection, hence one window. Qt calls slots
        // in the order they were connected, so a ManualSelect that was postponed before this edit
        // selects its task first and the edit then opens that one.
        disconnect(m_pendingEdit);
        m_pendingEdit = connect(this, &VATaskTab::SigTaskRefreshDone, this, &VATaskTab::SlotEdit);
        return;
    }
    // Ends the wait that may have led here; otherwise every later refresh would open the edit
    // window again.
    disconnect(m_pendingEdit);
    const QModelIndexList selected = SelectedIndexes();
    // A double click calls this slot directly, past the button, so the button's state is asked
    // too. It stands for the edit privilege and for exactly one selected row.
    if (selected.isEmpty() || selected.first().data(VA_ROLE_DELETED).toBool() || !m_editBtn->isEnabled()) {
        return;
    }
    const int taskId = selected.first().data(VA_ROLE_TASK_ID).toInt();
    // One edit window per task: a second request brings up the open one instead of starting a
    // rival copy of the same settings.
    if (BorvBaseWindow *open = m_editWindows.value(taskId).data()) {
        open->Show(GetAppWindow(this));
        return;
    }
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks || !tasks->GetMap().contains(taskId)) {
        return;
    }
    auto *window = new VAEditWindow(tasks->GetMap().value(taskId));
    m_editWindows.insert(taskId, window);
    // The entry goes when the window closes, so the next edit starts from the store's current
    // record.
    connect(window, &VAEditWindow::SigClose, this,
            [this, taskId](BorvBaseWindow *) { m_editWindows.remove(taskId); });
    m_lastWindow = window;
    window->Show(GetAppWindow(this));
}

void VATaskTab::CheckNoCameraTaskAndExecute(const std::function<void()> &fnExecute)
{
    // Tasks added by the system are changed in the camera app, so the message takes the place of
    // the command. One such task in the selection stops the command for all of it. The flag is the
    // one from the last SlotUpdateButtonStatus.
    if (!m_systemTask) {
        fnExecute();
        return;
    }
    ShowMessage(StrTable::LoadStr(StrTable::video_analytics_change_in_camera_app_desc));
}

void VATaskTab::SlotEnable()
{
    CheckNoCameraTaskAndExecute([this] {
        QStringList ids;
        for (const QModelIndex &index : SelectedIndexes()) {
            // Tasks already enabled are left out, both from the request and from the count, since
            // the limit check counts them as active already. With three active tasks, selecting
            // one of them and two disabled ones gives 2 + 3 = 5, over four, and nothing is sent.
            if (!index.data(VA_ROLE_ENABLED).toBool()) {
                ids.append(QString::number(index.data(VA_ROLE_TASK_ID).toInt()));
            }
        }
        if (IsExceedEnabledLimitAfterOper(ids.size())) {
            ShowMessage(VATaskRules::GetMaxTaskMsgString());
            return;
        }
        Json::Value params(Json::objectValue);
        params["ids"] = ids.join(QLatin1Char(',')).toStdString();
        DoActionWebapi(QStringLiteral("EnableTask"), params, false);
    });
}

void VATaskTab::SlotDisable()
{
    CheckNoCameraTaskAndExecute([this] {
        Json::Value params(Json::objectValue);
        // Sends the whole selection, including tasks already disabled. Disabling cannot exceed the
        // limit, so there is no check as in SlotEnable.
        params["ids"] = GetSelectedTaskIdsText();
        DoActionWebapi(QStringLiteral("DisableTask"), params, false);
    });
}

void VATaskTab::SlotPreDelete()
{
    // First step of a delete: the groups are needed to know whether one would drop below two
    // members. Without their store, nothing is deleted.
    const VAGrpData *groups = VAUtils::GetAppGrpStore(this);
    if (!groups) {
        return;
    }
    QStringList selected;
    for (int id : GetSelectedTaskIds()) {
        selected.append(QString::number(id));
    }
    const QStringList names = VATaskRules::GroupsLeftTooSmall(groups->GetMap(), selected);
    if (names.isEmpty()) {
        SlotDelete(false);
        return;
    }
    // Group names are free text. Escaping keeps characters such as an ampersand from being read as
    // markup if the box shows rich text.
    BorvMsgWidget *box =
        AskQuestion(StrTable::LoadStr(StrTable::video_analytics_confirm_del_merged_counting_name_alert)
                        .replace(QStringLiteral("{0}"), VATaskRules::NamesForReading(names).toHtmlEscaped()));
    if (box) {
        // Only this path passes true, so that the groups are reloaded after the delete that leaves
        // them too small.
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] { SlotDelete(true); });
    }
}

void VATaskTab::SlotDelete(bool blRefreshGrp)
{
    CheckNoCameraTaskAndExecute([this, blRefreshGrp] {
        // Tasks already marked deleted get a plain yes/no question and go without keeping their
        // recordings. A single task not yet deleted is enough to bring the dialog that offers to
        // keep the detection results.
        bool allDeleted = true;
        for (const QModelIndex &index : SelectedIndexes()) {
            allDeleted = allDeleted && index.data(VA_ROLE_DELETED).toBool();
        }
        if (allDeleted) {
            BorvMsgWidget *box =
                AskQuestion(StrTable::LoadStr(StrTable::video_analytics_task_del_deleted_task));
            if (box) {
                connect(box, &BorvMsgWidget::SigYesClicked, this,
                        [this, blRefreshGrp] { SlotCofirmDelete(false, blRefreshGrp); });
            }
            return;
        }
        auto *dialog = new KeepRecordDialog(
            StrTable::LoadStr(StrTable::time_lapse_confirm_del_task),
            StrTable::LoadStr(StrTable::video_analytics_task_del_remove_detection_results),
            StrTable::LoadStr(StrTable::video_analytics_task_del_keep_detection_results));
        connect(dialog, &KeepRecordDialog::SigOkClicked, this,
                [this, blRefreshGrp](bool keep) { SlotCofirmDelete(keep, blRefreshGrp); });
        m_lastKeep = dialog;
        dialog->ShowAsModalWindow(GetAppWindow(this));
    });
}

void VATaskTab::SlotCofirmDelete(bool blKeepVideo, bool blRefreshGrp)
{
    Json::Value params(Json::objectValue);
    // The ids must be read before SlotSelectFirst, which replaces the selection; read afterwards,
    // they would name the first row instead of the tasks to delete. They come from the selection
    // at the time of the answer, not of the question.
    params["ids"] = GetSelectedTaskIdsText();
    params["keepRecording"] = blKeepVideo;
    if (!blKeepVideo) {
        SlotSelectFirst();
    }
    DoActionWebapi(QStringLiteral("DeleteTask"), params, blRefreshGrp);
}

void VATaskTab::SlotAddGrp()
{
    if (!VAUtils::IsGroupAddable(this)) {
        ShowMessage(StrTable::LoadStr(StrTable::video_analytics_add_merged_counting_insufficient_hint));
        return;
    }
    auto *wizard = new VAGroupWizard();
    m_lastWindow = wizard;
    OpenModalWin(this, wizard);
}

void VATaskTab::SlotManagerGrp()
{
    auto *list = new VAGroupList();
    m_lastWindow = list;
    OpenModalWin(this, list);
}

bool VATaskTab::IsSelectedInGroup() const
{
    const QModelIndexList selected = SelectedIndexes();
    // The store lookup takes a non-const widget, hence the cast in this const method; nothing in
    // the tab is changed.
    const VAGrpData *groups = VAUtils::GetAppGrpStore(const_cast<VATaskTab *>(this));
    // Decides only which question SlotConfirmResetCounting asks. No selection, a deleted task or a
    // missing group store counts as "not in a group".
    if (selected.isEmpty() || selected.first().data(VA_ROLE_DELETED).toBool() || !groups) {
        return false;
    }
    return groups->IsTaskInGrp(selected.first().data(VA_ROLE_TASK_ID).toInt(), 0);
}

void VATaskTab::SlotConfirmResetCounting()
{
    BorvMsgWidget *box = AskQuestion(
        StrTable::LoadStr(IsSelectedInGroup() ? StrTable::video_analytics_reset_merged_count_alert
                                              : StrTable::video_analytics_reset_people_count_alert));
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &VATaskTab::SlotResetCounting);
    }
}

void VATaskTab::SlotResetCounting()
{
    const QList<int> ids = GetSelectedTaskIds();
    // The selection can have changed while the question was open, so it is read again here and may
    // be empty.
    if (ids.isEmpty()) {
        return;
    }
    Json::Value params(Json::objectValue);
    // This command takes one task as a number in "taskId", unlike the others, which take a text of
    // ids.
    params["taskId"] = ids.first();
    DoActionWebapi(QStringLiteral("ResetPplCntCounter"), params, false);
}

void VATaskTab::DoActionWebapi(const QString &strAction, const Json::Value &jsonParams, bool blRefreshGrp)
{
    // The mask stays on until DoActionBack, directly or through the groups' reload, emits
    // SigUnmaskAll. A new way out of that method has to emit it too, or the window stays blocked.
    emit SigMaskAll();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<VATaskTab>(this, &VATaskTab::DoActionBack));
    SendWebApi(QString::fromLatin1(VATaskTabFile::kApi), strAction, 1, m_serverId, jsonParams,
               QSharedPointer<Destructible>(new VATaskTabFile::IdHolder(blRefreshGrp ? 1 : 0)), callback,
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void VATaskTab::DoActionBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &,
                             QSharedPointer<Destructible> pCustom)
{
    // A failed command still goes on below: the window must be unmasked in either case, and a
    // requested group reload is done as well.
    if (!blSuccess) {
        ShowMessage(VATaskRules::ActionErrorText(jsonResp));
    }
    auto *holder = dynamic_cast<VATaskTabFile::IdHolder *>(pCustom.data());
    VAGrpData *groups = VAUtils::GetAppGrpStore(this);
    if (holder && holder->GetId() == 1 && groups) {
        // Unmasked by the groups' reload, once.
        auto once = QSharedPointer<QMetaObject::Connection>::create();
        *once = connect(groups, &VAGrpData::SigListDone, this, [this, once] {
            disconnect(*once);
            emit SigUnmaskAll();
        });
        groups->SendListWebapi();
        // Returns without unmasking, so that the window is not usable while the groups are still
        // the old ones.
        return;
    }
    emit SigUnmaskAll();
}

// ---- Row buttons ---------------------------------------------------------------------------------

void VATaskTab::SlotPlay(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_VA_TASK;
    param.camServerId = unsigned(Index.data(VA_ROLE_CRV_ID).toInt());
    param.camIdOnHost = Index.data(VA_ROLE_CAM_ID_ON_HOST).toInt();
    param.camIdOnRec = Index.data(VA_ROLE_CAM_ID_ON_REC).toInt();
    param.vaTaskId = Index.data(VA_ROLE_TASK_ID).toInt();
    param.name = Index.data(VA_ROLE_TASK_NAME).toString();
    param.streamProfile = unsigned(Index.data(VA_ROLE_STREAM_PROFILE).toInt());
    param.appServerId = unsigned(m_serverId);
    // The task store is handed to the player only for a recording server's window; on the host,
    // where the row's server is 0, the field keeps its default.
    if (param.camServerId != 0) {
        param.vaTaskData = VAUtils::GetAppStore(this);
    }
    PreviewPlayerWidget::OpenPreviewerWin(this, param);
}

void VATaskTab::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid()) {
        return;
    }
    // A row never toggled has no value for this role and reads as false, so the first toggle
    // expands it. The flag lives in the item, which is why RefreshContent has to back it up.
    m_model->setData(Index, !Index.data(BorvListDelegate::kExpandedRole).toBool(),
                     BorvListDelegate::kExpandedRole);
    m_listView->UpdateExpList();
}

void VATaskTab::SlotOpenCameraApp(QModelIndex Index)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows || !Index.isValid()) {
        return;
    }
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_CAMERA, 0);
    // An open camera window is reused, and a new one is made only when there is none. Should
    // neither give a CamListWidget, the cast yields null and nothing happens.
    QWidget *window = open.isEmpty()
                          ? windows->CreateApp(FindScreen(this), APP_CAMERA, 0, GetBaseWindow(this))
                          : open.first();
    if (auto *cameras = qobject_cast<CamListWidget *>(window)) {
        // The camera is selected before the window is shown, by the server and host id that
        // FillItem wrote into the row.
        cameras->ManualSelect(Index.data(VA_ROLE_CRV_ID).toInt(), Index.data(VA_ROLE_CAM_ID_ON_HOST).toInt(),
                              Index.data(VA_ROLE_CAM_VENDOR).toString());
        cameras->Show(nullptr);
    }
}

void VATaskTab::SlotTutorial()
{
    auto *wizard = new TutorialWizard(TutorialWizard::STYLE_VIDEO_ANALYTICS);
    m_lastWindow = wizard;
    wizard->ShowAsModalWindow(GetAppWindow(this));
}
