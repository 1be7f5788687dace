#pragma once
// The Timeline app (app type 1, at most five windows, pooled and reused): the recordings of the
// cameras of one layout played side by side for one selected day, on one vertical time scale.
// A left column (date picker and playback buttons, the collapsible layout, filter and seek
// panels), the timeline panel (hour scale, the master bar of every channel's recordings, the
// focused channel's bar, the position slider, a time tip, zoom buttons and a scroll bar) and the
// grid of playback cells.
//
// Life: the app factory makes the window and keeps it in its pool after closing. It stays
// inactive until Activate(), which selects the server's today, takes the timeline layout list
// from the layout store, selects the restored or default layout (the combo box's change handling
// applies it), asks for the personal display settings and makes the connections of the active
// window. Applying a layout turns its JSON into channel configurations and cells (one playback
// cell per channel, made when a layout first needs it, none at construction) and loads the day.
// The layout editor is made when it is first opened; the playback buttons the stopped window does
// not show (pause, the directions, the ten-second skips), the live-mode toggle, the time tip and
// dash line of the pointer over the timeline and the scroll bar of the finer levels when first
// shown or asked for.
// ResetDefault (and the destructor) abort every request, stop the channels, kill the timers and
// cut the connections, so a pooled window hands nothing of its last use to the next one;
// ResetDefault also deletes the cells, so that a window waiting in the pool holds no players.
//
// The day: one "RecordingPicker" "EnumInterval" request at a time (a new load aborts the running
// one); its owner guard carries the content map it was built from, so the reply fills the
// channels it was asked for. The reply is read into the channels' lists on a worker of the
// day-read pool (TlDayRead, from a copy of the window's state) and taken over here, where the
// bars are drawn; a later load, a layout change, a refresh or clean-up drops a read still
// running, so its result is never applied. The shown day is re-read every 60 s and on pushed recording
// changes; a refresh asked for while a load runs waits for that load's reply. A failed load
// resets the bars, takes the busy masks of its channels off and enables the playback panel.
// Times are UTC seconds in 64 bits; the day runs from midnight to midnight in the zone in use
// (the server's, or the client's when the user chose the client's clock).
//
// Playback: every channel's player opens or repositions for a seek (SliderSeek -> SeekVideo ->
// the players' start reports -> PostSeekVideo); while players open the timeline is busy, its tick
// idles and new seeks queue per channel, the last one of each channel running once the seek has
// finished. A stream that ends because the server went away is not the end of a recording: while
// the server's link (ServerLinkState) is down the tick holds the playback where it is and asks
// nothing, and when the link is back every channel plays on from where it stood; a stream that
// ends before its recording does is reported to the link monitor and waits for its verdict
// (kBrokenStreamHoldMs) before it counts as ended. In sync mode all players pace against one clock reference (wall ms, media ms), taken
// when a seek opens the players, again when they have all opened, shifted by the paused time on
// resume and re-anchored on a rate change. The tick (200 ms, or 1000 / rate ms for fast rates)
// follows the players' positions and chains each channel to its next recording. The wall clock is
// injectable for tests.
//
// The calendar: the days of the picker's six weeks that hold recordings of the layout's cameras
// ("SearchAvaiDate", hourly and on pushes) are the only ones that can be chosen; after a layout
// change on a day without recordings the picker jumps to the latest recording's day
// ("SearchLatestDate"), unless a date is chosen before that jump is made (a chosen date stays).
// Every request is aborted by clean-up.
//
// Filters: the recording-mode field chooses the modes whose recordings are drawn and played, the
// event field whole recordings or only their event pieces; the bars follow every toggle, the
// played lists and the playback follow when a menu closes, and the choice is stored per user
// ("filter") and restored.
//
// Archive mode (OpenArchTimelineApp, SetArchMode): the window is bound to one archiving task and
// shows the task's own layouts (ArchLayoutInfo), opening on the day of the first layout's latest
// archived recording; it closes when the task is deleted and leaves archive mode when reset.
// GUI thread only; replies arrive through callback adapters that skip a destroyed window.

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

#include <json/json.h>

