#include "apps/timelapse/TimeLapseTaskListWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTimer>

#include <set>

#include "apps/timelapse/TimeLapseEditor.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "apps/timelapse/TimeLapseWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvRadioMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TimeLapseTaskListWidgetFile {

const char kStatusCateg[] = "timelapse_status";
const char kTypeCateg[] = "timelapse_type";
const char kApi[] = "BORV.Vantory.TimeLapse";
const QString kSortModule = QStringLiteral("timelapse_task");

// The records the list store holds name their task only (the rows read the task itself).
const std::set<std::string> &TaskFields()
{
    static const std::set<std::string> fields{"id"};
    return fields;
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Entry keys as decimal integers, ascending ("-1" first).
int EntryNumber(const std::string &key)
{
    bool ok = false;
    const int n = QString::fromStdString(key).toInt(&ok);
    return ok ? n : 0;
}

bool EntryCompare(std::string a, std::string b)
{
    return EntryNumber(a) < EntryNumber(b);
}

BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

// The command a reply answers.
class TaskCmd : public Destructible
{
public:
    explicit TaskCmd(const QString &method) : m_method(method) {}
    QString GetMethod() const { return m_method; }

private:
    QString m_method;
};

}  // namespace TimeLapseTaskListWidgetFile

TimeLapseTaskListWidget::TimeLapseTaskListWidget(QWidget *parent) : QWidget(parent)
{
    m_serverId = GetAppCrvId(parent);
    if (const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        m_sortInfo = info->GetSortInfo(TimeLapseTaskListWidgetFile::kSortModule);
    }
    if (m_sortInfo.GetRole() != BORV_SORT_ROLE_ID && m_sortInfo.GetRole() != BORV_SORT_ROLE_NAME) {
        m_sortInfo = BorvSortInfo(BORV_SORT_ROLE_ID, m_sortInfo.GetOrder());
    }
    m_canAdd = PrivUtils::HasMgrPriv() && PrivUtils::IsOperAllow(kOperAdd);
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        cache->RegCrvId(m_serverId);
        connect(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack, this, [this](int crvId) {
            if (crvId != m_serverId) {
                return;
            }
            UpdateCutNote();
            if (m_category) {
                m_category->Refresh();
                return;
            }
            // No list yet: the cache's tasks make and load one, or the hint stays; either way the
            // list follows the cache from now on, as a list made with the window does after this
            // load.
            // Its load masks the window as the refresh of a list made before would have.
            if (!Tasks().isEmpty()) {
                MakeList(false);
            } else {
                UpdateEmptyStyle();
                SlotUpdateButtonStatus();
            }
            ConnectCache();
        });
    }
    InitButtonBar();
    m_container = new QWidget(this);
    m_stack = new QStackedLayout(m_container);
    InitStore();
    InitEmptyHint();
    m_stack->addWidget(m_emptyHint);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    m_cutNote = new ListCutNote(this);
    column->addWidget(m_cutNote);
    column->addWidget(m_container, 1);
    UpdateCutNote();

    m_recountTimer = new QTimer(this);
    m_recountTimer->setSingleShot(true);
    m_recountTimer->setInterval(0);
    connect(m_recountTimer, &QTimer::timeout, this, &TimeLapseTaskListWidget::UpdateCategoryCount);
    RetranslateUi();

    // The saved order is the current one: these only tick its menu entries.
    SetSortRole(m_sortInfo.GetRole());
    SetSortOrder(m_sortInfo.GetOrder());
    SlotUpdateButtonStatus();
    // The category frame with the list is made when the cache first holds a task of the server
    // or a getter asks: over no task the hint stands alone. A cache still loading shows the
    // frame while it loads, so the list is made at once then.
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    if ((cache && cache->IsPreloading(m_serverId)) || !Tasks().isEmpty()) {
        MakeList();
    } else {
        UpdateEmptyStyle();
        ConnectCache();
    }
}

void TimeLapseTaskListWidget::MakeList(bool quiet)
{
    if (m_category) {
        return;
    }
    InitCategory();
    InitList();
    m_stack->addWidget(m_category);
    m_stack->setCurrentWidget(m_category);
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    m_category->SetCurrentCateg(m_shownCateg);
    // A list made with its window loaded before anyone followed its mask signals.
    m_firstLoad = quiet;
    m_category->Load(false, false);
    m_firstLoad = false;
}

