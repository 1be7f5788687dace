/*
 * Shows time-lapse recordings grouped by task in a paged list, and plays, downloads, locks and
 * deletes them. The category load brings the entries and their counts; the store brings one page
 * for the current entry, which SlotRecLoad turns into model items. No load is started before the
 * first show. Successful lock and delete commands end in a category refresh instead of local
 * edits, while push messages update a known row in place or cause a silent reload. m_rows, keyed
 * by task and recording id, ties messages and remembered selections to the items and is rebuilt
 * with each page.
 */
#include "apps/timelapse/TimeLapseRecListWidget.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimerEvent>

#include <cmath>
#include <set>

#include "apps/recording/RecListDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/timelapse/TimeLapseFilter.h"
#include "apps/timelapse/TimeLapsePlayerWidget.h"
#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/TimeStrUtils.h"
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
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TimeLapseRecListWidgetFile {

const char kApi[] = "BORV.Vantory.TimeLapse.Recording";
// The same name is written out as a literal in GetJsonCategRule and CreateEmptyCateg, so a change
// here has to be made there as well.
const char kCateg[] = "timelapse_rec_task";
constexpr int kListKind = 9;

// Makes a button without a parent for use in a menu list. The slot is passed as SLOT() text, so it
// must be declared as a slot in the receiver; a wrong name shows up only at run time as a failed
// connection, not as a compile error.
QPushButton *MenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The decimal integer at the start of a text ("12-Lobby" 12, "-1" -1); 0 without one.
int LeadingNumber(const std::string &text, bool *ok = nullptr)
{
    const QString key = QString::fromStdString(text);
    // The search starts at index 1 so that a leading minus sign stays with the number. "-3-Hall"
    // is cut at index 2 and gives -3; a search from index 0 would leave an empty text.
    const int dash = key.indexOf(QLatin1Char('-'), 1);
    bool parsed = false;
    const int n = (dash < 0 ? key : key.left(dash)).toInt(&parsed);
    if (ok) {
        *ok = parsed;
    }
    return parsed ? n : 0;
}

// Orders entry keys by number instead of by text, so "9-Gate" comes before "10-Lobby". The key
// "-1" sorts ahead of the tasks with positive ids, and keys without a number compare as 0.
bool CategoryCompareTask(std::string a, std::string b)
{
    return LeadingNumber(a) < LeadingNumber(b);
}

// The text before the first "-" of an entry key, read as an integer.
int TaskOfEntryKey(const std::string &key, bool *ok)
{
    const QString text = QString::fromStdString(key);
    // Unlike LeadingNumber, this search starts at index 0, so the result is never negative:
    // "12-Lobby" gives 12, but "-1" leaves an empty text, which gives 0 with ok false. Callers
    // therefore test for "-1" before they come here.
    const int dash = text.indexOf(QLatin1Char('-'));
    bool parsed = false;
    const int n = (dash < 0 ? text : text.left(dash)).toInt(&parsed);
    *ok = parsed;
    return parsed ? n : 0;
}

}  // namespace TimeLapseRecListWidgetFile

// The build order matters. The store must exist before InitCategory hands it on, the buttons
// before InitList ties context menu entries to them, and the page before the list is placed in it.
// RetranslateUi and SlotUpdateButtonStatus come last because they touch widgets from all of these
// steps.
TimeLapseRecListWidget::TimeLapseRecListWidget(QWidget *parent) : QWidget(parent)
{
    using namespace TimeLapseRecListWidgetFile;
    m_serverId = GetAppCrvId(parent);
    m_model = new QStandardItemModel(0, 1, this);
    m_delegate = new RecListDelegate(this, kListKind);
    m_categType = QString::fromLatin1(kCateg);
    // Painting stays off from here until the end of SlotRecLoad, so the half-built widget is not
    // drawn before its first page of rows, or its empty state, is in place.
    setUpdatesEnabled(false);
    InitRecStore();
    InitButtonBar();
    InitCategory();
    InitList();

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &TimeLapseRecListWidget::SlotResultClose);
    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->hide();
    // The mask belongs to the page, so it covers the list area only. Masking a larger area is left
    // to whoever listens to SigMask and SigUnmask.
    m_loadingMask = new BorvLoadingMask(m_page);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    column->addWidget(m_hint, 1);

    // The cache can be absent, in which case the filter gets no task names from this class.
    // Otherwise each load of the task cache refills the filter's choices.
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        connect(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack, this,
                &TimeLapseRecListWidget::SlotUpdateFilterSource);
    }
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        // The list of servers in the signal is ignored: a queue change on any server refreshes
        // this list, once the widget has been activated.
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, [this](QList<int>) { SlotRefresh(); });
    }
    RetranslateUi();
    SlotUpdateButtonStatus();
}

TimeLapseRecListWidget::~TimeLapseRecListWidget()
{
    // A command still under way is aborted so that its reply cannot reach a widget that is being
    // destroyed. SendCommand keeps a single id for this, and 0 means that no command is pending.
    if (m_cmdReqId > 0) {
        AbortReq(m_cmdReqId);
    }
    // The box is created only when a delete is first asked for, so the pointer may be null here;
    // deleting null does nothing.
    delete m_deleteBox.data();
}

// ---- Building ------------------------------------------------------------------------------------

Json::Value TimeLapseRecListWidget::BaseParams()
{
    Json::Value base(Json::objectValue);
    // The parameters of a single task's entry bring their own lapseId. Those of the entry "-1",
    // which stands for all tasks, bring none, so this default is what remains for it.
    base["lapseId"] = -1;
    base["limit"] = kPageSize;
    base["start"] = 0;
    base["fromTime"] = 0;
    base["toTime"] = 0;
    base["locked"] = 0;
    base["recording"] = 0;
    base["blIncludeSnapshot"] = true;
    return base;
}

void TimeLapseRecListWidget::InitRecStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(TimeLapseRecListWidgetFile::kApi), QStringLiteral("List"), 1);
    m_store->SetCrvId(m_serverId);
    m_store->SetBaseParams(BaseParams());
    m_store->SetStructure(QStringLiteral("events"), QStringLiteral("total"), QStringLiteral("taskId"));
    // These are exactly the names that FillItem reads from a record. A role that needs a further
    // field has to be added in both places.
    m_store->SetFields(std::set<std::string>{"archived", "audio_format", "cameraId", "camera_name", "closing",
                                             "event_size_bytes", "frameCount", "folder", "id", "imgHeight",
                                             "imgWidth", "markAsDel", "path", "rangeMinute", "recording",
                                             "snapshot_medium", "startTime", "stopTime", "taskId", "update_time",
                                             "video_type"});
    // The record limit, the "limit" parameter, the page widget's size and the "start" offset all
    // use kPageSize. If one of them differed, pages would overlap or skip rows.
    m_store->SetMaxRecords(kPageSize);
    m_store->Setup();
    // SigBeforeLoad and SigLoad cover each load of the store, whoever starts it. The callback from
    // CreateLoadCallback is attached to a single load and handles the masks and the failure case.
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &TimeLapseRecListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &TimeLapseRecListWidget::SlotRecLoad);
}

