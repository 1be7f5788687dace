/*
 * Builds the timeline window and ties its parts together: panels, cell grid, time bar, day loader,
 * calendar, layout controller, push handler and playback controller. User input and signals of the
 * parts arrive here and are mostly handed on to the part that owns the work. A chosen layout runs
 * from ChangeLayout through DoNewLayoutConfig to SetLayout, which asks for the month and the day;
 * the loaded day then goes to the playback. The window is pooled: Activate begins a use,
 * InstanceCleanUp ends it, and m_blActivated keeps the two paired. Display options live in members
 * that the button slots compare against to decide whether to store.
 */
#include "apps/timeline/TimelineWidget.h"

#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimerEvent>
#include <QWheelEvent>

#include "apps/liveview/PersonalLayoutUtils.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/timeline/FilterRecEAField.h"
#include "apps/timeline/FilterRecModeField.h"
#include "apps/timeline/TlCellGrid.h"
#include "apps/timeline/TlFilterPanel.h"
#include "apps/timeline/TlLayoutController.h"
#include "apps/timeline/TlLayoutPanel.h"
#include "apps/timeline/TlPushHandler.h"
#include "apps/timeline/TlRecData.h"
#include "apps/timeline/TlSeekPanel.h"
#include "apps/timeline/TlTimelinePanel.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvTimelineSlider.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlaybackView.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvDevInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace TimelineWidgetFile {

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, key);
}

}  // namespace TimelineWidgetFile

// ---- construction ------------------------------------------------------------------------------

TimelineWidget::TimelineWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_TIMELINE, id, screen, WINDOW_MARGIN_NONE), BorvViewContainer(this)
{
    // The order of construction matters. InitUi makes the cells, day loader, time bar and panels
    // that the controllers take as arguments, and the playback has to exist before it can be given
    // to the day loader, time bar and calendar. InitSignal, RetranslateUi and ResetVariable use
    // the controllers, so they come after them.
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_TIMELINE));
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    InitUi();
    m_Playback =
        new TlPlaybackController(m_Cells.get(), m_Days, m_Timeline, m_PlaybackPanel, m_SeekPanel, this);
    m_Days->SetPlayback(m_Playback);
    m_Timeline->SetPlayback(m_Playback);
    m_Layouts = new TlLayoutController(m_LayoutPanel, this);
    m_Calendar = new TlCalendar(m_Cells.get(), m_Layouts, m_PlaybackPanel->GetDatePicker(), this);
    m_Calendar->SetPlayback(m_Playback);
    m_Push = new TlPushHandler(m_Layouts, this);
    InitSignal();
    RetranslateUi();
    ResetVariable();
    ResetUi();
}

TimelineWidget::~TimelineWidget()
{
    // A window destroyed while in use still has requests, a timer and push connections to end. One
    // that ResetDefault has already cleaned up has the flag down and skips this.
    if (m_blActivated) {
        m_blActivated = false;
        InstanceCleanUp();
    }
}

void TimelineWidget::InitUi()
{
    // The scroll area has to exist before InitLeftPanel, which puts the column into it.
    // InitLeftPanel in turn makes the filter and playback panels that the day loader and the time
    // bar are built with.
    const QSize least =
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_LARGE);
    setMinimumSize(least);
    // The left column keeps the height it has in a window of the least size: a window fitted to
    // a smaller desktop (scale 2 on a full-HD screen) scrolls it, so its panels still open.
    m_LeftScroll = new QScrollArea(GetContent());
    InitLeftPanel();
    m_Cells.reset(new TlCellGrid(GetContent()));
    m_Days = new TlDayLoader(m_Cells.get(), m_FilterPanel, m_PlaybackPanel->GetDatePicker(), this);
    m_Timeline = new TlTimelinePanel(GetContent(), m_Cells.get(), m_Days, m_FilterPanel);
    m_LeftScroll->setObjectName(QStringLiteral("TimelineLeftScroll"));
    m_LeftScroll->setFrameShape(QFrame::NoFrame);
    m_LeftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_LeftScroll->setWidgetResizable(true);
    m_LeftScroll->setFixedWidth(m_LeftPanel->width());
    // With an ignored vertical policy the column's own height hint does not count in the window's
    // layout, so a tall column is scrolled instead of stretching the window.
    m_LeftScroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // The header's height is taken off because the column sits in the content below it: with a
    // least height of 700 and a header of 30, the column never gets lower than 670.
    m_LeftPanel->setMinimumHeight(least.height() - GetHeader()->minimumHeight());
    // Wider by the scroll bar while it shows, so that it covers none of the column.
    QScrollBar *bar = m_LeftScroll->verticalScrollBar();
    // A maximum above 0 means that the column is taller than its view and the bar shows. With a
    // 240 wide column and a 10 wide bar the area becomes 250, and goes back to 240 when the
    // maximum returns to 0.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        m_LeftScroll->setFixedWidth(m_LeftPanel->width() + (max > 0 ? bar->sizeHint().width() : 0));
    });
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_LeftScroll, 0);
    box->addWidget(m_Timeline, 0);
    // The cell grid has the one stretch factor above 0, so width gained by the window goes to it,
    // while the column and the time bar keep theirs.
    box->addWidget(m_Cells->GetPanel(), 1);
    m_Timeline->GetSlider()->raise();
}

