/*
 * Turns the store's archiving tasks into list rows, counts and filters them by status or execution
 * type, and decides which commands the selected rows allow. Records arrive through a load
 * (RowFiller) or a pushed change (SlotUpdateTask), and both write the roles made by ItemRoles; the
 * delegate and CommandRule then read those roles instead of the store. The list, the launch icons
 * and the empty hint are made on first need, so code that touches them calls MakeList() or
 * BuildAppHolder() first or checks the pointer. Rows and the speed limit timer share one clock,
 * m_clock, so that they agree on the current half hour.
 */
#include "apps/archiving/ArchivingListWidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/archiving/ArchBatchEditHelper.h"
#include "apps/archiving/ArchBatchEditWizard.h"
#include "apps/archiving/ArchivingAppIcon.h"
#include "apps/archiving/ArchivingEditor.h"
#include "apps/archiving/ArchivingListDelegate.h"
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
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/ListCutNote.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ArchivingListWidgetFile {

// These two names tie the setup, the count JSON and GetCompareFunc() together; a category is
// recognised by comparing the string.
const char kStatusCateg[] = "archiving_status";
const char kTypeCateg[] = "archiving_type";
const char kApi[] = "BORV.Vantory.Archiving.Pull";
// The values are taken by position, so their order must follow the members of Setup. In the entry
// lists -1 stands for all tasks, and the other numbers are the ones IsInEntry() matches.
const BorvTaskListWidget::Setup kSetup{kStatusCateg,
                                       kTypeCateg,
                                       "-1,0,1,2,4",
                                       "-1,1,3",
                                       "archive_task",
                                       kApi,
                                       BorvArchivingInfo::kMaxTasks,
                                       ARCHIVING_ROLE_ID,
                                       BorvListDelegate::kExpandedRole,
                                       true,
                                       false};

// Ranks the status entries for sorting. "0", "1" and "2" get 1, 2 and 3; whatever else comes, "4"
// included, shares rank 4 and so goes last.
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

// Entries of equal rank compare false both ways, which keeps this a valid strict ordering for a
// sort.
bool StatusCategCompare(std::string a, std::string b)
{
    return EntryRank(a) < EntryRank(b);
}

// Puts "1" ahead of the other entries: ("1", "3") is true, ("3", "1") and ("1", "1") are false.
// The second half of the test is what keeps "1" from sorting before itself.
bool TypeCategCampare(std::string a, std::string b)
{
    return a == "1" && b != "1";
}

// The link colour is read from the skin and goes into the text itself, so a new colour shows only
// once the text is made and set again.
QString EmptyHintText()
{
    return FillHyperText(
        StrTable::LoadStr(StrTable::archive_empty_hint), QStringLiteral("#ADD"),
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

// A record without the key gives an empty string, so callers need no check of their own.
QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

// Returned by value: the caller holds a snapshot that stays whole while the store changes, and
// QMap's implicit sharing keeps the copy cheap. Without a store the map is empty.
QMap<int, ArchivingTaskData> Tasks()
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    return arch ? arch->GetTaskMap() : QMap<int, ArchivingTaskData>();
}

}  // namespace ArchivingListWidgetFile

ArchivingListWidget::ArchivingListWidget(QWidget *parent)
    : BorvTaskListWidget(parent, ArchivingListWidgetFile::kSetup, 0)
{
    // Without the store's time the client's clock stands in, so the speed limit texts then follow
    // the client's half hours. SetServerClock() replaces this function.
    m_clock = [] {
        const TimeInfo *time = GlobalStore::GetTimeInfo();
        return time ? time->CurrentServerDateTime() : QDateTime::currentDateTime();
    };
    InitButtonBar();
    UpdateCutNote();
    // Only created here; AfterLoad() starts it, as there are no limit texts to refresh before rows
    // are loaded.
    m_speedTimer = new QTimer(this);
    m_speedTimer->setInterval(kSpeedLimitTimerMs);
    connect(m_speedTimer, &QTimer::timeout, this, &ArchivingListWidget::SlotUpdateSpeedLimit);
    // Has to come after InitButtonBar(), since it sets texts on the edit menu and its entries
    // without checking that they exist.
    RetranslateUi();
    // The saved order is the current one: these only tick its menu entries.
    SetSortRole(m_sortInfo.GetRole());
    SetSortOrder(m_sortInfo.GetOrder());
    // The hint standing for a list without tasks and the category frame with the list are the
    // stack's pages, each made when first shown or asked for: over no task the hint stands
    // alone, and the store's first task makes the list.
    if (HasTasks()) {
        MakeList();
    } else {
        UpdateEmptyStyle();
        SlotUpdateButtonStatus();
        // With no list built, the store must be connected here, or the first task to arrive would
        // go unnoticed. A later call does nothing, because ConnectCache() remembers that it has
        // connected.
        ConnectCache();
    }
}

ArchivingListWidget::~ArchivingListWidget()
{
    m_speedTimer->stop();
}

// ---- Building ------------------------------------------------------------------------------------

void ArchivingListWidget::InitButtonBar()
{
    m_addBtn = AddBarButton(&BorvTaskListWidget::SlotAdd);
    m_deleteBtn = AddBarButton(&BorvTaskListWidget::SlotPreDel);
    m_editMenu = new BorvMenuButton(m_buttonBar);
    // The entries are kept as members because InitListExtras() gives the same button objects to
    // the list's context menu; SlotUpdateButtonStatus() then needs to set each state in one place.
    m_editEntry = new QPushButton;
    connect(m_editEntry, &QAbstractButton::clicked, this, &ArchivingListWidget::SlotEdit);
    m_batchEntry = new QPushButton;
    connect(m_batchEntry, &QAbstractButton::clicked, this, &ArchivingListWidget::SlotBatchEdit);
    m_editMenu->UpdateBtnList({m_editEntry, m_batchEntry});
    m_buttonBar->AddButton(m_editMenu);
    AddEnableMenu();
}

BorvListDelegate *ArchivingListWidget::MakeDelegate()
{
    // Kept under its own type as well, because InitListExtras() connects a signal that the base
    // delegate type does not offer. It must therefore run before InitListExtras().
    m_delegate = new ArchivingListDelegate(this);
    return m_delegate;
}

void ArchivingListWidget::InitListExtras()
{
    // SlotEdit() works on the selection and not on the row whose link was clicked, so the editor
    // opens only if exactly one task is selected at that moment.
    connect(m_delegate, &ArchivingListDelegate::SigServerChangedClicked, this, &ArchivingListWidget::SlotEdit);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_enable, m_enableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_disable, m_disableEntry);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
    m_listView->AddContextMenuSeparator();
    m_listView->AddContextMenuItem(StrTable::vtry_common_batch_edit, m_batchEntry);
    InitTabPanel();
}