#include "apps/liveview/LayoutConf.h"
#include "apps/timeline/LoadDayInfo.h"
#include "apps/timeline/TlContentToken.h"
#include "apps/timeline/TlRecSearchResult.h"
#include "apps/timeline/TlSeekInfo.h"
#include "apps/timeline/TlViewData.h"
#include "desktop/idle/FocusHideSupport.h"
#include "media/MediaDefs.h"
#include "store/BorvSortInfo.h"
#include "store/sMediaInfo.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class ArchLayoutInfo;
class BorvBaseButton;
class BorvBaseView;
class BorvButton;
class BorvControlPanel;
class BorvDatePicker;
class BorvDewarpInteractor;
class BorvMsgWidget;
class BorvPanel;
class BorvPlayerLayoutPanel;
class BorvScrollBar;
class BorvStateImagePainter;
class BorvTimeField;
class BorvTimelineBar;
class BorvTimelineSlider;
class BorvToggleButton;
class BorvTreeComboBox;
class Destructible;
class FilterRecEAField;
class FilterRecModeField;
class TlHourDigits;
class TlScaleTicks;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class RatePanelWidget;
class TimelineLayoutEditor;

enum TIMELINE_STATUS : int
{
    TL_STATUS_PLAYING = 0,
    TL_STATUS_PAUSED = 1,
    TL_STATUS_STOPPED = 2,
};

class TimelineWidget : public BorvAppWindow, public BorvViewContainer, public FocusHideSupport
{
    Q_OBJECT
public:
    static constexpr int kDayRefreshMs = 60000;
    static constexpr int kMonthRefreshMs = 3600000;
    static constexpr int kTickMs = 200;
    // How long a stream that ended before its recording did waits for the server link's verdict
    // (the link monitor's check, at most its probe time) before it counts as ended.
    static constexpr int kBrokenStreamHoldMs = 5000;
    // The server-log type of viewing a layout and day.
    static constexpr int kTimelineLogType = 321913205;

    // Wall-clock ms since the epoch; null restores the system clock.
    using WallClock = std::function<qint64()>;
    static void SetWallClock(WallClock clock);
    static qint64 WallNowMs();
    // The rate factor of a rate index (clamped to 0..10): -n stands for 1/n.
    static int RateFactor(int rateIdx);
    // The playback tick's interval at a rate index: 1000 / factor ms, at most 200 ms.
    static int TickIntervalMs(int rateIdx);
    // The pause that follows a seek asked to end paused.
    static constexpr int kPausedSeekDelayMs = 600;

    TimelineWidget(int id, ScreenBaseIf *screen);
    ~TimelineWidget() override;

    static int GetMaxInstance() { return 5; }
    static bool CloseLastApp() { return false; }

    // Window hooks.
    void Activate() override;
    void LaunchCustom(const Json::Value &launch) override;
    void ResetDefault() override;
    void RetranslateUi() override;
    void ResetVariable() override;
    void KeyPress(int key) override;
    Json::Value GetRestoreParam() override;
    void Restore(const Json::Value &params) override;
    void Abort() override;
    void SetFullScreenStyle(bool on) override;
    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;
    void SetFocusVisible(bool visible) override;
    QRect MouseHideRegion() const override;

    void ResetUi();
    void InstanceCleanUp();
    // Deletes the cells and their channel bars: a window back in the pool holds no players.
    void ReleaseCells();

    // Archive mode.
    static TimelineWidget *OpenArchTimelineApp(QWidget *parent, int archId);
    void SetArchMode(int archId);
    bool IsArchTimeline() const { return m_ArchId > 0; }
    int GetArchId() const { return m_ArchId; }
    ArchLayoutInfo *GetArchLayoutInfo() const { return m_pArchLayoutInfo; }
    bool IsArchLayoutLoaded() const { return m_blArchLayoutLoaded; }
    void MaskCamPlaybackPanel(bool masked);
    bool IsCurChnSupportSmartSearch() const;
    void LogTimeline();

