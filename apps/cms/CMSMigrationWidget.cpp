/*
 * Shows one page of migration tasks in a table and keeps it current by polling. SlotReloadData
 * sends the listing request, EnumBack takes the reply, and SetListData rebuilds the rows and
 * starts the timer again while a task on the page runs, which closes the loop. A cancel goes from
 * SlotConfirmDelete through SlotDelete to DeleteBack and shares m_pendingId, the mask and the
 * timer with the listing. QueryMigrating is a separate path with its own request ids, and its
 * state travels with the requests. The widget keeps no task list beside the model: IsMigrating and
 * SelectedTaskIds read the item roles.
 */
#include "apps/cms/CMSMigrationWidget.h"

#include <QBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/cms/CMSHeaderView.h"
#include "apps/cms/MigrateTaskReader.h"
#include "apps/cms/MigrateWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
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
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/label/BorvIconType.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace CMSMigrationWidgetFile {

const char kApi[] = "BORV.Vantory.Camera";
const int kVersion = 7;
// Indexed by COLUMN, as kHeaders is: a new column needs an entry at the same place in both, and
// one left out here would silently become 0.
const int kStretch[CMSMigrationWidget::COL_COUNT] = {205, 155, 155, 155, 135, 155};
const StrTable::StringID kHeaders[CMSMigrationWidget::COL_COUNT] = {
    StrTable::vtry_common_common_camera, StrTable::vtry_common_ip_address_header, StrTable::event_event_time_from,
    StrTable::event_event_time_to,       StrTable::vtry_common_occupied,          StrTable::vtry_common_status};

// The state of one QueryMigrating question.
class MigratingQuery : public Destructible
{
public:
    // Kept because the question outlives the QueryMigrating call: each page's reply is checked
    // against the same ids.
    QList<int> serverIds;
    CMSMigrationWidget::MigratingAnswer answer;
    // Raised by QueryBack just before it asks for a further page, so that the walk ends after
    // kMaxQueryPages requests.
    int pages = 0;
};

// A cell sorted by its text unless given another sort value.
QStandardItem *Cell(const QString &text, const QVariant &sortValue = QVariant())
{
    auto *item = new QStandardItem(text);
    // An invalid QVariant means that no sort value was given. A number 0 is valid and is kept, so
    // it sorts as a number and not by its text.
    item->setData(sortValue.isValid() ? sortValue : QVariant(text), CMSMigrationWidget::MIGRATE_ROLE_SORT_TEXT);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    // A QStandardItem is editable by default, so the flag has to be cleared on every cell.
    item->setEditable(false);
    return item;
}

// Server 0 is the host itself.
QString ServerName(int id)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    return servers ? servers->GetServName(id, false, false) : QString();
}

}  // namespace CMSMigrationWidgetFile

CMSMigrationWidget::CMSMigrationWidget(QWidget *parent) : QWidget(parent)
{
    using namespace CMSMigrationWidgetFile;
    m_mask = new BorvLoadingMask(this);
    m_reloadTimer = new QTimer(this);
    // Single-shot, so the next wait begins only when SetListData has a reply in hand; a slow reply
    // delays the polling instead of piling up requests.
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(kReloadMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &CMSMigrationWidget::SlotReloadData);

    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(QString(), m_buttonBar);
    m_addBtn->setObjectName(QStringLiteral("migrationAdd"));
    m_deleteBtn = new BorvButton(QString(), m_buttonBar);
    m_deleteBtn->setObjectName(QStringLiteral("migrationDelete"));
    m_buttonBar->AddButton(m_addBtn);
    m_buttonBar->AddButton(m_deleteBtn);
    connect(m_addBtn, &QAbstractButton::clicked, this, &CMSMigrationWidget::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &CMSMigrationWidget::SlotConfirmDelete);

    // The table and its empty state's hint on a category page: no migration task keeps the
    // button bar and the page bar's Refresh.
    m_page = new BorvCategoryPage(this, false, false, true);
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    m_table = CreateGridBorvTable(m_page, true);
    m_table->setObjectName(QStringLiteral("migrationTable"));
    auto *header = new CMSHeaderView(Qt::Horizontal, m_table);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    m_table->setHorizontalHeader(header);
    // setModel gives the view a new selection model, so the connection to selectionModel() further
    // down has to come after it.
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetSortingEnabled(true, MIGRATE_ROLE_SORT_TEXT, {});
    for (int col = 0; col < COL_COUNT; ++col) {
        m_table->SetColumnStretch(col, kStretch[col]);
    }
    m_table->SetMouseResizable(true);
    m_table->verticalHeader()->setDefaultSectionSize(30);
    // SLOT() passes the name as text, here and for the context menu below: renaming either slot
    // still compiles and fails only at run time.
    m_table->SetSelectedBehavior(SLOT(SlotUpdateBtnStatus()), this);
    // Selections made by the keyboard or by code count too.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMSMigrationWidget::SlotUpdateBtnStatus);
    m_table->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotConfirmDelete()), m_deleteBtn, this);
    m_page->SetGridWidget(m_table);
    m_page->ShowEmptyStyle(true);
    m_emptyHint = m_page->GetEmptyHint();
    // The hint has one link, set in RetranslateUi, so its text need not be looked at.
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &) { SlotAdd(); });
    m_pageBar = m_page->GetPageBar();
    // SlotReloadData builds start and limit from the same constant; another size here would make
    // the bar's pages differ from the pages requested.
    m_page->SetPageSize(kPageSize);
    // The button pressed does not matter, because SlotReloadData reads the current page from the
    // bar.
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotReloadData(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_page, 1);
    // Both calls use the buttons, the model, the page and the table, so they follow the whole
    // set-up.
    RetranslateUi();
    SlotUpdateBtnStatus();
    // The first load waits for the event loop, when the caller has had a chance to show the
    // widget, which ShowMask checks. With this as context the call is dropped if the widget is
    // destroyed first.
    QTimer::singleShot(0, this, &CMSMigrationWidget::SlotReloadData);
}

