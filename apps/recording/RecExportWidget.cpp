/*
 * Shows recording export tasks in a table and keeps it current through a load cycle: SlotUpdate
 * asks the store for one page, SlotReloadDone rebuilds the rows from the answer and, while one of
 * them still exports, starts the one-shot timer that leads back to SlotUpdate. The page bar, the
 * task queue's signal, a finished delete and the wizard's success enter the same cycle, masking
 * the window first. IsExporting runs beside it with requests and a query object of its own,
 * touching neither store nor table. The widgets are built on the first show, and m_built guards
 * slots that may be called earlier.
 */
#include "apps/recording/RecExportWidget.h"

#include <QItemSelectionModel>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/recording/RecExportDeleteMsgBox.h"
#include "apps/recording/RecExportWizard.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace RecExportWidgetFile {

// Shared by the store's loads, the IsExporting requests and the delete request, which differ in
// the method name they pass.
const char *const kApi = "BORV.Vantory.Recording.Export";
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// The state of one IsExporting question: the servers asked about, the answer and the tasks of
// the pages received so far.
class ExportingQuery : public Destructible
{
public:
    // Compared with a task's srcCrvId and dstCrvId, so 0 in this list means the signed-in server.
    QList<int> serverIds;
    // May be empty; AllTasksCallBack tests it before each call, because calling an empty
    // std::function throws.
    RecExportWidget::ExportingAnswer answer;
    // Grows page by page and is judged once, after the last page.
    QList<Json::Value> tasks;
};

// Keeps the shown text apart from the value the table sorts by. A time cell shows a formatted date
// but sorts by its number of seconds, so the order does not depend on the date format.
QStandardItem *Cell(const QString &text, const QVariant &sortKey)
{
    auto *item = new QStandardItem(text);
    item->setData(sortKey, RecExportWidget::ROLE_SORT);
    item->setData(kCentred, Qt::TextAlignmentRole);
    return item;
}

// A missing key gives an empty string, so the caller needs no check of its own.
QString Utf8(const Json::Value &task, const char *key)
{
    return QString::fromStdString(JsonIn(task, key, ""));
}

// Server 0 is the signed-in server, named "Local Host".
QString ServerName(int serverId)
{
    if (serverId == 0) {
        return StrTable::LoadStr(StrTable::vtry_common_local_host);
    }
    const BorvServerList *servers = GlobalStore::GetServerList();
    // Without a server list the name stays empty; the row is still shown.
    return servers ? servers->GetServName(serverId, false, false) : QString();
}

}  // namespace RecExportWidgetFile

RecExportWidget::RecExportWidget(QWidget *parent) : QWidget(parent)
{
    // Single shot, so that one load leads to at most one further load: the timer is started again
    // in SlotReloadDone, after the answer, and a slow server does not get requests piled up on it.
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &RecExportWidget::SlotUpdate);
}

// The requests report back to member functions of this widget, so they are aborted before it goes
// away. An id of 0 means that no delete is pending.
RecExportWidget::~RecExportWidget()
{
    if (m_deleteReqId > 0) {
        AbortReq(m_deleteReqId);
    }
    for (int reqId : qAsConst(m_exportingQueries)) {
        AbortReq(reqId);
    }
}

QString RecExportWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_EVENT, QStringLiteral("recording_export"));
}

// If a reload is already pending, QTimer starts counting anew with the new interval.
void RecExportWidget::SetReloadInterval(int ms)
{
    m_reloadTimer->setInterval(ms);
}

int RecExportWidget::GetReloadInterval() const
{
    return m_reloadTimer->interval();
}

bool RecExportWidget::IsReloadPending() const
{
    return m_reloadTimer->isActive();
}

bool RecExportWidget::IsHintShown() const
{
    // Index 0 of the page's stack is the empty state's hint. Before the first show there is no
    // page, and the answer is false.
    return m_page && m_page->GetStackIndex() == 0;
}

