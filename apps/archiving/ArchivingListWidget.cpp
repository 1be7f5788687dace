#include "apps/archiving/ArchivingListWidget.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QSignalMapper>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTimer>

#include <set>

#include "apps/archiving/ArchBatchEditHelper.h"
#include "apps/archiving/ArchBatchEditWizard.h"
#include "apps/archiving/ArchivingAppIcon.h"
#include "apps/archiving/ArchivingListDelegate.h"
#include "apps/archiving/ArchivingEditor.h"
#include "apps/archiving/ArchivingWizard.h"
#include "apps/archiving/BandwidthControlApp.h"
#include "apps/recording/ArchRecApp.h"
#include "apps/timeline/TimelineWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/window/BorvRadioMsgWidget.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/button/BorvTickButton.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/label/ListCutNote.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace ArchivingListWidgetFile {

const char kStatusCateg[] = "archiving_status";
const char kTypeCateg[] = "archiving_type";
const QString kSortModule = QStringLiteral("archive_task");
const char kApi[] = "BORV.Vantory.Archiving.Pull";

// Names the command a reply answers.
class TaskCmd : public Destructible
{
public:
    explicit TaskCmd(const QString &method) : m_method(method) {}
    QString GetMethod() const { return m_method; }

private:
    QString m_method;
};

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

int EntryRank(const std::string &entry)
{
    if (entry == "0") {
        return 1;
    }
    if (entry == "1") {
        return 2;
    }
    if (entry == "2") {
        return 3;
    }
    return 4;
}

bool StatusCategCompare(std::string a, std::string b)
{
    return EntryRank(a) < EntryRank(b);
}

bool TypeCategCampare(std::string a, std::string b)
{
    return a == "1" && b != "1";
}

BorvTickButton *Entry(QObject *receiver, std::function<void()> action)
{
    auto *entry = new BorvTickButton(QString());
    QObject::connect(entry, &QAbstractButton::clicked, receiver, std::move(action));
    return entry;
}

QString EmptyHintText()
{
    return FillHyperText(
        StrTable::LoadStr(StrTable::archive_empty_hint), QStringLiteral("#ADD"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

}  // namespace ArchivingListWidgetFile

ArchivingListWidget::ArchivingListWidget(QWidget *parent) : QWidget(parent)
{
    m_clock = [] {
        const TimeInfo *time = GlobalStore::GetTimeInfo();
        return time ? time->CurrentServerDateTime() : QDateTime::currentDateTime();
    };
    if (const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        m_sortInfo = info->GetSortInfo(ArchivingListWidgetFile::kSortModule);
    }
    if (m_sortInfo.GetRole() != BORV_SORT_ROLE_ID && m_sortInfo.GetRole() != BORV_SORT_ROLE_NAME) {
        m_sortInfo = BorvSortInfo(BORV_SORT_ROLE_ID, m_sortInfo.GetOrder());
    }
    InitButtonBar();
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
    UpdateCutNote();

    m_speedTimer = new QTimer(this);
    m_speedTimer->setInterval(kSpeedLimitTimerMs);
    connect(m_speedTimer, &QTimer::timeout, this, &ArchivingListWidget::SlotUpdateSpeedLimit);
    m_recountTimer = new QTimer(this);
    m_recountTimer->setSingleShot(true);
    m_recountTimer->setInterval(0);
    connect(m_recountTimer, &QTimer::timeout, this, &ArchivingListWidget::UpdateCategoryCount);
    RetranslateUi();
    // The saved order is the current one: these only tick its menu entries.
    SetSortRole(m_sortInfo.GetRole());
    SetSortOrder(m_sortInfo.GetOrder());
    // The hint standing for a list without tasks and the category frame with the list are the
    // stack's pages, each made when first shown or asked for: over no task the hint stands
    // alone, and the store's first task makes the list.
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    if (arch && arch->HasArchTask()) {
        MakeList();
    } else {
        UpdateEmptyStyle();
        SlotUpdateButtonStatus();
        ConnectStore();
    }
}

ArchivingListWidget::~ArchivingListWidget()
{
    m_speedTimer->stop();
    delete m_delBox.data();
}

BorvRadioMsgWidget *ArchivingListWidget::GetDeleteBox() const
{
    return m_delBox.data();
}

// ---- Building ------------------------------------------------------------------------------------

void ArchivingListWidget::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(m_buttonBar);
    connect(m_addBtn, &QAbstractButton::clicked, this, &ArchivingListWidget::SlotAdd);
    m_buttonBar->AddButton(m_addBtn);
    m_deleteBtn = new BorvButton(m_buttonBar);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &ArchivingListWidget::SlotPreDel);
    m_buttonBar->AddButton(m_deleteBtn);
    m_editMenu = new BorvMenuButton(m_buttonBar);
    m_editEntry = new BorvButton;
    connect(m_editEntry, &QAbstractButton::clicked, this, &ArchivingListWidget::SlotEdit);
    m_batchEntry = new BorvButton;
    connect(m_batchEntry, &QAbstractButton::clicked, this, &ArchivingListWidget::SlotBatchEdit);
    m_editMenu->UpdateBtnList({m_editEntry, m_batchEntry});
    m_buttonBar->AddButton(m_editMenu);
    m_enableMenu = new BorvMenuButton(m_buttonBar);
    m_enableEntry = new BorvButton;
    m_disableEntry = new BorvButton;
    m_enableMapper = new QSignalMapper(this);
    connect(m_enableEntry, &QAbstractButton::clicked, m_enableMapper, qOverload<>(&QSignalMapper::map));
    connect(m_disableEntry, &QAbstractButton::clicked, m_enableMapper, qOverload<>(&QSignalMapper::map));
    m_enableMapper->setMapping(m_enableEntry, QStringLiteral("EnableTask"));
    m_enableMapper->setMapping(m_disableEntry, QStringLiteral("DisableTask"));
    connect(m_enableMapper, &QSignalMapper::mappedString, this, [this](const QString &method) { SlotSendWebApi(method); });
    m_enableMenu->UpdateBtnList({m_enableEntry, m_disableEntry});
    m_buttonBar->AddButton(m_enableMenu);
    m_filterBar = new BorvFilterTextBar(m_buttonBar, false, VTYPE_NONE);
    connect(m_filterBar, &BorvFilterTextBar::SigDelayTextChanged, this,
            &ArchivingListWidget::SlotUpdateFilter);
    m_buttonBar->AddRightButton(m_filterBar);
    m_viewMenu = new BorvMenuButton(m_buttonBar);
    InitViewMenu();
    m_buttonBar->AddRightButton(m_viewMenu);
}