void TimeLapseRecListWidget::InitButtonBar()
{
    using TimeLapseRecListWidgetFile::MenuItem;
    m_buttonBar = new BorvButtonBar(this);
    m_playBtn = new BorvButton(m_buttonBar);
    connect(m_playBtn, &QAbstractButton::clicked, this, &TimeLapseRecListWidget::SlotPlayRec);
    m_buttonBar->AddButton(m_playBtn);
    m_downloadBtn = new BorvButton(m_buttonBar);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &TimeLapseRecListWidget::SlotDownload);
    m_buttonBar->AddButton(m_downloadBtn);

    m_deleteMenu = new BorvMenuButton(m_buttonBar);
    // The three delete actions share one confirmation box; the slots differ only in the method
    // name they hand to ShowDeleteBox.
    m_deleteSelected = MenuItem(this, SLOT(SlotDeleteSelected()));
    m_deleteCategory = MenuItem(this, SLOT(SlotDeleteFiltered()));
    m_deleteAll = MenuItem(this, SLOT(SlotDeleteAll()));
    m_deleteMenu->UpdateBtnList({m_deleteSelected, m_deleteCategory, m_deleteAll});
    m_buttonBar->AddButton(m_deleteMenu);

    m_lockMenu = new BorvMenuButton(m_buttonBar);
    // Lock and unlock are submenus of one menu button, each with an entry for the selection and
    // one for the category. SlotUpdateButtonStatus therefore works upwards, from the entries to
    // the submenus to the menu.
    m_lockSub = new BorvRightMenuButton;
    m_lockSelected = MenuItem(this, SLOT(SlotLockSelected()));
    m_lockCategory = MenuItem(this, SLOT(SlotLockFiltered()));
    m_lockSub->UpdateBtnList({m_lockSelected, m_lockCategory});
    m_unlockSub = new BorvRightMenuButton;
    m_unlockSelected = MenuItem(this, SLOT(SlotUnlockSelected()));
    m_unlockCategory = MenuItem(this, SLOT(SlotUnlockFiltered()));
    m_unlockSub->UpdateBtnList({m_unlockSelected, m_unlockCategory});
    m_lockMenu->UpdateBtnList({m_lockSub, m_unlockSub});
    m_buttonBar->AddButton(m_lockMenu);

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);
    m_filter = new TimeLapseFilter(m_filterBtn, m_serverId);
    m_filter->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::TIME_LAPSE, SKIN_TIME_LAPSE::REC_TAB_FILTER_W));
    connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &TimeLapseRecListWidget::SlotFilterChanged);

    m_viewMenu = new BorvMenuButton(m_buttonBar);
    m_taskView = new BorvTickButton(QString());
    m_taskView->setChecked(true);
    // With an exclusive group, a click on the checked button cannot uncheck it, so the task view
    // stays chosen although it is the only entry.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_taskView, 0);
    m_viewMenu->UpdateBtnList({m_taskView});
    m_viewMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_viewMenu);
}

void TimeLapseRecListWidget::InitCategory()
{
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetPageSize(kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &TimeLapseRecListWidget::SlotPageBtnClicked);
    m_category->SetContentWidget(m_page);
    // The category and UpdateTable work on the same store, so SlotBeforeLoad and SlotRecLoad serve
    // the loads of both.
    m_category->SetWebApiStore(m_store);
    // As the delegate, this class supplies the request parameters, the rule for the reply, the
    // empty reply and the sort order of the entries.
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    m_category->SetCheckTotalCount(true);
    connect(m_category, &BorvCategory::SigLoad, this, &TimeLapseRecListWidget::SlotCategoryLoad);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &TimeLapseRecListWidget::SlotBeforeCategoryLoad);
}

void TimeLapseRecListWidget::InitList()
{
    m_listView = new BorvMultiSelectListView(m_page);
    m_listView->setObjectName(QStringLiteral("TimeLapseRecList"));
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    // A selection change in the list leads straight to SlotUpdateButtonStatus, so the enabled
    // state of the buttons follows the selected rows without polling.
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    m_listView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotPlayRec()), this);
    // Each context menu entry is registered together with the button for the same action, which is
    // why InitButtonBar has to run before this method.
    m_listView->AddContextMenuItem(StrTable::event_event_play, SLOT(SlotPlayRec()), m_playBtn, this);
    m_listView->AddContextMenuItem(StrTable::event_event_export, SLOT(SlotDownload()), m_downloadBtn, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeleteSelected()), m_deleteSelected,
                                   this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockSelected()), m_lockSelected, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockSelected()), m_unlockSelected,
                                   this);
    m_page->SetGridWidget(m_listView);
}

void TimeLapseRecListWidget::RetranslateUi()
{
    m_playBtn->setText(StrTable::LoadStr(StrTable::event_event_play));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_deleteMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_deleteSelected->setText(StrTable::LoadStr(StrTable::event_delete_selected));
    m_deleteAll->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete_all));
    m_lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_lockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_unlockSub->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    m_lockSelected->setText(StrTable::LoadStr(StrTable::event_archive_lock_selected));
    m_unlockSelected->setText(StrTable::LoadStr(StrTable::event_archive_unlock_selected));
    // The three category texts depend on whether a filter is active, so they are set in
    // UpdateBtnText, which also runs on its own when the condition bar comes or goes.
    UpdateBtnText();
    m_taskView->setText(StrTable::LoadStr(StrTable::video_analytics_task));
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_hint->SetText(StrTable::LoadStr(StrTable::time_lapse_rec_hint));
    // The bar is resized only after all its texts are set, since their width changes with the
    // language.
    m_buttonBar->adjustSize();
    m_listView->RetranslateUi();
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_filter->RetranslateUi();
    m_loadingMask->RetranslateUi();
}

void TimeLapseRecListWidget::UpdateBtnText()
{
    // The visible condition bar is the mark of an active filter. Callers must therefore show or
    // hide the bar before they call this method, or the texts describe the earlier state.
    const bool filtered = IsConditionBarShown();
    m_deleteCategory->setText(
        StrTable::LoadStr(filtered ? StrTable::event_delete_filtered_category : StrTable::event_delete_category));
    m_lockCategory->setText(StrTable::LoadStr(filtered ? StrTable::event_archive_lock_filtered_category
                                                       : StrTable::event_archive_lock_category));
    m_unlockCategory->setText(StrTable::LoadStr(filtered ? StrTable::event_archive_unlock_filtered_category
                                                         : StrTable::event_archive_unlock_category));
}