void TimeLapseTaskListWidget::UpdateCutNote()
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    m_cutNote->Show(cache ? cache->GetListCut(m_serverId) : ListReplyCut(), Tasks().size());
}

BorvCategory *TimeLapseTaskListWidget::GetCategory() const
{
    const_cast<TimeLapseTaskListWidget *>(this)->MakeList();
    return m_category;
}

BorvCategoryPage *TimeLapseTaskListWidget::GetCategoryPage() const
{
    const_cast<TimeLapseTaskListWidget *>(this)->MakeList();
    return m_page;
}

BorvMultiSelectListView *TimeLapseTaskListWidget::GetListView() const
{
    const_cast<TimeLapseTaskListWidget *>(this)->MakeList();
    return m_listView;
}

QStandardItemModel *TimeLapseTaskListWidget::GetModel() const
{
    const_cast<TimeLapseTaskListWidget *>(this)->MakeList();
    return m_model;
}

QSortFilterProxyModel *TimeLapseTaskListWidget::GetProxyModel() const
{
    const_cast<TimeLapseTaskListWidget *>(this)->MakeList();
    return m_proxy;
}

TimeLapseTaskListWidget::~TimeLapseTaskListWidget()
{
    if (m_cmdReqId > 0) {
        AbortReq(m_cmdReqId);
    }
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        cache->UnregCrvId(m_serverId);
    }
    delete m_delBox.data();
}

BorvRadioMsgWidget *TimeLapseTaskListWidget::GetDeleteBox() const
{
    return m_delBox.data();
}

// ---- Building ------------------------------------------------------------------------------------

void TimeLapseTaskListWidget::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    connect(m_addBtn, &QAbstractButton::clicked, this, &TimeLapseTaskListWidget::SlotAdd);
    m_buttonBar->AddButton(m_addBtn);
    m_editBtn = new BorvButton(m_buttonBar);
    connect(m_editBtn, &QAbstractButton::clicked, this, &TimeLapseTaskListWidget::SlotEdit);
    m_buttonBar->AddButton(m_editBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &TimeLapseTaskListWidget::SlotPreDel);
    m_buttonBar->AddButton(m_deleteBtn);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new BorvButton;
    m_disableEntry = new BorvButton;
    connect(m_enableEntry, &QAbstractButton::clicked, this, [this] { SlotSendWebApi(QStringLiteral("EnableTask")); });
    connect(m_disableEntry, &QAbstractButton::clicked, this,
            [this] { SlotSendWebApi(QStringLiteral("DisableTask")); });
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);

    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    connect(m_filterBar, &BorvFilterTextBar::SigDelayTextChanged, this, &TimeLapseTaskListWidget::SlotUpdateFilter);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    InitViewMenu();
    m_buttonBar->AddRightButton(m_viewMenu);
}

void TimeLapseTaskListWidget::InitViewMenu()
{
    m_shownCateg = QString::fromLatin1(TimeLapseTaskListWidgetFile::kStatusCateg);
    m_viewMenu->SetLateRows([this] { BuildViewRows(); });
    m_viewMenu->SetDropDownType(1);
}

void TimeLapseTaskListWidget::BuildViewRows()
{
    using TimeLapseTaskListWidgetFile::Entry;
    using namespace TimeLapseTaskListWidgetFile;
    m_statusEntry = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(kStatusCateg)); });
    m_typeEntry = Entry(this, [this] { SetCurrentCateg(QString::fromLatin1(kTypeCateg)); });
    m_categMenu = new BorvRightMenuButton;
    m_categMenu->UpdateBtnList({m_statusEntry, m_typeEntry});
    m_nameEntry = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_NAME); });
    m_timeEntry = Entry(this, [this] { SetSortRole(BORV_SORT_ROLE_ID); });
    m_ascEntry = Entry(this, [this] { SetSortOrder(Qt::AscendingOrder); });
    m_descEntry = Entry(this, [this] { SetSortOrder(Qt::DescendingOrder); });
    m_sortMenu = new BorvRightMenuButton;
    m_sortMenu->UpdateBtnList({m_nameEntry, m_timeEntry, nullptr, m_ascEntry, m_descEntry});
    // The choices made so far, as the ticks would have followed them.
    m_statusEntry->setChecked(m_shownCateg == QLatin1String(kStatusCateg));
    m_typeEntry->setChecked(m_shownCateg == QLatin1String(kTypeCateg));
    m_timeEntry->setChecked(m_sortInfo.GetRole() == BORV_SORT_ROLE_ID);
    m_nameEntry->setChecked(m_sortInfo.GetRole() == BORV_SORT_ROLE_NAME);
    m_ascEntry->setChecked(m_sortInfo.GetOrder() == Qt::AscendingOrder);
    m_descEntry->setChecked(m_sortInfo.GetOrder() == Qt::DescendingOrder);
    RetranslateViewRows();
    m_viewMenu->UpdateBtnList({m_categMenu, nullptr, m_sortMenu});
}