void ArchivingListWidget::InitViewMenu()
{
    // The category and sort entries are made with the menu, when it is first opened or asked for.
    m_viewMenu->SetLateRows([this] { BuildViewRows(); });
    m_viewMenu->SetDropDownType(1);
}

void ArchivingListWidget::BuildViewRows()
{
    using ArchivingListWidgetFile::Entry;
    using namespace ArchivingListWidgetFile;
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
    // Ticked as the choices made so far left them, and worded.
    TickViewRows();
    RetranslateViewRows();
    m_viewMenu->UpdateBtnList({m_categMenu, nullptr, m_sortMenu});
}

void ArchivingListWidget::TickViewRows()
{
    if (!m_statusEntry) {
        return;
    }
    using namespace ArchivingListWidgetFile;
    m_statusEntry->setChecked(m_tickedCateg == QLatin1String(kStatusCateg));
    m_typeEntry->setChecked(m_tickedCateg == QLatin1String(kTypeCateg));
    m_timeEntry->setChecked(m_sortInfo.GetRole() == BORV_SORT_ROLE_ID);
    m_nameEntry->setChecked(m_sortInfo.GetRole() == BORV_SORT_ROLE_NAME);
    m_ascEntry->setChecked(m_sortInfo.GetOrder() == Qt::AscendingOrder);
    m_descEntry->setChecked(m_sortInfo.GetOrder() == Qt::DescendingOrder);
}

void ArchivingListWidget::RetranslateViewRows()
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

void ArchivingListWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QStringLiteral("BORV.Vantory.Archiving.Pull"), QStringLiteral("ListTask"), 1);
    m_store->SetBaseParams(Json::Value());
    m_store->SetStructure(QStringLiteral("task"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(ArchivingListWidgetFile::TaskFields());
    // Nothing reads the reply a second time: keeping it would copy every record on each recount.
    m_store->SetDropWebResponse(true);
    m_store->SetCheckTotalProperty(false);
    m_store->SetMaxRecords(BorvArchivingInfo::kMaxTasks);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &ArchivingListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &ArchivingListWidget::SlotLoad);
}

void ArchivingListWidget::InitCategory()
{
    m_category = new BorvCategory(m_container, CATEG_ONE_LAYER);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCheckTotalCount(true);
    connect(this, &ArchivingListWidget::SigLocalDataCategoryReady, m_category,
            &BorvCategory::SlotLocalDataCategoryReady);
    connect(this, &ArchivingListWidget::SigLocalDataRecordReady, m_category,
            &BorvCategory::SlotLocalDataRecordReady);
}

void ArchivingListWidget::InitList()
{
    m_page = new BorvCategoryPage(m_category, true, false, true);
    // One page holds every task: the bar shows only their number, and its refresh asks the
    // server for the tasks again (the rows follow the store's change signals).
    m_page->SetButtonBarVisible(false);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [](PAGEBAR_BUTTON button) {
        BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
        if (button == PAGEBAR_BTN_REFRESH && arch) {
            arch->SlotLoad();
        }
    });
    m_listView = new BorvMultiSelectListView(m_page);
    m_model = new QStandardItemModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(m_sortInfo.GetRole());
    m_proxy->sort(0, m_sortInfo.GetOrder());
    m_delegate = new ArchivingListDelegate(this);
    m_delegate->SetIconBorderVisible(false);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_listView->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_listView->SetExpandStatusBackupRole(ARCHIVING_ROLE_ID);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    connect(m_delegate, &ArchivingListDelegate::SigServerChangedClicked, this,
            &ArchivingListWidget::SlotEdit);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuSeparator();
    m_listView->AddContextMenuItem(StrTable::vtry_common_batch_edit, m_batchEntry);
    m_page->SetGridWidget(m_listView);
    m_category->SetContentWidget(m_page);
    InitTabPanel();
}

void ArchivingListWidget::InitTabPanel()
{
    const Skin *skin = GetSkinInstance();
    QWidget *tab = m_page->CreateTab(StrTable::desktop_user_app);
    m_appScroll = new BorvScrollArea(tab, true);
    m_appScroll->setWidgetResizable(true);
    m_page->SetTabHeight(skin->GetInt(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::APP_PANEL_HEIGHT));
    m_page->AddContentToTab(m_appScroll, StrTable::desktop_user_app);
    m_page->RestoreTabCollapsed();
    UpdateTabPanel(false);
}