// ---- Building ---------------------------------------------------------------------------------

void RecExportWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the tab becomes visible again; building twice would add a
    // second layout and connect the signals twice.
    if (m_built) {
        return;
    }
    // Set before the build, because SlotUpdate at the end of this method returns at once while it
    // is false.
    m_built = true;
    // The order matters: RetranslateUi writes to the buttons, page and model made by InitUi, and
    // RegSignal connects the store made by InitExportStore as well as those widgets. The first
    // load comes last, so that its SigLoad finds SlotReloadDone connected.
    InitUi();
    InitExportStore();
    RetranslateUi();
    RegSignal();
    emit SigMaskAll(true);
    SlotUpdate();
}

void RecExportWidget::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The buttons are made before the content widget, because InitTable hands m_deleteBtn to the
    // table's context menu.
    auto *bar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(bar);
    m_deleteBtn = new BorvButton(bar);
    bar->AddButton(m_addBtn);
    bar->AddButton(m_deleteBtn);
    layout->addWidget(bar);
    layout->addWidget(CreateContentWidget(), 1);
    layout->addSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::PAGE_BAR_PADDING_BOTTOM));
}

QWidget *RecExportWidget::CreateContentWidget()
{
    // The table and its empty state's hint on a category page: no export task keeps the button
    // bar and the page bar's Refresh.
    m_page = new BorvCategoryPage(this, false, false, true);
    // Starts with no rows but all columns, so that RetranslateUi can set the header texts before a
    // task is loaded.
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    m_table = new BorvMultiSelectTable(m_page);
    InitTable();
    m_page->SetGridWidget(m_table);
    m_page->SetButtonBarVisible(false);
    m_page->SetPageSize(kPageSize);
    m_page->ShowEmptyStyle(false);
    m_pageBar = m_page->GetPageBar();
    m_hint = m_page->GetEmptyHint();
    return m_page;
}

void RecExportWidget::InitTable()
{
    // The model has to be set first: setModel gives the view a new selection model, and the
    // selectionChanged connection below must be made to that one.
    m_table->setModel(m_model);
    auto *delegate = new BorvTableDelegate(m_table);
    m_table->SetItemDelegate(delegate);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting reads the key that Cell stores under ROLE_SORT, not the displayed text.
    m_table->SetSortingEnabled(true, ROLE_SORT);
    m_table->SetUnsetCursorOnEmpty(true);
    // Relative widths in column order; a new column needs an entry here, a header in RetranslateUi
    // and a cell in AddRow.
    const int stretches[COL_COUNT] = {10, 13, 13, 10, 10, 10};
    for (int column = 0; column < COL_COUNT; ++column) {
        m_table->SetColumnStretch(column, stretches[column]);
    }
    m_table->SetMouseResizable(true);
    m_table->SetSelectedBehavior(SLOT(SlotUpdateBtnStatus()), this);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecExportWidget::SlotUpdateBtnStatus);
    // The menu entry runs the same slot as the Delete button, so both ways pass the check for
    // offline destinations and the question about the files.
    m_table->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDelete()), m_deleteBtn, this);
}

void RecExportWidget::InitExportStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(RecExportWidgetFile::kApi), QStringLiteral("Load"), 1);
    // Names the array of tasks, the total count and the id key in the answer. AllTasksCallBack
    // reads the first two by the same names without the store, so a change here has to be made
    // there too.
    m_store->SetStructure(QStringLiteral("exporttask"), QStringLiteral("evtexptotal"), QStringLiteral("id"));
    m_store->SetCheckTotalProperty(true);
    // Base parameters hold what is the same for each load; SlotUpdate adds start and limit.
    Json::Value base(Json::objectValue);
    base["blGetSortInfo"] = true;
    m_store->SetBaseParams(base);
    // The record fields that AddRow, SourceText and DestText read; a key needed by a new column
    // belongs in this list too.
    m_store->SetFields(std::map<std::string, std::string>{
        {"id", "int"},
        {"name", "string"},
        {"dstdir", "string"},
        {"srcCrvId", "int"},
        {"srcArchId", "int"},
        {"srcArchName", "string"},
        {"dstCrvId", "int"},
        {"start_time", "int"},
        {"stop_time", "int"},
        {"exported_count", "int"},
        {"total_count", "int"},
        {"status", "int"},
        {"srcCrvName", "string"},
        {"dstDirName", "string"},
    });
    m_store->Setup();
}

void RecExportWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_page->SetEmptyText(FillHyperText(
        StrTable::LoadStr(StrTable::event_achieving_no_export_tip), QStringLiteral("#REC_EXPORT"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    const StrTable::StringID headers[COL_COUNT] = {
        StrTable::event_achieving_export_name, StrTable::event_achieving_start_time,
        StrTable::event_achieving_stop_time,   StrTable::event_achieving_source,
        StrTable::event_achieving_destination, StrTable::camera_conn_status};
    for (int column = 0; column < COL_COUNT; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, StrTable::LoadStr(headers[column]));
    }
}

void RecExportWidget::RegSignal()
{
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &RecExportWidget::SlotDelete);
    connect(m_addBtn, &QAbstractButton::clicked, this, &RecExportWidget::SlotAdd);
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &RecExportWidget::SlotPageBtnClicked);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &RecExportWidget::SlotReloadDone);
    // The link in the empty state's hint opens the same wizard as the Add button.
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &RecExportWidget::SlotAdd);
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        // A signal from the task queue reloads the page with the mask shown, unlike the timer,
        // which calls SlotUpdate directly and leaves the table usable meanwhile.
        connect(tasks, &TaskQueueMgr::SigUpdateCrv, this, &RecExportWidget::SlotRefresh);
    }
}

// ---- Loading ----------------------------------------------------------------------------------

void RecExportWidget::SlotUpdate()
{
    if (!m_built) {
        return;
    }
    // This load takes the place of a reload still waiting on the timer; SlotReloadDone starts the
    // timer again if it is needed.
    m_reloadTimer->stop();
    Json::Value params(Json::objectValue);
    // Pages count from 0: on page 2 with 100 tasks a page, start is 200 and the tasks 200 to 299
    // are asked for.
    params["start"] = m_pageBar->GetCurrentPage() * kPageSize;
    params["limit"] = kPageSize;
    m_store->Load(params, nullptr);
}

void RecExportWidget::SlotRefresh()
{
    if (!m_built) {
        return;
    }
    emit SigMaskAll(true);
    SlotUpdate();
}

void RecExportWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    // Refresh goes back to the first page; for the other buttons the load uses the page the bar
    // reports as current.
    if (Button == PAGEBAR_BTN_REFRESH) {
        m_pageBar->SetCurrentPage(0);
    }
    emit SigMaskAll(true);
    SlotUpdate();
}

void RecExportWidget::SlotReloadDone(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    // Rows are thrown away and made anew on each load, so the selection is remembered by task id
    // before the removal and looked up again once the new rows exist. Row numbers would not do, as
    // tasks may have come, gone or moved.
    m_table->BackupSelection(ROLE_TASK_ID, COL_NAME);
    m_model->removeRows(0, m_model->rowCount());
    // Reset here and set again by a single exporting row, so the flag speaks for the loaded page,
    // not for the whole list on the server.
    m_running = false;
    for (const QSharedPointer<Record> &record : Records) {
        if (AddRow(record->data)) {
            m_running = true;
        }
    }
    m_table->RestoreSelection(false);
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    if (!selected.isEmpty()) {
        m_table->scrollTo(selected.first());
    }
    // New rows are appended in the server's order; sorting again brings back the order the user
    // chose.
    m_table->Sort();
    // The pages follow the number of tasks the server has, so that every page can be reached.
    const int total = pStore ? pStore->GetTotalCount() : 0;
    m_pageBar->UpdatePageCount(total);
    // Decided by the server's total, not by the rows of this page: the hint appears when there is
    // no task at all.
    m_page->ShowEmptyStyle(total == 0);
    // When no row exports, the timer stays off and the cycle rests until the user, the task queue
    // or the wizard asks for a load.
    if (m_running) {
        m_reloadTimer->start();
    }
    // Removing the rows may have emptied the selection, so the Delete button is brought in line
    // with what was restored.
    SlotUpdateBtnStatus();
    emit SigUnmaskAll();
}

