/*
 * Shows the results of video analytics tasks as a paged list beside a category tree, and lets the
 * user filter, play, download, label, lock and delete them. A full load starts in the category
 * widget with the counts; the store then reads the rows around the current page, and SlotRecLoad
 * rebuilds the model, the id index and the selection. Server pushes take a shorter way through
 * UpdateWebSocketData, which edits single rows and falls back to a reload when the held rows can't
 * follow. Lock and delete requests run through SendAction, and their reply leads to a refresh that
 * restores the selection kept in m_keptSelection. Nothing is read from the server for the list
 * until Activate has run, on the first show or through DelayRefresh.
 */
#include "apps/videoanalytics/VAHistoryTab.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QTimerEvent>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/BorvRecRemarkButton.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "apps/videoanalytics/VAHistoryFilter.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "apps/videoanalytics/VAResultRules.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/PrivUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/itemview/BorvSimpleFilterModel.h"
#include "widget/itemview/CategoryPageViewHelper.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAHistoryTabFile {

constexpr int kPageSize = VAHistoryTab::kPageSize;
// Roles under which a row keeps its values. Most are written by VAUtils::SetRecItemData and read
// back here, so a number changed in this list alone would make the reads return empty values,
// which toInt() and toBool() turn into 0 and false without any error.
constexpr int kRoleResultId = 332;
constexpr int kRoleServerId = 335;
constexpr int kRoleTaskId = 333;
constexpr int kRoleDisplayInfo = 327;
constexpr int kRoleLocked = 341;
constexpr int kRoleRecording = 340;
constexpr int kRolePlayable = 288;
constexpr int kRoleBytes = 344;
constexpr int kRoleRecId = 256;
const char kTaskLink[] = "#VA_TASK";
const char kResultApi[] = "BORV.Vantory.IVA.Recording";
// "locked" 1 of a count or list: the results that are not locked.
constexpr int kUnlockedOnly = 1;
// Marks a row whose loading picture is being animated. UpdateLoadingTimer keeps a timer only while
// the model holds such a row.
constexpr int kRoleClosing = 343;
// Shared by the proxy model and the page helper, which are both built with it: the helper moves
// the window of shown rows, and the proxy is what the list view sees.
constexpr int kRoleShown = 352;
// Step and end of the loading animation. With 100 ms a step and an end at 5000 ms, one visible tab
// stops after 50 ticks.
constexpr int kLoadingStepMs = 100;
constexpr int kLoadingEndMs = 5000;

// One animation time for every results tab.
int g_loadingTotalMs = 0;

constexpr PRIV_OPER_SETTING kOperPlay = Privilege::PRIV_OPER_VIEW_VA_RESULT;
constexpr PRIV_OPER_SETTING kOperLock = Privilege::PRIV_OPER_LOCK_VA_RESULT;
constexpr PRIV_OPER_SETTING kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_VA_RESULT;
constexpr PRIV_OPER_SETTING kOperDelete = Privilege::PRIV_OPER_DELETE_VA_RESULT;

// Makes a menu entry without text or parent: the caller puts it in a menu button, and
// RetranslateUi or UpdateBtnText labels it. The slot comes as a SLOT() string that Qt looks up at
// run time, so a misspelt name still compiles and the entry then does nothing.
QPushButton *MenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

// Meant for the fixed literals of CategRule and CreateEmptyCateg: whether the text could be parsed
// is not reported to the caller.
Json::Value Parse(const char *text)
{
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

// The text has to be a decimal number as a whole: "12" gives 12 and true, while "12-Gate" and an
// empty text give false. On failure QString::toInt returns 0, so value is overwritten with 0 and
// does not keep what the caller had in it.
bool ToInt(const std::string &text, int &value)
{
    bool ok = false;
    value = QString::fromStdString(text).toInt(&ok, 10);
    return ok;
}

// Builds the key from server id and result id. m_rowIndex, the kept selection and the pushed
// records use the same recipe with 0 as last argument; a key built in another way would find no
// row.
QString UniqueId(const QModelIndex &index)
{
    return RecUtils::GetRecUniqueId(index.data(kRoleServerId).toInt(), index.data(kRoleResultId).toInt(), 0);
}

}  // namespace VAHistoryTabFile

namespace VHT = VAHistoryTabFile;

// The order of the steps counts: InitUi hands the models, the delegate and the store to its
// widgets, so these have to exist before it, and RetranslateUi writes to widgets that InitUi
// creates.
VAHistoryTab::VAHistoryTab(QWidget *parent) : QWidget(parent)
{
    m_proxy = new BorvSimpleFilterModel(this, VHT::kRoleShown);
    m_model = new QStandardItemModel(this);
    m_proxy->setSourceModel(m_model);
    m_pageHelper = new CategoryPageViewHelper(this, m_model, VHT::kPageSize, VHT::kRoleShown);
    m_delegate = new VAHistoryDelegate(this);
    // Painting stays off until the end of SlotRecLoad turns it on again, so the frame is not drawn
    // before its first rows are in.
    setUpdatesEnabled(false);
    InitRecStore();
    InitUi();
    RetranslateUi();
    connect(m_proxy, &QAbstractItemModel::dataChanged, m_delegate, &RecListDelegate::SloForceUpdateRenderMap);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, [this](const QList<int> &) { SlotRefresh(); });
        // A new date changes no row, so a repaint is enough. The viewport is the context object of
        // the connection, which therefore ends together with it.
        connect(queue, &TaskQueueMgr::SigDateChanged, m_listView->viewport(), [this] { m_listView->viewport()->update(); });
    }
    if (VATaskData *tasks = VAUtils::GetAppStore(parent)) {
        connect(tasks, &VATaskData::SigRefreshDone, this, &VAHistoryTab::SlotRefreshDisplayInfo);
    }
}

VAHistoryTab::~VAHistoryTab()
{
    // The callback was bound to this tab, so a request still under way is given up before the tab
    // goes. 0 means that none is pending.
    if (m_pendingReq != 0) {
        AbortReq(m_pendingReq);
    }
}

// ---- Construction -------------------------------------------------------------------------------

void VAHistoryTab::InitRecStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("List"), 1);
    m_store->SetCrvId(GetAppCrvId(parentWidget()));
    Json::Value base(Json::objectValue);
    base["blIncludeSnapshot"] = true;
    base["limit"] = VHT::kPageSize;
    base["timezone"] = VAUtils::ZoneOffsetMinutes();
    m_store->SetBaseParams(base);
    // Names the parts of the reply: the records, their total number and the member that identifies
    // a record.
    m_store->SetStructure(QStringLiteral("events"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(std::set<std::string>{
        "id", "taskId", "cameraId", "crvId", "taskName", "startTime", "stopTime", "update_time", "recording",
        "archived", "markAsDel", "closing", "event_size_bytes", "frameCount", "video_type", "path",
        "snapshot_medium", "analyze_type", "blIVAEvt", "deleted", "audio_format", "imgHeight", "imgWidth",
        "task_argument", "label", "systemLabel", "customLabel", "systemLabelAttr", "comment"});
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &VAHistoryTab::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &VAHistoryTab::SlotRecLoad);
}