void TimeLapseTaskListWidget::RetranslateViewRows()
{
    if (!m_categMenu) {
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

void TimeLapseTaskListWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(TimeLapseTaskListWidgetFile::kApi), QStringLiteral("ListTask"), 1);
    m_store->SetCrvId(m_serverId);
    m_store->SetBaseParams(Json::Value());
    m_store->SetStructure(QStringLiteral("task"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(TimeLapseTaskListWidgetFile::TaskFields());
    // Nothing reads the reply a second time: keeping it would copy every record on each recount.
    m_store->SetDropWebResponse(true);
    m_store->SetCheckTotalProperty(false);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &TimeLapseTaskListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &TimeLapseTaskListWidget::SlotLoad);
}

void TimeLapseTaskListWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCheckTotalCount(true);
    connect(this, &TimeLapseTaskListWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &TimeLapseTaskListWidget::SigLocalDataRecordReady, m_category,
            &BorvCategory::SlotLocalDataRecordReady);
}

void TimeLapseTaskListWidget::InitList()
{
    m_page = new BorvCategoryPage(m_category, false, false, true);
    // One page holds every task: the bar shows their number, and its refresh asks the cache.
    m_page->SetButtonBarVisible(false);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &TimeLapseTaskListWidget::SlotPageBtnClicked);
    m_listView = new BorvMultiSelectListView(m_page);
    m_listView->setObjectName(QStringLiteral("TimeLapseTaskList"));
    m_model = new QStandardItemModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(m_sortInfo.GetRole());
    m_proxy->sort(0, m_sortInfo.GetOrder());
    m_delegate = new TimeLapseTaskListDelegate(this, m_serverId);
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetExpandStatusBackupRole(TL_ROLE_ID);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
}

void TimeLapseTaskListWidget::InitEmptyHint()
{
    m_emptyHint = new BorvHintPanel(m_container);
    m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
    connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("#ADD")) {
            SlotAdd();
        }
    });
}

void TimeLapseTaskListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    RetranslateViewRows();
    if (m_canAdd) {
        m_emptyHint->SetText(FillHyperText(
            StrTable::LoadStr(StrTable::time_lapse_add_hint), QStringLiteral("#ADD"),
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        m_emptyHint->SetText(StrTable::LoadStr(StrTable::time_lapse_no_task_available));
    }
    m_filterBar->RetranslateUi();
    if (m_category) {
        m_category->RetranslateUi();
        m_page->RetranslateUi();
        m_listView->RetranslateUi();
    }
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
    if (cache) {
        const auto known = cache->constFind(task.id);
        if (known != cache->constEnd() && known.value().revision == task.revision && task.revision != 0) {
            return known.value();
        }
    }
    const TaskKeys keys{task.revision, TimeLapseUtils::GetStsCateg(task.data),
                        TimeLapseUtils::GetTypeCateg(task.data)};
    if (cache) {
        cache->insert(task.id, keys);
    }
    return keys;
}

Json::Value TimeLapseTaskListWidget::CountCategories(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus,
                                                     const QString &filter, QHash<int, TaskKeys> *cache)
{
    int all = 0;
    int status[5] = {0, 0, 0, 0, 0};
    int type[2] = {0, 0};
    for (const TimeLapseTaskInfo &task : tasks) {
        if (!IsFilterAccepted(task, filter)) {
            continue;
        }
        ++all;
        const TaskKeys keys = KeysOf(task, cache);
        if (keys.status >= 0 && keys.status < 5) {
            ++status[keys.status];
        }
        if (keys.type == 0 || keys.type == 1) {
            ++type[keys.type];
        }
    }
    Json::Value result(Json::objectValue);
    if (byStatus) {
        Json::Value &counts = result[TimeLapseTaskListWidgetFile::kStatusCateg];
        counts["-1"] = all;
        for (int categ = 0; categ < 5; ++categ) {
            counts[std::to_string(categ)] = status[categ];
        }
    } else {
        Json::Value &counts = result[TimeLapseTaskListWidgetFile::kTypeCateg];
        counts["-1"] = all;
        counts["0"] = type[0];
        counts["1"] = type[1];
    }
    return result;
}

Json::Value TimeLapseTaskListWidget::RecordsOfEntry(const QMap<int, TimeLapseTaskInfo> &tasks, bool byStatus,
                                                    int entry, const QString &filter, QHash<int, TaskKeys> *cache)
{
    Json::Value list(Json::arrayValue);
    for (const TimeLapseTaskInfo &task : tasks) {
        if (!IsFilterAccepted(task, filter)) {
            continue;
        }
        if (entry != -1) {
            const TaskKeys keys = KeysOf(task, cache);
            if ((byStatus ? keys.status : keys.type) != entry) {
                continue;
            }
        }
        Json::Value record(Json::objectValue);
        record["id"] = task.id;
        list.append(std::move(record));
    }
    Json::Value result(Json::objectValue);
    result["task"] = std::move(list);
    return result;
}

QMap<int, TimeLapseTaskInfo> TimeLapseTaskListWidget::Tasks() const
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    return cache ? cache->GetTaskMap(m_serverId) : QMap<int, TimeLapseTaskInfo>();
}

bool TimeLapseTaskListWidget::IsByStatus() const
{
    return m_shownCateg == QLatin1String(TimeLapseTaskListWidgetFile::kStatusCateg);
}

BorvWebApiStoreCallback *TimeLapseTaskListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &TimeLapseTaskListWidget::SlotLoadCallback);
    return callback;
}

Json::Value TimeLapseTaskListWidget::GetFilterParams(const Json::Value &entry)
{
    using namespace TimeLapseTaskListWidgetFile;
    Json::Value params(Json::objectValue);
    const std::string categ = JsonIn(entry, "category", "");
    const int key = EntryNumber(JsonIn(entry, "entry", ""));
    if (categ == kStatusCateg) {
        params["status"] = key;
    } else if (categ == kTypeCateg) {
        params["type"] = key;
    }
    return params;
}

Json::Value TimeLapseTaskListWidget::GetJsonCategRule()
{
    using TimeLapseTaskListWidgetFile::Parse;
    if (IsByStatus()) {
        return Parse(R"({"type": "object", "required": {"timelapse_status": {"type": "object",
            "required": {"-1": "int", "0": "int", "1": "int", "2": "int", "3": "int", "4": "int"}}}})");
    }
    return Parse(R"({"type": "object", "required": {"timelapse_type": {"type": "object",
        "required": {"-1": "int", "0": "int", "1": "int"}}}})");
}

Json::Value TimeLapseTaskListWidget::CreateEmptyCateg()
{
    return TimeLapseTaskListWidgetFile::Parse(
        R"({"timelapse_status": {"-1": 0}, "timelapse_type": {"-1": 0}, "total": 0})");
}

void TimeLapseTaskListWidget::LoadLocalDataCategory(const Json::Value &params)
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    if (cache && cache->IsPreloading(m_serverId)) {
        return;
    }
    emit SigLocalDataCategoryReady(
        JsonValuePtr(new Json::Value(CountCategories(Tasks(), IsByStatus(), m_filter, &m_keys))),
        JsonValuePtr(new Json::Value(params)));
}

void TimeLapseTaskListWidget::LoadLocalDataRecord(const Json::Value &params)
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    if (cache && cache->IsPreloading(m_serverId)) {
        return;
    }
    const int entry = JsonIn(params, IsByStatus() ? "status" : "type", -1);
    emit SigLocalDataRecordReady(
        JsonValuePtr(new Json::Value(RecordsOfEntry(Tasks(), IsByStatus(), entry, m_filter, &m_keys))),
        JsonValuePtr(new Json::Value(params)));
}