    // Layouts.
    const Json::Value &GetCurLayoutList() const { return m_CurLayoutList; }
    int GetDefaultLayoutId() const;
    bool IsLayoutExist(int id) const;
    int GetCurLayoutIdx() const;
    Json::Value GetCurLayoutJsonData() const;
    int GetCurLayoutId() const;
    void UpdateLayoutCmb(bool changed);
    void InsertLayoutListToComboBox(const Json::Value &list, const QList<int> &indices);
    static void SortLayoutList(Json::Value &list);
    void ChangeLayout(int id);
    void DoNewLayoutConfig();
    static void PrepareNewLayoutConf(Json::Value &layout, LayoutConf &conf);
    static void ResetInvalidCameraGroup(Json::Value &layout);
    void SetLayout(int type);
    void CheckLayoutValid(int id);
    void CheckLayoutValidCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    void LoadSettingBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    // The day's recordings.
    bool LoadDay(CGI_CALLBACK_FLAG flag);
    // The reply of a day request (owner a LoadDayInfo): a reply with "cameras" is read into the
    // channels on the day-read pool and taken over on this thread, where the bars are drawn and
    // the seeks made; anything else ends the load at once. The request counts as running (its id
    // kept, seeks queued, the timers idle) until the read is taken.
    void LoadDayBack(bool ok, QSharedPointer<const Json::Value> data, QSharedPointer<Destructible> owner);
    // A day reply is being read off this thread.
    bool IsDayReading() const;
    // Blocks until the day reads started have ended, then takes the current one's lists (as its
    // watcher would on the next turn of the event loop); false when no read was awaited. For
    // callers that do not turn the event loop.
    bool FinishDayRead();
    void UpdateFilteredRecInfoList(bool keep);
    QMap<int, TlSeekInfo> GetRefreshDaySeekMap(const QList<int> &channels) const;
    TlRecInfo GetRecInfoAtIndex(int channel, int index) const;
    TlRecSearchResult SearchRec(const QList<TlRecInfo> &list, qint64 time) const;
    sMediaInfo CreateMediaInfo(const TlRecInfo &rec, qint64 positionMs, int channel) const;
    void SetDayStartEndTimestamp(const QDate &date);
    TlContentMap BuildContentMap() const;
    bool IsRecModeSelected(int mode) const;

    // Channels and their records.
    TlViewData CreateViewData();
    void InitPlayerPanel();
    int GetFocusConfIdx() const;
    int GetChannelCount() const { return m_CurLayoutConf.channels.size(); }
    bool IsReadyPlay(int channel) const;
    bool IsAllPlayersStopped() const;
    qint64 GetTargetSeekTime(const TlSeekInfo &seek, int channel, bool nextOnly) const;
    void SliderSeek(const QMap<int, TlSeekInfo> &seeks, TIMELINE_STATUS status, bool updateSeekField);
    void SliderTotalSeek(qint64 time, TIMELINE_STATUS status, bool updateSeekField);
    void SeekRec(qint64 time, bool focusOnly, bool updateSeekField);
    void SeekVideo();
    void PostSeekVideo(bool anyPlaying);
    void StopVideo(int channel, bool finishSeek);
    void StopRec();
    void SetClockRef(qint64 ms);
    // The position of the first channel that has one at nowMs (ms since the epoch), else 0.
    qint64 SharedPosition(qint64 nowMs) const;
    // SetClockRef at `position` (nothing for 0), starting at the pause when paused.
    void ReanchorClockRef(qint64 position);
    void AddDiffScr();
    void SetRate();
    void SetReverse(bool reverse);
    qint64 GetNextRecSeekTime(int channel) const;
    qint64 GetPlayerCurrentTime(int channel, qint64 nowMs) const;
    void UpdateSliderTime();
    void SwitchPlayerMode(TlViewData &data, int channel, bool live);
    void SwitchLiveview(TlViewData &data, int channel);
    void PlaybackTick();
    // The server's link is lost (or its session expired): streams that end now are no end of
    // the day's events.
    static bool IsServerLinkDown();
    // The link changed: playback held while it was down goes on where it was.
    void SlotServerLinkChanged();
    bool IsHeldForServerLink() const { return m_blHeldForLink; }
    void ShowMask(int channel, bool show);
    void UpdatePlayerStatus(TIMELINE_STATUS status);