void TimelineWidget::InitLeftPanel()
{
    // Put in the scroll area while it is empty: moving a built panel there restyles every widget
    // of it again (half the window's construction).
    m_LeftPanel = new QWidget;
    m_LeftPanel->setObjectName(QStringLiteral("TimelineLeftPanel"));
    m_LeftScroll->setWidget(m_LeftPanel);
    m_LeftPanel->setFixedWidth(TimelineWidgetFile::SkinInt(SKIN_TIMELINE::LEFT_PANEL_W));
    m_LeftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    auto *grid = new QGridLayout(m_LeftPanel);
    grid->setContentsMargins(12, 0, 0, 0);
    grid->setSpacing(4);
    grid->setAlignment(Qt::AlignTop);
    // Row 1 holds the control panel and takes the height left over by the playback panel in row 0.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    m_ControlPanel = new BorvControlPanel(m_LeftPanel);
    m_PlaybackPanel = new TlPlaybackPanel(m_LeftPanel);
    m_LayoutPanel = new TlLayoutPanel(m_ControlPanel);
    m_FilterPanel = new TlFilterPanel(m_ControlPanel);
    m_SeekPanel = new TlSeekPanel(m_ControlPanel);
    // The casts give the list one element type, since the three panels are of different classes.
    // The order of the list is the order in which the control panel receives them.
    for (BorvPanel *panel : {static_cast<BorvPanel *>(m_LayoutPanel), static_cast<BorvPanel *>(m_FilterPanel),
                             static_cast<BorvPanel *>(m_SeekPanel)}) {
        panel->EnableAutoWidth(true);
        m_ControlPanel->AddPanel(panel);
    }
    m_ControlPanel->AddStretch();
    // The column's edge keeps its width and shows nothing (its shadow sheet never drew, as a
    // translucent widget paints no styled background): room in the layout, not a widget to style.
    grid->addWidget(m_PlaybackPanel, 0, 0);
    // A row span of -1 stretches the spacer to the bottom edge of the grid, so it holds its width
    // beside both panels.
    grid->addItem(new QSpacerItem(TimelineWidgetFile::SkinInt(SKIN_TIMELINE::SHADOW_W), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  0, 2, -1, 1);
    grid->addWidget(m_ControlPanel, 1, 0);
}

void TimelineWidget::CreateViewData()
{
    // Makes one channel: a view, its bar on the time bar and the entry that joins them. It is the
    // callback SetLayout gives to the cell grid, and it appends exactly one entry per call, so the
    // cells and the bars grow together.
    TlViewData data;
    data.view = BorvBaseView::CreateView(VIEW_TYPE_TIMELINE, m_Cells->GetPanel());
    // Hidden until the grid places it, so that a new view does not show at an unplaced position.
    data.view->hide();
    if (auto *playback = qobject_cast<BorvPlaybackView *>(data.view)) {
        playback->SetTimelineWidget(this);
    }
    data.player = data.view->GetPlayer();
    data.infoBarIcon = data.view->CreateInfoBarLeftWidget();
    if (data.infoBarIcon) {
        data.infoBarIcon->setFixedSize(
            GetSkinInstance()->GetSize(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::INFO_BAR_ICON_SIZE));
        data.infoBarIcon->hide();
    }
    data.timelineBar = m_Timeline->AddChannelBar();
    // A view may have no player. The entry is still appended, and code that uses the player has to
    // test it, as SlotChangeFocusView does.
    if (data.player) {
        m_Playback->AddPlayer(data.player);
        connect(data.player, &BorvPlayer::SigDownload, this, &TimelineWidget::SlotDownload);
    }
    // Until it has played, the channel stands at the start of the loaded day, so the time shown
    // for it and a smart search from it have a time within that day.
    data.curTime = m_Days->GetStart();
    m_Cells->Channels().append(data);
}

void TimelineWidget::InitSignal()
{
    // Reads m_blFixedRatio at the click, not at the time of connecting, so the editor gets the
    // current setting.
    connect(m_LayoutPanel->GetEditorBtn(), &QPushButton::clicked, this,
            [this] { m_Layouts->ShowEditor(m_blFixedRatio); });
    connect(m_LayoutPanel->GetInfoBtn(), &QPushButton::toggled, this, &TimelineWidget::SlotShowInfoBar);
    connect(m_LayoutPanel->GetVideoLabelBtn(), &QPushButton::toggled, this,
            &TimelineWidget::SlotShowVideoLabel);
    connect(m_LayoutPanel->GetFixRatioBtn(), &QPushButton::toggled, this,
            &TimelineWidget::SlotSetFixedAspectRatio);
    connect(m_LayoutPanel->GetFullScreenBtn(), &QPushButton::toggled, this,
            &TimelineWidget::SlotSetFullScreen);
    connect(m_SeekPanel->GetSmartSearchBtn(), &QPushButton::clicked, this,
            &TimelineWidget::SlotRunSmartSearch);
    connect(m_SeekPanel->GetGotoBtn(), &QPushButton::clicked, this, &TimelineWidget::SlotBtnGotoClicked);
    // Two slots hear the sync button: one switches the playback, the other stores the choice. A
    // setChecked from code that changes the button runs both as well, unless signals are blocked.
    connect(m_PlaybackPanel->GetSyncBtn(), &QPushButton::toggled, this, &TimelineWidget::SlotBtnSyncChecked);
    connect(m_PlaybackPanel->GetSyncBtn(), &QPushButton::toggled, this, &TimelineWidget::SaveSyncPreference);
    connect(m_PlaybackPanel->GetRatePanel(), &RatePanelWidget::SigValChanged, this,
            &TimelineWidget::SlotRateChanged);
    connect(m_PlaybackPanel, &TlPlaybackPanel::SigClicked, this, &TimelineWidget::OnPlaybackClicked);
    connect(m_PlaybackPanel, &TlPlaybackPanel::SigLiveModeToggled, m_Playback,
            &TlPlaybackController::SetLiveMode);
    connect(m_PlaybackPanel->GetDatePicker(), &BorvDatePicker::SigDateSelected, this,
            &TimelineWidget::SlotDateSelected);
    connect(m_PlaybackPanel->GetDatePicker(), &BorvDatePicker::SigPageChanged, this,
            &TimelineWidget::SlotLoadMonth);
    // Both filter menus work in two steps. Each toggle redraws the time bar as a preview, and
    // closing the menu applies the choice to the recordings, seeks and stores it, so a user who
    // changes several entries causes one seek.
    for (BorvMenuField *field : {static_cast<BorvMenuField *>(m_FilterPanel->GetRecModeField()),
                                 static_cast<BorvMenuField *>(m_FilterPanel->GetEvtFilterField())}) {
        connect(field, &BorvMenuField::SigActionToggled, this, &TimelineWidget::SlotFilterToggled);
        connect(field, &BorvMenuField::SigMenuHiden, this, &TimelineWidget::SlotFilterApplied);
    }
    connect(m_Timeline->GetSlider(), &QSlider::sliderReleased, this, &TimelineWidget::SlotSliderReleased);
    connect(m_Timeline, &TlTimelinePanel::SigHandleLeft, this, &TimelineWidget::SendMouseMoveAtCursor);
    connect(m_Cells->GetPanel(), &BorvPlayerLayoutPanel::SigChangeFocusView, this,
            &TimelineWidget::SlotChangeFocusView);
    connect(m_Cells->GetPanel(), &BorvPlayerLayoutPanel::SigOneScreenModeChanged, this,
            &BorvAppWindow::SlotUpdateAppState);

    connect(m_Days, &TlDayLoader::SigListsCleared, this, &TimelineWidget::DrawTimelineBar);
    connect(m_Days, &TlDayLoader::SigBoundsSet, this, &TimelineWidget::OnDayBoundsSet);
    // The playback buttons are disabled as soon as a day is requested, so that no command is given
    // from them against lists that are about to be replaced.
    connect(m_Days, &TlDayLoader::SigRequested, this, [this] { MaskCamPlaybackPanel(true); });
    connect(m_Days, &TlDayLoader::SigLoaded, m_Playback, &TlPlaybackController::PlayLoadedDay);
    connect(m_Calendar, &TlCalendar::SigMonthLoaded, m_Push, &TlPushHandler::ListenToRecordings);
    connect(m_Layouts, &TlLayoutController::SigMask, this, &TimelineWidget::SigMask);
    connect(m_Layouts, &TlLayoutController::SigUnmask, this, &TimelineWidget::SigUnmask);
    connect(m_Layouts, &TlLayoutController::SigLayoutChosen, this, &TimelineWidget::ChangeLayout);
    connect(m_Layouts, &TlLayoutController::SigSourcesReady, this, &TimelineWidget::SlotRefreshLayout);
    // The picker is set first because the date slot goes on to read the selected date from it. The
    // slot returns early when the day is already the loaded one.
    connect(m_Layouts, &TlLayoutController::SigArchDayChosen, this, [this](const QDate &date) {
        m_PlaybackPanel->GetDatePicker()->SetSelectedDate(date);
        SlotDateSelected(date);
    });
    connect(m_Push, &TlPushHandler::SigLayoutsUpdated, this, &TimelineWidget::SlotRefreshLayout);
    connect(m_Push, &TlPushHandler::SigShownLayoutChanged, this,
            [this] { ChangeLayout(m_Layouts->GetShownLayoutId()); });
    connect(m_Push, &TlPushHandler::SigArchivingDeleted, this, &TimelineWidget::SlotArchivingDeleted);
    connect(m_Push, &TlPushHandler::SigServerLinkChanged, this, &TimelineWidget::SlotServerLinkChanged);
    // New recordings can change both which days have any and what the shown day holds, so the
    // month and the day are asked for again.
    connect(m_Push, &TlPushHandler::SigRecordingsChanged, this, [this] {
        SlotLoadMonth();
        LoadDay(CCF_REFRESH_DAY);
    });
}

void TimelineWidget::OnPlaybackClicked(int which)
{
    // Steps by recording take a direction, -1 or 1, while the skips take signed seconds:
    // BTN_SEEK_BACKWARD passes -10 and BTN_SEEK_FORWARD 10. An unknown button id does nothing.
    switch (which) {
        case BTN_PREV_FRAME:
            m_Playback->StepFrames(false);
            break;
        case BTN_PLAY:
            m_Playback->Play();
            break;
        case BTN_NEXT_FRAME:
            m_Playback->StepFrames(true);
            break;
        case BTN_PREV_REC:
            m_Playback->StepRecording(-1);
            break;
        case BTN_SEEK_BACKWARD:
            m_Playback->SkipSeconds(-10);
            break;
        case BTN_PAUSE:
            m_Playback->Pause();
            break;
        case BTN_NEXT_REC:
            m_Playback->StepRecording(1);
            break;
        case BTN_SEEK_FORWARD:
            m_Playback->SkipSeconds(10);
            break;
        case BTN_REVERSE:
            SetReverse(true);
            break;
        case BTN_FORWARD:
            SetReverse(false);
            break;
        default:
            break;
    }
}

// ---- texts -------------------------------------------------------------------------------------

void TimelineWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::event_event_timeline));
    m_LayoutPanel->RetranslateUi();
    m_SeekPanel->RetranslateUi();
    m_FilterPanel->RetranslateUi();
    // The panel needs the current mode for its texts, so m_Playback must exist when this runs; the
    // constructor calls it after making the controllers.
    m_PlaybackPanel->RetranslateUi(m_Playback->IsSyncMode());
    m_Layouts->RetranslateUi();
    m_Timeline->RetranslateUi();
    for (const TlViewData &data : m_Cells->GetChannels()) {
        data.view->RetranslateUi();
    }
}

