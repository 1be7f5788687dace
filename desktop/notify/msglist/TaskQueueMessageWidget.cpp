/*
 * Shows the stored notification messages as a paged table. The constructor prepares the store,
 * builds the widgets and then sets the texts, and RetranslateUi touches the button, page, model
 * and hint that InitUi creates, so it must come last. A load takes its offset from the page bar,
 * and its answer comes back on two paths: the store's SigLoad rebuilds the rows and the page count
 * in SlotLoad, while the callback made for that request lifts the busy mask and is then deleted.
 * Page clicks, a date change and a language change all lead to a masked reload.
 */
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"

#include <QHeaderView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskBaseInfo.h"
#include "desktop/taskqueue/TaskQueueDelegate.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/taskqueue/TaskQueueMsg.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/panel/BorvHintPanel.h"

namespace TaskQueueMessageWidgetFile {
// The window flags the message list does without: 2 and 128 of the standard app flags.
constexpr int kClearedFlags = 130;
constexpr int kColumns = 4;
// The values are model column indexes, and SlotLoad lists its items in this order. A new or moved
// column needs kColumns, the header texts and that item list changed along with it.
enum Column : int
{
    COL_EVENT = 0,
    COL_TIME = 1,
    COL_SERVER = 2,
    COL_CONTENT = 3,
};

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

// Gives an empty string when the member is absent or of another type. The const operator[] returns
// a null value for a missing name, and the isString test keeps asString from throwing on an array
// or object. The record itself must be an object or null.
QString Member(const Json::Value &record, const char *name)
{
    const Json::Value &value = record[name];
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

// Message texts come from the server's parameters: a text that looks like markup is shown as
// the characters it holds, also in the tooltip.
QString PlainTooltip(const QString &text)
{
    // Qt applies the same test when it decides how to draw a tooltip, so only texts it would take
    // for markup are escaped: "<b>x</b>" shows its tags as characters, and "disk 1" passes
    // unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
}  // namespace TaskQueueMessageWidgetFile

TaskQueueMessageWidget::TaskQueueMessageWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_DESKTOP_NOTIFY, serverId, screen, WINDOW_MARGIN_TYPE(1))
{
    ClearWindowFlag(TaskQueueMessageWidgetFile::kClearedFlags);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASK_QUEUE_MESSAGE_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::taskqueue_desktop_notification_all));
    InitStore();
    InitUi();
    // The model is still empty at this point, so the reload at the end of RetranslateUi does not
    // happen and no request goes out from the constructor.
    RetranslateUi();
    // Dates shown as "Today" or "Yesterday" change at midnight.
    if (TaskQueueMgr *taskQueue = TaskQueueMgr::GetInstance()) {
        connect(taskQueue, &TaskQueueMgr::SigDateChanged, this, &TaskQueueMessageWidget::SlotRefresh);
    }
}

TaskQueueMessageWidget::~TaskQueueMessageWidget() = default;

void TaskQueueMessageWidget::InitStore()
{
    m_store = QSharedPointer<BorvWebApiStore>::create();
    m_store->SetApi(QStringLiteral("BORV.Vantory.TaskQueue"), QStringLiteral("List"), 1);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    // Must stay equal to the page size given to the page bar, because Load computes the offset as
    // page times kPageSize; with different values, pages would overlap or leave messages out.
    base["limit"] = kPageSize;
    base["blLoadFromDB"] = true;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("msgqueue"), QStringLiteral("total"), QStringLiteral("id"));
    // A member that SlotLoad or MessageText starts to read belongs in this set too.
    m_store->SetFields(std::set<std::string>{"id", "level", "grpType", "time", "crvId", "logKey", "param1",
                                             "param2", "param3"});
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &TaskQueueMessageWidget::SlotLoad);
}

void TaskQueueMessageWidget::InitUi()
{
    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(CreateButtonBar(content));
    m_model = CreateModel(content);
    m_table = CreateList(m_model, content);
    m_page = CreatePage(m_table, content);
    layout->addWidget(m_page);
    CreateEmptyStyle();

    m_stack = new QStackedLayout(GetContent());
    m_stack->setSpacing(0);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // SlotLoad selects by index: 0 is the table with its button bar, 1 is the empty hint. Swapping
    // these two calls would swap what an empty list shows. While the hint is up, the clear-all
    // button is out of sight as well.
    m_stack->addWidget(content);
    m_stack->addWidget(m_emptyHint);
}

QWidget *TaskQueueMessageWidget::CreateButtonBar(QWidget *parent)
{
    auto *bar = new BorvButtonBar(parent);
    m_clearAllBtn = new BorvButton(bar);
    // The privilege is read once, while the bar is built.
    m_clearAllBtn->setEnabled(PrivUtils::IsAdmin());
    bar->AddButton(m_clearAllBtn);
    connect(m_clearAllBtn, &BorvButton::clicked, this, &TaskQueueMessageWidget::SigClickClearAll);
    return bar;
}