QString TimeLapseRecListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_TIME_LAPSE, QStringLiteral("smart_time_lapse_recording"));
}

QPushButton *TimeLapseRecListWidget::GetButton(const QString &name) const
{
    // The table is built anew on each call, so it holds the current pointers. An unknown name
    // gives null, and so do the filter and view buttons, which are not listed.
    const QHash<QString, QPushButton *> buttons{
        {QStringLiteral("play"), m_playBtn},
        {QStringLiteral("download"), m_downloadBtn},
        {QStringLiteral("deleteSelected"), m_deleteSelected},
        {QStringLiteral("deleteCategory"), m_deleteCategory},
        {QStringLiteral("deleteAll"), m_deleteAll},
        {QStringLiteral("lockSelected"), m_lockSelected},
        {QStringLiteral("lockCategory"), m_lockCategory},
        {QStringLiteral("unlockSelected"), m_unlockSelected},
        {QStringLiteral("unlockCategory"), m_unlockCategory},
        {QStringLiteral("lock"), m_lockSub},
        {QStringLiteral("unlock"), m_unlockSub},
    };
    return buttons.value(name, nullptr);
}

BorvMsgWidget *TimeLapseRecListWidget::GetDeleteBox() const
{
    return m_deleteBox.data();
}

// ---- Activation and loading ----------------------------------------------------------------------

void TimeLapseRecListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts a load. Later shows keep the rows and the filter as they were.
    if (!m_activated) {
        Activate();
    }
}

void TimeLapseRecListWidget::Activate()
{
    // From here on SlotRefresh and UpdateWebSocketData act; before this flag is set they return at
    // once, because there is no loaded list to bring up to date.
    m_activated = true;
    m_filterChanged = false;
    m_categType = QString::fromLatin1(TimeLapseRecListWidgetFile::kCateg);
    m_filter->Reset();
    // The count method and the category type are set before Load, since they determine what the
    // load asks for.
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

BorvWebApiStoreCallback *TimeLapseRecListWidget::CreateLoadCallback()
{
    // A fresh callback is made for each load. It runs SlotRecLoadCallback, which lifts the mask
    // whether or not the load succeeded.
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &TimeLapseRecListWidget::SlotRecLoadCallback);
    return callback;
}

// Translates a category entry into request parameters. An entry with key "12-Lobby" gives lapseId
// 12. The key "-1", a missing member, a wrong type or a key without a leading number gives an
// empty object, which means no restriction to a task.
Json::Value TimeLapseRecListWidget::GetParamsFromEntry(const Json::Value &entry)
{
    Json::Value params(Json::objectValue);
    const std::string key = JsonIn(entry, "entry", "");
    if (!entry.isObject() || !HasJsonMember(entry, "category") || !VTRYJson::MemberOrNull(entry, "category").isString() ||
        !VTRYJson::MemberOrNull(entry, "entry").isString() || !VTRYJson::MemberOrNull(entry, "count").isInt() ||
        key == "-1") {
        return params;
    }
    bool ok = false;
    const int task = TimeLapseRecListWidgetFile::TaskOfEntryKey(key, &ok);
    if (ok) {
        params["lapseId"] = task;
    }
    return params;
}

// Builds the parameters for one page: the filter's values, then the offset, then those of the
// entry. It also has a side effect, since moving to a different entry sets the page back to 0.
Json::Value TimeLapseRecListWidget::GetFilterParams(const Json::Value &entry)
{
    Json::Value params = m_filter->GetFilterParams();
    const QString id = QString::fromStdString(JsonIn(entry, "id", "!"));
    // A different entry starts at its first page, because the old page number means nothing in it.
    // A null entry leaves both the page and the remembered id alone, so a moment without a current
    // entry does not lose the user's place.
    if (id != m_lastEntryId && !entry.isNull()) {
        m_page->SetCurrentPage(0);
        m_lastEntryId = id;
    }
    // Pages count from 0. With a page size of 100, for example, page 2 starts at record 200.
    params["start"] = m_page->GetCurrentPage() * kPageSize;
    const Json::Value fromEntry = GetParamsFromEntry(entry);
    // The entry's values are written last and win over a value of the same name from the filter,
    // so the list stays within the task chosen in the tree.
    for (const std::string &name : fromEntry.getMemberNames()) {
        params[name] = fromEntry[name];
    }
    return params;
}

Json::Value TimeLapseRecListWidget::CommandEntryParams()
{
    // A category command covers the whole entry: no page offset.
    Json::Value params = GetFilterParams(m_category->GetCurrentEntry());
    params.removeMember("start");
    return params;
}

Json::Value TimeLapseRecListWidget::GetJsonCategRule()
{
    // A valid reply must hold an object for the task category whose members are all integers, such
    // as {"12-Lobby": 40}. The total may be absent.
    return TimeLapseRecListWidgetFile::Parse(
        R"({"type": "object", "required": {"timelapse_rec_task": {"type": "object", "optional": {"*": "int"}}},
            "optional": {"total": "int"}})");
}

Json::Value TimeLapseRecListWidget::CreateEmptyCateg()
{
    return TimeLapseRecListWidgetFile::Parse(R"({"timelapse_rec_task": {"-1": 0}, "total": 0})");
}

BorvCategoryDelegate::CompareFn TimeLapseRecListWidget::GetCompareFunc()
{
    return &TimeLapseRecListWidgetFile::CategoryCompareTask;
}

void TimeLapseRecListWidget::UpdateTable()
{
    // Loads only the current page of the current entry. The counts in the tree are not fetched
    // again, so a change in the number of records needs a category load.
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

// Reloads the page without a loading mask and without losing the selection. The selected ids are
// stored first, because SlotRecLoad removes the rows and with them the selection.
void TimeLapseRecListWidget::SilentRefresh()
{
    StoreSelection();
    if (IsConditionBarShown()) {
        // With a filter active, this makes SlotRecLoad rebuild the condition bar, so that its
        // result number follows the reloaded data.
        m_filterChanged = true;
    }
    m_silent = true;
    UpdateTable();
}

void TimeLapseRecListWidget::SlotRefresh()
{
    if (m_activated) {
        m_category->Refresh();
    }
}

void TimeLapseRecListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    if (Button == PAGEBAR_BTN_REFRESH) {
        // The refresh button is a deliberate fresh start: no selection is restored and the first
        // page is shown. The other page buttons fall through and load only the page that is now
        // current.
        m_storedSelection.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateTable();
}

void TimeLapseRecListWidget::SlotBeforeCategoryLoad()
{
    // The page's own mask gives way to the wider one requested by SigMask. Its hidden state later
    // tells SlotRecLoadCallback which of the two has to be lifted.
    m_loadingMask->Hide();
    emit SigMask(true);
}

void TimeLapseRecListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    BorvAppWindow *window = GetAppWindow(this);
    // The page mask appears only for a load the user should notice, and not on top of a window
    // that is masked already.
    if (window && !m_silent && !window->IsMasking()) {
        m_loadingMask->Show(true);
    }
    // The flag covers one load only. Left set, it would also suppress the mask of the next
    // ordinary load.
    m_silent = false;
}