void ArchivingListWidget::BuildAppHolder()
{
    if (m_appHolder) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    m_appHolder = new QWidget(m_appScroll->viewport());
    auto *flow = new BorvFlowLayout(m_appHolder, 0, 0, true);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(0);
    flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const struct
    {
        BORV_APP type;
        void (ArchivingListWidget::*slot)();
    } icons[] = {{APP_EVENT, &ArchivingListWidget::SlotLaunchRecApp},
                 {APP_TIMELINE, &ArchivingListWidget::SlotLaunchTimelineApp},
                 {APP_BANDWIDTH_CONTROL, &ArchivingListWidget::SlotLaunchBandwidthApp}};
    for (const auto &icon : icons) {
        auto *button = new ArchivingAppIcon(m_appHolder, BorvAppFactory::GetAppIconPath(icon.type, 48),
                                            BorvAppFactory::GetAppTitle(icon.type));
        connect(button, &QAbstractButton::clicked, this, icon.slot);
        button->setEnabled(false);
        flow->addWidget(button);
        m_appIcons << button;
    }
    m_appHolder->setMinimumHeight(skin->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::APP_LIST_WIDGET_HEIGHT).height());
    m_appScroll->setWidget(m_appHolder);
    // As with no single task selected; UpdateTabPanel() shows and enables them.
    m_appHolder->setVisible(false);
}

const QList<ArchivingAppIcon *> &ArchivingListWidget::GetAppIcons()
{
    BuildAppHolder();
    return m_appIcons;
}

QWidget *ArchivingListWidget::GetAppHolder()
{
    BuildAppHolder();
    return m_appHolder;
}

void ArchivingListWidget::UpdateTabPanel(bool one)
{
    // The launch icons are made with the first single selection: no selection shows the tab's
    // empty look, with or without them.
    if (one) {
        BuildAppHolder();
    }
    for (ArchivingAppIcon *icon : m_appIcons) {
        icon->setEnabled(one);
    }
    if (m_appHolder) {
        m_appHolder->setVisible(one);
    }
    if (m_page) {
        m_page->ShowTabEmptyStyle(!one);
    }
}

BorvHintPanel *ArchivingListWidget::GetEmptyHint()
{
    if (!m_emptyHint) {
        m_emptyHint = new BorvHintPanel(m_container);
        m_emptyHint->SetIcon(ICON_TYPE_EXCLAMATION);
        m_emptyHint->SetText(ArchivingListWidgetFile::EmptyHintText());
        connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, &ArchivingListWidget::SlotAdd);
        m_stack->addWidget(m_emptyHint);
    }
    return m_emptyHint;
}

void ArchivingListWidget::MakeList()
{
    if (m_category) {
        return;
    }
    InitCategory();
    InitList();
    m_stack->addWidget(m_category);
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_listView->RetranslateUi();
    m_category->SetCurrentCateg(m_tickedCateg);
    // A list made with its window loaded before anyone followed its mask signals.
    m_firstLoad = true;
    m_category->Load(false, false);
    m_firstLoad = false;
}

BorvCategory *ArchivingListWidget::GetCategory()
{
    MakeList();
    return m_category;
}

BorvCategoryPage *ArchivingListWidget::GetCategoryPage()
{
    MakeList();
    return m_page;
}

BorvMultiSelectListView *ArchivingListWidget::GetListView()
{
    MakeList();
    return m_listView;
}

ArchivingListDelegate *ArchivingListWidget::GetDelegate()
{
    MakeList();
    return m_delegate;
}

QStandardItemModel *ArchivingListWidget::GetModel()
{
    MakeList();
    return m_model;
}

QSortFilterProxyModel *ArchivingListWidget::GetProxyModel()
{
    MakeList();
    return m_proxy;
}

void ArchivingListWidget::RetranslateUi()
{
    m_addBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_deleteBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_editMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_editEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_batchEntry->setText(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    m_enableMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_enableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_enable));
    m_disableEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_disable));
    RetranslateViewRows();
    if (m_emptyHint) {
        m_emptyHint->SetText(ArchivingListWidgetFile::EmptyHintText());
    }
    m_filterBar->RetranslateUi();
    if (m_category) {
        m_category->RetranslateUi();
        m_page->RetranslateUi();
        m_listView->RetranslateUi();
    }
}

void ArchivingListWidget::SetServerClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

// ---- Counts and records --------------------------------------------------------------------------

bool ArchivingListWidget::IsFilterTextBarAccepted(const ArchivingTaskData &task, const QString &filter)
{
    if (filter.isEmpty()) {
        return true;
    }
    return task.name.contains(filter, Qt::CaseInsensitive) ||
           ArchivingListWidgetFile::Text(task.data, "hostname").contains(filter, Qt::CaseInsensitive);
}

ArchivingListWidget::TaskKeys ArchivingListWidget::KeysOf(const ArchivingTaskData &task, QHash<int, TaskKeys> *cache)
{
    if (cache) {
        const auto known = cache->constFind(task.id);
        if (known != cache->constEnd() && known.value().revision == task.revision) {
            return known.value();
        }
    }
    const TaskKeys keys{task.revision, ArchivingUtil::GetStsCateg(task.data), JsonIn(task.data, "type", -1)};
    if (cache) {
        cache->insert(task.id, keys);
    }
    return keys;
}

Json::Value ArchivingListWidget::CountCategories(const QMap<int, ArchivingTaskData> &tasks, bool byStatus,
                                                 const QString &filter, QHash<int, TaskKeys> *cache)
{
    int excluded = 0;
    int counts[5] = {0, 0, 0, 0, 0};
    int oneTime = 0;
    int other = 0;
    for (const ArchivingTaskData &task : tasks) {
        if (!IsFilterTextBarAccepted(task, filter)) {
            ++excluded;
        } else if (byStatus) {
            ++counts[KeysOf(task, cache).categ];
        } else if (ArchivingUtil::IsOneTimeType(KeysOf(task, cache).type)) {
            ++oneTime;
        } else {
            ++other;
        }
    }
    Json::Value result(Json::objectValue);
    const int all = tasks.size() - excluded;
    if (byStatus) {
        Json::Value &status = result[ArchivingListWidgetFile::kStatusCateg];
        status["-1"] = all;
        for (int categ = 0; categ < 5; ++categ) {
            status[std::to_string(categ)] = counts[categ];
        }
    } else {
        Json::Value &type = result[ArchivingListWidgetFile::kTypeCateg];
        type["-1"] = all;
        type["1"] = oneTime;
        type["3"] = other;
    }
    return result;
}

