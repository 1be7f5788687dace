#include "widget/category/BorvTaskListWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/RowsByTurns.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvRadioMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace BorvTaskListWidgetFile {

// The records the list store holds name their task only (the rows read the task itself).
const std::set<std::string> &TaskFields()
{
    static const std::set<std::string> fields{"id"};
    return fields;
}

// Names the command a reply answers.
class TaskCmd : public Destructible
{
public:
    explicit TaskCmd(const QString &method) : m_method(method) {}
    QString GetMethod() const { return m_method; }

private:
    QString m_method;
};

BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

// The entries of a category's count object, each an int.
Json::Value CountRule(const char *keys)
{
    Json::Value required(Json::objectValue);
    for (const QString &key : QString::fromLatin1(keys).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        required[key.toStdString()] = "int";
    }
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"] = std::move(required);
    return rule;
}

}  // namespace BorvTaskListWidgetFile

BorvTaskListWidget::BorvTaskListWidget(QWidget *parent, const Setup &setup, int serverId)
    : QWidget(parent), m_setup(setup), m_serverId(serverId)
{
    if (const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        m_sortInfo = info->GetSortInfo(QString::fromLatin1(m_setup.sortModule));
    }
    if (m_sortInfo.GetRole() != BORV_SORT_ROLE_ID && m_sortInfo.GetRole() != BORV_SORT_ROLE_NAME) {
        m_sortInfo = BorvSortInfo(BORV_SORT_ROLE_ID, m_sortInfo.GetOrder());
    }
    m_shownCateg = QString::fromLatin1(m_setup.statusCateg);
    // The right group; a subclass adds its commands on the left.
    m_buttonBar = new BorvButtonBar(this);
    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    connect(m_filterBar, &BorvFilterTextBar::SigDelayTextChanged, this, &BorvTaskListWidget::SlotUpdateFilter);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    InitViewMenu();
    m_buttonBar->AddRightButton(m_viewMenu);
    m_container = new QWidget(this);
    m_stack = new QStackedLayout(m_container);
    InitStore();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    m_cutNote = new ListCutNote(this);
    column->addWidget(m_cutNote);
    column->addWidget(m_container, 1);

    m_recountTimer = new QTimer(this);
    m_recountTimer->setSingleShot(true);
    m_recountTimer->setInterval(0);
    connect(m_recountTimer, &QTimer::timeout, this, &BorvTaskListWidget::UpdateCategoryCount);
    m_turns = std::make_unique<RowsByTurns>(this, kFillStepRows, [this] { FillStep(); });
}

BorvTaskListWidget::~BorvTaskListWidget()
{
    StopFill();
    delete m_delBox.data();
}

BorvRadioMsgWidget *BorvTaskListWidget::GetDeleteBox() const
{
    return m_delBox.data();
}

// ---- Building ------------------------------------------------------------------------------------

void BorvTaskListWidget::InitViewMenu()
{
    // The category and sort entries are made with the menu, when it is first opened or asked for.
    m_viewMenu->SetLateRows([this] { BuildViewRows(); });
    m_viewMenu->SetDropDownType(1);
}

void BorvTaskListWidget::BuildViewRows()
{
    using BorvTaskListWidgetFile::Entry;
    m_statusEntry = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(m_setup.statusCateg)); });
    m_typeEntry = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(m_setup.typeCateg)); });
    m_categMenu = new BorvRightMenuButton;
    m_categMenu->UpdateBtnList({m_statusEntry, m_typeEntry});
    m_nameEntry = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_NAME); });
    m_timeEntry = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_ID); });
    m_ascEntry = Entry(this, [this] { SetSortOrder(Qt::AscendingOrder); });
    m_descEntry = Entry(this, [this] { SetSortOrder(Qt::DescendingOrder); });
    m_sortMenu = new BorvRightMenuButton;
    m_sortMenu->UpdateBtnList({m_nameEntry, m_timeEntry, nullptr, m_ascEntry, m_descEntry});
    // Ticked as the choices made so far left them, and worded.
    TickViewRows();
    RetranslateViewRows();
    m_viewMenu->UpdateBtnList({m_categMenu, nullptr, m_sortMenu});
}