void TimeLapseRecListWidget::SlotRecLoadCallback(const RecordPtrList &Records, bool blSuccess)
{
    // A hidden page mask means that the wider mask may be up, so the signal is sent. This also
    // happens after a silent load, where neither mask was requested.
    if (m_loadingMask->isHidden()) {
        emit SigUnmask();
    } else {
        m_loadingMask->Hide();
    }
    if (!blSuccess) {
        // A failed load delivers no records: the page empties.
        SlotRecLoad(m_store.data(), RecordPtrList());
    }
    (void)Records;
}

void TimeLapseRecListWidget::SlotCategoryLoad()
{
    m_totalCount = m_category->GetTotalCount();
    m_buttonBar->SetLeftButtonsDisabled(m_totalCount <= 0);
    m_conditionBar->SetResultNumber(m_totalCount);
    // The hint replaces the whole category only when there are no recordings at all. A count of 0
    // under a filter, pending or shown, keeps the category visible so that the user can still
    // change the conditions.
    if (!m_filterChanged && m_totalCount == 0 && m_conditionBar->isHidden()) {
        const bool second = m_category->IsInSecondLayer();
        m_category->setVisible(second);
        m_hint->setVisible(!second);
    } else {
        m_category->show();
        m_hint->hide();
    }
    SlotUpdateButtonStatus();
}

// Replaces the whole page of rows, then brings the selection, the closing timer, the paging, the
// condition bar, the hint and the buttons in line with it. It runs after a successful load and,
// with an empty list, after a failed one.
void TimeLapseRecListWidget::SlotRecLoad(const BorvWebApiStore *, const RecordPtrList &Records)
{
    const int pageIndex = m_page->GetCurrentPage();
    m_totalCount = m_category->GetTotalCount();
    m_entryCount = m_category->GetCurrentEntryCount();
    if (m_entryCount < 0) {
        // No entry counted (a page without its tree): the page's own rows are what is known.
        m_entryCount = Records.size();
    }
    // A refused page shows none: no count of the pages before stands beside it.
    const ListReplyCut cut = m_store->GetListCut();
    if (cut.GetState() == ListReplyCut::Refused) {
        m_entryCount = 0;
    }
    m_model->removeRows(0, m_model->rowCount());
    // The lookup holds pointers to items that removeRows has just deleted, so it must be emptied
    // together with the model.
    m_rows.clear();
    bool closing = false;
    QList<QStandardItem *> items;
    items.reserve(Records.size());
    for (const QSharedPointer<Record> &record : Records) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        FillItem(item, record->data, m_serverId);
        m_rows.insert(GetTaskRecUniqueId(JsonIn(record->data, "taskId", 0), JsonIn(record->data, "id", 0)), item);
        closing = closing || item->data(REC_ROLE_CLOSING).toBool();
        items.append(item);
    }
    // The items are filled first and added in one call, so the model announces one insertion
    // instead of one for each row.
    if (!items.isEmpty()) {
        m_model->invisibleRootItem()->appendRows(items);
    }
    QItemSelectionModel *selection = m_listView->selectionModel();
    selection->clearSelection();
    QItemSelection kept;
    // Stored ids that are not on the new page are skipped, for instance those of recordings just
    // deleted. If none is left, the first row is selected instead.
    for (const QString &id : qAsConst(m_storedSelection)) {
        if (const QStandardItem *item = m_rows.value(id)) {
            kept.select(item->index(), item->index());
        }
    }
    if (!kept.isEmpty()) {
        selection->select(kept, QItemSelectionModel::Select);
    } else if (m_model->rowCount() > 0) {
        selection->select(m_model->index(0, 0), QItemSelectionModel::Select);
        // NoUpdate moves the current index, where keyboard steps begin, without touching the
        // selection made just before.
        selection->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    m_listView->UpdateMultiPlaySelectedRows();
    // A stored selection serves one load. Kept longer, it would bring back old choices after the
    // user has moved on.
    m_storedSelection.clear();
    // The timer runs only while the page has a closing row. A running timer is stopped before a
    // new one starts, because its id would otherwise be lost and it could no longer be killed.
    if (closing) {
        if (m_closingTimer != 0) {
            killTimer(m_closingTimer);
        }
        m_closingTimer = startTimer(kClosingTickMs, Qt::CoarseTimer);
    } else if (m_closingTimer != 0) {
        killTimer(m_closingTimer);
        m_closingTimer = 0;
    }
    m_page->UpdatePageCount(m_entryCount);
    m_page->ShowListCut(cut, Records.size());
    m_page->ShowEmptyStyle(m_entryCount <= 0);
    // The bar is rebuilt here rather than when the filter changes, since the result number is
    // known only now. It must happen before the hint test below, which reads the bar's visibility.
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    if (m_totalCount == 0 && m_conditionBar->isHidden() && !m_category->IsInSecondLayer()) {
        m_category->hide();
        m_hint->show();
        m_rows.clear();
    } else if (!m_hint->isHidden()) {
        m_category->show();
        m_hint->hide();
    }
    SlotUpdateButtonStatus();
    // The division rounds up. With a page size of 100, 201 records give 3 pages and 200 give 2, so
    // a view still on page index 2 after the 201st record was deleted returns to page 0 and loads
    // again. Index 0 is exempt, or an empty list would refresh without end.
    const int pages = (m_entryCount + kPageSize - 1) / kPageSize;
    if (pageIndex != 0 && pageIndex >= pages) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
    }
    setUpdatesEnabled(true);
}

// ---- Rows ----------------------------------------------------------------------------------------

QString TimeLapseRecListWidget::GetTaskRecUniqueId(int taskId, int recId)
{
    // Task 3 with recording 17 gives "3_17". The separator keeps pairs such as 1 and 23 apart from
    // 12 and 3.
    return QStringLiteral("%1_%2").arg(taskId).arg(recId);
}

