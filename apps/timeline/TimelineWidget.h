#pragma once
// The Timeline app (app type 1, at most five windows, pooled and reused): the recordings of the
// cameras of one layout played side by side for one selected day, on one vertical time scale.
// The window composes a left column (TlPlaybackPanel: date picker and playback buttons; the
// collapsible TlLayoutPanel, TlFilterPanel and TlSeekPanel), the time bar (TlTimelinePanel) and
// the grid of playback cells (TlCellGrid), and joins them to the parts that do the work:
// - TlPlaybackController: the playback's status, seeks, clock, rate, direction and tick, and the
//   hold while the server's link is down (the playback state path starts there);
// - TlDayLoader: the day's bounds and recordings; TlCalendar: the days that can be chosen;
// - TlLayoutController: the layouts offered and the one shown (applied here to the cells);
// - TlPushHandler: what the rest of the client says while the window is active;
// - TlPlaybackRules, TlRecData, TlLayoutList, TlTimeScale: the rules, without a window.
//
// Life: the app factory makes the window and keeps it in its pool after closing. It stays
// inactive until Activate(), which selects the server's today, takes the timeline layout list
// from the layout store, selects the restored or default layout (the combo box's change handling
// applies it), asks for the personal display settings and makes the connections of the active
// window. Applying a layout turns its JSON into channel configurations and cells (one playback
// cell per channel, made when a layout first needs it, none at construction) and loads the day.
// The layout editor is made when it is first opened; the playback buttons the stopped window does
// not show, the live-mode toggle, the time tip and dash line of the pointer over the timeline and
// the scroll bar of the finer levels when first shown or asked for.
// ResetDefault (and the destructor) abort every request, stop the channels, kill the timers and
// cut the connections, so a pooled window hands nothing of its last use to the next one;
// ResetDefault also deletes the cells, so that a window waiting in the pool holds no players.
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
//
// Most members below hand on to the part that holds the state, for the app's neighbours and
// tests; the part itself is at hand too (GetPlayback() and the others).

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>

#include <memory>

#include <json/json.h>

#include "apps/liveview/LayoutConf.h"
#include "apps/timeline/LoadDayInfo.h"
#include "apps/timeline/TlCalendar.h"
#include "apps/timeline/TlCellGrid.h"
#include "apps/timeline/TlContentToken.h"
#include "apps/timeline/TlDayLoader.h"
#include "apps/timeline/TlFilterPanel.h"
#include "apps/timeline/TlLayoutController.h"
#include "apps/timeline/TlLayoutPanel.h"
#include "apps/timeline/TlPlaybackController.h"
#include "apps/timeline/TlPlaybackPanel.h"
#include "apps/timeline/TlPlaybackRules.h"
#include "apps/timeline/TlRecSearchResult.h"
#include "apps/timeline/TlSeekInfo.h"
#include "apps/timeline/TlSeekPanel.h"
#include "apps/timeline/TlTimelinePanel.h"
#include "apps/timeline/TlViewData.h"
#include "desktop/idle/FocusHideSupport.h"
#include "media/MediaDefs.h"
#include "store/sMediaInfo.h"
#include "webapi/WebSocketUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class ArchLayoutInfo;
class BorvBaseView;
class BorvButton;
class BorvControlPanel;
class BorvDatePicker;
class BorvPanel;
class BorvPlayerLayoutPanel;
class BorvScrollBar;
class BorvTimeField;
class BorvTimelineBar;
class BorvTimelineSlider;
class BorvToggleButton;
class BorvTreeComboBox;
class Destructible;
class FilterRecEAField;
class FilterRecModeField;
class QLabel;
class QPushButton;
class QScrollArea;
class RatePanelWidget;
class TimelineLayoutEditor;
class TlHourDigits;
class TlPushHandler;
class TlScaleTicks;

class TimelineWidget : public BorvAppWindow, public BorvViewContainer, public FocusHideSupport
{
    Q_OBJECT
public:
    static constexpr int kDayRefreshMs = TlDayLoader::kDayRefreshMs;
    static constexpr int kMonthRefreshMs = TlCalendar::kMonthRefreshMs;
    static constexpr int kTickMs = TlPlaybackRules::kTickMs;
    static constexpr int kBrokenStreamHoldMs = TlPlaybackController::kBrokenStreamHoldMs;
    static constexpr int kPausedSeekDelayMs = TlPlaybackController::kPausedSeekDelayMs;
    // The server-log type of viewing a layout and day.
    static constexpr int kTimelineLogType = 321913205;