void BorvTaskListWidget::TickViewRows()
{
    if (!m_statusEntry) {
        return;
    }
    m_statusEntry->setChecked(m_shownCateg == QLatin1String(m_setup.statusCateg));
    m_typeEntry->setChecked(m_shownCateg == QLatin1String(m_setup.typeCateg));
    m_timeEntry->setChecked(m_sortInfo.GetRole() == BORV_SORT_ROLE_ID);
    m_nameEntry->setChecked(m_sortInfo.GetRole() == BORV_SORT_ROLE_NAME);
    m_ascEntry->setChecked(m_sortInfo.GetOrder() == Qt::AscendingOrder);
    m_descEntry->setChecked(m_sortInfo.GetOrder() == Qt::DescendingOrder);
}

void BorvTaskListWidget::RetranslateViewRows()
{
    if (!m_statusEntry) {
        return;
    }
    m_categMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_sortMenu->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    m_statusEntry->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_typeEntry->setText(StrTable::LoadStr(StrTable::archive_task_type));
    m_nameEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_timeEntry->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_ascEntry->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_descEntry->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
}

void BorvTaskListWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(m_setup.listApi), QStringLiteral("ListTask"), 1);
    m_store->SetCrvId(m_serverId);
    m_store->SetBaseParams(Json::Value());
    m_store->SetStructure(QStringLiteral("task"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(BorvTaskListWidgetFile::TaskFields());
    // Nothing reads the reply a second time: keeping it would copy every record on each recount.
    m_store->SetDropWebResponse(true);
    m_store->SetCheckTotalProperty(false);
    if (m_setup.maxRecords > 0) {
        m_store->SetMaxRecords(m_setup.maxRecords);
    }
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &BorvTaskListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &BorvTaskListWidget::SlotLoad);
}

void BorvTaskListWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCheckTotalCount(true);
    connect(this, &BorvTaskListWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &BorvTaskListWidget::SigLocalDataRecordReady, m_category,
            &BorvCategory::SlotLocalDataRecordReady);
}

void BorvTaskListWidget::InitList()
{
    m_page = new BorvCategoryPage(m_category, m_setup.pageTab, false, true);
    // One page holds every task: the bar shows only their number, and its refresh asks the
    // cache for the tasks again (the rows follow the cache's change signals).
    m_page->SetButtonBarVisible(false);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this,
            [this](PAGEBAR_BUTTON button) { PageButtonClicked(int(button)); });
    m_listView = new BorvMultiSelectListView(m_page);
    // The rows' places are worked out a batch a turn of the event loop, not all of them in one.
    m_listView->setLayoutMode(QListView::Batched);
    m_listView->setBatchSize(kFillStepRows);
    m_model = new QStandardItemModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(m_sortInfo.GetRole());
    m_proxy->sort(0, m_sortInfo.GetOrder());
    BorvListDelegate *delegate = MakeDelegate();
    delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(delegate);
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetExpandStatusBackupRole(m_setup.idRole);
    connect(delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    InitListExtras();
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
}

void BorvTaskListWidget::MakeList(bool quiet)
{
    if (m_category) {
        return;
    }
    InitCategory();
    InitList();
    m_stack->addWidget(m_category);
    if (m_setup.frameWhenMade) {
        m_stack->setCurrentWidget(m_category);
    }
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    m_category->SetCurrentCateg(m_shownCateg);
    // A list made with its window loaded before anyone followed its mask signals.
    m_firstLoad = quiet;
    m_category->Load(false, false);
    m_firstLoad = false;
}

BorvCategory *BorvTaskListWidget::GetCategory() const
{
    const_cast<BorvTaskListWidget *>(this)->MakeList();
    return m_category;
}

BorvCategoryPage *BorvTaskListWidget::GetCategoryPage() const
{
    const_cast<BorvTaskListWidget *>(this)->MakeList();
    return m_page;
}

BorvMultiSelectListView *BorvTaskListWidget::GetListView() const
{
    const_cast<BorvTaskListWidget *>(this)->MakeList();
    return m_listView;
}

QStandardItemModel *BorvTaskListWidget::GetModel() const
{
    const_cast<BorvTaskListWidget *>(this)->MakeList();
    return m_model;
}

QSortFilterProxyModel *BorvTaskListWidget::GetProxyModel() const
{
    const_cast<BorvTaskListWidget *>(this)->MakeList();
    return m_proxy;
}

BorvButton *BorvTaskListWidget::AddBarButton(void (BorvTaskListWidget::*slot)())
{
    auto *button = new BorvButton(m_buttonBar);
    connect(button, &QAbstractButton::clicked, this, slot);
    m_buttonBar->AddButton(button);
    return button;
}