Json::Value ArchivingListWidget::RecordsOfEntry(const QMap<int, ArchivingTaskData> &tasks, bool byStatus,
                                                int entry, const QString &filter, QHash<int, TaskKeys> *cache)
{
    Json::Value list(Json::arrayValue);
    for (const ArchivingTaskData &task : tasks) {
        if (!IsFilterTextBarAccepted(task, filter)) {
            continue;
        }
        bool in = entry == -1;
        if (!in && byStatus) {
            in = KeysOf(task, cache).categ == entry;
        } else if (!in) {
            const int type = KeysOf(task, cache).type;
            in = entry == 1 ? ArchivingUtil::IsOneTimeType(type) : type == 3;
        }
        if (in) {
            Json::Value record(Json::objectValue);
            record["id"] = task.id;
            list.append(std::move(record));
        }
    }
    Json::Value result(Json::objectValue);
    result["task"] = list.empty() ? Json::Value() : std::move(list);
    return result;
}

bool ArchivingListWidget::IsByStatus() const
{
    return m_tickedCateg == QLatin1String(ArchivingListWidgetFile::kStatusCateg);
}

void ArchivingListWidget::LoadLocalDataCategory(const Json::Value &params)
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const QMap<int, ArchivingTaskData> tasks = arch ? arch->GetTaskMap() : QMap<int, ArchivingTaskData>();
    emit SigLocalDataCategoryReady(
        JsonValuePtr(new Json::Value(CountCategories(tasks, IsByStatus(), m_filter, &m_keys))),
        JsonValuePtr(new Json::Value(params)));
}

void ArchivingListWidget::LoadLocalDataRecord(const Json::Value &params)
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const QMap<int, ArchivingTaskData> tasks = arch ? arch->GetTaskMap() : QMap<int, ArchivingTaskData>();
    const bool byStatus = IsByStatus();
    const int entry = JsonIn(params, byStatus ? "status" : "type", -1);
    emit SigLocalDataRecordReady(
        JsonValuePtr(new Json::Value(RecordsOfEntry(tasks, byStatus, entry, m_filter, &m_keys))),
        JsonValuePtr(new Json::Value(params)));
}

BorvWebApiStoreCallback *ArchivingListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &ArchivingListWidget::SlotLoadCallback);
    return callback;
}

Json::Value ArchivingListWidget::GetFilterParams(const Json::Value &entry)
{
    const std::string categ = JsonIn(entry, "category", "");
    const int key = QString::fromStdString(JsonIn(entry, "entry", "-1")).toInt();
    Json::Value params(Json::objectValue);
    if (categ == ArchivingListWidgetFile::kStatusCateg) {
        params["status"] = key;
    } else if (categ == ArchivingListWidgetFile::kTypeCateg) {
        params["type"] = key;
    } else {
        return Json::Value();
    }
    return params;
}

Json::Value ArchivingListWidget::GetJsonCategRule()
{
    using ArchivingListWidgetFile::Parse;
    if (IsByStatus()) {
        return Parse(R"({"type":"object","required":{"archiving_status":{"type":"object",
            "required":{"-1":"int","0":"int","1":"int","2":"int","4":"int"}}}})");
    }
    return Parse(R"({"type":"object","required":{"archiving_type":{"type":"object",
        "required":{"-1":"int","1":"int","3":"int"}}}})");
}

Json::Value ArchivingListWidget::CreateEmptyCateg()
{
    return ArchivingListWidgetFile::Parse(
        R"({"archiving_status":{"-1":0},"archiving_type":{"-1":0},"total":0})");
}

BorvCategoryDelegate::CompareFn ArchivingListWidget::GetCompareFunc()
{
    if (m_category->GetCurrentCateg() == QLatin1String(ArchivingListWidgetFile::kStatusCateg)) {
        return &ArchivingListWidgetFile::StatusCategCompare;
    }
    return &ArchivingListWidgetFile::TypeCategCampare;
}

// ---- Rows ----------------------------------------------------------------------------------------

int ArchivingListWidget::ScheduleIndex(const QDateTime &time)
{
    return (time.date().dayOfWeek() % 7) * 48 + time.time().hour() * 2 + time.time().minute() / 30;
}

QString ArchivingListWidget::SpeedLimitText(const QDateTime &time, const QString &bwSchedule, int limit1,
                                            int limit2)
{
    const int index = ScheduleIndex(time);
    const QChar slot = index >= 0 && index < bwSchedule.size() ? bwSchedule.at(index) : QChar();
    const int value = slot.isDigit() ? slot.digitValue() : 0;
    if (value == 2) {
        return ArchivingUtil::GetSpeedStringFromKb(limit1);
    }
    if (value == 3) {
        return ArchivingUtil::GetSpeedStringFromKb(limit2);
    }
    return StrTable::LoadStr(StrTable::archive_unlimited);
}