QStandardItemModel *TaskQueueMessageWidget::CreateModel(QWidget *parent)
{
    auto *model = new QStandardItemModel(0, TaskQueueMessageWidgetFile::kColumns, parent);
    // Start texts only: RetranslateUi replaces all four before the constructor ends.
    model->setHorizontalHeaderLabels({QStringLiteral("Event"), QStringLiteral("Time"),
                                      QStringLiteral("Server"), QStringLiteral("Content")});
    return model;
}

BorvTable *TaskQueueMessageWidget::CreateList(QStandardItemModel *model, QWidget *parent)
{
    BorvTable *table = CreateGridBorvTable(parent, false);
    table->setModel(model);
    table->setItemDelegate(new TaskQueueDelegate(table, table));
    table->SetMouseResizable(true,
                             {TaskQueueMessageWidgetFile::COL_EVENT, TaskQueueMessageWidgetFile::COL_TIME});
    table->SetColumnWidth(TaskQueueMessageWidgetFile::COL_EVENT,
                          TaskQueueMessageWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_EVENT_WIDTH));
    table->SetColumnWidth(TaskQueueMessageWidgetFile::COL_TIME,
                          TaskQueueMessageWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_DATETIME_WIDTH));
    // On other hosts the column is hidden rather than left out, so the column indexes are the same
    // in both cases.
    if (CmsUtil::IsCmsHost()) {
        table->SetColumnWidth(TaskQueueMessageWidgetFile::COL_SERVER,
                              TaskQueueMessageWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_SERVER_WIDTH));
    } else {
        table->setColumnHidden(TaskQueueMessageWidgetFile::COL_SERVER, true);
    }
    table->SetColumnStretch(TaskQueueMessageWidgetFile::COL_CONTENT,
                            TaskQueueMessageWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_CONTENT_WIDTH));
    return table;
}

BorvCategoryPage *TaskQueueMessageWidget::CreatePage(QWidget *list, QWidget *parent)
{
    auto *page = new BorvCategoryPage(parent, false, false, true);
    page->SetGridWidget(list);
    page->SetPageSize(kPageSize);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(page, &BorvCategoryPage::SigPageBtnClicked, this, &TaskQueueMessageWidget::SlotRefresh);
    return page;
}

void TaskQueueMessageWidget::CreateEmptyStyle()
{
    m_emptyHint = new BorvHintPanel(GetContent());
    m_emptyHint->SetIcon(BORV_ICON_TYPE(1));
}

DataCallback *TaskQueueMessageWidget::CreateLoadCallback(bool mask)
{
    // Created without a parent, one for each request. SlotLoadCallback finds it through sender()
    // and deletes it, so a slot connected here instead of that one would have to do the same.
    auto *callback = new DataCallback(Json::Value(mask));
    connect(callback, &DataCallback::SigCallback, this, &TaskQueueMessageWidget::SlotLoadCallback);
    return callback;
}

void TaskQueueMessageWidget::Load(bool mask)
{
    if (mask) {
        emit SigMask();
    }
    Json::Value params(Json::objectValue);
    // Pages count from 0: page 0 starts at record 0 and page 2 at record 100.
    params["start"] = m_page->GetCurrentPage() * kPageSize;
    params["crvId"] = CmsUtil::IsCmsHost() ? -1 : 0;
    m_store->Load(params, CreateLoadCallback(mask));
}

void TaskQueueMessageWidget::SlotRefresh()
{
    Load(true);
}

void TaskQueueMessageWidget::SlotGotNewTask()
{
    // This load goes without the mask, so the table stays usable while a new message comes in.
    if (m_page->GetCurrentPage() == 0) {
        Load(false);
    }
}

void TaskQueueMessageWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
    // sender() is set only while the slot runs for a signal. After a plain call it is null: that
    // is logged, the mask is still lifted, and there is nothing to delete.
    QObject *from = sender();
    if (!qobject_cast<DataCallback *>(from)) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_ERROR, "The callback should not be null");
    }
    emit SigUnmask();
    if (from) {
        // The callback is still inside its own signal emission here, so it must not be deleted
        // before control returns to the event loop.
        from->deleteLater();
    }
}