void ArchivingListWidget::PageButtonClicked(int button)
{
    // The refresh asks the server for the tasks again.
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // No row is touched here. The answer reaches the list through the store's signals connected in
    // ConnectCache().
    if (button == PAGEBAR_BTN_REFRESH && arch) {
        arch->SlotLoad();
    }
}

void ArchivingListWidget::InitTabPanel()
{
    const Skin *skin = GetSkinInstance();
    QWidget *tab = m_page->CreateTab(StrTable::desktop_user_app);
    // The scroll area stays without content until BuildAppHolder() puts the icons in.
    m_appScroll = new BorvScrollArea(tab, true);
    m_appScroll->setWidgetResizable(true);
    m_page->SetTabHeight(skin->GetInt(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::APP_PANEL_HEIGHT));
    m_page->AddContentToTab(m_appScroll, StrTable::desktop_user_app);
    m_page->RestoreTabCollapsed();
    // Starts in the empty look, which also leaves the icons unbuilt until a single task is
    // selected.
    UpdateTabPanel(false);
}

// Builds the launch icons once; further calls return at once. It needs the scroll area, so
// InitTabPanel() must have run.
void ArchivingListWidget::BuildAppHolder()
{
    if (m_appHolder) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    m_appHolder = new QWidget(m_appScroll->viewport());
    m_appHolder->setStyleSheet(AppPanelIcon::PanelRules());
    auto *flow = new BorvFlowLayout(m_appHolder, 0, 0, true);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(0);
    flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pairs each application with its launch slot, so that icon, title and action cannot drift
    // apart. A new application needs a row here and a slot that takes no arguments.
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
    // The scroll area resizes its widget to the viewport; the minimum height stops it from
    // squeezing the icons and makes it scroll when the tab is lower than that.
    m_appHolder->setMinimumHeight(skin->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::APP_LIST_WIDGET_HEIGHT).height());
    m_appScroll->setWidget(m_appHolder);
    // As with no single task selected; UpdateTabPanel() shows and enables them.
    m_appHolder->setVisible(false);
}