QMap<int, QVariant> ArchivingListWidget::ItemRoles(const Json::Value &record, const QDateTime &now)
{
    using ArchivingListWidgetFile::Text;
    QMap<int, QVariant> roles;
    const int id = JsonIn(record, "id", 0);
    const QString name = Text(record, "name");
    const QString bwSchedule = Text(record, "bwSchedule");
    const int limit1 = JsonIn(record, "bandwidthLimit1", 0);
    const int limit2 = JsonIn(record, "bandwidthLimit2", 0);
    roles[ARCHIVING_ROLE_ID] = id;
    roles[ARCHIVING_ROLE_NAME] = name;
    roles[ARCHIVING_ROLE_HOSTNAME] = Text(record, "hostname");
    roles[ARCHIVING_ROLE_PORT] = JsonIn(record, "port", 0);
    roles[ARCHIVING_ROLE_TYPE] = JsonIn(record, "type", 0);
    roles[ARCHIVING_ROLE_STATUS] = JsonIn(record, "status", 0);
    roles[ARCHIVING_ROLE_ENABLED] = JsonIn(record, "enabled", false);
    roles[ARCHIVING_ROLE_DELETED] = JsonIn(record, "deleted", false);
    roles[ARCHIVING_ROLE_MIGRATING] = JsonIn(record, "migrating", false);
    roles[ARCHIVING_ROLE_CONFIGURING] = JsonIn(record, "configuring", false);
    roles[ARCHIVING_ROLE_STORAGE_AVAILABLE] = JsonIn(record, "storageAvailable", false);
    roles[ARCHIVING_ROLE_PROGRESS_PERCENT] = JsonIn(record, "progressPercent", 0);
    roles[ARCHIVING_ROLE_TRANSMISSION_SPEED] = JsonIn(record, "transmissionSpeed", 0);
    roles[ARCHIVING_ROLE_BANDWIDTH_LIMIT1] = limit1;
    roles[ARCHIVING_ROLE_BANDWIDTH_LIMIT2] = limit2;
    roles[ARCHIVING_ROLE_BW_SCHEDULE] = bwSchedule;
    roles[ARCHIVING_ROLE_CUR_SPEED_LIMIT] = SpeedLimitText(now, bwSchedule, limit1, limit2);
    const Json::Value *cameras = VTRYJson::FindMember(record, "cameras");
    if (cameras && cameras->isArray()) {
        roles[ARCHIVING_ROLE_CAMERA_COUNT] = static_cast<unsigned>(cameras->size());
    }
    roles[ARCHIVING_ROLE_STORAGE_PATH] = Text(record, "storagePath");
    roles[ARCHIVING_ROLE_OCCUPIED_SIZE] = static_cast<qint64>(JsonIn(record, "occupiedSize", 0LL));
    roles[ARCHIVING_ROLE_LIMIT_BY_SIZE] = JsonIn(record, "blLimitBySize", false);
    roles[ARCHIVING_ROLE_SIZE_LIMIT_GB] = JsonIn(record, "sizeLimitGB", 0);
    roles[ARCHIVING_ROLE_DAY_LIMIT] = JsonIn(record, "dayLimit", 0);
    roles[ARCHIVING_ROLE_REC_START_TM] = static_cast<qint64>(JsonIn(record, "recStartTm", 0LL));
    roles[ARCHIVING_ROLE_REC_END_TM] = static_cast<qint64>(JsonIn(record, "recEndTm", 0LL));
    roles[BORV_SORT_ROLE_ID] = id;
    roles[BORV_SORT_ROLE_NAME] = name.toCaseFolded();
    return roles;
}

void ArchivingListWidget::FillItem(QStandardItem *item, const Json::Value &record, const QDateTime &now)
{
    const QMap<int, QVariant> roles = ItemRoles(record, now);
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
        item->setData(it.value(), it.key());
    }
}

void ArchivingListWidget::SetItemData(QStandardItem *item, const ArchivingTaskData &task)
{
    // A row already written from this revision of the task has nothing new to show.
    const auto known = m_revisions.constFind(task.id);
    if (known != m_revisions.constEnd() && known.value() == task.revision && m_rows.value(task.id) == item) {
        return;
    }
    m_revisions.insert(task.id, task.revision);
    SetItemData(item, task.data);
}

void ArchivingListWidget::SetItemData(QStandardItem *item, const Json::Value &record)
{
    QMap<int, QVariant> roles = ItemRoles(record, m_clock());
    if (item->model()) {
        // One change signal for the row, none when nothing changed; the expanded flag stays.
        const QVariant expanded = item->data(BorvListDelegate::kExpandedRole);
        if (expanded.isValid()) {
            roles[BorvListDelegate::kExpandedRole] = expanded;
        }
        m_model->setItemData(item->index(), roles);
    } else {
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
            item->setData(it.value(), it.key());
        }
    }
    m_rows.insert(roles.value(ARCHIVING_ROLE_ID).toInt(), item);
}

void ArchivingListWidget::RebuildRows(const QMap<int, ArchivingTaskData> &tasks, const RecordPtrList &records)
{
    // The rows leave the model in one piece and those of listed tasks come back: a row written
    // from the task's current revision is not written again, and keeps its expanded flag.
    QHash<int, QStandardItem *> pool;
    if (m_model->rowCount() > 0) {
        for (QStandardItem *item : m_model->takeColumn(0)) {
            if (item) {
                pool.insert(item->data(ARCHIVING_ROLE_ID).toInt(), item);
            }
        }
        // Taking the column leaves its rows, without a column: back to one empty column.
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

void ArchivingListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    if (m_firstLoad) {
        return;
    }
    emit SigMaskAll();
}

void ArchivingListWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
}

void ArchivingListWidget::SlotLoad(const BorvWebApiStore *, const RecordPtrList &Records)
{
    // The records name the tasks of the entry; each row is written from the archiving store's
    // task (read in place, never copied).
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const QMap<int, ArchivingTaskData> tasks = arch ? arch->GetTaskMap() : QMap<int, ArchivingTaskData>();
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
    if (m_rebuilt || m_proxy->sortRole() != m_sortInfo.GetRole() ||
        m_proxy->sortOrder() != m_sortInfo.GetOrder()) {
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
        emit SigUnmaskAll();
    }
    ConnectStore();
    m_speedTimer->start();
}

void ArchivingListWidget::ConnectStore()
{
    if (m_storeConnected) {
        return;
    }
    if (BorvArchivingInfo *arch = GlobalStore::GetArchInfo()) {
        connect(arch, &BorvArchivingInfo::SigArchivingTaskChanged, this,
                &ArchivingListWidget::SlotUpdateTask);
        connect(arch, &BorvArchivingInfo::SigArchivingTaskRemoved, this,
                &ArchivingListWidget::SlotRemoveTask);
        // A reload after the service came back may remove tasks without a signal per task.
        connect(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack, this,
                &ArchivingListWidget::ScheduleRecount);
        m_storeConnected = true;
    }
}