QString RecExportWidget::StatusText(int status, int exported, int total)
{
    switch (status) {
        case 0: {
            // A total of 0 gives 0 percent instead of a division by zero. The factor 100.0 makes
            // the calculation floating point, and the cast cuts the fraction off: 2 of 3 gives
            // 66.67 and shows 66, so 100 does not appear before the last item is done.
            const int percent = total > 0 ? static_cast<int>(exported * 100.0 / total) : 0;
            return QStringLiteral("%1 (%2%)")
                .arg(StrTable::LoadStr(StrTable::event_achieving_export_status_exporting))
                .arg(percent);
        }
        case 1:
            return StrTable::LoadStr(StrTable::event_achieving_export_status_complete);
        case 3:
            return StrTable::LoadStr(StrTable::event_achieving_export_status_no_space);
        // State 2 and unknown values count as failed; StatusColor shows them in the alert colour
        // to match.
        default:
            return StrTable::LoadStr(StrTable::event_achieving_export_status_failed);
    }
}

QColor RecExportWidget::StatusColor(int status)
{
    // Exporting (0) and complete (1) use the normal colour; the others, such as no space (3), are
    // red.
    const bool alert = status != 0 && status != 1;
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL,
                                       alert ? SKIN_GENERAL::ALERT_RED_COLOR_HEX : SKIN_GENERAL::BLACK_COLOR_HEX);
}

QString RecExportWidget::SourceText(const Json::Value &task)
{
    // Archive ids start at 1, and a missing key reads as -1, so both cases fall back to the
    // recording server's name. With srcArchId 7 and srcArchName "Lab" the text is "Archiving -
    // Lab".
    if (JsonIn(task, "srcArchId", -1) < 1) {
        return RecExportWidgetFile::ServerName(JsonIn(task, "srcCrvId", 0));
    }
    return QStringLiteral("Archiving - %1").arg(RecExportWidgetFile::Utf8(task, "srcArchName"));
}

QString RecExportWidget::DestText(const Json::Value &task)
{
    const QString folder = RecExportWidgetFile::Utf8(task, "dstdir");
    // The server's name is put before the folder on a central management host, where destinations
    // may be on different servers; elsewhere the folder alone is enough.
    if (!CmsUtil::IsCmsHost()) {
        return folder;
    }
    // Both values go into one arg call, which fills the places in a single pass: a "%1" inside a
    // server or folder name stays as it is.
    return QStringLiteral("%1 / %2").arg(RecExportWidgetFile::ServerName(JsonIn(task, "dstCrvId", 0)), folder);
}