// Builds the icons if no single selection has done so yet, so the returned list is filled either
// way.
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

// The argument tells whether exactly one row is selected. The icons launch an application for one
// task, so they are hidden and disabled for none or several.
void ArchivingListWidget::UpdateTabPanel(bool one)
{
    // The launch icons are made with the first single selection: no selection shows the tab's
    // empty look, with or without them.
    if (one) {
        BuildAppHolder();
    }
    // Before BuildAppHolder() has run the list is empty and the loop does nothing.
    for (ArchivingAppIcon *icon : m_appIcons) {
        icon->setEnabled(one);
    }
    if (m_appHolder) {
        m_appHolder->setVisible(one);
    }
    // The constructor reaches this through SlotUpdateButtonStatus() when there are no tasks, and
    // then the page has not been made.
    if (m_page) {
        m_page->ShowTabEmptyStyle(!one);
    }
}

// Makes the hint at the first call and returns the same one afterwards. Its link does what the add
// button does.
BorvHintPanel *ArchivingListWidget::GetEmptyHint()
{
    if (!m_emptyHint) {
        m_emptyHint = MakeEmptyHint();
        m_emptyHint->SetText(ArchivingListWidgetFile::EmptyHintText());
        connect(m_emptyHint, &BorvHintPanel::SigLinkActivated, this, &ArchivingListWidget::SlotAdd);
    }
    return m_emptyHint;
}

ArchivingListDelegate *ArchivingListWidget::GetDelegate()
{
    // MakeDelegate() sets m_delegate while the list is being built, so the list has to exist
    // before the pointer is handed out.
    MakeList();
    return m_delegate;
}

void ArchivingListWidget::RetranslateUi()
{
    m_editMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_editEntry->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_batchEntry->setText(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    // A hint not made yet needs nothing here, since GetEmptyHint() reads the text when it makes
    // it.
    if (m_emptyHint) {
        m_emptyHint->SetText(ArchivingListWidgetFile::EmptyHintText());
    }
    BorvTaskListWidget::RetranslateUi();
}

// The function must be callable, as m_clock is called without a check. Rows already written keep
// their speed limit text until the next refresh.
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
    // A match in either the name or the host name is enough, and case is ignored: "LOB" passes a
    // task named "lobby". The port is not searched.
    return task.name.contains(filter, Qt::CaseInsensitive) ||
           ArchivingListWidgetFile::Text(task.data, "hostname").contains(filter, Qt::CaseInsensitive);
}

// The cache belongs to the caller. Counts() and Ids() both pass m_keys, so keys read for the one
// can serve the other.
ArchivingListWidget::TaskKeys ArchivingListWidget::KeysOf(const ArchivingTaskData &task, QHash<int, TaskKeys> *cache)
{
    return KeysOfTask(task, cache, [](const ArchivingTaskData &t) {
        TaskKeys keys;
        // The store's tasks carry their keys, read once per revision; a task of revision 0 is not
        // the store's, and is read here.
        keys.status = t.revision != 0 ? t.stsCateg : ArchivingUtil::GetStsCateg(t.data);
        keys.type = t.revision != 0 ? t.type : JsonIn(t.data, "type", -1);
        return keys;
    });
}

// Tells whether a task belongs under a category entry. Entry -1 takes every task; for the status
// category the entry is the status itself.
bool ArchivingListWidget::IsInEntry(bool byStatus, int entry, int status, int type)
{
    if (entry == -1) {
        return true;
    }
    if (byStatus) {
        return status == entry;
    }
    // Entry 1 gathers all types that IsOneTimeType() accepts, while any other entry asks for type
    // 3 exactly. That is why the type cannot simply be compared with the entry, as the status is.
    return entry == 1 ? ArchivingUtil::IsOneTimeType(type) : type == 3;
}