void VAHistoryTab::InitUi()
{
    m_buttonBar = new BorvButtonBar(this);
    // The bar has to exist before the actions are put on it. The context menus come last in
    // InitUi, because they need both these buttons and the list view.
    InitActions();
    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);

    m_modeMenu = new BorvMenuButton(m_buttonBar);
    m_dateItem = new BorvTickButton(QString());
    m_typeItem = new BorvTickButton(QString());
    m_taskItem = new BorvTickButton(QString());
    // The tick is set by hand because SetMode, which otherwise moves it together with m_categ, has
    // not run yet. The starting value of m_categ has to name the same grouping.
    m_dateItem->setChecked(true);
    connect(m_dateItem, &QAbstractButton::clicked, this, &VAHistoryTab::SlotModeDate);
    connect(m_typeItem, &QAbstractButton::clicked, this, &VAHistoryTab::SlotModeType);
    connect(m_taskItem, &QAbstractButton::clicked, this, &VAHistoryTab::SlotModeTask);
    m_modeMenu->UpdateBtnList({m_dateItem, m_typeItem, m_taskItem});
    m_modeMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_modeMenu);
    m_reportBtn = new BorvButton(StrTable::LoadStr(StrTable::video_analytics_people_counting_report), m_buttonBar);
    m_buttonBar->AddButton(m_reportBtn);
    connect(m_reportBtn, &QAbstractButton::clicked, this, &VAHistoryTab::LaunchReportWin);

    m_filter = new VAHistoryFilter(this, m_filterBtn);
    connect(m_filter, &VAHistoryFilter::SigConditionChange, this, &VAHistoryTab::SlotFilterChanged);
    connect(m_filter, &VAHistoryFilter::SigClearCondition, this, &VAHistoryTab::SlotResultClose);

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &VAHistoryTab::SlotResultClose);

    m_category = new BorvCategory(this, CmsUtil::IsCmsHost() ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_listView = new BorvMultiSelectResizableListView(m_page);
    m_listView->setModel(m_proxy);
    m_listView->SetItemDelegate(m_delegate);
    m_page->SetGridWidget(m_listView);
    m_page->SetPageSize(VHT::kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &VAHistoryTab::SlotPageBtnClicked);
    m_category->SetContentWidget(m_page);
    m_category->SetWebApiStore(m_store);
    // From here on the category turns to this tab for what depends on the kind of record, such as
    // the sort order from GetCompareFunc or the entry a pushed record belongs to from
    // ConvertToCategoryItem.
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    m_category->SetCheckTotalCount(true);
    // A load of the category covers the whole window, so the list's own mask is taken down first.
    // SlotRecLoadCallback relies on this: a hidden list mask tells it to emit SigUnmaskAll. The
    // lambda uses m_loadingMask, which is created further down, so no category load may start
    // before InitUi is through.
    connect(m_category, &BorvCategory::SigBeforeLoad, this, [this] {
        m_loadingMask->Hide();
        emit SigMaskAll();
    });
    connect(m_category, &BorvCategory::SigCountsApplied, this, &VAHistoryTab::SlotCategoryLoad);
    // A failed count goes the same way as a good one. Otherwise m_pushPending would stay set after
    // a push and the page would not be read again.
    connect(m_category, &BorvCategory::SigCountFailed, this, &VAHistoryTab::SlotCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &VAHistoryTab::SlotChangeCurrentCateg);

    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(BORV_ICON_TYPE(1));
    m_hint->hide();
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(VHT::kTaskLink)) {
            emit SigSwitchToTask();
        }
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    column->addWidget(m_hint, 1);
    // The page is the parent, so this mask belongs to the list area and leaves the button bar and
    // the category tree out.
    m_loadingMask = new BorvLoadingMask(m_page);
    InitContextMenus();
}

void VAHistoryTab::InitActions()
{
    m_playBtn = new BorvButton(m_buttonBar);
    connect(m_playBtn, &QAbstractButton::clicked, this, &VAHistoryTab::SlotPlayRec);
    m_buttonBar->AddButton(m_playBtn);
    m_downloadBtn = new BorvButton(m_buttonBar);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &VAHistoryTab::SlotDownload);
    m_buttonBar->AddButton(m_downloadBtn);
    m_remarkBtn = new BorvRecRemarkButton(m_buttonBar, REC_EVENT_IVA, true);
    connect(m_remarkBtn, &BorvRecRemarkButton::SigMask, this, [this](bool) { emit SigMaskAll(); });
    connect(m_remarkBtn, &BorvRecRemarkButton::SigUnmask, this, &VAHistoryTab::SigUnmaskAll);
    connect(m_remarkBtn, &BorvRecRemarkButton::SigRecordTagChanged, this, &VAHistoryTab::SlotUpdateRecordRemark);
    connect(m_remarkBtn, &BorvRecRemarkButton::SigLabelSettingChanged, this, &VAHistoryTab::SlotLabelChanged);
    m_buttonBar->AddButton(m_remarkBtn);

    // Two levels: the lock menu holds a lock and an unlock entry, and each of these opens a choice
    // between the selected results and the filtered ones. SlotUpdateButtonStatus sets the state of
    // both levels separately.
    m_lockMenu = new BorvMenuButton(m_buttonBar);
    m_lockBtn = new BorvRightMenuButton;
    m_lockSelected = VHT::MenuItem(this, SLOT(SlotLockSelected()));
    m_lockFiltered = VHT::MenuItem(this, SLOT(SlotLockFiltered()));
    m_lockBtn->UpdateBtnList({m_lockSelected, m_lockFiltered});
    m_unlockBtn = new BorvRightMenuButton;
    m_unlockSelected = VHT::MenuItem(this, SLOT(SlotUnlockSelected()));
    m_unlockFiltered = VHT::MenuItem(this, SLOT(SlotUnlockFiltered()));
    m_unlockBtn->UpdateBtnList({m_unlockSelected, m_unlockFiltered});
    m_lockMenu->UpdateBtnList({m_lockBtn, m_unlockBtn});
    m_buttonBar->AddButton(m_lockMenu);

    m_deleteMenu = new BorvMenuButton(m_buttonBar);
    m_deleteSelected = VHT::MenuItem(this, SLOT(SlotDeleteSelected()));
    m_deleteFiltered = VHT::MenuItem(this, SLOT(SlotDeleteFiltered()));
    m_deleteAll = VHT::MenuItem(this, SLOT(SlotDeleteAll()));
    m_deleteMenu->UpdateBtnList({m_deleteSelected, m_deleteFiltered, m_deleteAll});
    m_buttonBar->AddButton(m_deleteMenu);
}

// The list's menu works on the selected rows, the category's menu on the results of the current
// entry. Each entry is registered with the control of the button bar that runs the same slot, so
// the controls from InitActions have to exist by now.
void VAHistoryTab::InitContextMenus()
{
    m_listView->SetSelectedBehavior(SLOT(SlotUpdateButtonStatus()), this);
    // Keys and selections made in code change no mouse state: the buttons follow the selection
    // itself (a page load restoring it updates them once, at its end).
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_restoring) {
            SlotUpdateButtonStatus();
        }
    });
    m_listView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotPlayRec()), this);
    m_listView->AddContextMenuItem(StrTable::event_event_play, SLOT(SlotPlayRec()), m_playBtn, this);
    m_listView->AddContextMenuItem(StrTable::event_event_export, SLOT(SlotDownload()), m_downloadBtn, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeleteSelected()),
                                   m_deleteSelected, this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockSelected()), m_lockSelected,
                                   this);
    m_listView->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockSelected()),
                                   m_unlockSelected, this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotDeleteFiltered()),
                                   m_deleteFiltered, this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLockFiltered()), m_lockFiltered,
                                   this);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlockFiltered()),
                                   m_unlockFiltered, this);
}

void VAHistoryTab::LaunchReportWin()
{
    auto *window = new VAPeopleCountingReportWin;
    window->SetAnchorWidget(this);
    window->Show(GetAppWindow(this));
}

// Finds a control by a fixed name and returns null for a name that is not in the table. The table
// is built anew on each call.
QWidget *VAHistoryTab::GetControl(const QString &name) const
{
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("date"), m_dateItem},
        {QStringLiteral("type"), m_typeItem},
        {QStringLiteral("task"), m_taskItem},
        {QStringLiteral("filter"), m_filterBtn},
        {QStringLiteral("modeMenu"), m_modeMenu},
        {QStringLiteral("play"), m_playBtn},
        {QStringLiteral("download"), m_downloadBtn},
        {QStringLiteral("remark"), m_remarkBtn},
        {QStringLiteral("lockMenu"), m_lockMenu},
        {QStringLiteral("lock"), m_lockBtn},
        {QStringLiteral("lockSelected"), m_lockSelected},
        {QStringLiteral("lockFiltered"), m_lockFiltered},
        {QStringLiteral("unlock"), m_unlockBtn},
        {QStringLiteral("unlockSelected"), m_unlockSelected},
        {QStringLiteral("unlockFiltered"), m_unlockFiltered},
        {QStringLiteral("deleteMenu"), m_deleteMenu},
        {QStringLiteral("deleteSelected"), m_deleteSelected},
        {QStringLiteral("deleteFiltered"), m_deleteFiltered},
        {QStringLiteral("deleteAll"), m_deleteAll},
        {QStringLiteral("report"), m_reportBtn},
    };
    return controls.value(name, nullptr);
}