// Writes a range in days from 1440 minutes on, otherwise in hours, both with one decimal: 2160
// minutes give 1.5 days and 90 minutes give 1.5 hours.
QString TimeLapseRecListWidget::GetRangeString(int minutes)
{
    if (minutes >= 1440) {
        return QString::number(minutes / 1440.0, 'f', 1) + QLatin1Char(' ') +
               StrTable::LoadStr(StrTable::vtry_common_time_days);
    }
    const int counted = minutes <= 0 ? 1 : minutes;
    // A tenth of an hour is 6 minutes, and adding 5 before the division rounds up: 7 minutes give
    // 2 tenths, or 0.2 hours. Zero and negative input count as 1 minute, so the text never falls
    // below 0.1.
    const int tenths = (counted + 5) / 6;
    return QString::number(tenths / 10.0, 'f', 1) + QLatin1Char(' ') +
           StrTable::LoadStr(StrTable::vtry_common_time_hours);
}

// Turns a server record into item roles, both for a new item that is not in a model yet and for a
// row that a push message updates. Missing fields take the defaults given here.
void TimeLapseRecListWidget::FillItem(QStandardItem *item, const Json::Value &record, int serverId)
{
    const int id = JsonIn(record, "id", 0);
    const int camId = JsonIn(record, "cameraId", 0);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // The record names the camera by its id on the recording server. Both that id and the one on
    // the host are stored; without a source list the same number serves for both.
    const int camOnHost = sources ? sources->GetCamIdOnHost(serverId, camId) : camId;
    const QString camName = QString::fromStdString(JsonIn(record, "camera_name", ""));
    const qint64 start = JsonIn(record, "startTime", 0LL);
    const qint64 stop = JsonIn(record, "stopTime", 0LL);
    const double bytes = JsonIn(record, "event_size_bytes", 0.0);
    QMap<int, QVariant> roles;
    roles[REC_ROLE_ID] = id;
    roles[REC_ROLE_SRC_KIND] = 1;
    roles[REC_ROLE_CRV_ID] = serverId;
    roles[REC_ROLE_CAM_ID] = camOnHost;
    roles[REC_ROLE_CAM_ID_ON_REC] = camId;
    roles[REC_ROLE_PLAY_CRV_ID] = serverId;
    roles[REC_ROLE_PLAY_CAM_ID] = camOnHost;
    roles[REC_ROLE_PLAY_CAM_ID_ON_REC] = camId;
    roles[REC_ROLE_CAM_NAME] = camName;
    roles[REC_ROLE_DISP_CAM_NAME] = camName;
    roles[REC_ROLE_DOWNLOAD_NAME] = camName;
    roles[REC_ROLE_FOLDER] = QString::fromStdString(JsonIn(record, "folder", ""));
    roles[REC_ROLE_FILE_NAME] = QString::fromStdString(JsonIn(record, "path", ""));
    roles[REC_ROLE_START_TIME] = start;
    roles[REC_ROLE_STOP_TIME] = stop;
    roles[REC_ROLE_FRAME_COUNT] = JsonIn(record, "frameCount", 0);
    roles[REC_ROLE_VIDEO_TYPE] = int(MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(record, "video_type", 0))));
    // The size is kept in units of 1048576 bytes, so 5242880 bytes become 5.0. DownloadOf
    // multiplies by the same factor to get the bytes back. Negative and non-finite values become
    // 0.
    roles[REC_ROLE_SIZE] = (std::isfinite(bytes) && bytes > 0 ? bytes : 0.0) / 1048576.0;
    roles[REC_ROLE_RESO_W] = JsonIn(record, "imgWidth", 0);
    roles[REC_ROLE_RESO_H] = JsonIn(record, "imgHeight", 0);
    roles[REC_ROLE_HAS_AUDIO] = !JsonIn(record, "audio_format", "").empty();
    roles[REC_ROLE_LOCKED] = JsonIn(record, "archived", false);
    roles[REC_ROLE_RECORDING] = JsonIn(record, "recording", false);
    roles[REC_ROLE_CLOSING] = JsonIn(record, "closing", false);
    roles[REC_ROLE_STATUS_FLAGS] = 0;
    roles[REC_ROLE_MARK_AS_DEL] = JsonIn(record, "markAsDel", false);
    roles[REC_ROLE_PLAYABLE] = true;
    // Formatting a time asks the system's zone: a row whose start is unchanged keeps its text.
    const QVariant shownStart = item->data(REC_ROLE_START_TIME);
    const QVariant shownText = item->data(REC_ROLE_START_TEXT);
    // The old start is read from the item before the new roles are written; after that, the
    // comparison would always succeed and an outdated text would stay.
    roles[REC_ROLE_START_TEXT] = shownStart.isValid() && shownStart.toLongLong() == start && shownText.isValid()
                                     ? shownText
                                     : QVariant(GetFormatedDateTime(start, false, true, false, false));
    // Times come from the server: a difference of any two could overflow.
    const qint64 length = start >= 0 && stop > start ? stop - start : 0;
    // The duration helper takes an int, so a length of INT_MAX or more is shown as 0. A start of
    // 1000 and a stop of 4600 give 3600 seconds; a stop that is not after the start gives 0.
    roles[REC_ROLE_DURATION_TEXT] = SecToDurationStr(length > 0 && length < INT_MAX ? int(length) : 0);
    roles[REC_ROLE_TITLE_RIGHT_FORMAT] = QStringLiteral("%1 (%2 %3)");
    const int range = JsonIn(record, "rangeMinute", 0);
    // The role is named for a server, but in this list it carries the range text.
    roles[REC_ROLE_SERVER_NAME] = GetRangeString(range);
    roles[REC_ROLE_DESC_RIGHT_FORMAT] = LoadStrColon(StrTable::time_lapse_range) + QStringLiteral(" %1");
    roles[REC_ROLE_UPDATE_TIME] = JsonIn(record, "update_time", 0);
    roles[REC_ROLE_EVENT_TYPE] = kRecordType;
    roles[TL_REC_ROLE_RANGE_MINUTE] = range;
    roles[TL_REC_ROLE_TASK_ID] = JsonIn(record, "taskId", 0);
    if (item->model()) {
        // The write starts from the item's present data, so roles not filled here, such as the
        // decoded thumbnail, are still in the map that is handed back to the model.
        QMap<int, QVariant> all = item->model()->itemData(item->index());
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
            all[it.key()] = it.value();
        }
        item->model()->setItemData(item->index(), all);
    } else {
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
            item->setData(it.value(), it.key());
        }
    }
    // A thumbnail is decoded once and then kept, which spares the work on each push update. An
    // item without one tries again with the next record.
    if (!item->data(Qt::DecorationRole).isValid()) {
        const std::string text = JsonInWhole(record, "snapshot_medium", size_t(kMaxThumbnailChars));
        // The text length is limited before decoding, and the pixel count during it, so a huge
        // snapshot costs neither much memory nor much time. A snapshot that is too long or does
        // not decode leaves the row without a picture.
        if (!text.empty() && text.size() <= size_t(kMaxThumbnailChars)) {
            QImage image;
            if (BoundedImage::Decode(QByteArray::fromBase64(QByteArray::fromStdString(text)),
                                     BoundedImage::kDefaultMaxPixels, image, "jpeg") == BoundedImage::Decoded) {
                item->setData(QPixmap::fromImage(image), Qt::DecorationRole);
            }
        }
    }
}