BorvCategoryDelegate::CompareFn TimeLapseTaskListWidget::GetCompareFunc()
{
    return &TimeLapseTaskListWidgetFile::EntryCompare;
}

// ---- Rows ----------------------------------------------------------------------------------------

void TimeLapseTaskListWidget::SetItemData(QStandardItem *item, const TimeLapseTaskInfo &task)
{
    // A row already written from this revision of the task has nothing new to show.
    const auto known = m_revisions.constFind(task.id);
    if (known != m_revisions.constEnd() && known.value() == task.revision && task.revision != 0 &&
        m_rows.value(task.id) == item) {
        return;
    }
    m_revisions.insert(task.id, task.revision);
    if (item->model()) {
        // One change signal for the row, naming the roles that changed; the expanded flag stays.
        QMap<int, QVariant> roles = TimeLapseUtils::ItemRoles(task.data);
        const QVariant expanded = item->data(TL_ROLE_EXPANDED);
        if (expanded.isValid()) {
            roles.insert(TL_ROLE_EXPANDED, expanded);
        }
        m_model->setItemData(item->index(), roles);
    } else {
        TimeLapseUtils::SetItemData(item, task.data);
    }
    m_rows.insert(task.id, item);
}

void TimeLapseTaskListWidget::RebuildRows(const QMap<int, TimeLapseTaskInfo> &tasks, const RecordPtrList &records)
{
    // The rows leave the model in one piece and those of listed tasks come back: a row written
    // from the task's current revision is not written again, and keeps its expanded flag.
    QHash<int, QStandardItem *> pool;
    if (m_model->rowCount() > 0) {
        for (QStandardItem *item : m_model->takeColumn(0)) {
            if (item) {
                pool.insert(item->data(TL_ROLE_ID).toInt(), item);
            }
        }
        m_model->setRowCount(0);
        m_model->setColumnCount(1);
    }
    m_rows.clear();
    QList<QStandardItem *> items;
    items.reserve(records.size());
    for (const QSharedPointer<Record> &record : records) {
        const auto task = tasks.constFind(JsonIn(record->data, "id", 0));
        if (task == tasks.constEnd()) {
            continue;
        }
        QStandardItem *item = pool.take(task.key());
        if (!item) {
            item = new QStandardItem;
            item->setEditable(false);
            m_revisions.remove(task.key());
        }
        m_rows.insert(task.key(), item);
        SetItemData(item, task.value());
        items.append(item);
    }
    for (auto it = pool.constBegin(); it != pool.constEnd(); ++it) {
        m_revisions.remove(it.key());
        delete it.value();
    }
    if (!items.isEmpty()) {
        m_model->invisibleRootItem()->appendRows(items);
    }
    m_rebuilt = true;
}

void TimeLapseTaskListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    if (m_firstLoad) {
        return;
    }
    emit SigMask();
}

void TimeLapseTaskListWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
}

void TimeLapseTaskListWidget::SlotLoad(const BorvWebApiStore *, const RecordPtrList &Records)
{
    const QMap<int, TimeLapseTaskInfo> tasks = Tasks();
    bool inPlace = Records.size() == m_model->rowCount();
    if (inPlace) {
        for (const QSharedPointer<Record> &record : Records) {
            const int id = JsonIn(record->data, "id", 0);
            QStandardItem *item = m_rows.value(id);
            const auto task = tasks.constFind(id);
            if (!item || task == tasks.constEnd()) {
                inPlace = false;
                break;
            }
            SetItemData(item, task.value());
        }
    }
    if (!inPlace) {
        RebuildRows(tasks, Records);
    }
    if (m_rebuilt || m_proxy->sortRole() != m_sortInfo.GetRole() || m_proxy->sortOrder() != m_sortInfo.GetOrder()) {
        m_proxy->setSortRole(m_sortInfo.GetRole());
        m_proxy->sort(0, m_sortInfo.GetOrder());
        m_rebuilt = false;
    }
    if (!m_listView->selectionModel()->hasSelection() && m_proxy->rowCount() > 0) {
        m_listView->setCurrentIndex(m_proxy->index(0, 0));
    }
    UpdateEmptyStyle();
    UpdateCategEmptyStyle();
    SlotUpdateButtonStatus();
    if (!m_firstLoad) {
        emit SigUnmask();
    }
    ConnectCache();
}