    // Playback controls.
    void StepFrame(int channel, bool forward);
    void StepFrameAll(bool forward);
    void PostStepFrame();
    void SeekPrevNextRec(int channel, int delta);
    void UpdatePlayerTimeText();
    // The end of the day's recordings: "no recording to play", or the question whether to replay.
    void CheckNeedShowMsgBox();

    // The calendar.
    void LoadMonthBack(bool ok, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void LoadLatestVdoDate();
    void LoadLastDateBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    int GetMonthReqId() const { return m_MonthReqId; }
    int GetMonthTimerId() const { return m_MonthTimerId; }
    int GetLatestDateReqId() const { return m_LatestDateReqId; }
    bool IsCheckLatestDate() const { return m_blCheckLatestDate; }
    bool IsSeekable() const { return m_PlayVideoSet.isEmpty() && m_DayReqId == 0; }

    // The timeline panel.
    void UpdateTimespan();
    void DrawScale();
    void DrawNumber();
    void DrawTimelineBar();
    void ResetTimelineBar();
    void MoveTimeScrollPage(bool toFirstRecording);
    qint64 GetTimeValue(int y) const;
    int GetSliderValue(qint64 time) const;
    // Places the slider at the channel's position; `visible` says whether the position is shown at
    // all (a live channel's always is). It shows while that position lies in the visible hours and
    // comes back when a scroll or zoom brings it in again.
    void TimeSliderSync(TlViewData &channel, bool visible);
    // Whether the slider shows the position, in the visible hours or out of them.
    bool IsSliderWanted() const { return m_blSliderWanted; }
    void ShowTimeTip(int y);
    void HideTimeTip();
    void UpdateSliderToolTip();
    void SetTimelineGeometry();
    int GetFirstVisibleHour() const;
    int GetSpanHours() const;
    void UpdateSeekTimeField(qint64 time, bool force);
    void UpdateGotoBtnStatus();
    void UpdateViewInfoBarIcon();

    // What tests and the app's neighbours read.
    bool IsActivated() const { return m_blActivated; }
    const QList<TlViewData> &GetViewDataList() const { return m_ViewDataList; }
    QList<TlViewData> &ViewDataListRef() { return m_ViewDataList; }
    const LayoutConf &GetCurLayoutConf() const { return m_CurLayoutConf; }
    const QList<int> &GetVisibleChnList() const { return m_VisibleChnList; }
    const QList<BorvBaseView *> &GetViews() const { return m_Views; }
    qint64 GetDayStartTs() const { return m_DayStartTs; }
    qint64 GetDayEndTs() const { return m_DayEndTs; }
    int GetDayHours() const { return m_DayHours; }
    int GetDstHour() const { return m_DstHour; }
    int GetDayReqId() const { return m_DayReqId; }
    int GetDayTimerId() const { return m_DayTimerId; }
    int GetTickTimerId() const { return m_TickTimerId; }
    bool IsDayLoaded() const { return m_blDayLoaded; }
    bool IsRefreshPending() const { return m_blRefreshPending; }
    TIMELINE_STATUS GetStatus() const { return m_Status; }
    int GetSpanLevel() const { return m_SpanLevel; }
    bool IsSyncMode() const { return m_SyncInfo.blSyncMode; }
    const SyncInfo &GetSyncInfo() const { return m_SyncInfo; }
    qint64 GetPauseWallMs() const { return m_PauseWallMs; }
    TIMELINE_STATUS GetSeekStatus() const { return m_SeekStatus; }
    int GetRateIdx() const { return m_RateIdx; }
    int GetTickIntervalMs() const { return m_TickIntervalMs; }
    const QSet<BorvPlayer *> &GetPlayVideoSet() const { return m_PlayVideoSet; }
    const QMap<int, qint64> &GetViewSeekMap() const { return m_ViewSeekMap; }
    bool IsPausedSeekDelayActive() const;
    bool IsReverse() const { return m_IsReverse; }
    void SetReverseForTest(bool reverse) { m_IsReverse = reverse; }
    bool IsShowInfoBar() const { return m_blShowInfoBar; }
    bool IsFixedRatio() const { return m_blFixedRatio; }
    bool IsShowVideoLabel() const { return m_blShowVideoLabel; }
    bool IsRestorePending() const { return m_blRestorePending; }
    bool IsTipActive() const { return m_blTipActive; }
    int GetLayoutSettingReqId() const { return m_LayoutSettingReqId; }
    int GetCheckLayoutReqId() const { return m_CheckLayoutReqId; }
    const QMap<int, TlSeekInfo> &GetPendingSeekMap() const { return m_PendingSeekMap; }
    // The seek requests SliderSeek has taken, oldest first (what the seek pipeline will play).
    const QList<QMap<int, TlSeekInfo>> &GetSeekLog() const { return m_SeekLog; }
    void ClearSeekLog() { m_SeekLog.clear(); }
    BorvTreeComboBox *GetLayoutCmb() const { return m_LayoutCmb; }
    BorvDatePicker *GetDatePicker() const { return m_DatePicker; }
    BorvPlayerLayoutPanel *GetPlayerLayoutPanel() const { return m_PlayerLayoutPanel; }
    BorvTimelineBar *GetMasterBar() const { return m_MasterBar; }
    BorvTimelineSlider *GetSlider() const { return m_Slider; }
    // Made when a finer level than the whole day first shows it, or asked for.
    BorvScrollBar *GetScrollBar() const;
    bool IsScrollBarMade() const { return m_ScrollBar != nullptr; }
    // The time tip and the dash line under the pointer are made when first shown or asked for.
    QLabel *GetTimeTip() const;
    QWidget *GetDashLine() const;
    bool AreHoverPartsMade() const { return m_TimeTip != nullptr; }
    QWidget *GetTimelinePanel() const { return m_TimelinePanel; }
    QWidget *GetPlaybackWidget() const { return m_PlaybackWidget; }
    QWidget *GetLeftPanel() const { return m_LeftPanel; }
    // The scale's minute labels are made when a zoom level first shows them (or they are asked
    // for here); null outside 0 .. kTickCount - 1.
    QLabel *GetMinuteLabel(int i) const;
    // The hour numbers and the ticks, each all painted by one widget made with the panel.
    TlHourDigits *GetHourDigits() const { return m_HourDigits; }
    TlScaleTicks *GetScaleTicks() const { return m_ScaleTicks; }
    QPushButton *GetZoomOutBtn() const { return m_ZoomOutBtn; }
    QPushButton *GetZoomInBtn() const { return m_ZoomInBtn; }
    QPushButton *GetInfoBtn() const { return m_InfoBtn; }
    QPushButton *GetVideoLabelBtn() const { return m_VideoLabelBtn; }
    QPushButton *GetFixRatioBtn() const { return m_FixRatioBtn; }
    QPushButton *GetFullScreenBtn() const { return m_FullScreenBtn; }
    BorvButton *GetLayoutEditorBtn() const { return m_LayoutEditorBtn; }
    BorvButton *GetSmartSearchBtn() const { return m_SmartSearchBtn; }
    BorvButton *GetGotoBtn() const { return m_GotoBtn; }
    BorvToggleButton *GetSyncBtn() const { return m_SyncBtn; }
    // Made when first asked for: it is never shown.
    BorvToggleButton *GetLiveModeBtn() const;
    RatePanelWidget *GetRatePanel() const { return m_RatePanel; }
    BorvTimeField *GetHourField() const { return m_HourField; }
    BorvTimeField *GetMinuteField() const { return m_MinuteField; }
    BorvTimeField *GetSecondField() const { return m_SecondField; }
    TimelineLayoutEditor *GetLayoutEditor() const { return m_LayoutEditor; }
    BorvPanel *GetLayoutPanel() const { return m_LayoutPanel; }
    BorvPanel *GetFilterPanel() const { return m_FilterPanel; }
    BorvPanel *GetSeekPanel() const { return m_SeekPanel; }
    FilterRecModeField *GetRecModeField() const { return m_RecModeField; }
    FilterRecEAField *GetEvtFilterField() const { return m_EvtFilterField; }
    const QList<int> &GetSelRecModeList() const { return m_SelRecModeList; }
    const QList<int> &GetSelEvtFilterList() const { return m_SelEvtFilterList; }
    // The ten-second skips (never shown) and pause and the two directions (shown while playing)
    // are made when first shown or asked for here; null outside the enum.
    QPushButton *GetPlaybackButton(int which) const;
    enum PLAYBACK_BTN : int
    {
        BTN_PREV_FRAME = 0,
        BTN_PLAY,
        BTN_NEXT_FRAME,
        BTN_PREV_REC,
        BTN_SEEK_BACKWARD,
        BTN_PAUSE,
        BTN_NEXT_REC,
        BTN_SEEK_FORWARD,
        BTN_REVERSE,
        BTN_FORWARD,
        BTN_COUNT,
    };

public slots:
    void SlotSetFullScreen(bool blFullScreen);
    void SlotRunSmartSearch();
    void SlotLoadMonth();
    void SlotDateSelected(QDate Date);
    void SlotBtnSyncChecked(bool blChecked);
    void SlotBtnLiveModeChecked(bool blChecked);
    void SlotBtnPlayClicked();
    void SlotBtnPauseClicked();
    void SlotBtnPlayReverseClicked();
    void SlotBtnPlayPositiveClicked();
    void SlotRateChanged(int Rate);
    void SlotBtnDefaultRateClicked();
    void SlotPlayVideoDone();
    void SlotBtnPrevFrameClicked();
    void SlotBtnNextFrameClicked();
    void SlotBtnPrevRecClicked();
    void SlotBtnNextRecClicked();
    void SlotBtnSeekBackward();
    void SlotBtnSeekForward();
    void SlotBtnGotoClicked();
    void SlotFilterApplied();
    void SlotFilterToggled();
    void SlotShowInfoBar(bool blShow);
    void SlotSetFixedAspectRatio(bool blFixed);
    void SlotShowVideoLabel(bool blShow);
    void SlotChangeFocusView(BorvBaseView *pFocusView, BorvBaseView *pPrevFocusView);
    void SlotShowLayoutEditor();
    void SlotFinishLayoutEdit();
    void SlotLayoutChange(int index);
    void SlotRefreshLayout();
    void SlotReloadLayoutOnGblStoreReady();
    void SlotDecreaseTimespan();
    void SlotIncreaseTimespan();
    void SlotScrollBarChanged();
    void SlotSliderPressed();
    void SlotSliderReleased();
    void SlotSliderHitAtPoint(int PosY);
    void SlotSliderLeaveHit();
    void SlotDownload();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);
    void SlotCRVUpdated(QList<int> CrvIdList);
    void SlotCamUpdated(QString CamIds);
    void SlotArchivingDeleted(int ArchId);
    void SlotArchLayoutLoaded();

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The day reply's read: started (a copy of what it needs handed to the pool), taken over
    // (its serial still the awaited one; read again when the filter or the channels changed
    // meanwhile), dropped (a later load, clean-up), and the rest of a load once the lists are in.
    void StartDayRead(const QSharedPointer<const Json::Value> &reply, const QSharedPointer<Destructible> &owner);
    void RunDayRead(int serial, std::function<void()> job);
    void TakeDayRead(int serial);
    void DropDayRead();
    void FinishDayLoad(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content);
    void InitUi();
    void InitSignal();
    void InitLeftPanel();
    void InitControlPanel();
    void InitPlaybackPanel();
    void InitLayoutPanel();
    void InitEvtFilterPanel();
    void InitSeekPanel();
    void InitTimelinePanel();
    void InitLayoutEditor();
    void RestoreUserPreference();
    void SaveSyncPreference(bool sync);
    void SendMouseMoveAtCursor();
    // A seek picked on the timeline leaves live mode (every channel in sync mode, else the focused).
    void LeaveLiveMode();
    void SetButtonChecked(QAbstractButton *button, bool checked, bool silent);
    // Makes a playback button (in its place in the row, with its look, tip, state and action)
    // or the live-mode toggle when it does not exist yet.
    QPushButton *PlaybackButton(int which);
    BorvToggleButton *LiveModeButton();
    BorvScrollBar *ScrollBar();
    void RetranslatePlaybackButton(int which);
    // The checked states the direction buttons and the live-mode toggle show, kept for the ones
    // not made yet.
    void SetDirectionChecked(bool reverse);
    void SetLiveModeChecked(bool live);
    // The position is not shown (stopped, reset).
    void HideSlider();
    void KillTimerId(int &id);
    QRect SenseArea() const;
    // A stopped camera channel with no recording at the time: the player says so.
    void ShowNoRecording(int channel);
    bool IsCameraChannel(int channel) const;
    // In place (an empty one for a channel the layout has not), valid until the layout changes.
    const LayoutChnConf &ChannelConf(int channel) const;
    bool CurLayoutHasChannel(const std::function<bool(const Json::Value &)> &test) const;
    // The time tip's text for a time, kept for a tip not made yet.
    void UpdateTimetipText(qint64 time);
    void MakeHoverParts();
    // The scale's label i, made (hidden, under the slider) when it does not exist yet.
    QLabel *ScaleLabel(QList<QLabel *> &labels, int i, const char *name);

