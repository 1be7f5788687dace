#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>

#include "apps/videoanalytics/TutorialWizard/TutorialWizard.h"
#include "apps/videoanalytics/VAArchiveRules.h"
#include "apps/videoanalytics/VAArchiveSettingsTab.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VATaskTab.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/WindowLookups.h"

namespace VideoAnalyticsAppWidgetFile {
const QString kTutorialKey = QStringLiteral("VideoAnalytics");
}  // namespace VideoAnalyticsAppWidgetFile

VideoAnalyticsAppWidget::VideoAnalyticsAppWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_VIDEO_ANALYTICS, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_MEDIUM));
    SetTitle(StrTable::LoadStr(StrTable::video_analytics_video_analytics));
    InitAppStore();
    InitUi();
    InitArchSetting();
}

VideoAnalyticsAppWidget::~VideoAnalyticsAppWidget() = default;

// Must run before InitUi. The signals are connected before Refresh is called, so neither the start
// nor the end of the first load can be missed.
void VideoAnalyticsAppWidget::InitAppStore()
{
    m_tasks = new VATaskData(this, GetCrvId());
    m_groups = new VAGrpData(this, GetCrvId());
    SlotMask(true);
    connect(m_tasks, &VATaskData::SigRefreshDone, this, &VideoAnalyticsAppWidget::HandleListDataDone);
    // The groups send their own request whenever the tasks announce a refresh. The mask waits for
    // the tasks' end alone, so the groups may still be loading when it lifts.
    connect(m_tasks, &VATaskData::SigDoRefresh, m_groups, &VAGrpData::SendListWebapi);
    SetStore(QStringLiteral("TaskList"), m_tasks);
    SetStore(QStringLiteral("GrpList"), m_groups);
    // The list is asked for once the stores are registered (the pages connect on their making;
    // a reply comes back from the event loop).
    m_tasks->Refresh();
}

void VideoAnalyticsAppWidget::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Built at once, unlike the other two pages: LaunchCustom and ManualSelect forward to it
    // without a null check. The AddTab calls must keep this order, because kTaskTab, kResultsTab
    // and kArchiveTab are the positions 0, 1 and 2 that result from it.
    m_taskTab = new VATaskTab(m_tabs->GetPageParent());
    m_tabs->AddTab(m_taskTab, StrTable::LoadStr(StrTable::video_analytics_task));
    // The results are made when their tab is first shown or they are asked for (a task's event
    // count clicked, the deferred reload of a user who may not view tasks); they load at their
    // first show.
    m_historyStandIn = new BorvLazyTabPage(
        [this](QWidget *parent) {
            m_historyTab = new VAHistoryTab(parent);
            // The lambda supplies the flag that SlotMask takes; the archive tab's signal below is
            // connected straight to SlotMask and brings its own.
            connect(m_historyTab, &VAHistoryTab::SigMaskAll, this, [this] { SlotMask(true); });
            connect(m_historyTab, &VAHistoryTab::SigUnmaskAll, this, &VideoAnalyticsAppWidget::SlotUnmask);
            connect(m_historyTab, &VAHistoryTab::SigSwitchToTask, this, [this] { m_tabs->setCurrentIndex(kTaskTab); });
            return m_historyTab;
        },
        m_tabs->GetPageParent());
    m_tabs->AddTab(m_historyStandIn, StrTable::LoadStr(StrTable::video_analytics_detection_results));
    // The archive settings are made when their tab is first shown (or a server without an
    // archive folder shows it); they load at their making.
    m_archStandIn = new BorvLazyTabPage(
        [this](QWidget *parent) {
            m_archTab = new VAArchiveSettingsTab(parent);
            connect(m_archTab, &VAArchiveSettingsTab::SigMaskAll, this, &VideoAnalyticsAppWidget::SlotMask);
            connect(m_archTab, &VAArchiveSettingsTab::SigUnmaskAll, this,
                    &VideoAnalyticsAppWidget::SlotUnmask);
            connect(m_archTab, &VAArchiveSettingsTab::SigClose, this,
                    &VideoAnalyticsAppWidget::SlotCheckClose);
            connect(m_archTab, &VAArchiveSettingsTab::SigNoStorage, this,
                    &VideoAnalyticsAppWidget::SlotShowArchTab);
            // A null m_archReply means that the page is being built for some other reason than the
            // opening's reply, so it has to ask for its settings itself.
            if (m_archReply.isNull()) {
                m_archTab->RequestSettings(false);
            } else {
                // Made for the opening's reply (no archive folder): the tab shows that reply.
                m_archTab->GetSettingsBack(true, m_archReply, Json::Value(), {});
                m_archReply = Json::Value();
            }
            return m_archTab;
        },
        m_tabs->GetPageParent());
    m_tabs->AddTab(m_archStandIn, StrTable::LoadStr(StrTable::vtry_log_arch_settings));
    m_tabs->EnableDirtyCheck(true);
    m_tabs->setTabEnabled(kTaskTab, VAUtils::HasViewTaskPriv());
    m_tabs->setTabEnabled(kArchiveTab, PrivUtils::IsAdmin());
    // Tab 0 has just been disabled for such a user, so the window starts on the results, which are
    // open to everybody.
    if (!VAUtils::HasViewTaskPriv()) {
        m_tabs->setCurrentIndex(kResultsTab);
    }
    GetContentLayout()->addWidget(m_tabs);

    connect(m_taskTab, &VATaskTab::SigMaskAll, this, [this] { SlotMask(true); });
    connect(m_taskTab, &VATaskTab::SigUnmaskAll, this, &VideoAnalyticsAppWidget::SlotUnmask);
    connect(m_taskTab, &VATaskTab::SigTodayEvtCntClicked, this, [this](int taskId) {
        m_tabs->setCurrentIndex(kResultsTab);
        // Goes through GetHistoryTab rather than m_historyTab, so the page exists even if changing
        // the tab has not built it yet.
        GetHistoryTab()->SlotTodayEvtCntClicked(taskId);
    });
}