void TimeLapseTaskListWidget::ConnectCache()
{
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
    const QMap<int, TimeLapseTaskInfo> tasks = Tasks();
    const auto cached = tasks.constFind(TaskId);
    const TimeLapseTaskInfo task = cached != tasks.constEnd()
                                       ? cached.value()
                                       : TimeLapseTaskInfo(CrvId, TaskId, QString(), jsonTask);
    // The server's first task: the list it makes reads the cache, the row is then written below
    // as a list made before would have written it.
    MakeList();
    QStandardItem *item = m_rows.value(TaskId);
    if (!item) {
        item = new QStandardItem;
        item->setEditable(false);
        m_revisions.remove(TaskId);
        SetItemData(item, task);
        m_model->appendRow(item);
    } else {
        SetItemData(item, task);
    }
    ScheduleRecount();
}

void TimeLapseTaskListWidget::SlotRemoveTask(int CrvId, int TaskId)
{
    if (CrvId != m_serverId) {
        return;
    }
    QStandardItem *item = m_rows.take(TaskId);
    m_revisions.remove(TaskId);
    m_keys.remove(TaskId);
    if (!item) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_ERROR, "Delete know task [%d]", TaskId);
    } else {
        m_model->removeRow(item->row());
    }
    ScheduleRecount();
}

void TimeLapseTaskListWidget::ScheduleRecount()
{
    m_recountTimer->start();
}

void TimeLapseTaskListWidget::UpdateCategoryCount()
{
    m_recountTimer->stop();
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

void TimeLapseTaskListWidget::SlotUpdateFilter(const QString &strFilterText)
{
    m_filter = strFilterText;
    UpdateCategoryCount();
}

void TimeLapseTaskListWidget::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid() || !m_proxy) {
        return;
    }
    m_proxy->setData(Index, !Index.data(TL_ROLE_EXPANDED).toBool(), TL_ROLE_EXPANDED);
    m_listView->RelayoutItem();
}

void TimeLapseTaskListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    if (Button != PAGEBAR_BTN_REFRESH) {
        return;
    }
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        cache->Load(m_serverId);
    }
}

// ---- Category, sort and empty styles -------------------------------------------------------------

void TimeLapseTaskListWidget::SetCurrentCateg(const QString &categ)
{
    m_shownCateg = categ;
    if (m_statusEntry) {
        m_statusEntry->setChecked(categ == QLatin1String(TimeLapseTaskListWidgetFile::kStatusCateg));
        m_typeEntry->setChecked(categ == QLatin1String(TimeLapseTaskListWidgetFile::kTypeCateg));
    }
    // A list made later loads the category ticked.
    if (!m_category || m_category->GetCurrentCateg() == categ) {
        return;
    }
    m_category->SetCurrentCateg(categ);
    m_category->Load(false, false);
}

void TimeLapseTaskListWidget::SetSortRole(int role)
{
    if (m_timeEntry) {
        m_timeEntry->setChecked(role == BORV_SORT_ROLE_ID);
        m_nameEntry->setChecked(role == BORV_SORT_ROLE_NAME);
    }
    if (role == m_sortInfo.GetRole()) {
        return;
    }
    m_sortInfo = BorvSortInfo(role, m_sortInfo.GetOrder());
    if (m_category) {
        m_category->Refresh();
    }
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(m_serverId, TimeLapseTaskListWidgetFile::kSortModule, m_sortInfo);
    }
}

void TimeLapseTaskListWidget::SetSortOrder(Qt::SortOrder order)
{
    if (m_ascEntry) {
        m_ascEntry->setChecked(order == Qt::AscendingOrder);
        m_descEntry->setChecked(order == Qt::DescendingOrder);
    }
    if (order == m_sortInfo.GetOrder()) {
        return;
    }
    m_sortInfo = BorvSortInfo(m_sortInfo.GetRole(), order);
    if (m_category) {
        m_category->Refresh();
    }
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(m_serverId, TimeLapseTaskListWidgetFile::kSortModule, m_sortInfo);
    }
}

bool TimeLapseTaskListWidget::IsEmptyHintShown() const
{
    return m_stack->currentWidget() == m_emptyHint;
}