void BorvTaskListWidget::AddEnableMenu()
{
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new QPushButton;
    m_disableEntry = new QPushButton;
    connect(m_enableEntry, &QAbstractButton::clicked, this, [this] { SlotSendWebApi(QStringLiteral("EnableTask")); });
    connect(m_disableEntry, &QAbstractButton::clicked, this,
            [this] { SlotSendWebApi(QStringLiteral("DisableTask")); });
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);
}

BorvHintPanel *BorvTaskListWidget::MakeEmptyHint()
{
    auto *hint = new BorvHintPanel(m_container);
    hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(hint);
    return hint;
}

void BorvTaskListWidget::RetranslateUi()
{
    if (m_addBtn) {
        m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    }
    if (m_deleteBtn) {
        m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    }
    if (m_enableMenu) {
        m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
        m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
        m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    }
    RetranslateViewRows();
    m_filterBar->RetranslateUi();
    if (m_category) {
        m_category->RetranslateUi();
        m_page->RetranslateUi();
        m_listView->RetranslateUi();
    }
}

// ---- Counts and records --------------------------------------------------------------------------

Json::Value BorvTaskListWidget::CountsJson(const char *categ, int all,
                                           std::initializer_list<std::pair<int, int>> counts)
{
    Json::Value result(Json::objectValue);
    Json::Value &entries = result[categ];
    entries["-1"] = all;
    for (const std::pair<int, int> &count : counts) {
        entries[std::to_string(count.first)] = count.second;
    }
    return result;
}

Json::Value BorvTaskListWidget::CommandParamsOf(const QString &method, const QList<int> &ids, int keepRec,
                                                bool keepRecAlways)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    Json::Value params(Json::objectValue);
    params["id"] = texts.join(QLatin1Char(',')).toStdString();
    const bool del = method == QLatin1String("DeleteTask");
    if (del || keepRecAlways) {
        params["keepRec"] = del ? keepRec : 0;
    }
    return params;
}

bool BorvTaskListWidget::IsByStatus() const
{
    return m_shownCateg == QLatin1String(m_setup.statusCateg);
}

void BorvTaskListWidget::LoadLocalDataCategory(const Json::Value &params)
{
    if (IsLoadingTasks()) {
        return;
    }
    emit SigLocalDataCategoryReady(JsonValuePtr(new Json::Value(Counts(IsByStatus()))),
                                   JsonValuePtr(new Json::Value(params)));
}

void BorvTaskListWidget::LoadLocalDataRecord(const Json::Value &params)
{
    if (IsLoadingTasks()) {
        return;
    }
    const bool byStatus = IsByStatus();
    const int entry = JsonIn(params, byStatus ? "status" : "type", -1);
    // The rows read the ids from here; the store's load only tells the frame the entry is in.
    m_loadIds = Ids(byStatus, entry);
    Json::Value none(Json::objectValue);
    none["task"] = Json::Value();
    emit SigLocalDataRecordReady(JsonValuePtr(new Json::Value(std::move(none))), JsonValuePtr(new Json::Value(params)));
}

BorvWebApiStoreCallback *BorvTaskListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &BorvTaskListWidget::SlotLoadCallback);
    return callback;
}

Json::Value BorvTaskListWidget::GetFilterParams(const Json::Value &entry)
{
    const std::string categ = JsonIn(entry, "category", "");
    bool ok = false;
    int key = QString::fromStdString(JsonIn(entry, "entry", "-1")).toInt(&ok);
    if (!ok) {
        key = 0;
    }
    Json::Value params(Json::objectValue);
    if (categ == m_setup.statusCateg) {
        params["status"] = key;
    } else if (categ == m_setup.typeCateg) {
        params["type"] = key;
    }
    return params;
}

Json::Value BorvTaskListWidget::GetJsonCategRule()
{
    const bool byStatus = IsByStatus();
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"][byStatus ? m_setup.statusCateg : m_setup.typeCateg] =
        BorvTaskListWidgetFile::CountRule(byStatus ? m_setup.statusKeys : m_setup.typeKeys);
    return rule;
}

Json::Value BorvTaskListWidget::CreateEmptyCateg()
{
    Json::Value empty(Json::objectValue);
    empty[m_setup.statusCateg]["-1"] = 0;
    empty[m_setup.typeCateg]["-1"] = 0;
    empty["total"] = 0;
    return empty;
}

// ---- Rows ----------------------------------------------------------------------------------------