// The callbacks are bound to this widget, so the listing or cancel in flight and the requests
// noted by SendQueryPage are aborted here.
CMSMigrationWidget::~CMSMigrationWidget()
{
    m_reloadTimer->stop();
    AbortPending();
    for (int id : m_queryIds) {
        AbortReq(id);
    }
}

QString CMSMigrationWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QStringLiteral("camera_migration"));
}

void CMSMigrationWidget::RetranslateUi()
{
    using namespace CMSMigrationWidgetFile;
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    QStringList labels;
    // Only the headers, buttons and hint change at once; cells already in the model keep their
    // texts until the next listing rebuilds them.
    for (StrTable::StringID id : kHeaders) {
        labels.append(StrTable::LoadStr(id));
    }
    m_model->setHorizontalHeaderLabels(labels);
    m_page->SetEmptyText(FillHyperText(
        StrTable::LoadStr(StrTable::cms_mig_empty_hint), QStringLiteral("#AddMigration"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    m_pageBar->RetranslateUi();
}

bool CMSMigrationWidget::IsTablePageShown() const
{
    return m_page->GetStackIndex() == 1;
}

// ---- Loading -------------------------------------------------------------------------------------

void CMSMigrationWidget::AbortPending()
{
    // 0 stands for no request, as in IsRequestPending; resetting the id makes a second call do
    // nothing.
    if (m_pendingId) {
        AbortReq(m_pendingId);
        m_pendingId = 0;
    }
}

void CMSMigrationWidget::ShowMask()
{
    if (isVisible()) {
        m_mask->Show(true);
    }
}

void CMSMigrationWidget::HideMask()
{
    if (m_mask->isVisible()) {
        m_mask->Hide();
    }
}

void CMSMigrationWidget::SlotReloadData()
{
    // A reload started by hand or by a signal replaces the one the timer had planned, otherwise
    // both would be sent.
    m_reloadTimer->stop();
    ShowMask();
    Json::Value params(Json::objectValue);
    // The start counts tasks, not pages: a current page of 2 asks from task 100.
    params["start"] = m_pageBar->GetCurrentPage() * kPageSize;
    params["limit"] = kPageSize;
    params["ownerCrvId"] = 0;
    params["blGetSortInfo"] = true;
    // Has to come before m_pendingId is overwritten: the old request could not be aborted
    // afterwards, and its late reply could replace the newer rows.
    AbortPending();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSMigrationWidget>(this, &CMSMigrationWidget::EnumBack));
    m_pendingId = SendWebApi(QString::fromLatin1(CMSMigrationWidgetFile::kApi), QStringLiteral("MigrationEnum"),
                             CMSMigrationWidgetFile::kVersion, 0, params, callback);
}

void CMSMigrationWidget::EnumBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    // The request is finished, so its id is dropped before the reply is applied and a later
    // AbortPending does not act on it.
    m_pendingId = 0;
    HideMask();
    ApplyEnumReply(success, data);
}

void CMSMigrationWidget::ApplyEnumReply(bool success, const Json::Value &data)
{
    // A failed listing leaves the rows on display as they are and only reports the error.
    if (success) {
        SetListData(data);
    } else {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to list the migration tasks [%d]", GetErrorCodeInt(data));
        ShowError(data);
    }
    SlotUpdateBtnStatus();
}

void CMSMigrationWidget::ShowError(const Json::Value &data)
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void CMSMigrationWidget::SetListData(const Json::Value &data)
{
    using namespace CMSMigrationWidgetFile;
    const MigrateTaskPage page = MigrateTaskReader::Read(data);
    // The words, colours and server names are the same for every row of the page.
    const MigrateTaskTexts texts = MigrateTaskTexts::Load();
    // Each server is looked up once per page: 50 tasks between servers 0 and 3 need two lookups
    // instead of 100.
    QHash<int, QString> names;
    const auto nameOf = [&names](int id) {
        auto found = names.constFind(id);
        if (found == names.constEnd()) {
            found = names.insert(id, ServerName(id));
        }
        return *found;
    };
    // The rows are replaced, never merged, so indexes and selections from before do not survive.
    // removeRows keeps the header labels, which clear() would drop.
    m_model->removeRows(0, m_model->rowCount());
    bool running = false;
    // Holds back repainting while up to a page of rows is appended. The loop must not return
    // early, or the table would stay frozen.
    m_table->setUpdatesEnabled(false);
    for (const MigrateTask &task : page.tasks) {
        QList<QStandardItem *> row;
        row.reserve(COL_COUNT);
        QStandardItem *camera = Cell(task.name);
        // The id, the servers and the state sit on the camera cell alone; IsMigrating and
        // SelectedTaskIds look for them in COL_CAMERA.
        camera->setData(task.id, MIGRATE_ROLE_TASK_ID);
        camera->setData(task.from, MIGRATE_ROLE_FROM_SERVER);
        camera->setData(task.to, MIGRATE_ROLE_TO_SERVER);
        camera->setData(task.status, MIGRATE_ROLE_STATUS);
        row << camera << Cell(MigrateTaskReader::IpText(task)) << Cell(nameOf(task.from)) << Cell(nameOf(task.to));
        // Sorted by the number, not by its text.
        const long long occupied = MigrateTaskReader::OccupiedValue(task);
        row << Cell(MigrateTaskReader::OccupiedText(occupied, texts), occupied);
        QStandardItem *status = Cell(MigrateTaskReader::StatusText(task, texts));
        status->setData(MigrateTaskReader::StatusToolTip(task, texts), Qt::ToolTipRole);
        status->setData(MigrateTaskReader::StatusColor(task, texts), Qt::ForegroundRole);
        row << status;
        // The list holds COL_COUNT cells in the order of COLUMN, and the model takes ownership of
        // them.
        m_model->appendRow(row);
        running = running || task.IsRunning();
    }
    m_table->setUpdatesEnabled(true);
    m_pageBar->UpdatePageCount(page.total);
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
    // One running task is enough to plan the next reload. Without one the polling rests until
    // something else calls SlotReloadData, such as the page bar or a finished wizard.
    if (running) {
        m_reloadTimer->start();
    }
}

// ---- Questions from other windows ----------------------------------------------------------------

bool CMSMigrationWidget::IsMigrating(const QList<int> &serverIds) const
{
    // Answers from the listing last shown; an empty table gives false. Either end of a task
    // counts: for the ids {3}, a running task from server 0 to server 3 gives true, while the same
    // task in a state other than starting or running is passed over.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, COL_CAMERA);
        const int status = index.data(MIGRATE_ROLE_STATUS).toInt();
        if (status != MIGRATE_TASK_STARTING && status != MIGRATE_TASK_RUNNING) {
            continue;
        }
        if (serverIds.contains(index.data(MIGRATE_ROLE_FROM_SERVER).toInt()) ||
            serverIds.contains(index.data(MIGRATE_ROLE_TO_SERVER).toInt())) {
            return true;
        }
    }
    return false;
}