bool TimeLapseTaskListWidget::IsRefused() const
{
    const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    return cache && cache->GetListCut(m_serverId).GetState() == ListReplyCut::Refused;
}

void TimeLapseTaskListWidget::UpdateEmptyStyle()
{
    // A refused load's note says why no task shows: the invitation to add one, or the empty
    // list's hint, does not stand beside it.
    const bool none = Tasks().isEmpty() && !IsRefused();
    if (!none) {
        MakeList();
    }
    m_stack->setCurrentWidget(none ? static_cast<QWidget *>(m_emptyHint) : m_category);
}

void TimeLapseTaskListWidget::UpdateCategEmptyStyle()
{
    if (!m_page) {
        return;
    }
    m_page->ShowEmptyStyle(m_proxy->rowCount() == 0 && !IsRefused());
    m_page->UpdatePageCount(m_proxy->rowCount());
}

// ---- Selection and commands ----------------------------------------------------------------------

QList<int> TimeLapseTaskListWidget::GetSelectedIds() const
{
    QList<int> ids;
    if (!m_listView || !m_listView->selectionModel()) {
        return ids;
    }
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        if (index.row() >= 0 && index.column() >= 0) {
            ids.append(index.data(TL_ROLE_ID).toInt());
        }
    }
    return ids;
}

bool TimeLapseTaskListWidget::SelectTasks(const QList<int> &taskIds)
{
    MakeList();
    QItemSelection selection;
    for (int id : taskIds) {
        const QStandardItem *item = m_rows.value(id);
        if (!item) {
            return false;
        }
        const QModelIndex index = m_proxy->mapFromSource(item->index());
        selection.select(index, index);
    }
    m_listView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!taskIds.isEmpty()) {
        m_listView->selectionModel()->setCurrentIndex(m_proxy->mapFromSource(m_rows.value(taskIds.first())->index()),
                                                      QItemSelectionModel::NoUpdate);
    }
    SlotUpdateButtonStatus();
    return true;
}

BorvTickButton *TimeLapseTaskListWidget::GetMenuEntry(const QString &name) const
{
    m_viewMenu->GetMenu();  // makes the rows
    const QHash<QString, BorvTickButton *> entries{
        {QStringLiteral("status"), m_statusEntry}, {QStringLiteral("type"), m_typeEntry},
        {QStringLiteral("name"), m_nameEntry},     {QStringLiteral("time"), m_timeEntry},
        {QStringLiteral("asc"), m_ascEntry},       {QStringLiteral("desc"), m_descEntry}};
    return entries.value(name, nullptr);
}

void TimeLapseTaskListWidget::SlotUpdateButtonStatus()
{
    const bool mgr = PrivUtils::HasMgrPriv();
    const bool edit = mgr && PrivUtils::IsOperAllow(kOperEdit);
    const bool add = mgr && PrivUtils::IsOperAllow(kOperAdd);
    const QModelIndexList rows = m_listView && m_listView->selectionModel()
                                     ? m_listView->selectionModel()->selectedIndexes()
                                     : QModelIndexList();
    const int n = rows.size();
    bool someEnabled = false;
    bool someDisabled = false;
    bool someDeleted = false;
    for (const QModelIndex &row : rows) {
        (row.data(TL_ROLE_ENABLED).toBool() ? someEnabled : someDisabled) = true;
        someDeleted = someDeleted || row.data(TL_ROLE_DELETED).toBool();
    }
    const bool configuring = n > 0 && rows.first().data(TL_ROLE_CONFIGURING).toBool();
    const bool migrating = n > 0 && rows.first().data(TL_ROLE_MIGRATING).toBool();
    const bool enableMenu = edit && n >= 1 && !someDeleted;
    m_addBtn->setEnabled(add);
    m_deleteBtn->setEnabled(add && n >= 1);
    m_editBtn->setEnabled(edit && n == 1 && !someDeleted && !configuring && !migrating);
    m_enableMenu->setEnabled(enableMenu);
    m_enableEntry->setEnabled(enableMenu && someDisabled);
    m_disableEntry->setEnabled(enableMenu && someEnabled);
    m_viewMenu->setEnabled(!Tasks().isEmpty());
}