// Needs the widgets from InitUi. The texts of the three "filtered" entries are left to
// UpdateBtnText, because they depend on whether the condition bar is showing.
void VAHistoryTab::RetranslateUi()
{
    m_filter->RetranslateUi();
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_dateItem->setText(StrTable::LoadStr(StrTable::event_date));
    m_typeItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_type));
    m_taskItem->setText(StrTable::LoadStr(StrTable::video_analytics_task));
    m_playBtn->setText(StrTable::LoadStr(StrTable::event_event_play));
    m_downloadBtn->setText(StrTable::LoadStr(StrTable::event_event_export));
    m_remarkBtn->RetranslateUi();
    m_lockMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_lockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_lockSelected->setText(StrTable::LoadStr(StrTable::event_archive_lock_selected));
    m_unlockBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    m_unlockSelected->setText(StrTable::LoadStr(StrTable::event_archive_unlock_selected));
    m_deleteMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_deleteSelected->setText(StrTable::LoadStr(StrTable::event_delete_selected));
    m_deleteAll->setText(StrTable::LoadStr(StrTable::vtry_common_common_delete_all));
    UpdateBtnText();
    m_listView->RetranslateUi();
    m_buttonBar->adjustSize();
    if (VAUtils::HasViewTaskPriv()) {
        // "{0}Task{1}": the link's own markup around the word.
        QString hint = StrTable::LoadStr(StrTable::video_analytics_result_task_hint).toHtmlEscaped();
        // The text is escaped before the link goes in; the other way round the link's own tags
        // would be escaped as well. toHtmlEscaped leaves braces alone, so the placeholders are
        // still found.
        hint.replace(QLatin1String("{0}"),
                     QStringLiteral("<a href=\"%1\" style=\"color:#19A1FF\"><b><u>").arg(QLatin1String(VHT::kTaskLink)));
        hint.replace(QLatin1String("{1}"), QStringLiteral("</u></b></a>"));
        m_hint->SetText(hint);
    } else {
        // Without the privilege to view tasks the hint carries no link, so a user who may not open
        // the task page is not sent there.
        m_hint->SetText(StrTable::LoadStr(StrTable::event_no_event_to_play).toHtmlEscaped());
    }
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_loadingMask->RetranslateUi();
}

QString VAHistoryTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_VIDEO_ANALYTICS, QStringLiteral("qva_results"));
}

// ---- Activation and grouping ------------------------------------------------------------------------

void VAHistoryTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads. DelayRefresh may have activated the tab while it was hidden, and
    // then there is nothing left to do here.
    if (!m_activated) {
        emit SigMaskAll();
        Activate();
    }
}

// Keeps the timer in step with the rows: it runs while at least one row of the source model is
// closing, including rows held for the neighbouring pages. With restart a running timer is dropped
// and a new one started, as after a full load; without it a running timer goes on undisturbed, as
// after a push. The elapsed time in g_loadingTotalMs is left as it is.
void VAHistoryTab::UpdateLoadingTimer(bool restart)
{
    bool closing = false;
    for (int row = 0; row < m_model->rowCount() && !closing; ++row) {
        closing = m_model->index(row, 0).data(VHT::kRoleClosing).toBool();
    }
    if (m_loadingTimer != 0 && (restart || !closing)) {
        killTimer(m_loadingTimer);
        m_loadingTimer = 0;
    }
    if (closing && m_loadingTimer == 0) {
        m_loadingTimer = startTimer(VHT::kLoadingStepMs);
    }
}

int VAHistoryTab::GetLoadingTotalMs()
{
    return VHT::g_loadingTotalMs;
}

void VAHistoryTab::timerEvent(QTimerEvent *event)
{
    // Timers other than the animation's belong to the base class. The test for 0 covers the state
    // in which no animation timer exists.
    if (event->timerId() != m_loadingTimer || m_loadingTimer == 0) {
        QWidget::timerEvent(event);
        return;
    }
    // A tick in a hidden tab neither repaints nor adds to the elapsed time.
    if (!isVisible()) {
        return;
    }
    m_delegate->FlipLoadingImg();
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // The list view shows the proxy, so the index has to come from there: an index of the
        // source model would not fit the view. Just the closing rows are repainted, not the whole
        // list.
        const QModelIndex index = m_proxy->index(row, 0);
        if (index.data(VHT::kRoleClosing).toBool()) {
            m_listView->update(index);
        }
    }
    VHT::g_loadingTotalMs += VHT::kLoadingStepMs;
    // Ends the animation even if rows are still closing. The time goes back to 0 so that the next
    // run has its full length; a later load or a push that changes the list starts it again
    // through UpdateLoadingTimer.
    if (VHT::g_loadingTotalMs >= VHT::kLoadingEndMs) {
        killTimer(m_loadingTimer);
        m_loadingTimer = 0;
        VHT::g_loadingTotalMs = 0;
    }
}

// First load of the tab, with the filter at its defaults. Both callers test m_activated
// beforehand, so it runs once. A grouping picked earlier has only been noted by SetMode, and is
// loaded here for the first time. Count method and grouping are set ahead of Load, which works
// with them.
void VAHistoryTab::Activate()
{
    m_activated = true;
    m_filterChanged = false;
    m_filter->Reset();
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categ);
    m_category->Load(false, false);
}

// The work waits for the next turn of the event loop, so the caller can finish its own changes
// first. With this tab as context object, the call is dropped if the tab is deleted in between.
// m_refreshes counts the requests, not the loads that come of them.
void VAHistoryTab::DelayRefresh()
{
    ++m_refreshes;
    QTimer::singleShot(0, this, [this] {
        m_filter->SlotUpdateCommittedParams();
        if (m_activated) {
            m_category->Refresh();
        } else {
            Activate();
        }
    });
}

void VAHistoryTab::SlotTodayEvtCntClicked(int taskId)
{
    m_taskId = taskId;
    m_filter->SlotTodayEvtCntClicked(taskId);
}

// Before activation there is no list to bring up to date: Activate will read the current state
// anyway.
void VAHistoryTab::SlotRefresh()
{
    if (m_activated) {
        m_category->Refresh();
    }
}