void BorvTaskListWidget::WriteRow(QStandardItem *item, int taskId, quint64 revision,
                                  const std::function<QMap<int, QVariant>()> &rolesOf)
{
    // A row already written from this revision of the task has nothing new to show.
    const auto known = m_revisions.constFind(taskId);
    if (revision != 0 && known != m_revisions.constEnd() && known.value() == revision &&
        m_rows.value(taskId) == item) {
        return;
    }
    m_revisions.insert(taskId, revision);
    QMap<int, QVariant> roles = rolesOf();
    if (item->model()) {
        // One change signal for the row, naming the roles that changed; the expanded flag stays.
        const QVariant expanded = item->data(m_setup.expandedRole);
        if (expanded.isValid()) {
            roles.insert(m_setup.expandedRole, expanded);
        }
        m_model->setItemData(item->index(), roles);
    } else {
        // An item looks its roles up one by one from the first it was given: the sort roles first,
        // since a sort of 10,000 rows reads them some 280,000 times.
        for (int sortRole : {int(BORV_SORT_ROLE_ID), int(BORV_SORT_ROLE_NAME)}) {
            if (roles.contains(sortRole)) {
                item->setData(roles.take(sortRole), sortRole);
            }
        }
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
            item->setData(it.value(), it.key());
        }
    }
    m_rows.insert(taskId, item);
}

void BorvTaskListWidget::RebuildRows(const QList<int> &ids, const RowFill &fill)
{
    // The rows leave the model in one piece and those of listed tasks come back: a row written
    // from the task's current revision is not written again, and keeps its expanded flag. The
    // rows an older rebuild had not put back yet are reused the same way.
    QHash<int, QStandardItem *> pool = std::move(m_fillPool);
    StopFill();
    if (m_model->rowCount() > 0) {
        for (QStandardItem *item : m_model->takeColumn(0)) {
            if (!item) {
                continue;
            }
            const int id = item->data(m_setup.idRole).toInt();
            // A push wrote a row for a task whose old row was still waiting: the old one goes.
            delete pool.take(id);
            pool.insert(id, item);
        }
        // Taking the column leaves its rows, without a column: back to one empty column.
        m_model->setRowCount(0);
        m_model->setColumnCount(1);
    }
    m_rows.clear();
    m_fillPool = std::move(pool);
    m_fillIds = ids;
    m_turns->Start(m_fillIds.size());
    m_fill = fill;
    FillStep();
    m_rebuilt = true;
}

void BorvTaskListWidget::FillStep()
{
    const int end = m_turns->TurnEnd();
    QList<QStandardItem *> items;
    items.reserve(end - m_turns->Next());
    for (int next = m_turns->Next(); next < end; ++next) {
        const int id = m_fillIds.at(next);
        if (m_rows.contains(id)) {
            // Written by a push since the load began.
            continue;
        }
        QStandardItem *item = m_fillPool.take(id);
        const bool made = !item;
        if (made) {
            item = new QStandardItem;
            item->setEditable(false);
            m_revisions.remove(id);
        }
        m_rows.insert(id, item);
        if (!m_fill(item, id)) {
            // A task the cache no longer holds.
            m_rows.remove(id);
            m_revisions.remove(id);
            delete item;
            continue;
        }
        items.append(item);
    }
    if (!items.isEmpty()) {
        m_model->invisibleRootItem()->appendRows(items);
    }
    if (m_turns->NextTurn(end)) {
        return;
    }
    // The old rows of tasks no longer listed.
    for (auto it = m_fillPool.constBegin(); it != m_fillPool.constEnd(); ++it) {
        m_revisions.remove(it.key());
        delete it.value();
    }
    m_fillPool.clear();
    const bool stepped = m_turns->Next() > kFillStepRows;
    StopFill();
    // The first step's load finishes in its own turn.
    if (stepped) {
        FinishLoad();
    }
}

void BorvTaskListWidget::StopFill()
{
    if (m_turns) {
        m_turns->Stop();
    }
    m_fillIds.clear();
    m_fill = RowFill();
    for (auto it = m_fillPool.constBegin(); it != m_fillPool.constEnd(); ++it) {
        m_revisions.remove(it.key());
        delete it.value();
    }
    m_fillPool.clear();
}

bool BorvTaskListWidget::IsFilling() const
{
    return m_turns && m_turns->IsWaiting();
}

void BorvTaskListWidget::CompleteFill()
{
    while (IsFilling()) {
        FillStep();
    }
}

void BorvTaskListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    if (m_firstLoad) {
        return;
    }
    emit SigMaskAll();
}

void BorvTaskListWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
}