void CMSMigrationWidget::QueryMigrating(const QList<int> &serverIds, MigratingAnswer answer)
{
    // A yes from the page on display is final and is given before this method returns, so the
    // caller must be ready for it. A no is not final, since the task may be on another page.
    if (IsMigrating(serverIds)) {
        answer(true);
        return;
    }
    QSharedPointer<CMSMigrationWidgetFile::MigratingQuery> query(new CMSMigrationWidgetFile::MigratingQuery);
    query->serverIds = serverIds;
    query->answer = std::move(answer);
    // The query object goes along with each request and is handed on from page to page, so several
    // questions can be open at once without mixing their state.
    SendQueryPage(0, query);
}

void CMSMigrationWidget::SendQueryPage(int start, const QSharedPointer<Destructible> &query)
{
    Json::Value params(Json::objectValue);
    // QueryBack reads this key back from the request's params to work out the next start.
    params["start"] = start;
    params["limit"] = kPageSize;
    params["ownerCrvId"] = 0;
    params["blGetSortInfo"] = true;
    const int id = SendWebApi(QString::fromLatin1(CMSMigrationWidgetFile::kApi), QStringLiteral("MigrationEnum"),
                              CMSMigrationWidgetFile::kVersion, 0, params, query,
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CMSMigrationWidget>(
                                  this, &CMSMigrationWidget::QueryBack)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    // Noted for the destructor. m_pendingId is left alone, so a reload or a cancel does not abort
    // a question, nor a question them.
    if (id > 0) {
        m_queryIds.append(id);
    }
}

void CMSMigrationWidget::QueryBack(bool success, const Json::Value &data, const Json::Value &params,
                                   QSharedPointer<Destructible> owner)
{
    // The request carries only the base type. Without a MigratingQuery there is no one to answer.
    auto *query = dynamic_cast<CMSMigrationWidgetFile::MigratingQuery *>(owner.data());
    if (!query) {
        return;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "camInfo");
    // A successful reply without an array in camInfo counts as failed too, so that it is not taken
    // for a page without tasks.
    if (!success || !list.isArray()) {
        // Without the list nobody can tell that no migration runs.
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_WARNING, "Failed to list the migration tasks of every page");
        query->answer(true);
        return;
    }
    const MigrateTaskPage page = MigrateTaskReader::Read(data);
    for (const MigrateTask &task : page.tasks) {
        // The first match settles the question, and no further page is requested.
        if (task.Involves(query->serverIds)) {
            query->answer(true);
            return;
        }
    }
    // With 120 tasks the starts are 0, 50 and 100; after the third page next is 150, which is not
    // below 120, and the answer is false.
    const int next = JsonIn(params, "start", 0) + kPageSize;
    // An empty page ends the walk even if the total promises more. The counter comes last, so it
    // rises only when there is a further page to ask for.
    if (!page.tasks.isEmpty() && next < page.total && ++query->pages < kMaxQueryPages) {
        SendQueryPage(next, owner);
        return;
    }
    query->answer(false);
}