void ArchivingListWidget::SlotUpdateTask(int TaskId, const Json::Value &record)
{
    // The store's first task: the list it makes reads it, rewritten below as a list made before
    // would have written it.
    MakeList();
    QStandardItem *item = m_rows.value(TaskId);
    const bool added = !item;
    if (added) {
        item = new QStandardItem;
        item->setEditable(false);
    }
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const QMap<int, ArchivingTaskData> tasks = arch ? arch->GetTaskMap() : QMap<int, ArchivingTaskData>();
    const auto task = tasks.constFind(TaskId);
    if (task != tasks.constEnd()) {
        m_revisions.insert(TaskId, task.value().revision);
    } else {
        m_revisions.remove(TaskId);
    }
    SetItemData(item, record);
    if (added) {
        m_model->appendRow(item);
    }
    ScheduleRecount();
}

void ArchivingListWidget::SlotRemoveTask(int TaskId)
{
    QStandardItem *item = m_rows.take(TaskId);
    m_revisions.remove(TaskId);
    m_keys.remove(TaskId);
    if (!item) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "Delete know task [%d]", TaskId);
    } else {
        m_model->removeRow(item->row());
    }
    ScheduleRecount();
}

void ArchivingListWidget::ScheduleRecount()
{
    m_recountTimer->start();
}

void ArchivingListWidget::UpdateCutNote()
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    m_cutNote->Show(arch ? arch->GetListCut() : ListReplyCut(), arch ? arch->GetTaskMap().size() : 0);
}

void ArchivingListWidget::UpdateCategoryCount()
{
    m_recountTimer->stop();
    UpdateCutNote();
    if (!m_category) {
        // No list yet: the hint stays unless the store holds a task now, which makes and loads one.
        UpdateEmptyStyle();
        SlotUpdateButtonStatus();
        return;
    }
    m_category->SetPreSelectedEntryId(
        QString::fromStdString(JsonIn(m_category->GetCurrentEntry(), "entry", "-1")));
    LoadLocalDataCategory(Json::Value(Json::objectValue));
    UpdateEmptyStyle();
    UpdateCategEmptyStyle();
    SlotUpdateButtonStatus();
}

void ArchivingListWidget::SlotUpdateFilter(const QString &strFilterText)
{
    m_filter = strFilterText;
    UpdateCategoryCount();
}

void ArchivingListWidget::SlotToggleExpList(QModelIndex Index)
{
    if (!Index.isValid() || !m_proxy) {
        return;
    }
    m_proxy->setData(Index, !Index.data(BorvListDelegate::kExpandedRole).toBool(),
                     BorvListDelegate::kExpandedRole);
    m_listView->RelayoutItem();
}

void ArchivingListWidget::UpdateCurSpeedLimits()
{
    const QDateTime now = m_clock();
    for (QStandardItem *item : qAsConst(m_rows)) {
        item->setData(SpeedLimitText(now, item->data(ARCHIVING_ROLE_BW_SCHEDULE).toString(),
                                     item->data(ARCHIVING_ROLE_BANDWIDTH_LIMIT1).toInt(),
                                     item->data(ARCHIVING_ROLE_BANDWIDTH_LIMIT2).toInt()),
                      ARCHIVING_ROLE_CUR_SPEED_LIMIT);
    }
}

void ArchivingListWidget::SlotUpdateSpeedLimit()
{
    // The server's half hour, the one the texts read: a zone a quarter hour off the client's
    // would otherwise switch the limit late.
    const QDateTime now = m_clock();
    const int day = now.date().dayOfWeek();
    const int slot = now.time().hour() * 2 + now.time().minute() / 30;
    if (day == m_lastDay && m_lastSlot >= slot) {
        return;
    }
    m_lastDay = day;
    m_lastSlot = slot;
    UpdateCurSpeedLimits();
}

// ---- Category, sort and empty styles -------------------------------------------------------------

void ArchivingListWidget::SelectAbnormalCateg()
{
    MakeList();
    m_category->ManualSelectEntry(QStringLiteral("4"));
}

void ArchivingListWidget::SetCurrentCateg(const QString &categ)
{
    m_tickedCateg = categ;
    TickViewRows();
    // A list made later loads the category ticked.
    if (!m_category || m_category->GetCurrentCateg() == categ) {
        return;
    }
    m_category->SetCurrentCateg(categ);
    m_category->Load(false, false);
}

void ArchivingListWidget::SetSortRole(int role)
{
    if (role == m_sortInfo.GetRole()) {
        TickViewRows();
        return;
    }
    m_sortInfo = BorvSortInfo(role, m_sortInfo.GetOrder());
    TickViewRows();
    if (m_category) {
        m_category->Load(false, false);
    }
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, ArchivingListWidgetFile::kSortModule, m_sortInfo);
    }
}

void ArchivingListWidget::SetSortOrder(Qt::SortOrder order)
{
    if (order == m_sortInfo.GetOrder()) {
        TickViewRows();
        return;
    }
    m_sortInfo = BorvSortInfo(m_sortInfo.GetRole(), order);
    TickViewRows();
    if (m_category) {
        m_category->Load(false, false);
    }
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetSortInfo(0, ArchivingListWidgetFile::kSortModule, m_sortInfo);
    }
}

bool ArchivingListWidget::IsEmptyHintShown() const
{
    return m_emptyHint && m_stack->currentWidget() == m_emptyHint;
}