    using WallClock = TlPlaybackController::WallClock;
    static void SetWallClock(WallClock clock) { TlPlaybackController::SetWallClock(std::move(clock)); }
    static qint64 WallNowMs() { return TlPlaybackController::WallNowMs(); }
    static int RateFactor(int rateIdx) { return TlPlaybackRules::RateFactor(rateIdx); }
    static int TickIntervalMs(int rateIdx) { return TlPlaybackRules::TickIntervalMs(rateIdx); }

    // The playback buttons, as TlPlaybackPanel has them.
    enum PLAYBACK_BTN : int
    {
        BTN_PREV_FRAME = TlPlaybackPanel::BTN_PREV_FRAME,
        BTN_PLAY = TlPlaybackPanel::BTN_PLAY,
        BTN_NEXT_FRAME = TlPlaybackPanel::BTN_NEXT_FRAME,
        BTN_PREV_REC = TlPlaybackPanel::BTN_PREV_REC,
        BTN_SEEK_BACKWARD = TlPlaybackPanel::BTN_SEEK_BACKWARD,
        BTN_PAUSE = TlPlaybackPanel::BTN_PAUSE,
        BTN_NEXT_REC = TlPlaybackPanel::BTN_NEXT_REC,
        BTN_SEEK_FORWARD = TlPlaybackPanel::BTN_SEEK_FORWARD,
        BTN_REVERSE = TlPlaybackPanel::BTN_REVERSE,
        BTN_FORWARD = TlPlaybackPanel::BTN_FORWARD,
        BTN_COUNT = TlPlaybackPanel::BTN_COUNT,
    };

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

    // The parts.
    TlPlaybackController *GetPlayback() const { return m_Playback; }
    TlCellGrid *GetCells() const { return m_Cells.get(); }
    TlDayLoader *GetDayLoader() const { return m_Days; }
    TlCalendar *GetCalendar() const { return m_Calendar; }
    TlLayoutController *GetLayouts() const { return m_Layouts; }
    TlTimelinePanel *GetTimeline() const { return m_Timeline; }

    // Archive mode.
    static TimelineWidget *OpenArchTimelineApp(QWidget *parent, int archId);
    void SetArchMode(int archId);
    bool IsArchTimeline() const { return GetArchId() > 0; }
    int GetArchId() const { return m_Layouts->GetArchId(); }
    ArchLayoutInfo *GetArchLayoutInfo() const { return m_Layouts->GetArchLayoutInfo(); }
    bool IsArchLayoutLoaded() const { return m_Layouts->IsArchLayoutLoaded(); }
    void MaskCamPlaybackPanel(bool masked);
    bool IsCurChnSupportSmartSearch() const;
    void LogTimeline();

    // Layouts.
    int GetDefaultLayoutId() const { return m_Layouts->GetDefaultLayoutId(); }
    bool IsLayoutExist(int id) const { return m_Layouts->IsLayoutExist(id); }
    Json::Value GetCurLayoutJsonData() const { return m_Layouts->GetCurLayoutJsonData(); }
    int GetCurLayoutId() const { return m_Layouts->GetCurLayoutId(); }
    static void SortLayoutList(Json::Value &list);
    // Shows layout id: its channels' configurations, the cells, the month and the day.
    void ChangeLayout(int id);
    void CheckLayoutValid(int id);
    void LoadSettingBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    // The day's recordings (TlDayLoader).
    bool LoadDay(CGI_CALLBACK_FLAG flag) { return m_Days->Load(flag); }
    void LoadDayBack(bool ok, QSharedPointer<const Json::Value> data, QSharedPointer<Destructible> owner)
    {
        m_Days->LoadBack(ok, std::move(data), std::move(owner));
    }
    bool IsDayReading() const { return m_Days->IsReading(); }
    bool FinishDayRead() { return m_Days->FinishRead(); }
    void UpdateFilteredRecInfoList(bool keep) { m_Days->UpdateFilteredRecInfoList(keep); }
    QMap<int, TlSeekInfo> GetRefreshDaySeekMap(const QList<int> &channels) const
    {
        return m_Playback->GetRefreshDaySeekMap(channels);
    }
    TlContentMap BuildContentMap() const { return m_Cells->BuildContentMap(); }
    // The mode is checked now, also before the menu closes (the bars follow every toggle).
    bool IsRecModeSelected(int mode) const { return m_FilterPanel->IsRecModeChecked(mode); }