// ---- activation, reset and clean-up ----------------------------------------------------------

void TimelineWidget::Activate()
{
    // Activation of a window already in use changes nothing; without this a second call would move
    // the day back to now and connect the push handler again.
    if (m_blActivated) {
        return;
    }
    m_blActivated = true;
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    // Without the store's time information the desktop's own clock decides which day is today. The
    // picker and the day loader are both set from this one value, so they cannot fall on two sides
    // of midnight.
    const QDateTime now = time ? time->CurrentDateTime() : QDateTime::currentDateTime();
    m_PlaybackPanel->GetDatePicker()->SetSelectedDate(now.date());
    m_Days->StartAt(now.toSecsSinceEpoch());
    // Channels kept from an earlier use would otherwise still stand at a time of the day shown
    // then.
    for (TlViewData &data : m_Cells->Channels()) {
        data.curTime = m_Days->GetStart();
    }
    // Read before the refresh: ChangeLayout replaces the shown id and DoNewLayoutConfig clears the
    // pending flag, so a layout change on the way would lose the remembered layout.
    const int remembered = m_blRestorePending ? m_Layouts->GetShownLayoutId() : -1;
    SlotRefreshLayout();
    // A remembered layout that is gone gives way to the default one (key 0 of the combo box is
    // also the live-view header, which is no layout).
    const int select = (remembered == -1 || !IsLayoutExist(remembered)) ? GetDefaultLayoutId() : remembered;
    GetLayoutCmb()->SetCurIdxByKey(select, false);

    // The answer arrives later in LoadSettingBack. The id is kept so that InstanceCleanUp can
    // abort the request if the window is closed first.
    m_LayoutSettingReqId = PersonalLayoutUtils::LoadSetting(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<TimelineWidget>(this, &TimelineWidget::LoadSettingBack)));
    SetTimelineGeometry();
    UpdateTimespan();
    // An archive id of 0 marks the ordinary timeline; a window on an archive task offers no smart
    // search.
    GetSmartSearchBtn()->setVisible(GetArchId() == 0);

    // An old timer is ended first, so that one tick timer at most runs for the window. RestartTick
    // keeps the same rule when the rate changes the interval.
    KillTimerId(m_TickTimerId);
    m_TickTimerId = startTimer(kTickMs, Qt::CoarseTimer);
    // The timers' work of now: a tick, and the calendar's and the day's refreshes when due.
    QTimerEvent tick(m_TickTimerId);
    // The made-up event carries the real timer's id, so it passes the id test in timerEvent and
    // the first tick need not wait for the interval. It idles like any other when the playback is
    // not seekable.
    timerEvent(&tick);
    m_Calendar->OnTimerDue();
    m_Days->OnTimerDue();

    m_Push->Connect();
    // Comes after the layout and the day are set up. Both the stored filter and the sync mode act
    // on parts that were prepared above.
    RestoreUserPreference();
}

void TimelineWidget::RestoreUserPreference()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    const Json::Value app = settings->GetAppJsonSetting(this);
    // The two functions tell the reader which ids the menus know, so a stored id can be checked
    // against them. When nothing is stored, the filter panel keeps the state it has.
    const TlPlaybackRules::StoredFilter stored = TlPlaybackRules::ReadStoredFilter(
        VTRYJson::MemberOrNull(app, "filter"),
        [this](int mode) { return m_FilterPanel->GetRecModeField()->HasAction(mode); },
        [this](int event) { return m_FilterPanel->GetEvtFilterField()->HasAction(event); });
    if (stored.present) {
        m_FilterPanel->Restore(stored.everything, stored.modes, stored.events);
    }
    const Json::Value &panel = VTRYJson::MemberOrNull(app, "panel");
    if (panel.isObject()) {
        // A stored panel object without the member counts as synchronous, the same default that
        // Restore uses.
        GetSyncBtn()->setChecked(JsonIn(panel, "isSyncMode", true));
    }
}