QString TaskQueueMessageWidget::MessageText(const Json::Value &record)
{
    const QString logKey = TaskQueueMessageWidgetFile::Member(record, "logKey");
    const int id = StrTable::LookupStrID(QStringLiteral("vtry_log_") + logKey);
    // A negative id means that the string table has no text for this key. The fallback gets the
    // parameters as they came, not passed through LoadStrFromParam.
    if (id < 0) {
        return TaskQueueMsg::UnknownText(logKey, {TaskQueueMessageWidgetFile::Member(record, "param1"),
                                                  TaskQueueMessageWidgetFile::Member(record, "param2"),
                                                  TaskQueueMessageWidgetFile::Member(record, "param3")});
    }
    QString text = StrTable::LoadStr(id);
    // QString::replace changes every occurrence and does nothing when the placeholder is absent,
    // so strings that use fewer than three parameters need no case of their own.
    text.replace(QStringLiteral("{0}"),
                 LoadStrFromParam(TaskQueueMessageWidgetFile::Member(record, "param1")));
    text.replace(QStringLiteral("{1}"),
                 LoadStrFromParam(TaskQueueMessageWidgetFile::Member(record, "param2")));
    text.replace(QStringLiteral("{2}"),
                 LoadStrFromParam(TaskQueueMessageWidgetFile::Member(record, "param3")));
    return text;
}

void TaskQueueMessageWidget::SlotLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records)
{
    // Painting stays off until the last line, so the emptied table is not seen before it is filled
    // again. An early return added in between would have to switch it back on.
    m_table->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    const bool cmsHost = CmsUtil::IsCmsHost();
    // Decided again for each load, so the column follows the host's present role and not the one
    // it had when the table was created.
    m_table->setColumnHidden(TaskQueueMessageWidgetFile::COL_SERVER, !cmsHost);
    m_table->SetColumnWidth(
        TaskQueueMessageWidgetFile::COL_SERVER,
        cmsHost ? TaskQueueMessageWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_SERVER_WIDTH) : 0);

    int row = 0;
    for (const QSharedPointer<Record> &record : Records) {
        const Json::Value &data = record->data;
        const QString title = GetTaskTitle(static_cast<TASKQUEUE_PANEL_TYPE>(JsonIn(data, "grpType", 0)));
        auto *event = new QStandardItem(title);
        event->setData(title, Qt::ToolTipRole);
        // Read as 64 bits, as everywhere else: seconds past 2038 must not wrap.
        const qint64 seconds = data["time"].isNumeric() ? data["time"].asInt64() : 0;
        auto *time = new QStandardItem(GetFormatedDateTime(seconds, false, true, false, false));
        BorvServerInfo server;
        GetServerInfo(JsonIn(data, "crvId", 0), server, false);
        auto *serverItem = new QStandardItem(server.GetName());
        const QString text = MessageText(data);
        auto *content = new QStandardItem(text);
        content->setData(TaskQueueMessageWidgetFile::PlainTooltip(text), Qt::ToolTipRole);
        // The model takes ownership of the four items, and the removeRows call of the next load
        // deletes them.
        m_model->insertRow(row++, QList<QStandardItem *>{event, time, serverItem, content});
    }

    // The total covers all messages, not just the rows of this page: 120 messages make three pages
    // of fifty. Without a store it counts as 0.
    const int total = pStore ? pStore->GetTotalCount() : 0;
    // With no rows this index is invalid, which leaves the table without a current cell.
    m_table->setCurrentIndex(m_model->index(0, 0));
    m_page->UpdatePageCount(total);
    m_page->ShowEmptyStyle(total <= 0);
    // The test is on the total and not on the rows: a page past the end can come back empty while
    // messages remain, and the page bar must then stay in reach.
    m_stack->setCurrentIndex(total != 0 ? 0 : 1);
    m_table->setUpdatesEnabled(true);
}

QString TaskQueueMessageWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("TaskQ"), QStringLiteral("messages_message"));
}

void TaskQueueMessageWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::taskqueue_desktop_notification_all));
    m_clearAllBtn->setText(StrTable::LoadStr(StrTable::taskqueue_clear_all));
    m_page->RetranslateUi();
    m_model->setHeaderData(TaskQueueMessageWidgetFile::COL_EVENT, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_log_log_desc), Qt::EditRole);
    m_model->setHeaderData(TaskQueueMessageWidgetFile::COL_TIME, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_log_log_time), Qt::EditRole);
    m_model->setHeaderData(TaskQueueMessageWidgetFile::COL_SERVER, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_centralized_from_server), Qt::EditRole);
    m_model->setHeaderData(TaskQueueMessageWidgetFile::COL_CONTENT, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_notification_msg_content), Qt::EditRole);
    m_model->setHeaderData(TaskQueueMessageWidgetFile::COL_CONTENT, Qt::Horizontal,
                           int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_emptyHint->SetText(StrTable::LoadStr(StrTable::taskqueue_empty_text));
    // Group titles, dates and message texts were put into the cells in the old language and the
    // records are not kept, so the page has to be requested again. Before the first load there is
    // nothing to translate.
    if (m_model->rowCount() > 0) {
        Load(true);
    }
}