    // Channels and their playback (TlCellGrid, TlPlaybackController).
    int GetFocusConfIdx() const { return m_Cells->GetFocus(); }
    int GetChannelCount() const { return m_Cells->GetCount(); }
    bool IsAllPlayersStopped() const { return m_Playback->IsAllPlayersStopped(); }
    qint64 GetTargetSeekTime(const TlSeekInfo &seek, int channel, bool nextOnly) const
    {
        return m_Playback->GetTargetSeekTime(seek, channel, nextOnly);
    }
    TlRecSearchResult SearchRec(const QList<TlRecInfo> &list, qint64 time) const
    {
        return m_Playback->SearchRec(list, time);
    }
    sMediaInfo CreateMediaInfo(const TlRecInfo &rec, qint64 positionMs, int channel) const
    {
        return m_Playback->CreateMediaInfo(rec, positionMs, channel);
    }
    void SliderTotalSeek(qint64 time, TIMELINE_STATUS status, bool updateSeekField)
    {
        m_Playback->SliderTotalSeek(time, status, updateSeekField);
    }
    void SeekRec(qint64 time, bool focusOnly, bool updateSeekField)
    {
        m_Playback->SeekRec(time, focusOnly, updateSeekField);
    }
    void StopVideo(int channel, bool finishSeek) { m_Playback->StopVideo(channel, finishSeek); }
    void StopRec() { m_Playback->StopRec(); }
    void SetRate();
    void SetReverse(bool reverse);
    qint64 GetNextRecSeekTime(int channel) const { return m_Playback->GetNextRecSeekTime(channel); }
    qint64 GetPlayerCurrentTime(int channel, qint64 nowMs) const
    {
        return m_Playback->GetPlayerCurrentTime(channel, nowMs);
    }
    void PlaybackTick() { m_Playback->PlaybackTick(); }
    void UpdatePlayerStatus(TIMELINE_STATUS status) { m_Playback->SetStatus(status); }
    void UpdatePlayerTimeText() { m_Playback->UpdatePlayerTimeText(); }
    void CheckNeedShowMsgBox() { m_Playback->CheckNeedShowMsgBox(); }

    // The calendar (TlCalendar).
    void LoadLatestVdoDate() { m_Calendar->LoadLatestDate(); }
    int GetMonthReqId() const { return m_Calendar->GetMonthReqId(); }
    int GetMonthTimerId() const { return m_Calendar->GetMonthTimerId(); }
    int GetLatestDateReqId() const { return m_Calendar->GetLatestDateReqId(); }
    bool IsCheckLatestDate() const { return m_Calendar->IsCheckLatestDate(); }
    bool IsSeekable() const { return m_Playback->IsSeekable(); }

    // The time bar (TlTimelinePanel).
    void DrawTimelineBar() { m_Timeline->DrawTimelineBar(); }
    qint64 GetTimeValue(int y) const { return m_Timeline->GetTimeValue(y); }
    int GetFirstVisibleHour() const { return m_Timeline->GetFirstVisibleHour(); }
    int GetSpanHours() const { return m_Timeline->GetSpanHours(); }