void TimeLapseRecListWidget::SetItemData(QStandardItem *item, const Json::Value &record)
{
    FillItem(item, record, m_serverId);
}

// ---- Push messages -------------------------------------------------------------------------------

bool TimeLapseRecListWidget::IsInEntry(const Json::Value &record, const Json::Value &entry)
{
    const std::string key = JsonIn(entry, "entry", "");
    if (key == "-1") {
        return true;
    }
    bool ok = false;
    // Not a number (or empty) reads as 0.
    const int task = TimeLapseRecListWidgetFile::TaskOfEntryKey(key, &ok);
    // A record without a task id reads as -1, which TaskOfEntryKey cannot return, so it matches no
    // single task.
    return task == JsonIn(record, "taskId", -1);
}

// Handles a batch of changes. An element is either an object with "refresh" or an array whose
// first member is the record; other shapes are skipped. Rows on the page are updated in place, and
// what changes the number of rows only sets the reload flag.
void TimeLapseRecListWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != WS_CMD_TIME_LAPSE_RECORDING_UPDATE) {
        return;
    }
    const Json::Value &events = VTRYJson::MemberOrNull(data, "event");
    if (!events.isArray()) {
        return;
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Update modified records (%d)", int(events.size()));
    const Json::Value entry = m_category->GetCurrentEntry();
    const bool inTaskCateg = m_categType == QLatin1String(TimeLapseRecListWidgetFile::kCateg);
    bool reload = false;
    for (const Json::Value &element : events) {
        // While the hint is up there are no rows to update, so any event is a reason to reload and
        // find out whether recordings now exist.
        if (!m_hint->isHidden() || (element.isObject() && HasJsonMember(element, "refresh"))) {
            reload = true;
            continue;
        }
        if (!element.isArray() || element.empty() || !element[0].isObject()) {
            continue;
        }
        const Json::Value &record = element[0];
        // A missing id reads as -1 here but as 0 in SlotRecLoad, so such a message is not taken
        // for a row that lacks an id as well.
        const QString uniqueId = GetTaskRecUniqueId(JsonIn(record, "taskId", 0), JsonIn(record, "id", -1));
        const QByteArray idText = uniqueId.toUtf8();
        if (JsonIn(record, "markAsDel", false)) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Find a deleted record RecId = %s", idText.constData());
            reload = true;
        } else if (QStandardItem *item = m_rows.value(uniqueId)) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Update RecId = %s", idText.constData());
            SetItemData(item, record);
        } else if (inTaskCateg && IsInEntry(record, entry)) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Find a new record RecId = %s", idText.constData());
            reload = true;
        } else if (IsConditionBarShown()) {
            m_conditionBar->SetResultNumber(m_category->GetTotalCount());
        }
    }
    SlotUpdateButtonStatus();
    // However many elements ask for it, the reload happens once, after the loop.
    if (reload) {
        // The entry was read before the loop and is named again here, so that the reload returns
        // to the task the user is looking at. Without an entry key the choice falls to "-1", all
        // tasks.
        m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "entry", "-1")));
        m_category->Load(true, true);
        SilentRefresh();
    }
}

// ---- Filter and condition bar --------------------------------------------------------------------

bool TimeLapseRecListWidget::IsConditionBarShown() const
{
    // The null test matters during construction: the bar is created after the list, whose
    // selection slot already asks this question. isHidden is used because isVisible would also be
    // false while a parent is hidden.
    return m_conditionBar && !m_conditionBar->isHidden();
}

void TimeLapseRecListWidget::UpdateConditionBar()
{
    if (!m_filter) {
        return;
    }
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    // The buttons for the conditions must be in the bar before IsEmpty is asked. A filter without
    // conditions leaves it empty, and the bar is hidden again.
    m_filter->SetConditionButtons(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
    UpdateBtnText();
}

void TimeLapseRecListWidget::SlotFilterChanged()
{
    // The flag tells SlotRecLoad to rebuild the condition bar, and keeps SlotCategoryLoad from
    // showing the hint when the new filter matches nothing.
    m_filterChanged = true;
    m_category->Refresh();
}

void TimeLapseRecListWidget::SlotResultClose()
{
    SetAsDefaultUi();
}

void TimeLapseRecListWidget::SetAsDefaultUi()
{
    // The bar is hidden before the refresh starts, so that the loads and the button texts already
    // treat the list as unfiltered.
    m_conditionBar->hide();
    m_conditionBar->Reset();
    m_filter->Reset();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
    UpdateBtnText();
}

void TimeLapseRecListWidget::SlotUpdateFilterSource(int CrvId)
{
    // The signal is sent for any server's tasks; only those of this widget's server belong in the
    // filter.
    if (CrvId != m_serverId) {
        return;
    }
    QMap<int, QString> tasks;
    if (const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        const QMap<int, TimeLapseTaskInfo> map = cache->GetTaskMap(m_serverId);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            tasks.insert(it.key(), it.value().name);
        }
    }
    // Without a cache the map is empty, and the filter is still updated with it, so no outdated
    // task names remain.
    m_filter->UpdateSource(tasks);
}

// ---- Buttons -------------------------------------------------------------------------------------

QList<QModelIndex> TimeLapseRecListWidget::GetSelectedIndexes() const
{
    QList<QModelIndex> indexes;
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        for (const QModelIndex &index : selection->selectedIndexes()) {
            if (index.isValid()) {
                indexes.append(index);
            }
        }
    }
    // The model has one column, so each index stands for one row and the size of the list is the
    // number of selected recordings.
    return indexes;
}