// Makes the count JSON from keys that have already passed the filter; "all" is their number and
// becomes the total.
Json::Value ArchivingListWidget::CountsOf(bool byStatus, int all, const QVector<TaskKeys> &keys)
{
    int counts[5] = {0, 0, 0, 0, 0};
    int oneTime = 0;
    for (const TaskKeys &key : keys) {
        if (byStatus) {
            // A status outside 0 to 4 would index past the array. Such a task is left out of the
            // single counts but still belongs to the total.
            if (key.status >= 0 && key.status < 5) {
                ++counts[key.status];
            }
        } else if (ArchivingUtil::IsOneTimeType(key.type)) {
            ++oneTime;
        }
    }
    if (byStatus) {
        return CountsJson(ArchivingListWidgetFile::kStatusCateg, all,
                          {{0, counts[0]}, {1, counts[1]}, {2, counts[2]}, {3, counts[3]}, {4, counts[4]}});
    }
    // Scheduled tasks are not counted themselves but are the remainder: of 10 tasks with 4
    // one-time ones, 6 go under entry 3.
    return CountsJson(ArchivingListWidgetFile::kTypeCateg, all, {{1, oneTime}, {3, all - oneTime}});
}

Json::Value ArchivingListWidget::CountCategories(const QMap<int, ArchivingTaskData> &tasks, bool byStatus,
                                                 const QString &filter, QHash<int, TaskKeys> *cache)
{
    QVector<TaskKeys> passed;
    passed.reserve(tasks.size());
    for (const ArchivingTaskData &task : tasks) {
        // The filter comes first, so that keys are read only for tasks that will be counted.
        if (IsFilterTextBarAccepted(task, filter)) {
            passed.append(KeysOf(task, cache));
        }
    }
    return CountsOf(byStatus, passed.size(), passed);
}

// The quick way for an unfiltered list. It takes no filter, so it must not be used while one is
// set.
Json::Value ArchivingListWidget::CountCategories(const QVector<ArchivingTaskKey> &keys, bool byStatus)
{
    QVector<TaskKeys> all;
    all.reserve(keys.size());
    for (const ArchivingTaskKey &key : keys) {
        TaskKeys read;
        read.status = key.stsCateg;
        read.type = key.type;
        all.append(read);
    }
    return CountsOf(byStatus, all.size(), all);
}

QList<int> ArchivingListWidget::IdsOfEntry(const QMap<int, ArchivingTaskData> &tasks, bool byStatus, int entry,
                                           const QString &filter, QHash<int, TaskKeys> *cache)
{
    return TaskIds(tasks, [&](const ArchivingTaskData &task) {
        if (!IsFilterTextBarAccepted(task, filter)) {
            return false;
        }
        // Entry -1 accepts the task whatever its keys, so they need not be read.
        if (entry == -1) {
            return true;
        }
        const TaskKeys keys = KeysOf(task, cache);
        return IsInEntry(byStatus, entry, keys.status, keys.type);
    });
}

// The ids keep the order of the keys given.
QList<int> ArchivingListWidget::IdsOfEntry(const QVector<ArchivingTaskKey> &keys, bool byStatus, int entry)
{
    QList<int> ids;
    ids.reserve(keys.size());
    for (const ArchivingTaskKey &key : keys) {
        if (IsInEntry(byStatus, entry, key.stsCateg, key.type)) {
            ids.append(key.id);
        }
    }
    return ids;
}

bool ArchivingListWidget::HasTasks() const
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // Without a store this is false, and the constructor then shows the hint instead of the list.
    return arch && arch->HasArchTask();
}

bool ArchivingListWidget::IsRefused() const
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    return arch && arch->GetListCut().GetState() == ListReplyCut::Refused;
}

Json::Value ArchivingListWidget::Counts(bool byStatus)
{
    // Without a filter the store's keys say it all: no task's node is visited.
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    if (m_filter.isEmpty() && arch) {
        return CountCategories(arch->GetTaskKeys(), byStatus);
    }
    return CountCategories(ArchivingListWidgetFile::Tasks(), byStatus, m_filter, &m_keys);
}

QList<int> ArchivingListWidget::Ids(bool byStatus, int entry)
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // Splits on the same condition as Counts(), and both sides use IsInEntry(), so change the two
    // methods together or an entry's number may differ from the rows it lists.
    if (m_filter.isEmpty() && arch) {
        return IdsOfEntry(arch->GetTaskKeys(), byStatus, entry);
    }
    return IdsOfEntry(ArchivingListWidgetFile::Tasks(), byStatus, entry, m_filter, &m_keys);
}

// Needs the category frame, so the list must have been built. The order follows the category shown
// now and has to be asked for again after a switch.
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
    // Qt numbers Monday 1 to Sunday 7; the remainder moves Sunday to 0, so the week starts there.
    // With 48 half hours a day the index runs from 0 to 335: Wednesday 13:45 gives 3 * 48 + 26 + 1
    // = 171. An invalid time has hour -1 and can give a negative index, which the caller has to
    // catch.
    return (time.date().dayOfWeek() % 7) * 48 + time.time().hour() * 2 + time.time().minute() / 30;
}