void TimelineWidget::SaveSyncPreference(bool sync)
{
    // The object written under "panel" holds this single member, the one RestoreUserPreference
    // reads back. Without a settings manager the choice lasts just for this use of the window.
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        Json::Value panel(Json::objectValue);
        panel["isSyncMode"] = sync;
        settings->UpdateAppSetting(this, QStringLiteral("panel"), panel);
    }
}

void TimelineWidget::LoadSettingBack(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // The request is finished whatever its outcome, so its id is dropped before the test; a later
    // clean-up must not abort an id that is no longer its own.
    m_LayoutSettingReqId = 0;
    if (!ok) {
        return;
    }
    // The members are set before the buttons. A button that changes then runs its slot, which
    // shows the option in the views but finds the member equal and does not send the value back to
    // the store it came from. A missing member gets the same default as ResetVariable.
    m_blFixedRatio = JsonIn(data, "timeline_fixed_ratio", false);
    m_blShowVideoLabel = JsonIn(data, "timeline_showvideolabel", false);
    m_blShowInfoBar = JsonIn(data, "timeline_info", true);
    GetFixRatioBtn()->setChecked(m_blFixedRatio);
    GetVideoLabelBtn()->setChecked(m_blShowVideoLabel);
    GetInfoBtn()->setChecked(m_blShowInfoBar);
}

void TimelineWidget::ResetDefault()
{
    // A window that is not in use has nothing to end, so repeated calls are harmless. Unlike the
    // destructor, this also releases the cells, because the object lives on.
    if (!m_blActivated) {
        return;
    }
    m_blActivated = false;
    InstanceCleanUp();
    ReleaseCells();
}

void TimelineWidget::ReleaseCells()
{
    // CreateViewData gave the players to the playback. It has to drop them before the cells that
    // hold their views are released, or it would keep pointers to players that are gone.
    m_Playback->ForgetPlayers();
    m_Cells->Release();
}

void TimelineWidget::InstanceCleanUp()
{
    // Pending requests are aborted first, so that no late answer fills lists or sets buttons after
    // the reset below.
    m_Calendar->Abort();
    m_Days->Abort();
    if (m_LayoutSettingReqId > 0) {
        AbortReq(m_LayoutSettingReqId);
    }
    m_LayoutSettingReqId = 0;
    m_Layouts->AbortCheck();
    // Playback stops while the playback's state and the channels are still those it was started
    // with; the resets and the clearing of the cells follow.
    m_Playback->StopRec();
    // The variables go before the interface because ResetUi copies them into the buttons and the
    // views.
    ResetVariable();
    ResetUi();
    BorvAppWindow::ResetDefault();
    KillTimerId(m_TickTimerId);
    m_Calendar->StopTimer();
    m_Days->StopTimer();
    // From here pushed changes no longer start a refresh in a window that nobody is using.
    m_Push->Disconnect();
    // Nothing of this use is listed for the next taker of the pooled window.
    m_Layouts->Clear();
    m_Cells->Clear();
    m_Timeline->ResetTimelineBar();
    m_Layouts->CloseEditor();
}

void TimelineWidget::ResetVariable()
{
    // Run by the constructor and by each clean-up, so a window taken from the pool starts with the
    // values of a new one. The display options get their defaults here: info bars on, fixed ratio
    // and video labels off.
    m_blActivated = false;
    m_SrcCrvId = 0;
    m_SrcId = 0;
    m_Playback->Reset();
    m_Timeline->ResetState();
    m_blShowInfoBar = true;
    m_blFixedRatio = false;
    m_blShowVideoLabel = false;
    m_Layouts->Reset();
    m_Cells->ClearVisible();
    m_Days->ResetState();
    m_blRestorePending = false;
    // SetArchMode may have put a task's name in the title; the next use must not inherit it.
    SetTitle(StrTable::LoadStr(StrTable::event_event_timeline));
}

void TimelineWidget::ResetUi()
{
    m_Cells->ShowMask(-2, false);
    m_Playback->SetStatus(TL_STATUS_STOPPED);
    // The display options change quietly: their slots would store them.
    const QSignalBlocker infoQuiet(GetInfoBtn());
    const QSignalBlocker labelQuiet(GetVideoLabelBtn());
    const QSignalBlocker ratioQuiet(GetFixRatioBtn());
    m_PlaybackPanel->Reset(m_Playback->IsSyncMode(), m_Playback->IsReverse());
    GetInfoBtn()->setChecked(m_blShowInfoBar);
    GetVideoLabelBtn()->setChecked(m_blShowVideoLabel);
    GetFixRatioBtn()->setChecked(m_blFixedRatio);
    m_SeekPanel->EnableButtons(false, false);
    m_SeekPanel->ShowTime(0, true);
    m_ControlPanel->Revert();
    m_Timeline->Reset();
    // The blocked buttons tell the views nothing, so the three options are handed to each view
    // directly.
    for (const TlViewData &data : m_Cells->GetChannels()) {
        data.view->ShowInfoBar(m_blShowInfoBar);
        data.view->SetFixedAspectRatio(m_blFixedRatio);
        data.view->ShowVideoLabel(m_blShowVideoLabel);
    }
}

void TimelineWidget::KillTimerId(int &id)
{
    // Takes the id by reference and zeroes it. 0 stands for no timer, so a second call is harmless
    // and an ended id cannot be killed again after Qt has given it to another timer.
    if (id != 0) {
        killTimer(id);
        id = 0;
    }
}

// ---- restore record and launch -----------------------------------------------------------------

Json::Value TimelineWidget::GetRestoreParam()
{
    // Each member written here is read under the same name in Restore, so a renamed key must
    // change in both. The values are those of the moment, taken from the part that owns each.
    Json::Value params(Json::objectValue);
    params["layoutId"] = m_Layouts->GetShownLayoutId();
    params["srcCrvId"] = m_SrcCrvId;
    params["srcId"] = m_SrcId;
    // Restore parses the day with the same Qt::TextDate format, which gives text such as "Sat May
    // 20 1995". Changing the format on one side makes the date invalid on the other, and an
    // invalid date is ignored.
    params["selDate"] = GetDatePicker()->GetSelectedDate().toString(Qt::TextDate).toStdString();
    params["focusView"] = GetPlayerLayoutPanel()->GetFocusIdx();
    params["fullscreen"] = IsFullScreen();
    params["singleViewMode"] = GetPlayerLayoutPanel()->IsOneScreenMode();
    params["fixAspectRatio"] = m_blFixedRatio;
    params["videoLabel"] = m_blShowVideoLabel;
    params["showInfoBar"] = m_blShowInfoBar;
    params["syncMode"] = m_Playback->IsSyncMode();
    return params;
}