    // Restore, options and identity.
    bool m_blActivated = false;
    bool m_blRestorePending = false;
    int m_PendingFocusView = 0;
    bool m_blPendingSingleView = false;
    bool m_blPendingFullScreen = false;
    bool m_blPendingFixedRatio = false;
    bool m_blPendingVideoLabel = false;
    int m_SrcCrvId = 0;
    int m_SrcId = 0;
    int m_CurLayoutId = -1;
    bool m_blShowInfoBar = true;
    bool m_blFixedRatio = false;
    bool m_blShowVideoLabel = false;
    int m_LayoutSettingReqId = 0;
    int m_CheckLayoutReqId = 0;

    // Layouts.
    Json::Value m_CurLayoutList;
    BorvSortInfo m_LayoutSortInfo;
    LayoutConf m_CurLayoutConf;
    QList<int> m_VisibleChnList;
    QMetaObject::Connection m_SrcReadyConnection;

    // Channels and playback state.
    QList<TlViewData> m_ViewDataList;
    QList<BorvBaseView *> m_Views;
    SyncInfo m_SyncInfo;
    TIMELINE_STATUS m_Status = TL_STATUS_STOPPED;
    TIMELINE_STATUS m_SeekStatus = TL_STATUS_STOPPED;
    int m_RateIdx = 3;
    bool m_IsReverse = false;
    QSet<BorvPlayer *> m_PlayVideoSet;
    QMap<int, qint64> m_ViewSeekMap;
    QMap<int, TlSeekInfo> m_PendingSeekMap;
    QList<QMap<int, TlSeekInfo>> m_SeekLog;
    int m_TickTimerId = 0;
    int m_TickIntervalMs = kTickMs;
    qint64 m_PauseWallMs = 0;
    // The pause after a seek asked to end paused; stop and clean-up cancel it.
    QTimer *m_PausedSeekTimer = nullptr;
    // The end-of-day question while it is open.
    QPointer<BorvMsgWidget> m_EndOfDayBox;
    // Playback stands still while the server's link is down, to go on when it is back.
    bool m_blHeldForLink = false;