QString ArchivingListWidget::SpeedLimitText(const QDateTime &time, const QString &bwSchedule, int limit1,
                                            int limit2)
{
    const int index = ScheduleIndex(time);
    // A schedule that is empty or too short, or a character that is no digit, ends up as 0 and so
    // as unlimited, instead of reading past the string.
    const QChar slot = index >= 0 && index < bwSchedule.size() ? bwSchedule.at(index) : QChar();
    const int value = slot.isDigit() ? slot.digitValue() : 0;
    // The digit chooses the limit: 2 takes the first, 3 the second, and anything else means no
    // limit. With "2" in slot 171, Wednesday 13:45 shows limit1.
    if (value == 2) {
        return ArchivingUtil::GetSpeedStringFromKb(limit1);
    }
    if (value == 3) {
        return ArchivingUtil::GetSpeedStringFromKb(limit2);
    }
    return StrTable::LoadStr(StrTable::archive_unlimited);
}

// Translates one record into the row's roles. It depends only on its two arguments, and a missing
// field falls back to a default, so a partial record still gives a usable row.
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
    // A missing field counts as not available, which makes the row show the storage warning unless
    // the task is migrating.
    roles[ARCHIVING_ROLE_STORAGE_AVAILABLE] = JsonIn(record, "storageAvailable", false);
    roles[ARCHIVING_ROLE_PROGRESS_PERCENT] = JsonIn(record, "progressPercent", 0);
    roles[ARCHIVING_ROLE_TRANSMISSION_SPEED] = JsonIn(record, "transmissionSpeed", 0);
    roles[ARCHIVING_ROLE_BANDWIDTH_LIMIT1] = limit1;
    roles[ARCHIVING_ROLE_BANDWIDTH_LIMIT2] = limit2;
    roles[ARCHIVING_ROLE_BW_SCHEDULE] = bwSchedule;
    // This text holds only for the half hour of "now". The schedule and both limits are stored
    // next to it so that UpdateCurSpeedLimits() can work it out again from the row alone.
    roles[ARCHIVING_ROLE_CUR_SPEED_LIMIT] = SpeedLimitText(now, bwSchedule, limit1, limit2);
    const Json::Value *cameras = VTRYJson::FindMember(record, "cameras");
    // Without a camera array the role is left out, which keeps "not known" apart from a count of
    // 0.
    if (cameras && cameras->isArray()) {
        roles[ARCHIVING_ROLE_CAMERA_COUNT] = static_cast<unsigned>(cameras->size());
    }
    roles[ARCHIVING_ROLE_STORAGE_PATH] = Text(record, "storagePath");
    // The 64-bit default makes this a 64-bit read. The size is in bytes, and 3 GB (3221225472)
    // would already overflow an int.
    roles[ARCHIVING_ROLE_OCCUPIED_SIZE] = static_cast<qint64>(JsonIn(record, "occupiedSize", 0LL));
    roles[ARCHIVING_ROLE_LIMIT_BY_SIZE] = JsonIn(record, "blLimitBySize", false);
    roles[ARCHIVING_ROLE_SIZE_LIMIT_GB] = JsonIn(record, "sizeLimitGB", 0);
    roles[ARCHIVING_ROLE_DAY_LIMIT] = JsonIn(record, "dayLimit", 0);
    roles[ARCHIVING_ROLE_REC_START_TM] = static_cast<qint64>(JsonIn(record, "recStartTm", 0LL));
    roles[ARCHIVING_ROLE_REC_END_TM] = static_cast<qint64>(JsonIn(record, "recEndTm", 0LL));
    roles[BORV_SORT_ROLE_ID] = id;
    // Folded so that sorting ignores case and "Backup" stands beside "backup"; the name role above
    // keeps the spelling to be drawn.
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

// Reads the clock on every call, which suits a single pushed record. Loads go through RowFiller(),
// which reads it once.
QMap<int, QVariant> ArchivingListWidget::RolesOf(const Json::Value &record) const
{
    return ItemRoles(record, m_clock());
}