void TimelineWidget::Restore(const Json::Value &params)
{
    // Mostly takes notes. The layout's cells do not exist yet, so focus, full screen, single view,
    // ratio and labels wait in the pending members until DoNewLayoutConfig has built them;
    // m_blRestorePending tells Activate and DoNewLayoutConfig that they are there.
    m_Layouts->SetShownLayoutId(JsonIn(params, "layoutId", 0));
    m_SrcCrvId = JsonIn(params, "srcCrvId", 0);
    m_SrcId = JsonIn(params, "srcId", -1);
    const QDate date = QDate::fromString(QString::fromStdString(JsonIn(params, "selDate", "")), Qt::TextDate);
    m_PendingFocusView = JsonIn(params, "focusView", 0);
    m_blPendingFullScreen = JsonIn(params, "fullscreen", false);
    m_blPendingSingleView = JsonIn(params, "singleViewMode", false);
    m_blPendingFixedRatio = JsonIn(params, "fixAspectRatio", false);
    m_blPendingVideoLabel = JsonIn(params, "videoLabel", false);
    // An older record without the member shows the info bars, as a reset window does.
    m_blShowInfoBar = JsonIn(params, "showInfoBar", true);
    m_blRestorePending = true;
    // The sync mode needs no cells and is applied at once, through the button's slots.
    GetSyncBtn()->setChecked(JsonIn(params, "syncMode", true));
    if (date.isValid()) {
        BorvDatePicker *picker = GetDatePicker();
        // With its signals blocked the picker takes the date without running SlotDateSelected,
        // which would stop the playback and load a day. The former blocking state is put back, not
        // simply switched off, in case a caller had blocked the picker already.
        const bool was = picker->blockSignals(true);
        picker->SetSelectedDate(date);
        picker->blockSignals(was);
    }
}

void TimelineWidget::LaunchCustom(const Json::Value &launch)
{
    // A launch without "param" or without "itemId" is not refused here: -100 goes to the layout
    // check in its place.
    CheckLayoutValid(JsonIn(VTRYJson::MemberOrNull(launch, "param"), "itemId", -100));
}

// ---- keys, pointer, wheel, resize, full screen ---------------------------------------------------

void TimelineWidget::KeyPress(int key)
{
    // The keys act on the buttons and not on the options themselves, so the button's look, the
    // views and the stored setting change together. Escape unchecks the full-screen button, which
    // does nothing when it is unchecked already. Keys not listed go to the cell panel to move the
    // focus.
    switch (key) {
        case Qt::Key_F:
            GetFixRatioBtn()->toggle();
            break;
        case Qt::Key_I:
            GetInfoBtn()->toggle();
            break;
        case Qt::Key_R:
            GetRatePanel()->ResetIndexToDefault();
            break;
        case Qt::Key_Escape:
            GetFullScreenBtn()->setChecked(false);
            break;
        default:
            GetPlayerLayoutPanel()->MoveFocus(key);
            break;
    }
}

void TimelineWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The position comes in window coordinates and the time bar expects its own.
    // SendMouseMoveAtCursor enters here too, so real and made-up moves are treated alike.
    m_Timeline->PointerMovedTo(m_Timeline->mapFrom(this, event->pos()));
    BorvAppWindow::mouseMoveEvent(event);
}

void TimelineWidget::mousePressEvent(QMouseEvent *event)
{
    // A right press leaves full screen and then goes through the same seek test as a left one;
    // other buttons go straight to the base class.
    if (event->button() == Qt::RightButton) {
        GetFullScreenBtn()->setChecked(false);
    } else if (event->button() != Qt::LeftButton) {
        BorvAppWindow::mousePressEvent(event);
        return;
    }
    const QPoint inPanel = m_Timeline->mapFrom(this, event->pos());
    // A press seeks when the time bar's tip is active and the pointer lies inside the bar;
    // elsewhere the press just goes to the base class.
    if (m_Timeline->IsTipActive() && m_Timeline->rect().contains(inPanel)) {
        // In sync mode -2 is asked for in place of the focused cell's index. Live mode is left
        // before the seek, as a chosen point of the day is recorded video. The message check runs
        // whether or not a seek was possible.
        if (m_Cells->IsReadyPlay(m_Playback->IsSyncMode() ? -2 : m_Cells->GetFocus())) {
            m_Playback->LeaveLiveMode();
            m_Playback->SeekRec(m_Timeline->GetTimeValue(inPanel.y()), true, false);
        }
        m_Playback->CheckNeedShowMsgBox();
    }
    BorvAppWindow::mousePressEvent(event);
}

void TimelineWidget::wheelEvent(QWheelEvent *event)
{
    // geometry() is in the coordinates of the bar's parent, the content widget, so the pointer is
    // mapped to the content and not to the bar, unlike in mousePressEvent, which tests against
    // rect().
    const QPoint pos = GetContent()->mapFrom(this, event->position().toPoint());
    if (m_Timeline->geometry().contains(pos)) {
        m_Timeline->ScrollByWheel(event->angleDelta().y());
    }
    BorvAppWindow::wheelEvent(event);
}

void TimelineWidget::resizeEvent(QResizeEvent *event)
{
    // The slider is placed for the new height before the time span is worked out.
    // SetFullScreenStyle uses the same order.
    SetTimelineGeometry();
    UpdateTimespan();
    BorvAppWindow::resizeEvent(event);
}

void TimelineWidget::SetTimelineGeometry()
{
    m_Timeline->PlaceSlider(GetContent()->height());
    // The bar may have moved under a resting pointer, for which Qt sends no move; the made-up one
    // brings the pointer's mark up to date.
    SendMouseMoveAtCursor();
}

void TimelineWidget::UpdateTimespan()
{
    m_Timeline->UpdateTimespan();
}

void TimelineWidget::SendMouseMoveAtCursor()
{
    // The event has no button and no modifier, so it counts as a plain hover. It is passed to the
    // handler directly and is over when this returns, which is why it can live on the stack.
    const QPoint local = mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, local, QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouseMoveEvent(&move);
}

void TimelineWidget::SlotSetFullScreen(bool blFullScreen)
{
    // The main dialog changes first, when there is one; the window's own style follows in either
    // case.
    if (MainDialogBase *main = GetMainDialog()) {
        main->ShowFullScreen(blFullScreen);
    }
    SetFullScreenStyle(blFullScreen);
}