// The ticks are set even if the grouping stays the same, because the click that led here may have
// toggled the button: clicking the ticked mode again must leave it ticked. A load follows just on
// a real change, and not before activation.
void VAHistoryTab::SetMode(const QString &categ)
{
    m_dateItem->setChecked(categ == QLatin1String("date"));
    m_typeItem->setChecked(categ == QLatin1String("iva_analyze_type"));
    m_taskItem->setChecked(categ == QLatin1String("iva_task"));
    if (m_categ != categ) {
        m_categ = categ;
        m_category->SetCurrentCateg(m_categ);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void VAHistoryTab::SlotModeDate()
{
    SetMode(QStringLiteral("date"));
}

void VAHistoryTab::SlotModeType()
{
    SetMode(QStringLiteral("iva_analyze_type"));
}

void VAHistoryTab::SlotModeTask()
{
    SetMode(QStringLiteral("iva_task"));
}

// At server level the grouping is by task. On the way back the ticked mode is applied again, and a
// ticked task mode needs nothing. click() is used so that the tick and the slot run as they do for
// a click by the user.
void VAHistoryTab::SlotChangeCurrentCateg(bool toServerLevel)
{
    if (toServerLevel) {
        m_taskItem->click();
    } else if (m_dateItem->isChecked()) {
        m_dateItem->click();
    } else if (m_typeItem->isChecked()) {
        m_typeItem->click();
    }
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value VAHistoryTab::CategRule()
{
    // Describes the shape of the counts. Each grouping must have the key "-1", which
    // ItemFilterParams treats as the entry without a restriction. Days hold an object with an
    // optional split into am and pm, while types and tasks hold plain numbers. The total may be
    // absent.
    return VHT::Parse(R"({"type":"object","required":{
        "date":{"type":"object","required":{"-1":"int"},
                "optional":{"*":{"type":"object","required":{"-1":{"type":"int"},"am":{"type":"int"},"pm":{"type":"int"}}}}},
        "iva_analyze_type":{"type":"object","required":{"-1":{"type":"int"}},"optional":{"*":{"type":"int"}}},
        "iva_task":{"type":"object","required":{"-1":{"type":"int"}},"optional":{"*":{"type":"int"}}}},
        "optional":{"total":"int"}})");
}

Json::Value VAHistoryTab::GetJsonCategRule()
{
    return CategRule();
}

// Has to satisfy CategRule, hence the "-1" key in each of the three groupings even though there is
// nothing to count.
Json::Value VAHistoryTab::CreateEmptyCateg()
{
    return VHT::Parse(R"({"date":{"-1":0},"iva_analyze_type":{"-1":0},"iva_task":{"-1":0},"total":0})");
}

// Sorts by the display order of the types, not by their ids. A key that is not a number gets order
// -1. The comparison is strict, as sorting needs: two keys of the same order count as equal.
bool VAHistoryTab::CategoryCompareAnalyze(std::string a, std::string b)
{
    int left = 0;
    int right = 0;
    const int leftOrder = VHT::ToInt(a, left) ? VAUtils::GetAnalyzeTypeOrder(left) : -1;
    const int rightOrder = VHT::ToInt(b, right) ? VAUtils::GetAnalyzeTypeOrder(right) : -1;
    return leftOrder < rightOrder;
}

// Compares the number before the first dash, so "9-Door" comes before "12-Gate", which a
// comparison of the texts would turn round. For the key "-1" the dash is the first character: the
// part before it is empty, ToInt leaves 0, and the entry sorts ahead of the tasks with positive
// ids.
bool VAHistoryTab::CategoryCompareTask(std::string a, std::string b)
{
    int left = 0;
    int right = 0;
    VHT::ToInt(a.substr(0, a.find('-')), left);
    VHT::ToInt(b.substr(0, b.find('-')), right);
    return left < right;
}

BorvCategoryDelegate::CompareFn VAHistoryTab::CompareFor(const QString &category)
{
    if (category == QLatin1String("date")) {
        return &BorvCategoryDelegate::DefaultCompareFn;
    }
    if (category == QLatin1String("iva_analyze_type")) {
        return &VAHistoryTab::CategoryCompareAnalyze;
    }
    return &VAHistoryTab::CategoryCompareTask;
}

BorvCategoryDelegate::CompareFn VAHistoryTab::GetCompareFunc()
{
    return CompareFor(m_categ);
}

// Narrows the committed filter to one entry of the category tree. It works on a copy, so the
// filter itself stays unchanged, and a committed value that is not an object counts as an empty
// filter. Without an entry object the result is the filter for the whole list.
Json::Value VAHistoryTab::ItemFilterParams(const Json::Value &committed, const Json::Value &entry)
{
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    // The body carries 0: the server to ask is passed separately, through SetCrvId of the store or
    // as an argument of SendWebApi.
    params["crvId"] = 0;
    if (!entry.isObject()) {
        return params;
    }
    const std::string category = JsonIn(entry, "category", "");
    const std::string text = JsonIn(entry, "entry", "-1");
    if (category == "date" && text != "-1") {
        const long long entryStart = JsonIn(entry, "from_start", 0LL);
        const long long entryEnd = JsonIn(entry, "from_end", 0LL);
        const long long filterStart = JsonIn(params, "startTime", 0LL);
        const long long filterEnd = JsonIn(params, "endTime", 0LL);
        // The overlap of the day and the filter's time range, where 0 in the filter means no limit
        // on that side. For a day from 1000 to 2000 and a filter from 1500 without an end, this
        // gives 1500 to 2000.
        long long start = filterStart != 0 && filterStart > entryStart ? filterStart : entryStart;
        long long end = filterEnd != 0 && filterEnd < entryEnd ? filterEnd : entryEnd;
        // The day and the filter do not meet: a day from 1000 to 2000 with a filter from 3000
        // gives start 3000 and end 2000. Both limits become 1 to ask for a span without results; 0
        // would not do, as it stands for no limit.
        if (end < start) {
            start = 1;
            end = 1;
        }
        // The lower limit has a name of its own: a startTime set by the filter stays in the
        // parameters beside it.
        params["startTimeBegin"] = Json::Int64(start);
        params["endTime"] = Json::Int64(end);
    } else if (category == "iva_analyze_type") {
        int type = 0;
        // The entry "-1" is a number as well, so the sign has to be tested: it leaves the type
        // open instead of asking for type -1.
        if (VHT::ToInt(text, type) && type >= 0) {
            params["analyze_type"] = type;
        }
    } else if (category == "iva_task" && text != "-1") {
        // Keys have the form that CategoryItem builds, id, dash, name: "12-Gate" gives "12". The
        // first dash counts, since a name may contain more of them. "-1" is kept out above,
        // because its leading dash would give an empty id.
        const size_t dash = text.find('-');
        if (dash != std::string::npos) {
            params["taskIdList"] = text.substr(0, dash);
        }
    }
    return params;
}

// ---- Loading ------------------------------------------------------------------------------------------

BorvWebApiStoreCallback *VAHistoryTab::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &VAHistoryTab::SlotRecLoadCallback);
    return callback;
}

// More than a getter: an entry other than the last one sets the page back to the first and is
// remembered, so a new entry does not open in the middle. A null entry asks for the whole list and
// leaves the page alone. The page helper is told the current page on each call, because it then
// adds the range of rows to the parameters.
Json::Value VAHistoryTab::GetFilterParams(const Json::Value &entry)
{
    const QString id = QString::fromStdString(JsonIn(entry, "id", "!"));
    Json::Value params = ItemFilterParams(m_filter->GetFilterParams(), entry);
    if (!entry.isNull() && id != m_lastEntryId) {
        m_page->SetCurrentPage(0);
        m_lastEntryId = id;
    }
    // The page before and after the current one come along: pushes shift the shown window.
    m_pageHelper->UpdatePageNumber(m_page->GetCurrentPage());
    m_pageHelper->FillFilterParam(params);
    return params;
}

// Reads the rows alone; new counts come through the category's own Load or Refresh.
void VAHistoryTab::UpdateTable()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

// The list's mask is left out in three cases: there is no application window, the window is
// already masked, or SilentRefresh asked for quiet. That wish holds for one load, so it is cleared
// here whichever case applied.
void VAHistoryTab::SlotBeforeLoad(const BorvWebApiStore *)
{
    m_loading = true;
    BorvAppWindow *window = GetAppWindow(this);
    if (window && !m_skipMask && !window->IsMasking()) {
        m_loadingMask->Show(true);
    }
    m_skipMask = false;
}

// Ids and not indexes, because a load removes the rows and their indexes with them.
// selectedIndexes() promises no order, hence the sorting by row.
QStringList VAHistoryTab::GetSelectedIds() const
{
    QStringList ids;
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        QModelIndexList rows = selection->selectedIndexes();
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        for (const QModelIndex &index : rows) {
            ids << VHT::UniqueId(index);
        }
    }
    return ids;
}