BorvTaskListWidget::RowFill ArchivingListWidget::RowFiller()
{
    // The server's time is read once for the rows of a load: reading it converts through the
    // time zone, which costs more than the rest of a row. A half hour turning while the rows go in
    // is caught by the minute's check (SlotUpdateSpeedLimit).
    return [this, tasks = ArchivingListWidgetFile::Tasks(), now = m_clock()](QStandardItem *item, int taskId) {
        const auto task = tasks.constFind(taskId);
        // The snapshot was taken when the load began; false reports that it holds no task of this
        // id and that nothing was written.
        if (task == tasks.constEnd()) {
            return false;
        }
        // The roles are handed over as a function, so they are worked out only if WriteRow() calls
        // it. It captures by reference and must not be kept beyond this call.
        WriteRow(item, taskId, task.value().revision, [&task, &now] { return ItemRoles(task.value().data, now); });
        return true;
    };
}

void ArchivingListWidget::AfterLoad()
{
    // Starting a running timer begins its interval anew, so repeated loads do not add up to more
    // ticks.
    m_speedTimer->start();
}

void ArchivingListWidget::ConnectCache()
{
    // A second round of connections would run each slot twice per signal.
    if (m_storeConnected) {
        return;
    }
    if (BorvArchivingInfo *arch = GlobalStore::GetArchInfo()) {
        connect(arch, &BorvArchivingInfo::SigArchivingTaskChanged, this,
                &ArchivingListWidget::SlotUpdateTask);
        connect(arch, &BorvArchivingInfo::SigArchivingTaskRemoved, this,
                &ArchivingListWidget::SlotRemoveTask);
        // A reload after the service came back may remove tasks without a signal per task.
        connect(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack, this, [this] { ScheduleRecount(); });
        // Set only once a store was there to connect to; until then a later call tries again.
        m_storeConnected = true;
    }
}

void ArchivingListWidget::SlotUpdateTask(int TaskId, const Json::Value &record)
{
    // The row takes the pushed record, marked with the store's revision of the task.
    const QMap<int, ArchivingTaskData> tasks = ArchivingListWidgetFile::Tasks();
    const auto task = tasks.constFind(TaskId);
    // A task the store does not hold (revision 0) is written whatever the row held.
    UpdateRowOf(TaskId, task != tasks.constEnd() ? task.value().revision : 0, [this, &record] { return RolesOf(record); });
}

void ArchivingListWidget::SlotRemoveTask(int TaskId)
{
    // False means the task had no row here. There is nothing to undo then, so it is only logged.
    if (!RemoveRowOf(TaskId)) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "Delete know task [%d]", TaskId);
    }
}

void ArchivingListWidget::UpdateCutNote()
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // Without a store, a default cut and a count of 0 are passed, so that the note does not keep
    // an earlier state.
    m_cutNote->Show(arch ? arch->GetListCut() : ListReplyCut(), arch ? arch->GetTaskMap().size() : 0);
}

void ArchivingListWidget::UpdateCurSpeedLimits()
{
    const QDateTime now = m_clock();
    // qAsConst keeps the loop from detaching the container, which would copy it if it were shared.
    // The clock is read once before it, so all rows get the text of the same half hour.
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
    // Most ticks fall within a half hour already handled and end here. At 13:30 the slot goes from
    // 26 to 27 and the texts are renewed. At midnight it falls from 47 to 0, and only the changed
    // day lets the refresh through.
    if (day == m_lastDay && m_lastSlot >= slot) {
        return;
    }
    m_lastDay = day;
    m_lastSlot = slot;
    UpdateCurSpeedLimits();
}

// ---- Category, sort and empty styles -------------------------------------------------------------

void ArchivingListWidget::AfterEmptyStyle(bool none)
{
    m_viewMenu->setEnabled(!none);
}

void ArchivingListWidget::SelectAbnormalCateg()
{
    // The category frame comes with the list, and this may be called while only the hint stands.
    MakeList();
    m_category->ManualSelectEntry(QStringLiteral("4"));
}

// ---- Selection and the commands ---------------------------------------------------------------