void TimelineWidget::SetFullScreenStyle(bool on)
{
    // Ends the loop between button and style: the button's slot calls this, and this sets the
    // button. It also spares a new layout when nothing changes.
    if (on == IsFullScreen()) {
        return;
    }
    BorvAppWindow::SetFullScreenStyle(on);
    // Full screen hides the whole left column and its width falls to the cell grid; the time bar
    // stays.
    m_LeftScroll->setVisible(!on);
    SetTimelineGeometry();
    UpdateTimespan();
    // The style can also be changed from outside the button. The button then follows quietly,
    // since its slot would ask the main dialog for full screen again.
    const QSignalBlocker quiet(GetFullScreenBtn());
    GetFullScreenBtn()->setChecked(IsFullScreen());
}

void TimelineWidget::Abort()
{
    GetFullScreenBtn()->setChecked(false);
}

void TimelineWidget::UpdateViewZOrder(int zorder)
{
    for (const TlViewData &data : m_Cells->GetChannels()) {
        data.view->UpdateZOrder(zorder);
    }
}

void TimelineWidget::UpdateViewFocus(bool focus)
{
    if (BorvBaseView *view = GetPlayerLayoutPanel()->GetFocusView()) {
        view->SetFocus(focus, false);
    }
}

void TimelineWidget::SetFocusVisible(bool visible)
{
    GetPlayerLayoutPanel()->SetFocusWidgetVisible(visible);
}

QRect TimelineWidget::MouseHideRegion() const
{
    // Both rectangles are in global coordinates, and united gives the smallest rectangle around
    // them: a bar at x 100 with width 80 and a grid at x 180 with width 900 give x 100 and width
    // 980.
    const QRect panel(m_Timeline->mapToGlobal(QPoint(0, 0)), m_Timeline->size());
    const QWidget *cells = GetPlayerLayoutPanel();
    const QRect grid(cells->mapToGlobal(QPoint(0, 0)), cells->size());
    return panel.united(grid);
}

void TimelineWidget::timerEvent(QTimerEvent *event)
{
    // Players opening or the day loading: the tick idles (the calendar's and the day's timers
    // wait alike).
    if (!m_Playback->IsSeekable()) {
        return;
    }
    // m_TickTimerId is 0 while no tick runs, so the test for 0 keeps an event without an id from
    // matching. Events of other timers do nothing here.
    const int id = event->timerId();
    if (id != 0 && id == m_TickTimerId) {
        m_Playback->PlaybackTick();
    }
}

// ---- the window's own parts: smart search, download, display options ---------------------------

void TimelineWidget::MaskCamPlaybackPanel(bool masked)
{
    m_PlaybackPanel->setEnabled(!masked);
}

bool TimelineWidget::IsCurChnSupportSmartSearch() const
{
    return m_Cells->IsSmartSearchable(m_Cells->GetFocus());
}

void TimelineWidget::LogTimeline()
{
    // Views of an archive task are not logged.
    if (GetArchId() != 0) {
        return;
    }
    UserLogger::SendLog(kTimelineLogType, 0, GetLayoutCmb()->GetCurrentText().trimmed(),
                        DateTimeFormatter::Date2String(GetDatePicker()->GetSelectedDate()), QString(),
                        QString());
}

void TimelineWidget::SlotRunSmartSearch()
{
    // The device is described from the focused channel's configuration, with the camera's id on
    // its own server. The search starts at that channel's playing time, or at the start of the day
    // when no channel has the focus.
    const LayoutChnConf &conf = m_Cells->ChannelConf(m_Cells->GetFocus());
    BorvDevInfo device;
    device.crvId = conf.serverId;
    device.idOnRec = conf.cameraId;
    device.mountId = conf.mountId;
    device.auxId = conf.fisheyeRegion.id;
    device.name = conf.cameraName;
    const TlViewData *focus = m_Cells->Focused();
    const qint64 time = focus ? focus->curTime : m_Days->GetStart();
    SmartSearchWidget::OpenSamrtSearchApp(GetAppWindow(this), device, time);
}

void TimelineWidget::SlotDownload()
{
    const TlViewData *focus = m_Cells->Focused();
    TlRecInfo rec;
    // curRecIdx counts in the filtered list, not in the full list of the day. When it points at no
    // recording, rec stays empty and the download information is made from the channel's
    // configuration and that empty record.
    if (focus && TlRecData::IsValidRecInfoIdx(focus->curRecIdx, focus->filteredRecList)) {
        rec = focus->filteredRecList[focus->curRecIdx];
    }
    const DownloadInfo info = TlPlaybackRules::DownloadInfoOf(rec, m_Cells->ChannelConf(m_Cells->GetFocus()));
    auto *window = new BorvClipsDownloadWidget(info, REC_EVENT_RECORDING, 0);
    // The window that opens depends on the archive id: clip mode for an archive task, timeline
    // mode otherwise.
    if (GetArchId() != 0) {
        window->SetClipMode();
    } else {
        window->SetTimelineMode();
    }
    window->ShowAsModalWindow(this);
}

void TimelineWidget::SlotShowInfoBar(bool blShow)
{
    for (const TlViewData &data : m_Cells->GetChannels()) {
        data.view->ShowInfoBar(blShow);
    }
    // The views are updated in any case, but the setting is sent just when it differs from the
    // member. Code that loads or resets the option sets the member first and so avoids a needless
    // save; keep that order when adding an option.
    if (blShow != m_blShowInfoBar) {
        PersonalLayoutUtils::SaveShowInfo(LAYOUT_APP_TIMELINE, blShow);
        m_blShowInfoBar = blShow;
    }
    SlotUpdateAppState();
}

void TimelineWidget::SlotSetFixedAspectRatio(bool blFixed)
{
    // Works like SlotShowInfoBar: the cell panel gets the ratio each time, the store only on a
    // change against the member.
    GetPlayerLayoutPanel()->SetFixedRatio(blFixed);
    if (blFixed != m_blFixedRatio) {
        PersonalLayoutUtils::SaveFixedRatio(LAYOUT_APP_TIMELINE, blFixed);
        m_blFixedRatio = blFixed;
    }
    SlotUpdateAppState();
}

void TimelineWidget::SlotShowVideoLabel(bool blShow)
{
    GetPlayerLayoutPanel()->ShowVideoLabel(blShow);
    if (blShow != m_blShowVideoLabel) {
        PersonalLayoutUtils::SaveShowVideoLabel(LAYOUT_APP_TIMELINE, blShow);
        m_blShowVideoLabel = blShow;
    }
}