    // What tests and the app's neighbours read.
    bool IsActivated() const { return m_blActivated; }
    const QList<TlViewData> &GetViewDataList() const { return m_Cells->GetChannels(); }
    QList<TlViewData> &ViewDataListRef() { return m_Cells->Channels(); }
    const LayoutConf &GetCurLayoutConf() const { return m_Cells->GetConf(); }
    const QList<int> &GetVisibleChnList() const { return m_Cells->GetVisible(); }
    const QList<BorvBaseView *> &GetViews() const { return m_Cells->GetViews(); }
    qint64 GetDayStartTs() const { return m_Days->GetStart(); }
    qint64 GetDayEndTs() const { return m_Days->GetEnd(); }
    int GetDayHours() const { return m_Days->GetHours(); }
    int GetDstHour() const { return m_Days->GetDstHour(); }
    int GetDayReqId() const { return m_Days->GetReqId(); }
    int GetDayTimerId() const { return m_Days->GetTimerId(); }
    int GetTickTimerId() const { return m_TickTimerId; }
    bool IsDayLoaded() const { return m_Days->IsLoaded(); }
    bool IsRefreshPending() const { return m_Days->IsRefreshPending(); }
    TIMELINE_STATUS GetStatus() const { return m_Playback->GetStatus(); }
    int GetSpanLevel() const { return m_Timeline->GetSpanLevel(); }
    bool IsSyncMode() const { return m_Playback->IsSyncMode(); }
    const SyncInfo &GetSyncInfo() const { return m_Playback->GetSyncInfo(); }
    qint64 GetPauseWallMs() const { return m_Playback->GetPauseWallMs(); }
    TIMELINE_STATUS GetSeekStatus() const { return m_Playback->GetSeekStatus(); }
    int GetRateIdx() const { return m_Playback->GetRateIdx(); }
    int GetTickIntervalMs() const { return m_Playback->GetTickIntervalMs(); }
    const QSet<BorvPlayer *> &GetPlayVideoSet() const { return m_Playback->GetPlayVideoSet(); }
    bool IsPausedSeekDelayActive() const { return m_Playback->IsPausedSeekDelayActive(); }
    bool IsReverse() const { return m_Playback->IsReverse(); }
    void SetReverseForTest(bool reverse) { m_Playback->SetReverseForTest(reverse); }
    bool IsShowInfoBar() const { return m_blShowInfoBar; }
    bool IsFixedRatio() const { return m_blFixedRatio; }
    bool IsShowVideoLabel() const { return m_blShowVideoLabel; }
    bool IsRestorePending() const { return m_blRestorePending; }
    bool IsTipActive() const { return m_Timeline->IsTipActive(); }
    int GetLayoutSettingReqId() const { return m_LayoutSettingReqId; }
    int GetCheckLayoutReqId() const { return m_Layouts->GetCheckLayoutReqId(); }
    const QMap<int, TlSeekInfo> &GetPendingSeekMap() const { return m_Playback->GetPendingSeekMap(); }
    // The seek requests the seek pipeline has taken, oldest first.
    const QList<QMap<int, TlSeekInfo>> &GetSeekLog() const { return m_Playback->GetSeekLog(); }
    BorvTreeComboBox *GetLayoutCmb() const { return m_LayoutPanel->GetCombo(); }
    BorvDatePicker *GetDatePicker() const { return m_PlaybackPanel->GetDatePicker(); }
    BorvPlayerLayoutPanel *GetPlayerLayoutPanel() const { return m_Cells->GetPanel(); }
    BorvTimelineBar *GetMasterBar() const { return m_Timeline->GetMasterBar(); }
    BorvTimelineSlider *GetSlider() const { return m_Timeline->GetSlider(); }
    // Made when a finer level than the whole day first shows it, or asked for.
    BorvScrollBar *GetScrollBar() const { return m_Timeline->GetScrollBar(); }
    bool IsScrollBarMade() const { return m_Timeline->IsScrollBarMade(); }
    // The time tip and the dash line under the pointer are made when first shown or asked for.
    QLabel *GetTimeTip() const { return m_Timeline->GetTimeTip(); }
    QWidget *GetDashLine() const { return m_Timeline->GetDashLine(); }
    bool AreHoverPartsMade() const { return m_Timeline->AreHoverPartsMade(); }
    QWidget *GetTimelinePanel() const { return m_Timeline; }
    QWidget *GetPlaybackWidget() const { return m_PlaybackPanel; }
    QWidget *GetLeftPanel() const { return m_LeftPanel; }
    // The scale's minute labels are made when a zoom level first shows them (or they are asked
    // for here); null outside 0 .. kTickCount - 1.
    QLabel *GetMinuteLabel(int i) const { return m_Timeline->GetMinuteLabel(i); }
    // The hour numbers and the ticks, each all painted by one widget made with the panel.
    TlHourDigits *GetHourDigits() const { return m_Timeline->GetHourDigits(); }
    TlScaleTicks *GetScaleTicks() const { return m_Timeline->GetScaleTicks(); }
    QPushButton *GetZoomOutBtn() const { return m_Timeline->GetZoomOutBtn(); }
    QPushButton *GetZoomInBtn() const { return m_Timeline->GetZoomInBtn(); }
    QPushButton *GetInfoBtn() const { return m_LayoutPanel->GetInfoBtn(); }
    QPushButton *GetVideoLabelBtn() const { return m_LayoutPanel->GetVideoLabelBtn(); }
    QPushButton *GetFixRatioBtn() const { return m_LayoutPanel->GetFixRatioBtn(); }
    QPushButton *GetFullScreenBtn() const { return m_LayoutPanel->GetFullScreenBtn(); }
    BorvButton *GetLayoutEditorBtn() const { return m_LayoutPanel->GetEditorBtn(); }
    BorvButton *GetSmartSearchBtn() const { return m_SeekPanel->GetSmartSearchBtn(); }
    BorvButton *GetGotoBtn() const { return m_SeekPanel->GetGotoBtn(); }
    BorvToggleButton *GetSyncBtn() const { return m_PlaybackPanel->GetSyncBtn(); }
    // Made when first asked for: it is never shown.
    BorvToggleButton *GetLiveModeBtn() const { return m_PlaybackPanel->GetLiveModeBtn(); }
    RatePanelWidget *GetRatePanel() const { return m_PlaybackPanel->GetRatePanel(); }
    BorvTimeField *GetHourField() const { return m_SeekPanel->GetHourField(); }
    BorvTimeField *GetMinuteField() const { return m_SeekPanel->GetMinuteField(); }
    BorvTimeField *GetSecondField() const { return m_SeekPanel->GetSecondField(); }
    TimelineLayoutEditor *GetLayoutEditor() const { return m_Layouts->GetLayoutEditor(); }
    BorvPanel *GetLayoutPanel() const { return m_LayoutPanel; }
    BorvPanel *GetFilterPanel() const { return m_FilterPanel; }
    BorvPanel *GetSeekPanel() const { return m_SeekPanel; }
    FilterRecModeField *GetRecModeField() const { return m_FilterPanel->GetRecModeField(); }
    FilterRecEAField *GetEvtFilterField() const { return m_FilterPanel->GetEvtFilterField(); }
    const QList<int> &GetSelRecModeList() const { return m_FilterPanel->GetSelRecModeList(); }
    const QList<int> &GetSelEvtFilterList() const { return m_FilterPanel->GetSelEvtFilterList(); }
    // The ten-second skips (never shown) and pause and the two directions (shown while playing)
    // are made when first shown or asked for here; null outside the enum.
    QPushButton *GetPlaybackButton(int which) const { return m_PlaybackPanel->GetButton(which); }

public slots:
    void SlotSetFullScreen(bool blFullScreen);
    void SlotRunSmartSearch();
    void SlotLoadMonth();
    void SlotDateSelected(QDate Date);
    void SlotBtnSyncChecked(bool blChecked);
    void SlotBtnPauseClicked();
    void SlotRateChanged(int Rate);
    void SlotBtnGotoClicked();
    void SlotFilterApplied();
    void SlotFilterToggled();
    void SlotShowInfoBar(bool blShow);
    void SlotSetFixedAspectRatio(bool blFixed);
    void SlotShowVideoLabel(bool blShow);
    void SlotChangeFocusView(BorvBaseView *pFocusView, BorvBaseView *pPrevFocusView);
    void SlotRefreshLayout();
    void SlotDecreaseTimespan();
    void SlotIncreaseTimespan();
    void SlotSliderPressed();
    void SlotSliderReleased();
    void SlotDownload();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);
    void SlotCRVUpdated(QList<int> CrvIdList);
    void SlotCamUpdated(QString CamIds);
    void SlotArchivingDeleted(int ArchId);
    void SlotServerLinkChanged();

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    void InitLeftPanel();
    // A channel's record: its cell and player, its bar in the time bar, the playback's hold on
    // the player.
    void CreateViewData();
    void DoNewLayoutConfig();
    void SetLayout(int type);
    void OnPlaybackClicked(int which);
    void OnDayBoundsSet(bool hoursChanged);
    void RestartTick();
    void RestoreUserPreference();
    void SaveSyncPreference(bool sync);
    void SetTimelineGeometry();
    void UpdateTimespan();
    void SendMouseMoveAtCursor();
    void KillTimerId(int &id);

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
    bool m_blShowInfoBar = true;
    bool m_blFixedRatio = false;
    bool m_blShowVideoLabel = false;
    int m_LayoutSettingReqId = 0;
    // The playback tick (TlPlaybackController::PlaybackTick), at the controller's interval.
    int m_TickTimerId = 0;

    // The parts.
    std::unique_ptr<TlCellGrid> m_Cells;
    TlDayLoader *m_Days = nullptr;
    TlCalendar *m_Calendar = nullptr;
    TlPlaybackController *m_Playback = nullptr;
    TlLayoutController *m_Layouts = nullptr;
    TlPushHandler *m_Push = nullptr;

    // Widgets.
    QWidget *m_LeftPanel = nullptr;
    QScrollArea *m_LeftScroll = nullptr;
    BorvControlPanel *m_ControlPanel = nullptr;
    TlPlaybackPanel *m_PlaybackPanel = nullptr;
    TlLayoutPanel *m_LayoutPanel = nullptr;
    TlFilterPanel *m_FilterPanel = nullptr;
    TlSeekPanel *m_SeekPanel = nullptr;
    TlTimelinePanel *m_Timeline = nullptr;
};