// Takes a loaded set of rows into the view. Rows and index come first, then the shown window, then
// the selection, and last the parts that read those: timer, page bar, condition bar and buttons.
void VAHistoryTab::SlotRecLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    ++m_pageLoads;
    const int page = m_page->GetCurrentPage();
    int entryCount = m_category->GetCurrentEntryCount();
    // A negative count means that the category has none for this entry; the total that came with
    // the list takes its place.
    if (entryCount < 0) {
        entryCount = m_store->GetTotalCount();
    }
    m_totalCount = m_category->GetTotalCount();
    const int crvId = GetAppCrvId(this);
    VATaskData *tasks = VAUtils::GetAppStore(this);
    // A day's rows show their time only: the day is the entry's.
    m_delegate->SetSingleDayDisplay(IsDescOnlyShowTime(m_categ, m_category->GetCurrentEntry()));
    m_restoring = true;
    m_model->removeRows(0, m_model->rowCount());
    // The index holds plain pointers to items that belong to the model. removeRows has just
    // deleted them, so their entries have to go before anything looks one up.
    m_rowIndex.clear();
    // The request takes in the page before and the page after the current one, so at most three
    // pages of rows are held; records beyond that are ignored.
    const int bound = qMin(records.size(), 3 * VHT::kPageSize);
    for (int i = 0; i < bound; ++i) {
        auto *item = new QStandardItem;
        VAUtils::SetRecItemData(item, records.at(i)->data, crvId, tasks);
        m_rowIndex.insert(RecUtils::GetRecUniqueId(item->data(VHT::kRoleServerId).toInt(),
                                                   item->data(VHT::kRoleResultId).toInt(), 0),
                          item);
        m_model->appendRow(item);
    }
    // The helper has to set up its window on the new rows before the selection is restored,
    // because the loop below goes through the proxy's rows.
    m_pageHelper->ResetIndex();
    m_pageHelper->InitView();
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        selection->clearSelection();
        bool any = false;
        for (int row = 0; row < m_proxy->rowCount(); ++row) {
            const QModelIndex index = m_proxy->index(row, 0);
            // Rows that were selected before and are still shown are selected again. The first of
            // them also becomes the current row, with NoUpdate so that this does not alter the
            // selection being built.
            if (m_keptSelection.contains(VHT::UniqueId(index))) {
                selection->select(index, QItemSelectionModel::Select);
                if (!any) {
                    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                }
                any = true;
            }
        }
        // If none of the kept rows is left, the first shown row is taken, so that a list with rows
        // does not stay without a selection.
        if (!any && m_proxy->rowCount() > 0) {
            m_listView->setCurrentIndex(m_proxy->index(0, 0));
        }
    }
    m_restoring = false;
    // The kept ids serve one load. The next one starts at the first row unless someone keeps a
    // selection again.
    m_keptSelection.clear();
    UpdateLoadingTimer(true);
    m_page->UpdatePageCount(entryCount);
    m_page->ShowListCut(m_store->GetListCut(), m_proxy->rowCount());
    m_page->SetEmptyStyleMsgId(StrTable::vtry_common_categ_no_items);
    // The condition bar is rebuilt here and not when the filter changes, so that its buttons
    // appear together with the rows and the number they belong to.
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    m_conditionBar->SetResultNumber(m_totalCount);
    UpdateEmptyStyle();
    SlotUpdateButtonStatus();
    // Rounds up: with a page size of 50, 101 entries make 3 pages and 100 make 2. Pages count from
    // 0, so if one of the 101 is deleted, page 2 no longer exists and the list goes back to the
    // first page. Page 0 is left out of the test: with no entries there are 0 pages, and an empty
    // list would refresh over and over.
    const int pageCount = (qMax(entryCount, 0) + VHT::kPageSize - 1) / VHT::kPageSize;
    if (page != 0 && page >= pageCount) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
    }
    setUpdatesEnabled(true);
}

void VAHistoryTab::SlotRecLoadCallback(const RecordPtrList &, bool)
{
    m_loading = false;
    // A hidden list mask means that this load ran under the window's mask or under none, so the
    // window is released. Otherwise the list's own mask is the one to take down.
    if (m_loadingMask->isHidden()) {
        emit SigUnmaskAll();
    } else {
        m_loadingMask->Hide();
    }
    if (m_pendingSilent) {
        // After this load's rows are in (the store hands them over after this callback): the
        // refresh keeps the selection they restored.
        m_pendingSilent = false;
        QTimer::singleShot(0, this, &VAHistoryTab::SilentRefresh);
    }
}

// The bar is shown first, then filled, then hidden again if no condition came of it. UpdateBtnText
// goes last because it reads whether the bar is hidden.
void VAHistoryTab::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_totalCount);
    m_filter->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
    UpdateBtnText();
}

// Two degrees of emptiness. An entry without results shows the page's empty style. If there are no
// results with the default filter and no condition bar, the hint takes the place of the whole
// category, except in its second layer, where the tree stays visible.
void VAHistoryTab::UpdateEmptyStyle()
{
    m_page->ShowEmptyStyle(m_category->GetCurrentEntryCount() <= 0);
    // isHidden() tells whether the bar itself was hidden, also while the tab is not on screen;
    // isVisible() would be false there in either case.
    const bool nothingAtAll = m_filter->IsDefaultParam() && m_totalCount <= 0 && m_conditionBar->isHidden();
    const bool frame = !nothingAtAll || m_category->IsInSecondLayer();
    m_category->setVisible(frame);
    m_hint->setVisible(!frame);
}

// Copies the display setting of each task to its rows without a reload. A row whose task is no
// longer in the map gets 0.
void VAHistoryTab::SlotRefreshDisplayInfo()
{
    VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks) {
        return;
    }
    const auto map = tasks->GetMap();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        const auto found = map.find(item->data(VHT::kRoleTaskId).toInt());
        item->setData(found != map.end() ? JsonIn(found.value(), "people_display_info", 0) : 0, VHT::kRoleDisplayInfo);
    }
}

// ---- Conditions, paging, refresh ---------------------------------------------------------------------