void TimelineWidget::SlotChangeFocusView(BorvBaseView *pFocusView, BorvBaseView *)
{
    QList<TlViewData> &channels = m_Cells->Channels();
    int focus = -1;
    // A null view skips the search. When no channel has the view, the index stays -1 and the
    // grid's own focus is used, which may still be a cell without a channel.
    for (int i = 0; i < channels.size() && pFocusView; ++i) {
        if (channels[i].view == pFocusView) {
            focus = i;
            break;
        }
    }
    if (focus < 0) {
        focus = m_Cells->GetFocus();
    }
    m_Timeline->ShowFocusBar(focus);
    // A cell without a channel: the playback follows no player, the title is emptied and smart
    // search is disabled. Returning here also protects the indexing below.
    if (!m_Cells->Has(focus)) {
        m_Playback->FollowFocus(nullptr);
        m_Timeline->SetFocusTitle(QString());
        GetSmartSearchBtn()->setEnabled(false);
        DrawTimelineBar();
        SlotUpdateAppState();
        return;
    }
    TlViewData &data = channels[focus];
    // In sync mode the channels share one time, so the playback just takes the new player as its
    // guide. Otherwise each channel has its own time and the slider must jump to that of the
    // focused one, together with whether it is running.
    if (m_Playback->IsSyncMode()) {
        m_Playback->FollowFocus(data.player);
    } else {
        m_Timeline->TimeSliderSync(data, data.player && data.player->GetPlayerStatus() != PLAYER_STATUS_STOP);
    }
    m_PlaybackPanel->SetLiveModeChecked(data.isLive);
    m_Timeline->SetFocusTitle(data.view->GetInfoBarTitle());
    m_SeekPanel->ShowTime(data.curTime, false);
    // Must precede the next line, which reads the goto button's fresh state: smart search needs
    // both a usable goto button and a camera that supports it.
    m_Playback->UpdateGotoBtnStatus();
    GetSmartSearchBtn()->setEnabled(GetGotoBtn()->isEnabled() && IsCurChnSupportSmartSearch());
    m_Timeline->MoveTimeScrollPage(false);
    DrawTimelineBar();
    SlotUpdateAppState();
}

// ---- the playback's controls ----------------------------------------------------------------------

void TimelineWidget::SlotBtnSyncChecked(bool blChecked)
{
    m_Playback->SetSyncMode(blChecked);
    SlotUpdateAppState();
}

void TimelineWidget::SlotBtnPauseClicked()
{
    m_Playback->Pause();
}

void TimelineWidget::SlotRateChanged(int Rate)
{
    // The rate is set first because the playback derives the tick interval from it, and the timer
    // is then started anew with that interval.
    m_Playback->SetRate(Rate);
    RestartTick();
}

void TimelineWidget::SetRate()
{
    // Applies the current rate index once more, for a caller that needs the players and the timer
    // to match it again.
    SlotRateChanged(m_Playback->GetRateIdx());
}

void TimelineWidget::RestartTick()
{
    KillTimerId(m_TickTimerId);
    m_TickTimerId = startTimer(m_Playback->GetTickIntervalMs(), Qt::CoarseTimer);
}

void TimelineWidget::SetReverse(bool reverse)
{
    m_Playback->SetReverse(reverse);
}

void TimelineWidget::SlotBtnGotoClicked()
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    // The midnight of the chosen date is turned into UTC seconds by the store's time information,
    // and the entered time is added: a day start of 1700000000 and 5400 seconds of the day give
    // 1700005400. Without that information the loaded day's start serves.
    const QDateTime midnight(GetDatePicker()->GetSelectedDate(), QTime(0, 0));
    const qint64 dayStart =
        info ? static_cast<qint64>(info->GetUtcInSecFromDateTime(midnight, true)) : m_Days->GetStart();
    m_Playback->GotoTime(dayStart + m_SeekPanel->GetSecondsOfDay());
}

void TimelineWidget::SlotSliderPressed()
{
    m_Timeline->SetSliderDragged(true);
}

void TimelineWidget::SlotSliderReleased()
{
    // The drag ends before the seek, so that the slider counts as free when the playback moves it
    // to the new time.
    m_Timeline->SetSliderDragged(false);
    m_Playback->SeekToPointer();
}

void TimelineWidget::SlotServerLinkChanged()
{
    // The playback is told whether the window is in use, as a pooled one can still exist when a
    // server's link changes.
    m_Playback->OnServerLinkChanged(m_blActivated);
}

// ---- layouts ------------------------------------------------------------------------------------

void TimelineWidget::SlotRefreshLayout()
{
    m_Layouts->Refresh(m_blRestorePending);
}

void TimelineWidget::CheckLayoutValid(int id)
{
    m_Layouts->CheckLayoutValid(id);
}

void TimelineWidget::ChangeLayout(int id)
{
    // -1 means that there is no layout to show; the present one stays.
    if (id == -1) {
        return;
    }
    // The focused view gives up its focus while its cell still belongs to the old layout.
    if (BorvBaseView *focused = GetPlayerLayoutPanel()->GetFocusView()) {
        focused->SetFocus(false, true);
    }
    // Live mode belongs to the channels of the old layout; the new one starts from recordings.
    for (TlViewData &data : m_Cells->Channels()) {
        data.isLive = false;
    }
    // The shown id is set before anything else is built, because DoNewLayoutConfig works on the
    // current layout. The playback is stopped before the cells get other cameras.
    m_Layouts->SetShownLayoutId(id);
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "ChangeLayout: LayoutId=[%d]", id);
    SlotUpdateAppState();
    m_Playback->StopRec();
    DoNewLayoutConfig();
    m_Cells->UpdateInfoBarIcons();
    LogTimeline();
}

void TimelineWidget::DoNewLayoutConfig()
{
    Json::Value layout = GetCurLayoutJsonData();
    LayoutConf conf;
    // The sources must have arrived before the configuration is prepared from the layout, or its
    // cameras could not be looked up.
    m_Layouts->WaitForSources();
    TlLayoutController::PrepareNewLayoutConf(layout, conf);
    // The cells get a copy, and the decoding budget below is worked out on that copy. The local
    // conf serves just for its type afterwards, so later changes to the channels must go to
    // m_Cells->Conf().
    m_Cells->Conf() = conf;
    const bool supported = LayoutUtils::IsLayoutTypeSupported(conf.type, false, false);
    // No GPU here: the budget leaves every channel on software decoding.
    GpuUtils::EvaluateForLayoutChannel(m_Cells->Conf().channels);
    SetLayout(conf.type);
    m_LayoutPanel->EnableOptions(supported);
    // Brings the buttons in line with the members. A button that already has the value emits
    // nothing.
    GetInfoBtn()->setChecked(m_blShowInfoBar);
    GetVideoLabelBtn()->setChecked(m_blShowVideoLabel);
    GetFixRatioBtn()->setChecked(m_blFixedRatio);
    // Applied after SetLayout because the focus and the single view need the new cells. The flag
    // is cleared first, so the remembered state is used for one layout and a later change of
    // layout keeps what the user has set since.
    if (m_blRestorePending) {
        m_blRestorePending = false;
        GetPlayerLayoutPanel()->SetFocusView(m_PendingFocusView, false);
        GetPlayerLayoutPanel()->SetOneScreenMode(m_blPendingSingleView, m_PendingFocusView);
        GetFixRatioBtn()->setChecked(m_blPendingFixedRatio);
        GetInfoBtn()->setChecked(m_blShowInfoBar);
        GetVideoLabelBtn()->setChecked(m_blPendingVideoLabel);
        GetFullScreenBtn()->setChecked(m_blPendingFullScreen);
    }
    emit SigUnmask();
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "DoNewLayoutConfig end.");
}