void TimeLapseRecListWidget::SelectRows(const QStringList &uniqueIds)
{
    QItemSelection selection;
    for (const QString &id : uniqueIds) {
        if (const QStandardItem *item = m_rows.value(id)) {
            selection.select(item->index(), item->index());
        }
    }
    // ClearAndSelect replaces the old selection in one step. Ids that are not on the current page
    // are ignored, so the result may be smaller than the request, or empty.
    m_listView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    SlotUpdateButtonStatus();
}

// Derives the state of each button from the selection, the counts, the filter and the user's
// rights. Any change to one of these has to end in a call to this method.
void TimeLapseRecListWidget::SlotUpdateButtonStatus()
{
    const QList<QModelIndex> selected = GetSelectedIndexes();
    const int n = selected.size();
    int locked = 0;
    int recording = 0;
    bool unlockedIdle = false;
    for (const QModelIndex &index : selected) {
        const bool l = index.data(REC_ROLE_LOCKED).toBool();
        const bool r = index.data(REC_ROLE_RECORDING).toBool();
        locked += l ? 1 : 0;
        recording += r ? 1 : 0;
        // One row that is neither locked nor recording is enough to give the lock action something
        // to do.
        unlockedIdle = unlockedIdle || (!l && !r);
    }
    const int total = m_category->GetTotalCount();
    const int rows = m_model->rowCount();
    const bool filtered = IsConditionBarShown();
    const bool all = m_category->IsCurrentEntryAll();
    // A total of 0 under a filter does not count as empty, since recordings may exist outside the
    // filter.
    const bool empty = total == 0 && !filtered;
    const bool play = PrivUtils::IsOperAllow(kOperPlay);
    const bool download = PrivUtils::IsOperAllow(kOperDownload);
    const bool lock = PrivUtils::IsOperAllow(kOperLock);
    const bool del = PrivUtils::IsOperAllow(kOperDelete);

    m_playBtn->setEnabled(n > 0 && play);
    m_downloadBtn->setEnabled(n > 0 && download);
    m_deleteAll->setVisible(!filtered);
    m_deleteAll->setEnabled(!filtered && del && !empty);
    // The category action is meant for part of the recordings, so it needs a filter or a single
    // task. For the unfiltered entry of all tasks, only the action for everything is offered.
    m_deleteCategory->setEnabled(del && !empty && rows > 0 && (filtered || !all));
    // Three selected rows that are all locked leave nothing to delete, as 3 < 3 is false. With one
    // of them unlocked, 2 < 3 enables the button. A recording row in the selection enables it in
    // any case.
    m_deleteSelected->setEnabled(del && !empty && n > 0 && (recording > 0 || locked < n));
    // One recording row in the selection blocks both lock and unlock. A mixed selection of locked
    // and unlocked idle rows enables both.
    m_lockSelected->setEnabled(n > 0 && recording == 0 && unlockedIdle && lock);
    m_unlockSelected->setEnabled(n > 0 && recording == 0 && locked > 0 && lock);
    const bool categ = lock && rows > 0 && (filtered || !all);
    m_lockCategory->setEnabled(categ);
    m_unlockCategory->setEnabled(categ);
    // Submenus and menus read the state of the entries set above, so these lines have to stay
    // after them.
    m_lockSub->setEnabled(m_lockSelected->isEnabled() || m_lockCategory->isEnabled());
    m_unlockSub->setEnabled(m_unlockSelected->isEnabled() || m_unlockCategory->isEnabled());
    m_lockMenu->setEnabled(m_lockSub->isEnabled() || m_unlockSub->isEnabled());
    m_deleteMenu->setEnabled(m_deleteSelected->isEnabled() || m_deleteCategory->isEnabled() ||
                             (m_deleteAll->isEnabled() && !filtered));
    m_filterBtn->setEnabled(!empty);
    m_viewMenu->setEnabled(total > 0);
}

// ---- Commands ------------------------------------------------------------------------------------

void TimeLapseRecListWidget::StoreSelection()
{
    // Ids are stored instead of indexes, because a reload replaces the items and makes the old
    // indexes useless.
    m_storedSelection.clear();
    for (const QModelIndex &index : GetSelectedIndexes()) {
        m_storedSelection << GetTaskRecUniqueId(index.data(TL_REC_ROLE_TASK_ID).toInt(), index.data(REC_ROLE_ID).toInt());
    }
}

QString TimeLapseRecListWidget::SelectedIdList() const
{
    QStringList ids;
    for (const QModelIndex &index : GetSelectedIndexes()) {
        // The server gets recording ids only, joined as in "17,21", without the task part used in
        // m_rows. No selection gives an empty text.
        ids << QString::number(index.data(REC_ROLE_ID).toInt());
    }
    return ids.join(QLatin1Char(','));
}