void TimeLapseTaskListWidget::SlotAdd()
{
    BorvAppWindow *app = GetAppWindow(this);
    if (!app) {
        return;
    }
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
    // Nothing is selected before the list is made.
    const QModelIndexList rows =
        m_listView ? m_listView->selectionModel()->selectedIndexes() : QModelIndexList();
    if (rows.size() != 1) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Should not open editor when more than one item selected");
        return;
    }
    BorvAppWindow *app = GetAppWindow(this);
    const int taskId = rows.first().data(TL_ROLE_ID).toInt();
    if (TimeLapseEditor *open = m_editors.value(taskId)) {
        open->Show(app);
        return;
    }
    if (rows.first().data(TL_ROLE_MIGRATING).toBool() || !app) {
        return;
    }
    auto *editor = new TimeLapseEditor(app, taskId);
    editor->SetAnchorWidget(app);
    connect(editor, &BorvBaseWindow::SigClose, this, [this, taskId] { m_editors.remove(taskId); });
    m_editors.insert(taskId, editor);
    editor->Show(app);
}

void TimeLapseTaskListWidget::SlotPreDel()
{
    // Nothing is selected before the list is made.
    const QModelIndexList rows =
        m_listView ? m_listView->selectionModel()->selectedIndexes() : QModelIndexList();
    if (rows.isEmpty()) {
        return;
    }
    bool allDeleted = true;
    for (const QModelIndex &row : rows) {
        allDeleted = allDeleted && row.data(TL_ROLE_DELETED).toBool();
    }
    if (allDeleted) {
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::time_lapse_del_deleted_task),
                                                           ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
            connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotDelAllDeleted()));
        }
        return;
    }
    if (!m_delBox) {
        m_delBox = BorvRadioMsgWidget::CreateRadioMsgBox(
            StrTable::LoadStr(StrTable::vtry_common_common_delete), StrTable::LoadStr(StrTable::time_lapse_confirm_del_task),
            {StrTable::LoadStr(StrTable::camera_camera_del_remove_event),
             StrTable::LoadStr(StrTable::camera_camera_del_keep_event)},
            this, SLOT(SlotDel()), SLOT(SlotCloseConfDelWin()), nullptr);
        m_delBox->setMinimumSize(500, 200);
    }
    m_delBox->SetCheckedIndex(0);
    OpenModalWin(this, m_delBox);
}

void TimeLapseTaskListWidget::SlotDel()
{
    const int keep = m_delBox ? m_delBox->CheckedIndex() : 0;
    SlotSendWebApi(QStringLiteral("DeleteTask"), keep < 0 ? 0 : keep);
    SlotCloseConfDelWin();
}

void TimeLapseTaskListWidget::SlotDelAllDeleted()
{
    SlotSendWebApi(QStringLiteral("DeleteTask"), 0);
}

void TimeLapseTaskListWidget::SlotCloseConfDelWin()
{
    if (m_delBox) {
        m_delBox->close();
    }
}

Json::Value TimeLapseTaskListWidget::CommandParams(const QString &method, const QList<int> &ids, int keepRec)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    Json::Value params(Json::objectValue);
    params["id"] = texts.join(QLatin1Char(',')).toStdString();
    params["keepRec"] = method == QLatin1String("DeleteTask") ? keepRec : 0;
    return params;
}

void TimeLapseTaskListWidget::SlotSendWebApi(QString strMethod, int KeepRec)
{
    emit SigMask();
    if (m_cmdReqId > 0) {
        AbortReq(m_cmdReqId);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<TimeLapseTaskListWidget>(this, &TimeLapseTaskListWidget::SendCmdBack));
    m_cmdReqId = SendWebApi(QString::fromLatin1(TimeLapseTaskListWidgetFile::kApi), strMethod, 1, m_serverId,
                            CommandParams(strMethod, GetSelectedIds(), KeepRec),
                            QSharedPointer<Destructible>(new TimeLapseTaskListWidgetFile::TaskCmd(strMethod)),
                            callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void TimeLapseTaskListWidget::SendCmdBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_cmdReqId = 0;
    emit SigUnmask();
    if (!success) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Time lapse task command failed");
        // A refusal would otherwise look like success: the list shows the cache unchanged.
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    if (m_serverId > 0) {
        if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
            cache->Load(m_serverId);
        }
    }
}