// ---- Adding and cancelling -----------------------------------------------------------------------

void CMSMigrationWidget::SlotAdd()
{
    auto *wizard = new MigrateWizard;
    // Connected before the wizard opens, so that its end reloads the list however soon it comes.
    connect(wizard, &MigrateWizard::SigMigrateDone, this, &CMSMigrationWidget::SlotReloadData);
    OpenModalWin(this, wizard);
    emit SigWizardOpened(wizard);
}

QList<int> CMSMigrationWidget::SelectedTaskIds() const
{
    QList<int> ids;
    if (!m_table->selectionModel()) {
        return ids;
    }
    // Gives one index per fully selected row, in the column that holds the id; in another column
    // the role is unset and toInt would give 0.
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(COL_CAMERA)) {
        ids.append(index.data(MIGRATE_ROLE_TASK_ID).toInt());
    }
    return ids;
}

void CMSMigrationWidget::SlotConfirmDelete()
{
    // The tasks are those selected now: a reload while the question is open rebuilds the rows.
    const QList<int> ids = SelectedTaskIds();
    // The slot is public and also serves the context menu, so it does not rely on the button being
    // disabled.
    if (ids.isEmpty()) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_mig_delete_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The list is captured by value because this method has returned by the time the user
        // answers. Any answer but Yes sends nothing.
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this, ids] { SlotDelete(ids); });
    }
}

void CMSMigrationWidget::SlotDelete(const QList<int> &taskIds)
{
    m_mask->Show(true);
    QStringList texts;
    for (int id : taskIds) {
        texts.append(QString::number(id));
    }
    Json::Value params(Json::objectValue);
    // The ids go out as one string, not as an array: 3, 8 and 12 become "3,8,12".
    params["taskIds"] = texts.join(QLatin1Char(',')).toStdString();
    // A listing reply arriving now would clear m_pendingId and take the mask down while the cancel
    // still runs, and a reload by the timer would abort the cancel itself. Hence both are stopped
    // first.
    AbortPending();
    m_reloadTimer->stop();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSMigrationWidget>(this, &CMSMigrationWidget::DeleteBack));
    m_pendingId = SendWebApi(QString::fromLatin1(CMSMigrationWidgetFile::kApi), QStringLiteral("MigrationCancel"),
                             CMSMigrationWidgetFile::kVersion, 0, params, callback);
}

void CMSMigrationWidget::DeleteBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_pendingId = 0;
    if (success) {
        // The mask stays up until EnumBack has the fresh listing, so the old rows cannot be used
        // in between.
        SlotReloadData();
        return;
    }
    HideMask();
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to cancel the migration tasks [%d]", GetErrorCodeInt(data));
    ShowError(data);
}

void CMSMigrationWidget::SlotUpdateBtnStatus()
{
    // A table without a model may have no selection model, which counts as nothing selected.
    m_deleteBtn->setEnabled(m_table->selectionModel() && !m_table->selectionModel()->selectedRows().isEmpty());
}