void ArchivingListWidget::UpdateEmptyStyle()
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // A refused load's note says why no task shows: the invitation to add one, or the empty
    // list's hint, does not stand beside it.
    const bool refused = arch && arch->GetListCut().GetState() == ListReplyCut::Refused;
    const bool none = (!arch || !arch->HasArchTask()) && !refused;
    if (!none) {
        MakeList();
    }
    m_stack->setCurrentWidget(none ? static_cast<QWidget *>(GetEmptyHint()) : m_category);
    m_viewMenu->setEnabled(!none);
}

void ArchivingListWidget::UpdateCategEmptyStyle()
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const bool refused = arch && arch->GetListCut().GetState() == ListReplyCut::Refused;
    m_page->ShowEmptyStyle(m_proxy->rowCount() == 0 && !refused);
    m_page->UpdatePageCount(m_proxy->rowCount());
}

// ---- Selection and the commands ---------------------------------------------------------------

QList<int> ArchivingListWidget::GetSelectedIds() const
{
    QList<int> ids;
    if (!m_listView || !m_listView->selectionModel()) {
        return ids;
    }
    for (const QModelIndex &index : m_listView->selectionModel()->selectedIndexes()) {
        ids.append(index.data(ARCHIVING_ROLE_ID).toInt());
    }
    return ids;
}

bool ArchivingListWidget::SelectTask(int taskId)
{
    MakeList();
    if (!m_rows.contains(taskId)) {
        m_category->ManualSelectEntry(QStringLiteral("-1"));
    }
    const QStandardItem *item = m_rows.value(taskId);
    if (!item) {
        return false;
    }
    const QModelIndex index = m_proxy->mapFromSource(item->index());
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

BorvTickButton *ArchivingListWidget::GetMenuEntry(const QString &name) const
{
    m_viewMenu->GetMenu();
    const QHash<QString, BorvTickButton *> entries{
        {QStringLiteral("status"), m_statusEntry}, {QStringLiteral("type"), m_typeEntry},
        {QStringLiteral("name"), m_nameEntry},     {QStringLiteral("time"), m_timeEntry},
        {QStringLiteral("asc"), m_ascEntry},       {QStringLiteral("desc"), m_descEntry}};
    return entries.value(name, nullptr);
}

ArchivingListWidget::CommandStates ArchivingListWidget::CommandRule(const QModelIndexList &rows)
{
    CommandStates states;
    if (rows.isEmpty()) {
        return states;
    }
    bool deleted = false;
    bool completed = false;
    bool anyEnabled = false;
    bool anyDisabled = false;
    for (const QModelIndex &row : rows) {
        if (row.data(ARCHIVING_ROLE_MIGRATING).toBool()) {
            return CommandStates();
        }
        deleted = deleted || row.data(ARCHIVING_ROLE_DELETED).toBool();
        if (row.data(ARCHIVING_ROLE_ENABLED).toBool()) {
            anyEnabled = true;
        } else {
            anyDisabled = true;
        }
        // A completed one-time task, read from the row (written from the store's record): asking
        // the store would copy a whole record per selected row.
        completed = completed || (row.data(ARCHIVING_ROLE_STATUS).toInt() == 2 &&
                                  ArchivingUtil::IsOneTimeType(row.data(ARCHIVING_ROLE_TYPE).toInt()));
    }
    states.del = true;
    if (deleted) {
        return states;
    }
    if (!completed) {
        states.enableMenu = true;
        states.enable = anyDisabled;
        states.disable = anyEnabled;
    }
    const bool single = rows.size() == 1 && !rows.first().data(ARCHIVING_ROLE_CONFIGURING).toBool();
    states.edit = single;
    states.batch = single && IsEnableBtnBatchEdit(rows.first().data(ARCHIVING_ROLE_ID).toInt());
    states.editMenu = states.edit || states.batch;
    return states;
}

bool ArchivingListWidget::IsEnableBtnBatchEdit(int taskId)
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    if (!arch) {
        return false;
    }
    const auto usable = [](const ArchivingTaskData &task) {
        return !JsonIn(task.data, "deleted", false) && !JsonIn(task.data, "migrating", false);
    };
    const QMap<int, ArchivingTaskData> tasks = arch->GetTaskMap();
    const auto own = tasks.constFind(taskId);
    if (own == tasks.constEnd() || !usable(own.value())) {
        return false;
    }
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        if (it.key() != taskId && usable(it.value())) {
            return true;
        }
    }
    return false;
}

Json::Value ArchivingListWidget::CommandParams(const QString &method, const QList<int> &ids, int keepRec)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    Json::Value params(Json::objectValue);
    params["id"] = texts.join(QLatin1Char(',')).toStdString();
    if (method == QLatin1String("DeleteTask")) {
        params["keepRec"] = keepRec;
    }
    return params;
}

void ArchivingListWidget::SlotUpdateButtonStatus()
{
    const QModelIndexList rows = m_listView && m_listView->selectionModel()
                                     ? m_listView->selectionModel()->selectedIndexes()
                                     : QModelIndexList();
    const CommandStates states = CommandRule(rows);
    m_deleteBtn->setEnabled(states.del);
    m_editMenu->setEnabled(states.editMenu);
    m_editEntry->setEnabled(states.edit);
    m_batchEntry->setEnabled(states.batch);
    m_enableMenu->setEnabled(states.enableMenu);
    m_enableEntry->setEnabled(states.enable);
    m_disableEntry->setEnabled(states.disable);
    UpdateTabPanel(rows.size() == 1);
}

void ArchivingListWidget::SlotEdit()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.size() != 1) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Should not open editor when more than one item selected");
        return;
    }
    OpenEditor(ids.first());
}
ArchivingEditor *ArchivingListWidget::GetOpenEditor(int taskId) const
{
    return m_editors.value(taskId).data();
}