bool ArchivingListWidget::SelectTask(int taskId)
{
    MakeList();
    // The task's row may not be in yet.
    CompleteFill();
    // The row may be missing because the chosen category entry leaves the task out, so the entry
    // for all tasks is selected before looking again.
    if (!m_rows.contains(taskId)) {
        m_category->ManualSelectEntry(QStringLiteral("-1"));
    }
    const QStandardItem *item = m_rows.value(taskId);
    // Still no row, for instance because the task is gone or the text filter hides it; the
    // selection then stays as it is.
    if (!item) {
        return false;
    }
    // The rows live in the source model, but the view selects in the sorted proxy, so the index
    // has to be mapped; an index of the wrong model would not select the row.
    const QModelIndex index = m_proxy->mapFromSource(item->index());
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

// Decides the commands for a selection from the row roles, strictest rule first: a migrating task
// blocks everything, a deleted one leaves only delete, and a completed one-time task blocks
// enabling and disabling but not editing.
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
        // A fresh set is returned, so one migrating row switches off the commands for the whole
        // selection, whatever the rows before it allowed.
        if (row.data(ARCHIVING_ROLE_MIGRATING).toBool()) {
            return CommandStates();
        }
        deleted = deleted || row.data(ARCHIVING_ROLE_DELETED).toBool();
        // Both flags can be set at once: with two enabled rows and one disabled row, the enable
        // and the disable entry are both offered.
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
    // Set before the check for deleted tasks, because deleting is the one command they still
    // allow.
    states.del = true;
    if (deleted) {
        return states;
    }
    // One completed one-time task is enough to switch the menu off for all selected rows.
    if (!completed) {
        states.enableMenu = true;
        states.enable = anyDisabled;
        states.disable = anyEnabled;
    }
    const bool single = rows.size() == 1 && !rows.first().data(ARCHIVING_ROLE_CONFIGURING).toBool();
    states.edit = single;
    // The store is searched only for a single row, since && stops earlier for any other selection.
    states.batch = single && IsEnableBtnBatchEdit(rows.first().data(ARCHIVING_ROLE_ID).toInt());
    states.editMenu = states.edit || states.batch;
    return states;
}

// Batch editing needs a task to start from and at least one other to edit along with it. Neither
// may be deleted or migrating.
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
    // Stops at the first other usable task. With tasks 1 and 2, where 2 is deleted, the answer for
    // 1 is false.
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        if (it.key() != taskId && usable(it.value())) {
            return true;
        }
    }
    return false;
}

Json::Value ArchivingListWidget::CommandParams(const QString &method, const QList<int> &ids, int keepRec)
{
    return CommandParamsOf(method, ids, keepRec, false);
}

// Applies CommandRule() to the buttons and menu entries, so that a change of the rule needs no
// change here.
void ArchivingListWidget::SlotUpdateButtonStatus()
{
    const QModelIndexList rows = SelectedRows();
    const CommandStates states = CommandRule(rows);
    m_deleteBtn->setEnabled(states.del);
    m_editMenu->setEnabled(states.editMenu);
    m_editEntry->setEnabled(states.edit);
    m_batchEntry->setEnabled(states.batch);
    m_enableMenu->setEnabled(states.enableMenu);
    m_enableEntry->setEnabled(states.enable);
    m_disableEntry->setEnabled(states.disable);
    // Goes by the number of rows alone: the launch icons stay usable for a single task that is
    // deleted or migrating, although its edit commands are off.
    UpdateTabPanel(rows.size() == 1);
}

void ArchivingListWidget::SlotEdit()
{
    const QList<int> ids = GetSelectedIds();
    // Checked again because the delegate's link calls this slot too, without regard to whether the
    // edit button is enabled.
    if (ids.size() != 1) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Should not open editor when more than one item selected");
        return;
    }
    OpenEditor(ids.first());
}
// Null when the task has no open editor.
ArchivingEditor *ArchivingListWidget::GetOpenEditor(int taskId) const
{
    return m_editors.value(taskId).data();
}

ArchivingEditor *ArchivingListWidget::OpenEditor(int taskId)
{
    // There is one editor per task: a second request brings up the open window. This comes before
    // the checks below, so an open editor is shown even if its task has since been deleted.
    if (ArchivingEditor *open = m_editors.value(taskId)) {
        open->Show(nullptr);
        return open;
    }
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const Json::Value task = arch ? arch->GetTaskJson(taskId) : Json::Value();
    // Returns null without a message when there is no store or the task is deleted or migrating,
    // so callers must expect null.
    if (!arch || arch->IsDeletedTask(taskId) || JsonIn(task, "migrating", false)) {
        return nullptr;
    }
    auto *editor = new ArchivingEditor(taskId);
    m_editors.insert(taskId, editor);
    // Closing and destruction both drop the entry, so a window that goes away without a close
    // signal is not left in the map.
    connect(editor, &BorvBaseWindow::SigClose, this, [this, taskId] { m_editors.remove(taskId); });
    connect(editor, &QObject::destroyed, this, [this, taskId] { m_editors.remove(taskId); });
    editor->SetAnchorWidget(GetAppWindow(this));
    // A task whose storage is missing opens on the storage page. The page is chosen before the
    // window is shown.
    if (!JsonIn(task, "storageAvailable", false)) {
        editor->ShowStoragePage();
    }
    OpenModalWin(this, editor);
    return editor;
}