// Common path of the lock, unlock and delete commands. The mask goes up and the selection is
// stored before the request leaves, so that the refresh after it can select the same rows again.
void TimeLapseRecListWidget::SendCommand(const QString &method, const Json::Value &params)
{
    emit SigMask(true);
    StoreSelection();
    // Only one id is kept, so an earlier command must be aborted before its id is overwritten;
    // otherwise the destructor could not abort it.
    if (m_cmdReqId > 0) {
        AbortReq(m_cmdReqId);
        m_cmdReqId = 0;
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<TimeLapseRecListWidget>(this, &TimeLapseRecListWidget::Callback));
    m_cmdReqId = SendWebApi(QString::fromLatin1(TimeLapseRecListWidgetFile::kApi), method, 1, m_serverId, params,
                            QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void TimeLapseRecListWidget::Callback(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_cmdReqId = 0;
    if (success) {
        // The mask stays up on success: the refresh begins another load, and SlotRecLoadCallback
        // lifts the mask when the rows arrive. A failed command starts no load, so it has to lift
        // the mask itself.
        m_category->Refresh();
        return;
    }
    emit SigUnmask();
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void TimeLapseRecListWidget::SlotLockSelected()
{
    // The button state may be older than the user's current rights, so the right is checked again
    // when the command is sent.
    if (!PrivUtils::IsOperAllow(kOperLock)) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["idList"] = SelectedIdList().toStdString();
    SendCommand(QStringLiteral("Lock"), params);
}

void TimeLapseRecListWidget::SlotUnlockSelected()
{
    if (!PrivUtils::IsOperAllow(kOperLock)) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["idList"] = SelectedIdList().toStdString();
    SendCommand(QStringLiteral("Unlock"), params);
}

void TimeLapseRecListWidget::SlotLockFiltered()
{
    if (PrivUtils::IsOperAllow(kOperLock)) {
        // The command carries the filter and the entry instead of ids, so it also reaches matching
        // recordings on pages that are not shown.
        SendCommand(QStringLiteral("LockFilter"), CommandEntryParams());
    }
}

void TimeLapseRecListWidget::SlotUnlockFiltered()
{
    if (PrivUtils::IsOperAllow(kOperLock)) {
        SendCommand(QStringLiteral("UnlockFilter"), CommandEntryParams());
    }
}

// Opens the one confirmation box, created at the first use and then reused. The signals are
// connected only at creation; connecting on each call would run the accept slot several times for
// one click.
void TimeLapseRecListWidget::ShowDeleteBox(const QString &method)
{
    if (!m_deleteBox) {
        m_deleteBox = new BorvMsgWidget(this);
        connect(m_deleteBox, &BorvMsgWidget::SigYesClicked, this, &TimeLapseRecListWidget::SlotDeleteAccept);
        connect(m_deleteBox, &BorvMsgWidget::SigNoClicked, this, &TimeLapseRecListWidget::SlotDeleteDeny);
        connect(m_deleteBox, &BorvBaseWindow::SigCloseClicked, this, &TimeLapseRecListWidget::SlotDeleteDeny);
    }
    const StrTable::StringID text = method == QLatin1String("Delete")         ? StrTable::event_event_del_warning
                                    : method == QLatin1String("DeleteFilter") ? StrTable::event_event_del_all_warning
                                                                              : StrTable::event_event_del_all_confirm_msg;
    m_deleteBox->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO, StrTable::LoadStr(text), SCREEN_MASK_PRIORITY_NONE);
    // The method name travels with the box, so SlotDeleteAccept knows which of the three deletions
    // was confirmed.
    m_deleteBox->SetCustomData(method);
    OpenModalWin(this, m_deleteBox);
}

void TimeLapseRecListWidget::SlotDeleteSelected()
{
    ShowDeleteBox(QStringLiteral("Delete"));
}

void TimeLapseRecListWidget::SlotDeleteFiltered()
{
    ShowDeleteBox(QStringLiteral("DeleteFilter"));
}

void TimeLapseRecListWidget::SlotDeleteAll()
{
    ShowDeleteBox(QStringLiteral("DeleteAll"));
}

void TimeLapseRecListWidget::SlotDeleteAccept()
{
    if (!m_deleteBox) {
        return;
    }
    // The method is read before the box is closed, since SlotDeleteDeny clears it.
    const QString method = m_deleteBox->GetCustomData().toString();
    if (PrivUtils::IsOperAllow(kOperDelete) && !method.isEmpty()) {
        Json::Value params(Json::objectValue);
        if (method == QLatin1String("Delete")) {
            // The ids are collected at the moment of consent, so the command covers the rows
            // selected then, not those selected when the box was opened.
            params["idList"] = SelectedIdList().toStdString();
        } else {
            params = CommandEntryParams();
            if (method == QLatin1String("DeleteAll")) {
                // Only the lookup is emptied; the items stay in the model until the next load.
                // Until then push messages find no row to update.
                m_rows.clear();
            }
        }
        SendCommand(method, params);
    }
    // Closing is the same after consent and refusal, so the slot for refusal finishes both, also
    // when the right was missing and nothing was sent.
    SlotDeleteDeny();
}

void TimeLapseRecListWidget::SlotDeleteDeny()
{
    if (m_deleteBox) {
        // Clearing the method means that a later accept without a new ShowDeleteBox finds an empty
        // name and sends nothing.
        m_deleteBox->SetCustomData(QVariant());
        m_deleteBox->close();
    }
}

DownloadInfo TimeLapseRecListWidget::DownloadOf(const QModelIndex &index)
{
    DownloadInfo info;
    // A recording still in progress is marked as incomplete, as its file can grow after the
    // download begins.
    info.m_FileType = index.data(REC_ROLE_RECORDING).toBool() ? DOWNLOAD_FILE_RECORDING_INCOMPLETE
                                                                : DOWNLOAD_FILE_RECORDING;
    // The name starts with the camera name the server sent: no folder parts, no reserved marks.
    info.m_FileName = DownloadInfo::CleanFileName(RecUtils::GetDownloadName(index));
    info.m_CrvId = index.data(REC_ROLE_PLAY_CRV_ID).toInt();
    const double bytes = index.data(REC_ROLE_SIZE).toDouble() * 1048576.0;
    // The limit lies just below the largest qint64, about 9.22e18. Converting a larger double
    // would be undefined, so such a size becomes 0, as does a negative one.
    info.m_FileSizeByte = bytes > 0 && bytes < 9.0e18 ? qint64(bytes) : 0;
    info.m_JsonParams = Json::Value(Json::objectValue);
    info.m_JsonParams["eventId"] = index.data(REC_ROLE_ID).toInt();
    info.m_JsonParams["archId"] = 0;
    info.m_JsonParams["recEvtType"] = kRecordType;
    return info;
}

void TimeLapseRecListWidget::SlotDownload()
{
    const QList<QModelIndex> selected = GetSelectedIndexes();
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (selected.isEmpty() || !PrivUtils::IsOperAllow(kOperDownload) || !downloads) {
        return;
    }
    for (const QModelIndex &index : selected) {
        // Each selected recording becomes a download task of its own, so ten rows give ten tasks.
        downloads->InsertTask(DownloadOf(index));
    }
}

void TimeLapseRecListWidget::SlotPlayRec()
{
    // The right to play is checked in OpenPlayerWin, which also tells the user when it is missing,
    // so no test is needed here.
    TimeLapsePlayerWidget::OpenPlayerWin(GetAppWindow(this), this, m_listView->selectionModel());
}

// ---- Closing animation ---------------------------------------------------------------------------

void TimeLapseRecListWidget::timerEvent(QTimerEvent *event)
{
    // Timers of the base class arrive here too and are passed on. The test for 0 covers a tick
    // that was already queued when the closing timer was stopped.
    if (event->timerId() != m_closingTimer || m_closingTimer == 0) {
        QWidget::timerEvent(event);
        return;
    }
    ClosingTick();
}

void TimeLapseRecListWidget::ClosingTick()
{
    // A hidden list skips the repaint, but the counter below still advances, so the animation ends
    // at the same time either way.
    if (isVisible()) {
        m_delegate->FlipLoadingImg();
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            // Only the closing rows are repainted, since the flipped image concerns no others.
            if (index.data(REC_ROLE_CLOSING).toBool()) {
                m_listView->update(index);
            }
        }
    }
    m_counter += kClosingTickMs;
    // The animation is bounded: beyond the limit the timer stops even if a row is still closing.
    // The next page load with such a row starts it again.
    if (m_counter > kClosingLimit) {
        if (m_closingTimer != 0) {
            killTimer(m_closingTimer);
            m_closingTimer = 0;
        }
        m_counter = 0;
    }
}