void TimelineWidget::SetLayout(int type)
{
    // The look gathers the window's present options, rate and direction, so that the cells of the
    // new layout match the controls. CreateViewData is passed along so the grid can have channels
    // made without knowing the window.
    TlCellGrid::Look look;
    look.zorder = GetZorder();
    look.infoBar = m_blShowInfoBar;
    look.fixedRatio = m_blFixedRatio;
    look.videoLabel = m_blShowVideoLabel;
    look.rateIdx = m_Playback->GetRateIdx();
    look.reverse = m_Playback->IsReverse();
    m_Cells->ApplyLayout(type, look, [this] { CreateViewData(); });
    // The calendar and the day come after the cells, since what is asked for depends on the
    // cameras that the layout now holds.
    m_Calendar->CheckLatestDate();
    SlotLoadMonth();
    LoadDay(CCF_CHANGE_LAYOUT);
}

void TimelineWidget::SortLayoutList(Json::Value &list)
{
    TlLayoutController::SortLayoutList(list);
}

void TimelineWidget::SlotArchivingDeleted(int ArchId)
{
    // An ordinary timeline has the id 0 and is not closed by a deleted task; a window on task 5
    // closes when 5 is deleted and stays when it is 6.
    if (GetArchId() > 0 && ArchId == GetArchId()) {
        SlotClose();
    }
}

// ---- archive mode ---------------------------------------------------------------------------------

TimelineWidget *TimelineWidget::OpenArchTimelineApp(QWidget *parent, int archId)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows || archId <= 0) {
        return nullptr;
    }
    // One window per archive task: when one is open for this id it is shown and returned.
    // Otherwise a new one is made on the screen under the pointer. The result is null for an id of
    // 0 or less, without a window manager, or when no timeline window could be created.
    for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_TIMELINE, 0)) {
        auto *timeline = qobject_cast<TimelineWidget *>(app);
        if (timeline && timeline->GetArchId() == archId) {
            timeline->Show(nullptr);
            return timeline;
        }
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    auto *timeline = qobject_cast<TimelineWidget *>(windows->CreateApp(screen, APP_TIMELINE, 0, parent));
    if (!timeline) {
        return nullptr;
    }
    // The mode is set before the window is shown, because Activate and the logging depend on the
    // archive id.
    timeline->SetArchMode(archId);
    timeline->Show(nullptr);
    return timeline;
}

void TimelineWidget::SetArchMode(int archId)
{
    const BorvArchivingInfo *tasks = GlobalStore::GetArchInfo();
    // A task called "Lobby" gives the timeline's name followed by " - Lobby". Without the task
    // list the name part stays empty.
    const QString title = StrTable::LoadStr(StrTable::event_event_timeline) + QStringLiteral(" - ") +
                          (tasks ? tasks->GetTaskName(archId) : QString());
    SetTitle(title);
    SetIconTooltip(title);
    GetSmartSearchBtn()->setVisible(false);
    m_Layouts->SetArchMode(archId);
}

// ---- the day and the calendar --------------------------------------------------------------------

void TimelineWidget::OnDayBoundsSet(bool hoursChanged)
{
    // A day on which the clocks change can have 23 or 25 hours, so the hour field and the time bar
    // follow the day's real length. The span is worked out again just when that length differs
    // from before.
    GetHourField()->SetDaylightSave(m_Days->GetHours(), m_Days->GetDstHour());
    m_Timeline->SetDayHours(m_Days->GetHours());
    if (hoursChanged) {
        UpdateTimespan();
    }
}

void TimelineWidget::SlotFilterToggled()
{
    // Takes the checked entries for drawing alone. The lists used by the playback stay as they are
    // until the menu closes.
    m_FilterPanel->TakeChecked();
    DrawTimelineBar();
}

void TimelineWidget::SlotFilterApplied()
{
    // A menu closed without an effective change ends here, so the playback is not disturbed by a
    // seek.
    if (!m_FilterPanel->Apply()) {
        return;
    }
    // The lists are filtered before the seek, which must find its recording among those that
    // remain. It aims at the focused channel's present time, or at the day's start without one, so
    // the user stays near the same place.
    m_Days->UpdateFilteredRecInfoList(false);
    const TlViewData *focus = m_Cells->Focused();
    m_Playback->SeekRec(focus ? focus->curTime : m_Days->GetStart(), true, true);
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        // Written under the name that RestoreUserPreference reads at the next activation.
        settings->UpdateAppSetting(this, "filter",
                                   TlPlaybackRules::FilterSetting(m_FilterPanel->GetSelRecModeList(),
                                                                  m_FilterPanel->GetSelEvtFilterList()));
    }
    DrawTimelineBar();
}

void TimelineWidget::SlotLoadMonth()
{
    m_Calendar->LoadMonth();
}

void TimelineWidget::SlotDateSelected(QDate Date)
{
    // The choice is noted even when the day is already loaded, as the calendar has to know that
    // the user picked it.
    m_Calendar->KeepChosenDate();
    // Choosing the loaded day again neither stops the playback nor sends a request. The comparison
    // is on the day's start in seconds, as the loader computes it.
    if (TlDayLoader::BoundsOf(Date).start == m_Days->GetStart()) {
        return;
    }
    SlotUpdateAppState();
    // The old day's playback ends before the new day's lists replace the ones it runs on.
    m_Playback->StopRec();
    LoadDay(CCF_SELECT_DATE);
    // A day the calendar does not offer is still loaded but leaves no entry in the log.
    if (GetDatePicker()->IsDateEnabled(Date)) {
        LogTimeline();
    }
}

void TimelineWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    m_Push->OnWebSocketUpdate(CmdType, jsonData);
}

void TimelineWidget::SlotCRVUpdated(QList<int> CrvIdList)
{
    m_Push->OnCrvUpdated(CrvIdList);
}

void TimelineWidget::SlotCamUpdated(QString CamIds)
{
    m_Push->OnCamUpdated(CamIds);
}

// ---- handed on to the playback ----------------------------------------------------------------------

// ---- handed on to the time bar, the cells, the day and the panels ----------------------------------

void TimelineWidget::SlotDecreaseTimespan()
{
    m_Timeline->ZoomOut();
}

void TimelineWidget::SlotIncreaseTimespan()
{
    m_Timeline->ZoomIn();
}