bool RecExportWidget::AddRow(const Json::Value &task)
{
    using namespace RecExportWidgetFile;
    const int id = JsonIn(task, "id", -1);
    const QString name = Utf8(task, "name");
    const qint64 start = JsonIn(task, "start_time", 0LL);
    const qint64 stop = JsonIn(task, "stop_time", 0LL);
    // A task without a status counts as complete, here as in HasExportingTask, so it does not keep
    // the reload going.
    const int status = JsonIn(task, "status", 1);
    const QString source = SourceText(task);
    const QString dest = DestText(task);
    const QString statusText = StatusText(status, JsonIn(task, "exported_count", 0), JsonIn(task, "total_count", 0));

    QList<QStandardItem *> row;
    row << Cell(name, name) << Cell(DateTimeFormatter::Utc2DateTimeStr(start, true), start)
        << Cell(DateTimeFormatter::Utc2DateTimeStr(stop, true), stop) << Cell(source, source) << Cell(dest, dest);
    QStandardItem *statusItem = Cell(statusText, statusText);
    statusItem->setData(StatusColor(status), Qt::ForegroundRole);
    row << statusItem;
    // The id, the servers and the state go on the first cell alone. Code that reads them must take
    // the index in COL_NAME, as GetSelectedIdsForDelete does.
    QStandardItem *first = row.first();
    first->setData(id, ROLE_TASK_ID);
    first->setData(JsonIn(task, "srcCrvId", 0), ROLE_SRC_CRV);
    first->setData(JsonIn(task, "dstCrvId", 0), ROLE_DST_CRV);
    first->setData(status, ROLE_STATUS);
    // The model takes ownership of the items; removeRows in SlotReloadDone deletes them.
    m_model->appendRow(row);
    // SlotReloadDone uses this to decide whether to reload after a while.
    return status == 0;
}

// ---- Central management's question -------------------------------------------------------------

bool RecExportWidget::HasExportingTask(const QList<Json::Value> &tasks, const QList<int> &serverIds)
{
    for (const Json::Value &task : tasks) {
        if (JsonIn(task, "status", 1) != 0) {
            continue;
        }
        // A missing server id reads as 0, the signed-in server. With serverIds {3}, an exporting
        // task from 0 to 3 matches; the same task with status 1 was skipped above.
        if (serverIds.contains(JsonIn(task, "srcCrvId", 0)) || serverIds.contains(JsonIn(task, "dstCrvId", 0))) {
            return true;
        }
    }
    return false;
}

void RecExportWidget::IsExporting(const QList<int> &serverIds, ExportingAnswer answer)
{
    // Each call has its own query object, which travels with its requests as their owner. Several
    // questions can therefore run at once without mixing their tasks, and the object lives as long
    // as a request or callback still holds it.
    QSharedPointer<RecExportWidgetFile::ExportingQuery> query(new RecExportWidgetFile::ExportingQuery);
    query->serverIds = serverIds;
    query->answer = std::move(answer);
    SendAllTasksPage(0, query);
}

// Sends one request; AllTasksCallBack sends the next one, so the pages of a question are fetched
// one after the other.
void RecExportWidget::SendAllTasksPage(int start, const QSharedPointer<Destructible> &owner)
{
    Json::Value params(Json::objectValue);
    params["blGetSortInfo"] = true;
    params["start"] = start;
    params["limit"] = kPageSize;
    const int reqId = SendWebApi(QString::fromLatin1(RecExportWidgetFile::kApi), QStringLiteral("Load"), 1, 0,
                                 params, owner,
                                 QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecExportWidget>(
                                     this, &RecExportWidget::AllTasksCallBack)),
                                 nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (reqId > 0) {
        // Kept so that the destructor can abort the request.
        m_exportingQueries.append(reqId);
    }
}

void RecExportWidget::AllTasksCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                       QSharedPointer<Destructible> owner)
{
    // The request carries the query as a plain Destructible; the cast gets the real type back and
    // gives null for any other owner.
    auto *query = dynamic_cast<RecExportWidgetFile::ExportingQuery *>(owner.data());
    if (!query) {
        return;
    }
    // The position is read from the parameters of the request just answered, so no member has to
    // keep track of the progress.
    const int start = JsonIn(params, "start", 0);
    const Json::Value &page = VTRYJson::MemberOrNull(data, "exporttask");
    if (!success || !page.isArray()) {
        // Without the list nobody can tell that no export runs.
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_WARNING, "Failed to load the export tasks from %d", start);
        if (query->answer) {
            query->answer(true);
        }
        return;
    }
    for (const Json::Value &task : page) {
        // Entries that are not objects are dropped, since HasExportingTask looks up members in
        // each task.
        if (task.isObject()) {
            query->tasks.append(task);
        }
    }
    const int total = JsonIn(data, "evtexptotal", 0);
    const int next = start + kPageSize;
    // With a total of 250, the starts are 0, 100 and 200; the next would be 300, so the answer is
    // given. A total of 200 ends after start 100. An empty page ends the loop too, even if the
    // total promises more, which keeps it from asking on without end.
    if (!page.empty() && next < total) {
        SendAllTasksPage(next, owner);
        return;
    }
    if (query->answer) {
        query->answer(HasExportingTask(query->tasks, query->serverIds));
    }
}