void VAHistoryTab::SlotFilterChanged()
{
    m_filterChanged = true;
    if (CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

void VAHistoryTab::SlotResultClose()
{
    // Both the filter and the condition bar lead here. If the filter is cleared while no bar is
    // showing, there is nothing to undo. The bar's own signal goes on regardless, as the bar may
    // already be hidden when it arrives. This relies on sender(), so the method has to be called
    // through a connection.
    if (sender() != m_conditionBar && m_conditionBar->isHidden()) {
        return;
    }
    m_conditionBar->hide();
    m_conditionBar->Reset();
    m_filter->Reset();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
    UpdateBtnText();
}

void VAHistoryTab::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    // The refresh button begins anew: first page, nothing kept selected, new counts and the label
    // settings read again. For the other buttons UpdateTable is enough, since GetFilterParams asks
    // m_page for the current page.
    if (button == PAGEBAR_BTN_REFRESH) {
        m_keptSelection.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        m_remarkBtn->SlotLoadSetting();
        return;
    }
    UpdateTable();
}

// Reads the page again without a mask and with the selection kept. During a load the wish is only
// noted; several of them become one, which SlotRecLoadCallback starts later. With the bar showing,
// m_filterChanged makes SlotRecLoad build its conditions again.
void VAHistoryTab::SilentRefresh()
{
    if (m_loading) {
        m_pendingSilent = true;
        return;
    }
    m_keptSelection = GetSelectedIds();
    if (!m_conditionBar->isHidden()) {
        m_filterChanged = true;
    }
    m_skipMask = true;
    UpdateTable();
}

QAbstractItemModel *VAHistoryTab::GetModel() const
{
    return m_proxy;
}

bool VAHistoryTab::CheckItemIsAdded(const Json::Value &item)
{
    return JsonIn(item, "blNew", false);
}

bool VAHistoryTab::CheckItemIsDeleted(const Json::Value &item)
{
    return JsonIn(item, "markAsDel", false);
}

Json::Value VAHistoryTab::ConvertToCategoryItem(const Json::Value &item)
{
    return CategoryItem(item, m_categ);
}

// Tells the category where a record belongs. The task key has the form that ItemFilterParams and
// CategoryCompareTask take apart: task 12 with the name Gate gives "12-Gate". By date just the
// start time is handed over. An unknown grouping gives a null value.
Json::Value VAHistoryTab::CategoryItem(const Json::Value &record, const QString &category)
{
    Json::Value out(Json::objectValue);
    if (category == QLatin1String("date")) {
        out["time"] = Json::Int64(JsonIn(record, "startTime", 0LL));
    } else if (category == QLatin1String("iva_task")) {
        out["key"] = std::to_string(JsonIn(record, "taskId", 0)) + "-" + JsonIn(record, "taskName", "");
    } else if (category == QLatin1String("iva_analyze_type")) {
        out["key"] = std::to_string(JsonIn(record, "analyze_type", 0));
    } else {
        return Json::Value();
    }
    return out;
}

// 2: the record belongs to the current entry, so it concerns both the list and the counts. 1: it
// passes the filter but lies in another entry, so it concerns the counts alone. 0: the filter
// leaves it out.
int VAHistoryTab::Visibility(const Json::Value &record, const Json::Value &entryParams, const Json::Value &listParams)
{
    if (VAHistoryFilter::IsRecEventVisible(record, entryParams)) {
        return 2;
    }
    return VAHistoryFilter::IsRecEventVisible(record, listParams) ? 1 : 0;
}

bool VAHistoryTab::CheckItemVisibility(const Json::Value &item)
{
    return Visibility(item, GetFilterParams(m_category->GetCurrentEntry()), GetFilterParams(Json::Value())) > 0;
}

// A change of labels can move a known result into or out of a label filter, although the push
// marks it neither as new nor as deleted. The marks are therefore added here, before
// UpdateWebSocketData decides by them. m_rowIndex tells whether the row is held. Without a label
// condition nothing changes.
void VAHistoryTab::PatchFilterTag(QList<Json::Value> &listRecords, QList<Json::Value> &hiddenRecords)
{
    const int oper = JsonIn(m_filter->GetFilterParams(), "labelOper", 0);
    const auto key = [](const Json::Value &record) {
        return RecUtils::GetRecUniqueId(JsonIn(record, "crvId", 0), JsonIn(record, "id", 0), 0);
    };
    if (oper == 1) {
        // A result that gained an included label enters the list as new.
        for (Json::Value &record : listRecords) {
            if (!JsonIn(record, "blNew", false) && !m_rowIndex.contains(key(record))) {
                record["blNew"] = true;
            }
        }
    } else if (oper == 2) {
        // One that gained an excluded label leaves it.
        for (Json::Value &record : hiddenRecords) {
            if (!JsonIn(record, "markAsDel", false) && m_rowIndex.contains(key(record))) {
                record["markAsDel"] = true;
                listRecords << record;
            }
        }
    }
}

// The index entry goes first, while the item can still be read for its key: removeRow deletes the
// item, and the index would keep a pointer to it.
void VAHistoryTab::RemoveRow(int row)
{
    if (QStandardItem *item = m_model->item(row)) {
        m_rowIndex.remove(RecUtils::GetRecUniqueId(item->data(VHT::kRoleServerId).toInt(),
                                                   item->data(VHT::kRoleResultId).toInt(), 0));
    }
    m_model->removeRow(row);
}

void VAHistoryTab::ReloadForPush()
{
    // The counts first, then the page silently: the page's fallback reads the new counts.
    m_pushPending = true;
    // The entry is named by its id, or "-1" for the whole list if it has none, so the new counts
    // come up at the same place. When they are in, or have failed, SlotCategoryLoad finds
    // m_pushPending set and reads the page through SilentRefresh.
    const Json::Value entry = m_category->GetCurrentEntry();
    m_category->SetPreSelectedEntryId(HasJsonMember(entry, "id") ? QString::fromStdString(JsonIn(entry, "id", ""))
                                                                  : QStringLiteral("-1"));
    m_category->Load(true, true);
}

// Applies pushed changes to the counts and the held rows. Records are first sorted by what they
// concern, then counted, then applied one by one. Whenever the page helper can't keep its window
// filled, ReloadForPush takes over and the remaining records are skipped, since the reload brings
// their state along. A tab that is not activated ignores pushes, as it has no list yet.
void VAHistoryTab::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != WS_CMD_IVA_RECORDING_UPDATE) {
        return;
    }
    const Json::Value *event = VTRYJson::FindMember(data, "event");
    const int members = event && (event->isArray() || event->isObject()) ? int(event->size()) : 0;
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Update modified records (%d)", members);
    if (JsonIn(data, "reload", false)) {
        ReloadForPush();
        return;
    }
    if (members == 0) {
        return;
    }
    const int crvId = GetAppCrvId(this);
    const Json::Value entryParams = GetFilterParams(m_category->GetCurrentEntry());
    const Json::Value listParams = GetFilterParams(Json::Value());
    // Records outside the filter matter just while labels are excluded: one of them may be a shown
    // row that has gained such a label. PatchFilterTag picks those out.
    const bool excluding = JsonIn(listParams, "labelOper", 0) == 2;
    QList<Json::Value> categList;
    QList<Json::Value> viewList;
    QList<Json::Value> hiddenList;
    int seen = 0;
    const auto sort = [&](const Json::Value &record) {
        // Counted before the tests, so records of other servers and malformed ones add to the size
        // of the push as well.
        ++seen;
        if (!record.isObject() || JsonIn(record, "crvId", 0) != crvId) {
            return;
        }
        const int level = Visibility(record, entryParams, listParams);
        if (level == 2) {
            categList << record;
            viewList << record;
        } else if (level == 1) {
            categList << record;
        } else if (excluding) {
            hiddenList << record;
        }
    };
    for (const Json::Value &member : *event) {
        // A member is either a record or an array of records. The number logged above counts
        // members, while seen counts records: two arrays of three give 2 and 6.
        if (member.isArray()) {
            for (const Json::Value &record : member) {
                sort(record);
            }
        } else {
            sort(member);
        }
    }
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "item visible to [category | listview] : [%d | %d]",
             int(categList.size()), int(viewList.size()));
    // More changes at once than a page holds: reading the page again costs less.
    if (seen > kMaxPushedRecords) {
        ReloadForPush();
        return;
    }
    PatchFilterTag(viewList, hiddenList);
    // The counts come before the rows, because the page count and the empty style at the end are
    // taken from them. The total changes even if no row of this list does.
    m_category->UpdateCategWithWsData(categList);
    m_totalCount = m_category->GetTotalCount();
    m_conditionBar->SetResultNumber(m_totalCount);

    bool changed = false;
    VATaskData *tasks = VAUtils::GetAppStore(this);
    // Four cases: a deleted row that is held, a deleted one that is not, a change to a held row,
    // and a new result. A change to a result that is not held needs nothing.
    for (const Json::Value &record : qAsConst(viewList)) {
        const QString id = RecUtils::GetRecUniqueId(JsonIn(record, "crvId", 0), JsonIn(record, "id", 0), 0);
        QStandardItem *item = m_rowIndex.value(id, nullptr);
        if (JsonIn(record, "markAsDel", false)) {
            if (item) {
                RemoveRow(item->row());
                changed = true;
                // With the row gone, the window is set up again from the rows still held. If that
                // fails, they no longer suffice and the page is read again.
                if (!m_pageHelper->InitView()) {
                    ReloadForPush();
                    return;
                }
            } else {
                // New rows go in at the top, so ids fall from top to bottom. If the first held id
                // is 500, a deleted 510 stood ahead of the held rows and everything moves up by
                // one, while a deleted 300 moves nothing in the window. With no rows held the
                // limit is 0.
                const int firstId = m_model->rowCount() > 0 ? m_model->item(0)->data(VHT::kRoleResultId).toInt() : 0;
                if (JsonIn(record, "id", 0) > firstId) {
                    if (!m_pageHelper->ShiftView(1)) {
                        ReloadForPush();
                        return;
                    }
                    changed = true;
                }
            }
        } else if (item) {
            VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Update RecId = %s", id.toUtf8().constData());
            // Whether a row is shown depends on the window and not on the record, so the flag is
            // saved and put back around the rewrite of the row's data.
            const bool shown = item->data(VHT::kRoleShown).toBool();
            VAUtils::SetRecItemData(item, record, crvId, tasks);
            item->setData(shown, VHT::kRoleShown);
            changed = true;
        } else if (JsonIn(record, "blNew", false)) {
            // The newest result goes to the top. The helper is told of the new row before the
            // window moves back by one, and only then is the last row dropped if there are too
            // many. If the row can't be taken in, the window moves alone, and when that fails too
            // the page is read again.
            if (m_pageHelper->IsNewItemAppendable()) {
                auto *added = new QStandardItem;
                VAUtils::SetRecItemData(added, record, crvId, tasks);
                m_rowIndex.insert(id, added);
                m_model->insertRow(0, added);
                m_pageHelper->ItemAppended(1);
                m_pageHelper->ShiftView(-1);
                if (m_pageHelper->IsTrimModelRequire()) {
                    RemoveRow(m_model->rowCount() - 1);
                }
                changed = true;
            } else if (!m_pageHelper->ShiftView(-1)) {
                ReloadForPush();
                return;
            } else {
                changed = true;
            }
        }
    }
    // Skipped if the push touched nothing in the window. The ways out through ReloadForPush don't
    // come here, as SlotRecLoad does the same updates.
    if (changed) {
        UpdateLoadingTimer(false);
        m_page->UpdatePageCount(m_category->GetCurrentEntryCount());
        UpdateEmptyStyle();
        SlotUpdateButtonStatus();
    }
}