    // The day.
    qint64 m_DayStartTs = 0;
    qint64 m_DayEndTs = 86400;
    int m_DayHours = 24;
    int m_DstHour = 0;
    int m_DayReqId = 0;
    int m_DayTimerId = 0;
    bool m_blDayLoaded = false;
    bool m_blRefreshPending = false;
    // The day reply being read off this thread (see TimelineWidget.cpp).
    struct DayRead;
    std::unique_ptr<DayRead> m_DayRead;
    int m_MonthReqId = 0;
    int m_MonthTimerId = 0;
    int m_LatestDateReqId = 0;
    bool m_blCheckLatestDate = false;
    QList<int> m_SelRecModeList;
    QList<int> m_SelEvtFilterList{0};
    // What the two fields check now (the bars follow it before a menu closes); kept here, so
    // that no drawing reads a field's entries, which live in a menu of the main dialog.
    QList<int> m_CheckedRecModes;
    QList<int> m_CheckedEvtFilters{0};

    // Archive mode.
    int m_ArchId = 0;
    ArchLayoutInfo *m_pArchLayoutInfo = nullptr;
    bool m_blArchLayoutLoaded = false;

    // The timeline panel.
    int m_SpanLevel = 0;
    bool m_blTipActive = false;
    bool m_blOnHandle = false;
    // What TimeSliderSync was last told (HideSlider clears it): the slider itself also hides while
    // the position lies outside the visible hours.
    bool m_blSliderWanted = false;
    bool m_blSliderDragged = false;