void BorvTaskListWidget::SlotLoad(const BorvWebApiStore *, const RecordPtrList &)
{
    // The ids name the tasks of the entry; each row is written from the cache's task (read in
    // place, never copied).
    const QList<int> ids = std::move(m_loadIds);
    m_loadIds.clear();
    const RowFill fill = RowFiller();
    // A load while an older one's rows go in rebuilds: the rows shown are not yet that list.
    bool inPlace = !IsFilling() && ids.size() == m_model->rowCount();
    if (inPlace) {
        for (const int id : ids) {
            QStandardItem *item = m_rows.value(id);
            if (!item || !fill(item, id)) {
                inPlace = false;
                break;
            }
        }
    }
    if (!inPlace) {
        RebuildRows(ids, fill);
    }
    if (m_rebuilt || m_proxy->sortRole() != m_sortInfo.GetRole() || m_proxy->sortOrder() != m_sortInfo.GetOrder()) {
        m_proxy->setSortRole(m_sortInfo.GetRole());
        m_proxy->sort(0, m_sortInfo.GetOrder());
        m_rebuilt = false;
    }
    UpdateEmptyStyle();
    UpdateCategEmptyStyle();
    if (!m_firstLoad) {
        emit SigUnmaskAll();
    }
    ConnectCache();
    if (!IsFilling()) {
        FinishLoad();
    } else {
        SlotUpdateButtonStatus();
    }
}

void BorvTaskListWidget::FinishLoad()
{
    if (!m_listView->selectionModel()->hasSelection() && m_proxy->rowCount() > 0) {
        m_listView->setCurrentIndex(m_proxy->index(0, 0));
    }
    SlotUpdateButtonStatus();
    AfterLoad();
}

void BorvTaskListWidget::UpdateRowOf(int taskId, quint64 revision,
                                     const std::function<QMap<int, QVariant>()> &roles)
{
    // The cache's first task: the list it makes reads the cache, the row is then written below
    // as a list made before would have written it.
    MakeList();
    QStandardItem *item = m_rows.value(taskId);
    const bool added = !item;
    if (added) {
        item = new QStandardItem;
        item->setEditable(false);
        m_revisions.remove(taskId);
    }
    WriteRow(item, taskId, revision, roles);
    if (added) {
        m_model->appendRow(item);
    }
    ScheduleRecount();
}

bool BorvTaskListWidget::RemoveRowOf(int taskId)
{
    QStandardItem *item = m_rows.take(taskId);
    m_revisions.remove(taskId);
    m_keys.remove(taskId);
    if (item) {
        m_model->removeRow(item->row());
    }
    ScheduleRecount();
    return item != nullptr;
}

void BorvTaskListWidget::ScheduleRecount()
{
    m_recountTimer->start();
}

void BorvTaskListWidget::UpdateCategoryCount()
{
    m_recountTimer->stop();
    UpdateCutNote();
    if (!m_category) {
        // No list yet: the hint stays unless the cache holds a task now, which makes and loads one.
        UpdateEmptyStyle();
        SlotUpdateButtonStatus();
        return;
    }
    m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "-1")));
    LoadLocalDataCategory(Json::Value(Json::objectValue));
    UpdateEmptyStyle();
    UpdateCategEmptyStyle();
    SlotUpdateButtonStatus();
}

void BorvTaskListWidget::SlotUpdateFilter(const QString &strFilterText)
{
    m_filter = strFilterText;
    UpdateCategoryCount();
}

void BorvTaskListWidget::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid() || !m_proxy) {
        return;
    }
    m_proxy->setData(Index, !Index.data(m_setup.expandedRole).toBool(), m_setup.expandedRole);
    m_listView->RelayoutItem();
}

// ---- Category, sort and empty styles -------------------------------------------------------------

void BorvTaskListWidget::SetCurrentCateg(const QString &categ)
{
    m_shownCateg = categ;
    TickViewRows();
    // A list made later loads the category ticked.
    if (!m_category || m_category->GetCurrentCateg() == categ) {
        return;
    }
    m_category->SetCurrentCateg(categ);
    m_category->Load(false, false);
}

void BorvTaskListWidget::SaveSort()
{
    TickViewRows();
    // The rows shown are sorted again in place (a sort of their keys): nothing is loaded, the
    // selection stays and so does the scroll place. Rows still going in take the new order.
    if (m_proxy) {
        QScrollBar *bar = m_listView->verticalScrollBar();
        const int place = bar->value();
        m_proxy->setSortRole(m_sortInfo.GetRole());
        m_proxy->sort(0, m_sortInfo.GetOrder());
        bar->setValue(place);
    }
    // The user's choice is kept on the connected host, where the sign-in reads every list's.
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, QString::fromLatin1(m_setup.sortModule), m_sortInfo);
    }
}