void VAHistoryTab::SlotCategoryLoad()
{
    // Other loads of the category pass through here as well; just one started by ReloadForPush
    // goes on to read the page silently.
    if (m_pushPending) {
        m_pushPending = false;
        SilentRefresh();
    }
}

// ---- Actions ------------------------------------------------------------------------------------------

void VAHistoryTab::UpdateBtnText()
{
    const bool plain = m_conditionBar->isHidden();
    m_deleteFiltered->setText(StrTable::LoadStr(plain ? StrTable::event_delete_category
                                                      : StrTable::event_delete_filtered_category));
    m_lockFiltered->setText(StrTable::LoadStr(plain ? StrTable::event_archive_lock_category
                                                    : StrTable::event_archive_lock_filtered_category));
    m_unlockFiltered->setText(StrTable::LoadStr(plain ? StrTable::event_archive_unlock_category
                                                      : StrTable::event_archive_unlock_filtered_category));
}

// Indexes of the proxy from top to bottom, so first() is the topmost selected row. They hold until
// the rows change and should not be stored; GetSelectedIds serves that purpose.
QModelIndexList VAHistoryTab::SelectedRows() const
{
    QModelIndexList rows;
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        rows = selection->selectedIndexes();
    }
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows;
}

// Result ids joined by commas, such as "12,15"; an empty selection gives an empty text.
QString VAHistoryTab::GetSelectedRecList() const
{
    QStringList ids;
    for (const QModelIndex &index : SelectedRows()) {
        ids << QString::number(index.data(VHT::kRoleResultId).toInt());
    }
    return ids.join(QLatin1Char(','));
}

BorvMsgWidget *VAHistoryTab::GetDeleteBox() const
{
    return m_deleteBox.data();
}

BorvMsgWidget *VAHistoryTab::GetLastMessage() const
{
    return m_lastMessage.data();
}

// Collects selection, privileges, counts and filter in one input and leaves the decisions to
// ComputeButtons. It reads m_totalCount, the condition bar and the proxy, so it has to run after
// these have been updated.
void VAHistoryTab::SlotUpdateButtonStatus()
{
    const QModelIndexList selected = SelectedRows();
    VAResultRules::ButtonInput in;
    for (const QModelIndex &index : selected) {
        VAResultRules::SelRow row;
        row.locked = index.data(VHT::kRoleLocked).toBool();
        row.recording = index.data(VHT::kRoleRecording).toBool();
        row.playable = index.data(VHT::kRolePlayable).toBool();
        in.selected << row;
    }
    in.privPlay = PrivUtils::IsOperAllow(VHT::kOperPlay);
    in.privLock = PrivUtils::IsOperAllow(VHT::kOperLock);
    in.privDownload = PrivUtils::IsOperAllow(VHT::kOperDownload);
    in.privDelete = PrivUtils::IsOperAllow(VHT::kOperDelete);
    in.totalCount = m_totalCount;
    in.conditionBarHidden = m_conditionBar->isHidden();
    in.lockedFilter = JsonIn(m_filter->GetFilterParams(), "locked", 0);
    in.currentEntryAll = m_category->IsCurrentEntryAll();
    in.rowCount = m_proxy->rowCount();
    const VAResultRules::ButtonState state = VAResultRules::ComputeButtons(in);
    m_playBtn->setEnabled(state.play);
    m_downloadBtn->setEnabled(state.download);
    m_deleteAll->setVisible(state.deleteAllVisible);
    m_deleteAll->setEnabled(state.deleteAll);
    m_deleteFiltered->setEnabled(state.deleteFiltered);
    m_deleteSelected->setEnabled(state.deleteSelected);
    m_lockSelected->setEnabled(state.lockSelected);
    m_unlockSelected->setEnabled(state.unlockSelected);
    m_lockFiltered->setEnabled(state.lockFiltered);
    m_unlockFiltered->setEnabled(state.unlockFiltered);
    m_deleteMenu->setEnabled(state.deleteMenu);
    m_lockBtn->setEnabled(state.lock);
    m_unlockBtn->setEnabled(state.unlock);
    m_lockMenu->setEnabled(state.lockMenu);
    m_modeMenu->setEnabled(state.modeMenu);
    // first() needs a selected row, so ComputeButtons may set remarkRow only if the selection is
    // not empty. An invalid index tells the button that there is no row to work on.
    m_remarkBtn->UpdateFromRecording(state.remarkRow ? selected.first() : QModelIndex());
}

// Sends a lock, unlock or delete request under the window's mask. After a success the mask stays
// up until the reload in Callback is through; after a failure Callback takes it down itself. The
// "filter" actions carry the parameters of the current entry, the others pass a null value in
// their place.
void VAHistoryTab::SendAction(const QString &action)
{
    emit SigMaskAll();
    m_keptSelection = GetSelectedIds();
    const bool filtered = action == QLatin1String("LockFilter") || action == QLatin1String("UnLockFilter") ||
                          action == QLatin1String("DeleteFilter");
    const Json::Value entryParams = filtered ? GetFilterParams(m_category->GetCurrentEntry()) : Json::Value();
    const Json::Value params = VAResultRules::ActionParams(action, GetSelectedRecList(), entryParams);
    // There is one request at a time, and the count of SlotDeleteAll shares the id. A new action
    // drops the earlier request, so the destructor has a single one to give up.
    if (m_pendingReq != 0) {
        AbortReq(m_pendingReq);
        m_pendingReq = 0;
    }
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<VAHistoryTab>(this, &VAHistoryTab::Callback));
    m_pendingReq = SendWebApi(QString::fromLatin1(VHT::kResultApi), VAResultRules::RequestMethod(action), 1,
                              GetAppCrvId(this), params, QSharedPointer<Destructible>(), callback, nullptr,
                              BorvWebApi::REDIRECT_NONE, false, false);
}

void VAHistoryTab::Callback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    if (ok) {
        // The server's push of the change may have reloaded the page already, taking the kept
        // selection with it: this reload keeps what that one restored.
        if (m_keptSelection.isEmpty()) {
            m_keptSelection = GetSelectedIds();
        }
        m_category->Refresh();
        return;
    }
    // No load follows a failure and the rows still have their selection. Ids left here would be
    // applied by some later, unrelated load.
    m_keptSelection.clear();
    emit SigUnmaskAll();
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void VAHistoryTab::SlotLockSelected()
{
    // Privilege and selection are tested again here, because the slot is also reached from the
    // context menu.
    if (PrivUtils::IsOperAllow(VHT::kOperLock) && !SelectedRows().isEmpty()) {
        SendAction(QStringLiteral("Lock"));
    }
}

void VAHistoryTab::SlotUnlockSelected()
{
    if (PrivUtils::IsOperAllow(VHT::kOperLock) && !SelectedRows().isEmpty()) {
        SendAction(QStringLiteral("Unlock"));
    }
}

void VAHistoryTab::SlotLockFiltered()
{
    if (PrivUtils::IsOperAllow(VHT::kOperLock)) {
        SendAction(QStringLiteral("LockFilter"));
    }
}

void VAHistoryTab::SlotUnlockFiltered()
{
    if (PrivUtils::IsOperAllow(VHT::kOperLock)) {
        // SendAction compares the name exactly, so the capital L matters: spelt otherwise, the
        // request would go out without the parameters of the entry.
        SendAction(QStringLiteral("UnLockFilter"));
    }
}