// ---- Deleting ---------------------------------------------------------------------------------

void RecExportWidget::SlotUpdateBtnStatus()
{
    if (!m_built) {
        return;
    }
    // Any selection enables the button, even if all its destinations are offline; SlotDelete then
    // explains why nothing can be deleted.
    m_deleteBtn->setEnabled(m_table->selectionModel()->hasSelection());
    m_addBtn->setEnabled(true);
}

QList<int> RecExportWidget::GetSelectedIdsForDelete() const
{
    QList<int> ids;
    if (!m_table || !m_table->selectionModel()) {
        return ids;
    }
    const BorvServerList *servers = GlobalStore::GetServerList();
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(COL_NAME)) {
        const int dst = index.data(ROLE_DST_CRV).toInt();
        // Destination 0 is the signed-in server and needs no check. For the others a missing
        // server list counts as offline. If the selected tasks go to 0, 3 (offline) and 5
        // (online), the ids of the first and third are returned.
        if (dst != 0 && (!servers || !servers->IsRecServOnline(dst))) {
            continue;
        }
        ids.append(index.data(ROLE_TASK_ID).toInt());
    }
    return ids;
}

void RecExportWidget::SlotDelete()
{
    // Checked before the question is asked, so that the user does not choose what happens to the
    // files when no task could be sent.
    if (GetSelectedIdsForDelete().isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    auto *box = new RecExportDeleteMsgBox();
    // The box reports the choice through this signal on OK; on Cancel nothing arrives and the
    // tasks stay.
    connect(box, &RecExportDeleteMsgBox::SigDeleteOption, this, &RecExportWidget::SlotDeleteConfirmed);
    OpenModalWin(this, box);
}

void RecExportWidget::SlotDeleteConfirmed(int blDeleteFile)
{
    emit SigMaskAll(true);
    QStringList ids;
    for (int id : GetSelectedIdsForDelete()) {
        ids << QString::number(id);
    }
    if (m_deleteReqId > 0) {
        AbortReq(m_deleteReqId);
    }
    Json::Value params(Json::objectValue);
    // The ids go as one comma-separated string, such as "4,7", not as a JSON array.
    params["exportlist"] = ids.join(QLatin1Char(',')).toStdString();
    params["deletefile"] = blDeleteFile;
    m_deleteReqId = SendWebApi(QString::fromLatin1(RecExportWidgetFile::kApi), QStringLiteral("Delete"), 1, 0, params,
                               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecExportWidget>(
                                   this, &RecExportWidget::DeleteCallBack)));
}

void RecExportWidget::DeleteCallBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Cleared first: the request is over, and neither the destructor nor the next delete should
    // try to abort it.
    m_deleteReqId = 0;
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // The list is loaded again after a failure as well, so that the table shows what the server
    // has now; the mask goes away when SlotReloadDone runs.
    emit SigMaskAll(true);
    SlotUpdate();
}

// ---- Adding -----------------------------------------------------------------------------------

void RecExportWidget::SlotAdd()
{
    auto *wizard = new RecExportWizard();
    // Emitted by the wizard after a successful save, so the new task appears without waiting for
    // the timer.
    connect(wizard, &RecExportWizard::SigRefresh, this, &RecExportWidget::SlotRefresh);
    OpenModalWin(this, wizard);
}