ArchBatchEditWizard *ArchivingListWidget::OpenBatchWizard(int taskId)
{
    auto *wizard = new ArchBatchEditWizard(taskId);
    // The wizard only announces the job; following its progress is left to
    // SlotBatchProcessStart().
    connect(wizard, &ArchBatchEditWizard::SigBatchEditProcessStart, this, &ArchivingListWidget::SlotBatchProcessStart);
    OpenModalWin(this, wizard);
    return wizard;
}

void ArchivingListWidget::SlotBatchEdit()
{
    const QList<int> ids = GetSelectedIds();
    // The store may have changed since the menu entry was enabled, for instance when the only
    // other usable task was deleted, so the rule is asked again.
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
    QStringList texts;
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // This way asks a plain yes or no, while AskDelete() below also offers to keep the archived
    // files.
    if (arch && arch->IsAllDeleted(texts)) {
        // Removing tasks already marked deleted also removes what they archived.
        if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::time_lapse_del_deleted_task),
                                                           ICON_TYPE_NONE, MSG_BTNS_YES_NO)) {
            // Connected by name, so the slot is looked up at run time: renaming
            // SlotDelAllDeleted() would still compile, but the yes button would do nothing.
            connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotDelAllDeleted()));
        }
        return;
    }
    AskDelete(StrTable::archive_confirm_del_task, StrTable::archive_del_all_files, StrTable::archive_keep_all_files);
}

void ArchivingListWidget::SlotSendWebApi(const QString &strMethod, int KeepRec)
{
    const QList<int> ids = GetSelectedIds();
    if (ids.isEmpty()) {
        return;
    }
    SendTaskCommand(strMethod, 0, CommandParams(strMethod, ids, KeepRec));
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
    // The helper and its connections are made once and serve all later jobs; connecting on every
    // start would repeat each message.
    if (!m_batchHelper) {
        m_batchHelper = new ArchBatchEditHelper(this);
        connect(m_batchHelper, &ArchBatchEditHelper::SigBatchProcessDone, this, &ArchivingListWidget::SlotCloseProgress);
        connect(m_batchHelper, &ArchBatchEditHelper::SigProgressStalled, this, [this] {
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
        });
    }
    // The box is replaced after each finished job, unlike the helper, so the progress signal is
    // connected anew with each new box. A job starting while a box is open shares it.
    if (!m_progress) {
        m_progress = BorvProgressWidget::Create(this, StrTable::LoadStr(StrTable::vtry_common_msg_waiting),
                                                BorvProgressWidget::MANUAL_UPDATE);
        connect(m_batchHelper, &ArchBatchEditHelper::SigUpdateAddProgress, m_progress.data(),
                &BorvProgressWidget::SlotUpdateProgress);
    }
    m_progress->show();
    // Polling starts last, when the box is connected and shown, so that the first progress report
    // is not lost.
    m_batchHelper->StartAddProgressPolling(BatchProcessId);
}

void ArchivingListWidget::SlotCloseProgress()
{
    // The box may already be gone when the job reports its end.
    if (!m_progress) {
        return;
    }
    // The next job gets a box of its own.
    QPointer<BorvProgressWidget> box = m_progress;
    // Cleared now and not when the delay ends, so a job starting within those 300 ms makes a new
    // box instead of using one about to close.
    m_progress = nullptr;
    // The guarded pointer turns null if the box is deleted during the delay, and with this widget
    // as context the call is dropped if the widget itself goes first.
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
    // The icons are disabled for other selections, but the slot takes its task from the selection
    // and so checks for itself that there is exactly one.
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
    // With no task or several there is no single id to open the application for, so the request is
    // logged and dropped.
    if (ids.size() != 1) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "IndexList.size() not 1");
        return;
    }
    BandwidthControlApp::OpenBandwidthControlApp(GetAppWindow(this), ids.first());
}