// The question window is made once and used for the three kinds of deletion, so its signals are
// connected a single time. What a Yes will do is stored in the window as custom data and read by
// SlotDeleteAccept.
void VAHistoryTab::SetDeleteMsgBox(const QString &text, const QString &action)
{
    if (!m_deleteBox) {
        m_deleteBox = new BorvMsgWidget(this);
        connect(m_deleteBox, &BorvMsgWidget::SigYesClicked, this, &VAHistoryTab::SlotDeleteAccept);
        connect(m_deleteBox, &BorvMsgWidget::SigNoClicked, this, &VAHistoryTab::SlotDeleteDeny);
        // Closing the question from its header is a No: nothing is sent.
        connect(m_deleteBox, &BorvBaseWindow::SigCloseClicked, this, &VAHistoryTab::SlotDeleteDeny);
    }
    m_deleteBox->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO, text, SCREEN_MASK_PRIORITY_NONE);
    m_deleteBox->SetCustomData(action);
    OpenModalWin(this, m_deleteBox);
}

void VAHistoryTab::SlotDeleteSelected()
{
    if (!SelectedRows().isEmpty()) {
        SetDeleteMsgBox(StrTable::LoadStr(StrTable::video_analytics_result_delete_selected),
                        QStringLiteral("DeleteMulti"));
    }
}

void VAHistoryTab::SlotDeleteFiltered()
{
    SetDeleteMsgBox(StrTable::LoadStr(StrTable::video_analytics_result_delete_filtered),
                    QStringLiteral("DeleteFilter"));
}

// Only asks for the number; the question itself is opened by DeleteAllCountBack when the reply is
// in, and nothing is deleted before a Yes.
void VAHistoryTab::SlotDeleteAll()
{
    // Every unlocked result of the server goes, also those of tasks this list does not show:
    // the question names that count, asked of the server for that scope (the list's own total
    // counts only its tasks and the locked results too).
    if (m_pendingReq != 0) {
        AbortReq(m_pendingReq);
        m_pendingReq = 0;
    }
    emit SigMaskAll();
    Json::Value params(Json::objectValue);
    params["crvId"] = 0;
    params["locked"] = VHT::kUnlockedOnly;
    params["timezone"] = VAUtils::ZoneOffsetMinutes();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<VAHistoryTab>(this, &VAHistoryTab::DeleteAllCountBack));
    m_pendingReq = SendWebApi(QString::fromLatin1(VHT::kResultApi), QStringLiteral("CountByCategory"), 1,
                              GetAppCrvId(this), params, QSharedPointer<Destructible>(), callback, nullptr,
                              BorvWebApi::REDIRECT_NONE, false, false);
}

void VAHistoryTab::DeleteAllCountBack(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    emit SigUnmaskAll();
    // A failed request and a reply without a usable count both end as a negative number and show
    // the error. 0 is a valid count and still leads to the question.
    const int total = ok ? VAResultRules::DeleteAllCount(data) : -1;
    if (total < 0) {
        m_lastMessage = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    SetDeleteMsgBox(StrTable::LoadStr(StrTable::video_analytics_result_delete_all)
                        .replace(QLatin1String("{0}"), QString::number(total)),
                    QStringLiteral("DeleteAll"));
}

void VAHistoryTab::SlotDeleteAccept()
{
    if (!m_deleteBox) {
        return;
    }
    // The action is read before SlotDeleteDeny clears it. An empty one means the question has
    // already been answered, so a second Yes sends nothing.
    const QString action = m_deleteBox->GetCustomData().toString();
    if (PrivUtils::IsOperAllow(VHT::kOperDelete) && !action.isEmpty()) {
        SendAction(action);
    }
    SlotDeleteDeny();
}

void VAHistoryTab::SlotDeleteDeny()
{
    if (m_deleteBox) {
        // Cleared before closing, so that no action is left in the window for a later answer.
        m_deleteBox->SetCustomData(QVariant());
        m_deleteBox->close();
    }
}

void VAHistoryTab::ShowClipsDownloadWidget(const QModelIndex &index)
{
    BorvAppWindow *window = GetAppWindow(this);
    // The dialog is modal to the application window, so none is made without it.
    if (!window) {
        return;
    }
    auto *dialog = new BorvClipsDownloadWidget(VAResultRules::Description(index, true), REC_EVENT_IVA,
                                               index.data(334).toInt());
    dialog->SetClipMode();
    OpenModalWin(window, dialog);
}

// A single row opens the clip dialog, where a part can be chosen. For several rows a question with
// their number and total size comes first, and SlotConfirmDownload starts the downloads.
void VAHistoryTab::SlotDownload()
{
    const QModelIndexList selected = SelectedRows();
    if (selected.isEmpty() || !PrivUtils::IsOperAllow(VHT::kOperDownload)) {
        return;
    }
    if (selected.size() == 1) {
        ShowClipsDownloadWidget(selected.first());
        return;
    }
    QList<qint64> sizes;
    for (const QModelIndex &index : selected) {
        // 64 bits, as recordings can be larger than a 32-bit number can express.
        sizes << index.data(VHT::kRoleBytes).toLongLong();
    }
    const VAResultRules::DownloadSize size = VAResultRules::SumDownloadSize(sizes);
    QString text;
    // If the total can't be given, the question names the number of results alone instead of a sum
    // that is too small.
    if (size.unknown) {
        text = StrTable::LoadStr(StrTable::video_analytics_result_download_unknown_size)
                   .replace(QLatin1String("{0}"), QString::number(selected.size()));
    } else {
        const QString unit = StrTable::LoadStr(size.unit == QLatin1String("KB") ? StrTable::vtry_common_size_kb
                                                                                 : StrTable::vtry_common_size_mb);
        text = StrTable::LoadStr(StrTable::recording_multi_download)
                   .replace(QLatin1String("{0}"), QString::number(selected.size()))
                   .replace(QLatin1String("{1}"), QString::number(size.size))
                   .replace(QLatin1String("{2}"), unit);
    }
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (m_lastMessage) {
        connect(m_lastMessage, &BorvMsgWidget::SigYesClicked, this, &VAHistoryTab::SlotConfirmDownload);
    }
}

// Works on the rows selected when Yes is clicked, and tests the privilege once more. Each row
// becomes a download task of its own.
void VAHistoryTab::SlotConfirmDownload()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads || !PrivUtils::IsOperAllow(VHT::kOperDownload)) {
        return;
    }
    for (const QModelIndex &index : SelectedRows()) {
        downloads->InsertTask(VAResultRules::Description(index, false));
    }
}

// Only the topmost selected row has to be playable. The player receives the selection model
// itself, and the play is logged only if its window opened.
void VAHistoryTab::SlotPlayRec()
{
    const QModelIndexList selected = SelectedRows();
    if (selected.isEmpty() || !selected.first().data(VHT::kRolePlayable).toBool() ||
        !PrivUtils::IsOperAllow(VHT::kOperPlay)) {
        return;
    }
    if (RecordingPlayerWidget::OpenPlayerWin(GetAppWindow(this), this, m_listView->selectionModel(), false, false,
                                             StrTable::LoadStr(StrTable::video_analytics_result_player))) {
        RecUtils::LogPlayRec(selected.first());
    }
}

void VAHistoryTab::SlotUpdateRecordRemark(const Json::Value &remark)
{
    const int id = JsonIn(remark, "id", 0);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        if (item->data(VHT::kRoleRecId).toInt() != id) {
            continue;
        }
        // One change for the four roles: the delegate lays the row out again once.
        QSignalBlocker quiet(m_model);
        item->setData(JsonIn(remark, "systemLabel", 0), 323);
        item->setData(JsonIn(remark, "customLabel", 0), 324);
        item->setData(QString::fromStdString(JsonIn(remark, "comment", "")), 326);
        quiet.unblock();
        emit m_model->dataChanged(item->index(), item->index(), {323, 324, 326, 325});
        return;
    }
}

void VAHistoryTab::SlotLabelChanged(const QList<RecLabel> &labels)
{
    m_filter->SlotUpdateLabelOption(labels);
    m_delegate->SlotLabelChanged(labels);
    // The rows keep their label values, but the labels themselves have changed, so the whole range
    // is announced as changed. An empty model has no first or last row to name.
    if (m_model->rowCount() > 0) {
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0), {323, 324, 325});
    }
    SlotUpdateButtonStatus();
}