void BorvTaskListWidget::SetSortRole(int role)
{
    if (role == m_sortInfo.GetRole()) {
        TickViewRows();
        return;
    }
    m_sortInfo = BorvSortInfo(role, m_sortInfo.GetOrder());
    SaveSort();
}

void BorvTaskListWidget::SetSortOrder(Qt::SortOrder order)
{
    if (order == m_sortInfo.GetOrder()) {
        TickViewRows();
        return;
    }
    m_sortInfo = BorvSortInfo(m_sortInfo.GetRole(), order);
    SaveSort();
}

bool BorvTaskListWidget::IsEmptyHintShown() const
{
    return m_emptyHint && m_stack->currentWidget() == m_emptyHint;
}

void BorvTaskListWidget::UpdateEmptyStyle()
{
    // A refused load's note says why no task shows: the invitation to add one, or the empty
    // list's hint, does not stand beside it.
    const bool none = !HasTasks() && !IsRefused();
    if (!none) {
        MakeList();
    }
    m_stack->setCurrentWidget(none ? static_cast<QWidget *>(EmptyHint()) : m_category);
    AfterEmptyStyle(none);
}

void BorvTaskListWidget::UpdateCategEmptyStyle()
{
    if (!m_page) {
        return;
    }
    m_page->ShowEmptyStyle(m_proxy->rowCount() == 0 && !IsRefused());
    m_page->UpdatePageCount(m_proxy->rowCount());
}

// ---- Selection and the delete question -----------------------------------------------------------

QModelIndexList BorvTaskListWidget::SelectedRows() const
{
    // Nothing is selected before the list is made.
    return m_listView && m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes()
                                                      : QModelIndexList();
}

QList<int> BorvTaskListWidget::GetSelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &index : SelectedRows()) {
        if (index.isValid()) {
            ids.append(index.data(m_setup.idRole).toInt());
        }
    }
    return ids;
}

BorvTickButton *BorvTaskListWidget::GetMenuEntry(const QString &name) const
{
    m_viewMenu->GetMenu();  // makes the rows
    const QHash<QString, BorvTickButton *> entries{
        {QStringLiteral("status"), m_statusEntry}, {QStringLiteral("type"), m_typeEntry},
        {QStringLiteral("name"), m_nameEntry},     {QStringLiteral("time"), m_timeEntry},
        {QStringLiteral("asc"), m_ascEntry},       {QStringLiteral("desc"), m_descEntry}};
    return entries.value(name, nullptr);
}

void BorvTaskListWidget::AskDelete(int question, int removeText, int keepText)
{
    if (!m_delBox) {
        m_delBox = BorvRadioMsgWidget::CreateRadioMsgBox(
            StrTable::LoadStr(StrTable::vtry_common_common_delete), StrTable::LoadStr(question),
            {StrTable::LoadStr(removeText), StrTable::LoadStr(keepText)}, this, SLOT(SlotDel()),
            SLOT(SlotCloseConfDelWin()), nullptr);
        m_delBox->setMinimumSize(500, 200);
    }
    m_delBox->SetCheckedIndex(0);
    OpenModalWin(this, m_delBox);
}

void BorvTaskListWidget::SlotDel()
{
    const int keep = m_delBox ? m_delBox->CheckedIndex() : 0;
    SlotSendWebApi(QStringLiteral("DeleteTask"), keep == 1 ? 1 : 0);
    SlotCloseConfDelWin();
}

void BorvTaskListWidget::SlotDelAllDeleted()
{
    SlotSendWebApi(QStringLiteral("DeleteTask"), 0);
}

void BorvTaskListWidget::SlotCloseConfDelWin()
{
    if (m_delBox) {
        m_delBox->close();
    }
}

int BorvTaskListWidget::SendTaskCommand(const QString &method, int serverId, const Json::Value &params)
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<BorvTaskListWidget>(this, &BorvTaskListWidget::SendCmdBack));
    return SendWebApi(QString::fromLatin1(m_setup.listApi), method, 1, serverId, params,
                      QSharedPointer<Destructible>(new BorvTaskListWidgetFile::TaskCmd(method)), callback, nullptr,
                      BorvWebApi::REDIRECT_NONE, false, false);
}