VAHistoryTab *VideoAnalyticsAppWidget::GetHistoryTab()
{
    m_historyStandIn->GetPage();
    return m_historyTab;
}

VAArchiveSettingsTab *VideoAnalyticsAppWidget::GetArchiveTab()
{
    m_archStandIn->GetPage();
    return m_archTab;
}

// Comes last in the constructor because the reply handler uses m_archStandIn and m_tabs.
void VideoAnalyticsAppWidget::InitArchSetting()
{
    // The settings are asked at the opening only for whether the server has an archive folder:
    // without one the window shows the archive tab with this reply; else the tab loads its own
    // when it is made.
    if (PrivUtils::IsAdmin()) {
        SendWebApi(QString::fromLatin1(VAArchiveRules::kApi), QStringLiteral("GetSettings"),
                   VAArchiveRules::kVersion, GetCrvId(), Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VideoAnalyticsAppWidget>(
                       this, &VideoAnalyticsAppWidget::ArchSettingsBack)));
    }
}

void VideoAnalyticsAppWidget::ArchSettingsBack(bool ok, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    // If the archive page is already built, it has sent its own request and this reply is dropped.
    // A failed request leaves the user on the current tab.
    if (ok && !m_archStandIn->IsBuilt() && VAArchiveRules::Read(data).path.isEmpty()) {
        // Null is the builder's sign for "no reply kept", so a null reply is stored as an empty
        // object. It must be stored before the tab is shown, since showing it can build the page,
        // which reads m_archReply at that moment.
        m_archReply = data.isNull() ? Json::Value(Json::objectValue) : data;
        SlotShowArchTab();
    }
}

// For a user who may not view tasks, the first call finds m_firstRefresh false and hands the
// unmasking to the results page, building it if needed. From the second call on the flag is true
// and the mask is lifted here, so DelayRefresh is asked for once only.
void VideoAnalyticsAppWidget::HandleListDataDone()
{
    if (m_firstRefresh || VAUtils::HasViewTaskPriv()) {
        SlotUnmask();
    } else {
        GetHistoryTab()->DelayRefresh();
    }
    m_firstRefresh = true;
}

QString VideoAnalyticsAppWidget::GetHelpIndex()
{
    // A page may or may not implement the help interface; one that does not gets the window's own
    // help index.
    if (auto *page = dynamic_cast<BorvHelpIndexable *>(m_tabs->currentWidget())) {
        return page->GetHelpIndex();
    }
    return BorvAppWindow::GetHelpIndex();
}

void VideoAnalyticsAppWidget::LaunchCustom(const Json::Value &shortcut)
{
    m_taskTab->LaunchCustom(shortcut);
}

void VideoAnalyticsAppWidget::ManualSelect(int taskId)
{
    m_taskTab->ManualSelect(taskId);
}

void VideoAnalyticsAppWidget::SlotShowArchTab()
{
    m_tabs->setCurrentIndex(kArchiveTab);
}

TutorialWizard *VideoAnalyticsAppWidget::GetTutorial() const
{
    return qobject_cast<TutorialWizard *>(m_tutorial);
}

void VideoAnalyticsAppWidget::showEvent(QShowEvent *event)
{
    BorvAppWindow::showEvent(event);
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Tested on every show event, so a later show can still open the tutorial if it has not been
    // seen.
    if (!settings || !settings->IsShowTutorial(VideoAnalyticsAppWidgetFile::kTutorialKey)) {
        return;
    }
    // Opened after the show, not inside it; the wizard records the tutorial as seen.
    QTimer::singleShot(0, this, [this] {
        // Asked again because the window may have been hidden, or the tutorial seen, between the
        // show event and this turn of the event loop. With the window as the timer's context,
        // nothing runs once it is destroyed.
        const UserSettingMgr *again = UserSettingMgr::GetInstance();
        if (!isVisible() || !again || !again->IsShowTutorial(VideoAnalyticsAppWidgetFile::kTutorialKey)) {
            return;
        }
        auto *wizard = new TutorialWizard(TutorialWizard::STYLE_VIDEO_ANALYTICS);
        m_tutorial = wizard;
        // Keeps GetTutorial from returning a wizard that has been deleted.
        connect(wizard, &QObject::destroyed, this, [this] { m_tutorial = nullptr; });
        wizard->ShowAsModalWindow(this);
    });
}

// Returns null when there is no window manager or when the window it yields is of another class,
// so callers must check. The task is handed over before the window is shown.
VideoAnalyticsAppWidget *VideoAnalyticsAppWidget::OpenAtTask(QWidget *from, int taskId)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    auto *window = windows ? qobject_cast<VideoAnalyticsAppWidget *>(windows->GetAppOrCreateOne(
                                 FindScreen(from), APP_VIDEO_ANALYTICS, 0, GetBaseWindow(from)))
                           : nullptr;
    if (!window) {
        return nullptr;
    }
    window->ManualSelect(taskId);
    window->Show(nullptr);
    return window;
}