    // Connections made by Activate, cut by clean-up.
    QList<QMetaObject::Connection> m_ActiveConnections;
    QMetaObject::Connection m_PushConnection;

    // Widgets.
    QWidget *m_LeftPanel = nullptr;
    QScrollArea *m_LeftScroll = nullptr;
    BorvControlPanel *m_ControlPanel = nullptr;
    BorvPanel *m_LayoutPanel = nullptr;
    BorvPanel *m_SeekPanel = nullptr;
    BorvPanel *m_FilterPanel = nullptr;
    QWidget *m_PlaybackWidget = nullptr;
    BorvDatePicker *m_DatePicker = nullptr;
    QPushButton *m_PlaybackBtns[BTN_COUNT] = {};
    QHBoxLayout *m_PlaybackRow = nullptr;
    BorvStateImagePainter *m_PlaybackPainter = nullptr;
    QButtonGroup *m_DirectionGroup = nullptr;
    bool m_blReverseChecked = false;
    bool m_blLiveModeChecked = false;
    BorvToggleButton *m_SyncBtn = nullptr;
    BorvToggleButton *m_LiveModeBtn = nullptr;
    RatePanelWidget *m_RatePanel = nullptr;
    QWidget *m_LayoutBody = nullptr;
    BorvButton *m_LayoutEditorBtn = nullptr;
    BorvTreeComboBox *m_LayoutCmb = nullptr;
    QPushButton *m_InfoBtn = nullptr;
    QPushButton *m_VideoLabelBtn = nullptr;
    QPushButton *m_FixRatioBtn = nullptr;
    QPushButton *m_FullScreenBtn = nullptr;
    QWidget *m_SeekBody = nullptr;
    BorvTimeField *m_HourField = nullptr;
    BorvTimeField *m_MinuteField = nullptr;
    BorvTimeField *m_SecondField = nullptr;
    BorvButton *m_GotoBtn = nullptr;
    BorvButton *m_SmartSearchBtn = nullptr;
    QWidget *m_FilterBody = nullptr;
    FilterRecModeField *m_RecModeField = nullptr;
    FilterRecEAField *m_EvtFilterField = nullptr;
    QWidget *m_TimelinePanel = nullptr;
    QGridLayout *m_TimelineGrid = nullptr;
    QWidget *m_AllCamIcon = nullptr;
    QWidget *m_OneCamIcon = nullptr;
    BorvTimelineBar *m_MasterBar = nullptr;
    // One slot per minute, null until the label is made: the coarse levels show none, so a
    // window that opens at the whole day makes no minute label.
    QList<QLabel *> m_MinuteLabels;
    TlScaleTicks *m_ScaleTicks = nullptr;
    TlHourDigits *m_HourDigits = nullptr;
    QWidget *m_DashLine = nullptr;
    QLabel *m_TimeTip = nullptr;
    QString m_TimeTipText;
    BorvTimelineSlider *m_Slider = nullptr;
    QPushButton *m_ZoomOutBtn = nullptr;
    QPushButton *m_ZoomInBtn = nullptr;
    BorvScrollBar *m_ScrollBar = nullptr;
    BorvPlayerLayoutPanel *m_PlayerLayoutPanel = nullptr;
    BorvDewarpInteractor *m_DewarpInteractor = nullptr;
    TimelineLayoutEditor *m_LayoutEditor = nullptr;
};