ArchivingEditor *ArchivingListWidget::OpenEditor(int taskId)
{
    if (ArchivingEditor *open = m_editors.value(taskId)) {
        open->Show(nullptr);
        return open;
    }
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const Json::Value task = arch ? arch->GetTaskJson(taskId) : Json::Value();
    if (!arch || arch->IsDeletedTask(taskId) || JsonIn(task, "migrating", false)) {
        return nullptr;
    }
    auto *editor = new ArchivingEditor(taskId);
    m_editors.insert(taskId, editor);
    connect(editor, &BorvBaseWindow::SigClose, this, [this, taskId] { m_editors.remove(taskId); });
    connect(editor, &QObject::destroyed, this, [this, taskId] { m_editors.remove(taskId); });
    editor->SetAnchorWidget(GetAppWindow(this));
    if (!JsonIn(task, "storageAvailable", false)) {
        editor->ShowStoragePage();
    }
    OpenModalWin(this, editor);
    return editor;
}

ArchBatchEditWizard *ArchivingListWidget::OpenBatchWizard(int taskId)
{
    auto *wizard = new ArchBatchEditWizard(taskId);
    connect(wizard, &ArchBatchEditWizard::SigBatchEditProcessStart, this, &ArchivingListWidget::SlotBatchProcessStart);
    OpenModalWin(this, wizard);
    return wizard;
}

void ArchivingListWidget::SlotBatchEdit()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.size() != 1 || !IsEnableBtnBatchEdit(ids.first())) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Batch edit needs one task that can be edited");
        return;
    }
    OpenBatchWizard(ids.first());
}

void ArchivingListWidget::SlotAdd()
{
    OpenModalWin(this, new ArchivingWizard);
}

void ArchivingListWidget::SlotPreDel()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    if (!m_delBox) {
        m_delBox = BorvRadioMsgWidget::CreateRadioMsgBox(
            StrTable::LoadStr(StrTable::vtry_common_common_delete), StrTable::LoadStr(StrTable::archive_confirm_del_task),
            {StrTable::LoadStr(StrTable::archive_del_all_files), StrTable::LoadStr(StrTable::archive_keep_all_files)},
            this, SLOT(SlotDel()), SLOT(SlotCloseConfDelWin()), nullptr);
        m_delBox->setMinimumSize(500, 200);
    }
    m_delBox->SetCheckedIndex(0);
    QStringList texts;
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    if (arch && arch->IsAllDeleted(texts)) {
        // Removing tasks already marked deleted also removes what they archived.
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::time_lapse_del_deleted_task),
                                                           ICON_TYPE_NONE, MSG_BTNS_YES_NO)) {
            connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotDel()));
        }
        return;
    }
    OpenModalWin(this, m_delBox);
}

void ArchivingListWidget::SlotDel()
{
    const int keep = m_delBox ? m_delBox->CheckedIndex() : 0;
    SlotSendWebApi(QStringLiteral("DeleteTask"), keep == 1 ? 1 : 0);
    SlotCloseConfDelWin();
}

void ArchivingListWidget::SlotCloseConfDelWin()
{
    if (m_delBox) {
        m_delBox->close();
    }
}

void ArchivingListWidget::SlotSendWebApi(const QString &strMethod, int KeepRec)
{
    const QList<int> ids = GetSelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<ArchivingListWidget>(this, &ArchivingListWidget::SendCmdBack));
    SendWebApi(QString::fromLatin1(ArchivingListWidgetFile::kApi), strMethod, 1, 0, CommandParams(strMethod, ids, KeepRec),
               QSharedPointer<Destructible>(new ArchivingListWidgetFile::TaskCmd(strMethod)), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void ArchivingListWidget::SendCmdBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // The rows follow the store's pushes either way; a refusal would otherwise look as if the
    // command had simply not arrived yet.
    if (!success) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Archiving task command failed");
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

BorvProgressWidget *ArchivingListWidget::GetProgressBox() const
{
    return m_progress.data();
}

void ArchivingListWidget::SlotBatchProcessStart(int BatchProcessId)
{
    if (!m_batchHelper) {
        m_batchHelper = new ArchBatchEditHelper(this);
        connect(m_batchHelper, &ArchBatchEditHelper::SigBatchProcessDone, this, &ArchivingListWidget::SlotCloseProgress);
        connect(m_batchHelper, &ArchBatchEditHelper::SigProgressStalled, this, [this] {
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
        });
    }
    if (!m_progress) {
        m_progress = BorvProgressWidget::Create(this, StrTable::LoadStr(StrTable::vtry_common_msg_waiting),
                                                BorvProgressWidget::MANUAL_UPDATE);
        connect(m_batchHelper, &ArchBatchEditHelper::SigUpdateAddProgress, m_progress.data(),
                &BorvProgressWidget::SlotUpdateProgress);
    }
    m_progress->show();
    m_batchHelper->StartAddProgressPolling(BatchProcessId);
}

void ArchivingListWidget::SlotCloseProgress()
{
    if (!m_progress) {
        return;
    }
    // The next job gets a box of its own.
    QPointer<BorvProgressWidget> box = m_progress;
    m_progress = nullptr;
    QTimer::singleShot(300, this, [box] {
        if (box) {
            box->close();
            box->deleteLater();
        }
    });
}

void ArchivingListWidget::SlotLaunchRecApp()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.size() == 1) {
        ArchRecApp::OpenArchRecApp(GetAppWindow(this), ids.first());
    }
}

void ArchivingListWidget::SlotLaunchTimelineApp()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.size() == 1) {
        TimelineWidget::OpenArchTimelineApp(GetAppWindow(this), ids.first());
    }
}

void ArchivingListWidget::SlotLaunchBandwidthApp()
{
    const QList<int> ids = GetSelectedIds();
    if (ids.size() != 1) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "IndexList.size() not 1");
        return;
    }
    BandwidthControlApp::OpenBandwidthControlApp(GetAppWindow(this), ids.first());
}
