#pragma once
// The recording player window (app type 20): plays the recordings picked in another app's list,
// copied into a playlist of its own, in four playback views of which normally one is visible
// (time slicing shows four consecutive quarters of one recording, fisheye mode one fisheye
// recording whole and three dewarped regions). Other apps open it through OpenPlayerWin with
// the selection of their list (after the play privilege test), a desktop shortcut through
// OpenShortcutRecPlayer. It is the base of the time-lapse and transaction players, which are
// built through the constructor that takes an app type and override the virtual play
// operations; every internal call of those operations goes through the virtual slot, so a
// derived window's version is used by the base's own sequences (tick, play sequence,
// navigation). Their order below is the slot order and must not change.
//
// Playback: the play state (RecPlayState: 0 nothing playable, 1 starting, 2 playing, 3 paused,
// 4 stopped) changes only through its transition table. A play sequence checks the item
// (deleted, still recording without a flushed header), starts the server checks (validity poll
// every 3000 ms for recordings and transactions, viewed mark for alerts, header flush, analytics
// results) and starts or seeks the players; the 200 ms tick judges the end of an item by the
// repeat mode. Players start asynchronously and report through SigPlayVideoDone; the players
// still to report are kept, so that nothing judges an item before all its players run.
//
// A closed window goes back to the app factory's pool: ResetDefault stops the views, aborts every
// pending request, kills the timers, returns the hardware-decoding budget and empties the
// playlist, so that a pooled window neither streams nor polls while hidden; Activate starts the
// tick again. The clock (wall-clock ms) and the decoding budget are injectable for tests.
//
// Over the video float the progress slider (with its time tip and the bookmark marks), the
// fade-out image with its play-again button at the end of playback, and the two pop-up panels
// (settings, image enhancement). At the right lies the expandable playlist panel, which widens
// the window by its width. A player opened with bookmarks lists the playing recording's
// bookmarks on the panel's bookmark tab and as marks on the slider, shows a hover list over a
// mark, adds, edits and deletes them (RecBookmarkSettingMenu, "DeleteBookmark"), and rebuilds the
// list when the server's "bookmarkUpdate" push changes the playing recording's bookmarks.
// GUI thread only; replies reach the window through callback adapters that drop a reply whose
// window is gone.
//
// The window opens with the first view only: the other three are made when a mode that shows
// them is entered (time slicing, fisheye regions, leaving one-screen mode) or when a getter asks
// for them (GetViews, GetPlayer and GetSectionBadge of a later view), and take on what the first
// one was given so far (rate, direction, audio, aspect ratio, image levels, info bar, bookmark
// button, time label, z-order), so that a late view cannot be told from one made at once.
// The playlist panel, hidden until the playlist button opens it, is made then or when a getter
// asks for it (GetPlaylistPanel, a bookmark row selected from the slider or a seek); it takes
// the header, deletable rows, bookmark buttons' state and current row given before, and the
// bookmark rows, which the window keeps in a model of its own. The two bookmark pop-ups (the
// add and edit form, the hover list over a mark) are made when first opened or asked for, with
// the playing recording and the bookmark buttons' state given before.
//
// The window composes its parts and runs the play sequence; each part is a class of its own:
// its opening (RecPlayerWindowLauncher), the views (RecPlayerViews) with their kept fisheye
// regions (RecFisheyeRegions), the bottom panel (RecPlayerControlBar), the progress slider with
// its time tip (RecProgressBar), the end of playback (RecPlayAgainPanel), the settings and image
// enhancement pop-ups (RecPlayerSettingPanels), the playlist and its panel
// (RecPlaylistController), the bookmarks (RecBookmarkController), the server work
// (RecPlayerRequests), and the rules it follows (RecPlayState, RecPlayRules, RecControlRules,
// RecPlaybackMath, RecBookmarkRules).

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>

#include <functional>

#include "apps/recording_player/RecBookmarkController.h"
#include "apps/recording_player/RecFisheyeRegions.h"
#include "apps/recording_player/RecPlayAgainPanel.h"
#include "apps/recording_player/RecPlayRules.h"
#include "apps/recording_player/RecPlayState.h"
#include "apps/recording_player/RecPlayerControlBar.h"
#include "apps/recording_player/RecPlayerRequests.h"
#include "apps/recording_player/RecPlayerSettingPanels.h"
#include "apps/recording_player/RecPlayerViews.h"
#include "apps/recording_player/RecPlayerWindowLauncher.h"
#include "apps/recording_player/RecPlaylistController.h"
#include "apps/recording_player/RecProgressBar.h"
#include "desktop/BorvAppDefs.h"
#include "store/FisheyeRegionInfo.h"
#include "store/sMediaInfo.h"
#include "webapi/WebSocketUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

namespace Json {
class Value;
}
class BookmarkDelegate;
class BorvBaseButton;
class BorvBaseView;
class BorvDewarpInteractor;
class BorvElideLabel;
class BorvListDelegate;
class BorvPlayer;
class BorvPlayerLayoutPanel;
class BorvProgressSlider;
class BorvSlider;
class BorvStateImagePainter;
class Destructible;
class FadeOutImgWidget;
class ImageEnhancePanel;
class QLabel;
class QItemSelectionModel;
class QSignalMapper;
class QStandardItem;
class QStandardItemModel;
class QTimeLine;
class QTimer;
class RatePanelWidget;
class RecBookmarkListMenu;
class RecBookmarkSettingMenu;
class RecPlayerSettingItem;
class RecPlaylistPanel;
class RecSettingPanel;

class RecordingPlayerWidget : public BorvAppWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    enum VIEW_MODE : int
    {
        VIEW_MODE_SINGLE = 0,
        VIEW_MODE_TIME_SLICE = 1,
        VIEW_MODE_FISHEYE = 2,
    };
    enum REPEAT_MODE : int
    {
        REPEAT_OFF = 0,
        REPEAT_ALL = 1,
        REPEAT_ONE = 2,
    };
    static constexpr int kViewCount = 4;
    static constexpr int kTickMs = 200;
    static constexpr int kValidityMs = RecPlayerRequests::kValidityMs;
    static constexpr int kRepeatRetryMs = 500;
    static constexpr int kNavDebounceMs = RecPlayRules::kNavDebounceMs;
    enum SETTING_TYPE : int
    {
        SETTING_PANEL = 0,
        SETTING_IMG_ENHANCE = 1,
    };
    // The colour of bookmark marks and of the mark being edited.
    static const char *BookmarkColor() { return RecBookmarkController::MarkColor(); }

    using Clock = std::function<qint64()>;
    // The hardware-decoding budget the window books and returns (GpuUtils by default).
    struct BudgetHooks
    {
        std::function<void(QObject *, sMediaInfo &)> occupy;
        std::function<void(QObject *)> release;
    };
    static void SetBudgetHooks(BudgetHooks hooks);

    // ---- opening ----
    // The new window on the list's selection (all rows when at most one is selected, the
    // selected one current), or null when the privilege test fails (message over msgParent) or
    // the window manager gives no window. The opening is RecPlayerWindowLauncher's.
    static RecordingPlayerWidget *OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                                const QItemSelectionModel *selection, bool showPlaylist,
                                                bool withBookmarks, const QString &title)
    {
        return RecPlayerWindowLauncher::OpenPlayerWin(parent, msgParent, selection, showPlaylist, withBookmarks,
                                                      title);
    }
    static void OpenShortcutRecPlayer(QWidget *parent, const Json::Value &params)
    {
        RecPlayerWindowLauncher::OpenShortcutRecPlayer(parent, params);
    }
    static RecordingPlayerWidget *CreatePlayer(QWidget *parent)
    {
        return RecPlayerWindowLauncher::CreatePlayer(parent);
    }
    // The open player that plays that recording now (the same server, id and archive), or null.
    static RecordingPlayerWidget *FindPlayerOf(const QModelIndex &index)
    {
        return RecPlayerWindowLauncher::FindPlayerOf(index);
    }
    static int GetMaxInstance();
    static bool CloseLastApp() { return false; }

    RecordingPlayerWidget(int serverId, ScreenBaseIf *screen);
    RecordingPlayerWidget(BORV_APP type, int serverId, ScreenBaseIf *screen);
    ~RecordingPlayerWidget() override;

    void SetClock(Clock clock);
    qint64 Now() const;

    // Builds the playlist panel's header: with tabs (the bookmark page) the window also follows
    // the pushed bookmark updates; the views' bookmark buttons show with it.
    void InitExpandPanel(bool withTabs);
    void SetPlaylistModel(const QItemSelectionModel *selection);
    void LoadShorcuttRecInfo(const Json::Value &params) { m_requests->LoadShortcutRecInfo(params); }
    QStandardItemModel *GetExplistModel() const { return m_playlistCtl->GetPageModel(m_bookmarks->GetModel()); }
    void ChangeViewMode(VIEW_MODE mode);
    void ShowPlaylist();
    // Opens the playlist panel on its bookmark tab.
    void ShowBookmarkList();
    void SetPlayListItemDeletable(bool deletable) { m_playlistCtl->SetDeletable(deletable); }
    void UpdateExplistIndex() { m_playlistCtl->UpdateIndex(); }
    void UpdateExpandCount() { m_playlistCtl->UpdateCount(); }
    // The playlist row delegate (owned by the playlist view once set): recording rows; a derived
    // window gives rows of its own.
    virtual BorvListDelegate *CreatePlayListDelegate();
    // The bookmark button of the four views' on-screen displays.
    void SetBookmarkBtnVisible(bool visible) { m_viewSet->SetBookmarkBtnVisible(visible); }
    void UpdateBookmarkList() { m_bookmarks->UpdateList(); }
    // Seeks to a bookmark row once playback runs (the recording app's bookmark link).
    void PlayBkmFromRecApp(int row) { m_bookmarks->PlayFromRecApp(row); }
    // The row of the playing recording's bookmark list entry, -1 for one that has no row (outside
    // the recording).
    int GetBookmarkRowOfListIndex(int listIndex) const { return m_bookmarks->RowOfListIndex(listIndex); }
    void SwitchSettingUi(SETTING_TYPE type);
    void PrepareFadeOutImg();
    // Hides (or shows again) the time label of every view, made now or later.
    void SetTimeLabelsHidden(bool hidden) { m_viewSet->SetTimeLabelsHidden(hidden); }

    // ---- overrides of the window ----
    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override;
    void ResetDefault() override;
    void RetranslateUi() override;
    void Abort() override;

    // ---- the window's own virtual operations, in slot order ----
    void UpdateViewZOrder(int z) override;
    void UpdateViewFocus(bool focused) override;
    virtual bool CheckPlayValid();
    virtual bool StartPlayer();
    virtual void StopRec(bool stopPlayers);
    virtual void PauseRec();
    virtual void ResumeRec();
    virtual void SeekRec(int ms);
    virtual void PostPlayAllVideo();
    virtual void UpdateControlStatus();
    virtual VIEW_MODE GetDefaultViewMode() const;
    virtual bool IsAllViewPlaying() const;
    virtual bool IsPlayerStopped(int view) const;
    virtual qint64 GetPlayerElapseTime(int view, qint64 nowMs) const;
    virtual void UpdateTimeWidget(int ms, bool moveSlider);

    // ---- queries (tests, derived windows, the gallery) ----
    int GetPlayState() const { return m_state.Get(); }
    bool IsMultiViewStarted() const { return m_state.IsMultiViewStarted(); }
    VIEW_MODE GetViewMode() const { return m_viewMode; }
    int GetCurRow() const { return m_curRow; }
    int GetRateLevel() const { return m_rateLevel; }
    int GetRepeatMode() const { return m_repeatMode; }
    bool IsReverse() const { return m_reverse; }
    int GetSeekMs() const { return m_mediaInfo.recInfo.seekMs; }
    const sMediaInfo &GetCurMediaInfo() const { return m_mediaInfo; }
    QStandardItemModel *GetPlaylistModel() const { return m_playlist; }
    QStandardItem *GetCurItem() const;
    int GetDurationSec() const;
    qint64 GetTimeSliceLengthMS() const;
    qint64 GetTimeMsForSect(int section, qint64 ms) const;
    qint64 GetRevStartTimeMsForSect(int section) const;
    int GetTimeSliceFocusIdx() const;
    // Every view: the later views are made first when they do not exist yet.
    const QList<BorvBaseView *> &GetViews() const;
    // Whether the three views beside the first have been made.
    bool HasSpareViews() const { return m_views.size() == kViewCount; }
    BorvPlayer *GetPlayer(int view) const;
    BorvPlayerLayoutPanel *GetLayoutPanel() const { return m_layoutPanel; }
    int GetPendingPlayerCount() const { return m_PlayVideoList.size(); }
    bool IsValidityPolling() const { return m_requests->IsValidityPolling(); }
    int GetValidityRequestId() const { return m_requests->GetValidityRequestId(); }
    // The server work (tests hand its reply handlers replies of their own).
    RecPlayerRequests *GetRequests() const { return m_requests; }
    bool IsTickRunning() const { return m_tickTimerId != 0; }
    // The tick's timer (0 when stopped): a test delivers ticks with it rather than wait for them.
    int GetTickTimerId() const { return m_tickTimerId; }
    bool IsRepeatRetryPending() const;
    bool IsFlushingHeader() const;
    const FisheyeRegionInfo &GetRememberedRegion(int view) const { return m_regions.Of(view); }
    BorvProgressSlider *GetProgressSlider() const { return m_progressSlider; }
    BorvElideLabel *GetTimeLabel() const { return m_bar->GetTimeLabel(); }
    RatePanelWidget *GetRatePanel() const { return m_bar->GetRatePanel(); }
    // The playlist panel, made now when it does not exist yet.
    RecPlaylistPanel *GetPlaylistPanel() const { return m_playlistCtl->GetPanel(); }
    bool HasPlaylistPanel() const { return m_playlistCtl->HasPanel(); }
    FadeOutImgWidget *GetFadeOutImage() const { return m_playAgain->GetFadeOut(); }
    BorvBaseButton *GetPlayAgainBtn() const { return m_playAgain->GetPlayAgainBtn(); }
    RecSettingPanel *GetSettingPanel() const { return m_settings->GetSettingPanel(); }
    // The image enhancement panel is made when first shown or asked for.
    RecSettingPanel *GetImgEnhanceSettingPanel() const { return m_settings->GetImgEnhanceSettingPanel(); }
    // The settings panel's rows are made when it first shows or one of these asks for them.
    RecPlayerSettingItem *GetImgEnhanceItem() const { return m_settings->GetImgEnhanceItem(); }
    ImageEnhancePanel *GetImageEnhancePanel() const { return m_settings->GetImageEnhancePanel(); }
    BorvBaseButton *GetTimeSliceCheckBtn() const { return m_settings->GetTimeSliceCheckBtn(); }
    bool IsSettingRowsMade() const { return m_settings->IsRowsMade(); }
    QLabel *GetTimeTipLabel() const { return m_progress->GetTipLabel(); }
    QWidget *GetTimeTipArrow() const { return m_progress->GetTipArrow(); }
    QWidget *GetBkmHoverIndicator() const { return m_bookmarks->GetIndicator(); }
    // The bookmark pop-ups, made now when they do not exist yet.
    RecBookmarkSettingMenu *GetBkmSettingMenu() const { return m_bookmarks->GetSettingMenu(); }
    RecBookmarkListMenu *GetBkmListMenu() const { return m_bookmarks->GetListMenu(); }
    bool HasBkmSettingMenu() const { return m_bookmarks->HasSettingMenu(); }
    bool HasBkmListMenu() const { return m_bookmarks->HasListMenu(); }
    QStandardItemModel *GetBookmarkModel() const { return m_bookmarks->GetModel(); }
    int GetPendingBkmRow() const { return m_bookmarks->GetPendingRow(); }
    int GetPlayStateAtMenuOpening() const { return m_bookmarks->GetPlayStateAtMenuOpening(); }
    BorvBaseButton *GetPlayBtn() const { return m_bar->GetPlayBtn(); }
    BorvBaseButton *GetPauseBtn() const { return m_bar->GetPauseBtn(); }
    BorvBaseButton *GetPrevRecBtn() const { return m_bar->GetPrevRecBtn(); }
    BorvBaseButton *GetNextRecBtn() const { return m_bar->GetNextRecBtn(); }
    BorvBaseButton *GetPrevFrameBtn() const { return m_bar->GetPrevFrameBtn(); }
    BorvBaseButton *GetNextFrameBtn() const { return m_bar->GetNextFrameBtn(); }
    BorvBaseButton *GetReverseBtn() const { return m_bar->GetReverseBtn(); }
    BorvBaseButton *GetForwardBtn() const { return m_bar->GetForwardBtn(); }
    BorvBaseButton *GetVolumeBtn() const { return m_bar->GetVolumeBtn(); }
    BorvSlider *GetVolumeSlider() const { return m_bar->GetVolumeSlider(); }
    BorvBaseButton *GetDownloadBtn() const { return m_bar->GetDownloadBtn(); }
    BorvBaseButton *GetSettingBtn() const { return m_bar->GetSettingBtn(); }
    BorvBaseButton *GetRepeatBtn() const { return m_bar->GetRepeatBtn(); }
    BorvBaseButton *GetPlaylistBtn() const { return m_bar->GetPlaylistBtn(); }
    QWidget *GetBottomPanel() const { return m_bar; }
    QWidget *GetSectionBadge(int view) const;
    bool IsDoubleClickEnabled() const { return m_doubleClickEnabled; }
    int GetVolumeSliderFullWidth() const { return m_bar->GetVolumeFullWidth(); }
    QTimeLine *GetVolumeAnimation() const { return m_bar->GetVolumeAnimation(); }
    // Whether the playlist panel's header was asked for with the bookmark tab.
    bool HasBookmarkTab() const { return m_playlistCtl->HasBookmarkTab(); }
    // The focused view (the first one when the focus is on none of them) and its player.
    BorvBaseView *FocusView() const { return m_viewSet->FocusView(); }
    BorvPlayer *FocusPlayer() const { return m_viewSet->FocusPlayer(); }

public slots:
    // Slot 16 of the virtual operations.
    virtual void SlotPlay();

    void SlotPlayItemOnPlaylist(QModelIndex ItemIdx);
    void SlotLogThenPlayItemOnPlaylist(QModelIndex ItemIdx);
    void SlotPrevRec();
    void SlotNextRec();
    void SlotHandleItemDeleted(QModelIndex ItemIdx);
    void SlotChangeTimeSliceMode();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData);

    void SlotStop();
    void SlotPause();
    void SlotPrevFrame();
    void SlotNextFrame();
    void SlotSetRate(int Rate);
    void SlotToggleRepeatMode();
    void SlotProgSliderPressed();
    void SlotProgSliderReleased();
    void SlotProgSliderMoved(int Value);
    void SlotPlayVideoDone(bool blPlaySuccessful);
    void SlotUpdateRegionInfo(int ViewIdx);
    void SetReverse(bool reverse);

    void SlotSetAudioMute(bool blMute);
    void SlotSetAudioMuteToolTip(bool blMute) { m_bar->ShowMuteTip(blMute); }
    void SlotSetAudioVolume(int Volume);
    void SlotResizeVolumeSlider(qreal Factor) { m_bar->ResizeVolumeSlider(Factor); }
    void SlotStartVolumeAnimation() { m_bar->StartVolumeAnimation(); }
    void SlotUpdatePlayerPanelStyle();
    void SlotFixedAspectRatio(bool blFixed);
    void SlotSwitchScreenMode();
    void SlotPlayerBgColorChanged(int BgColor);
    void SlotTogglePlaylist(bool blShow);
    void SlotUpdateTimeTip() { m_progress->UpdateTip(IsPlayingOrPaused(), m_bookmarks); }
    void SlotHideTimeTip();
    void SlotSwitchImgEnhance();

    // The bookmarks' operations (RecBookmarkController).
    void SlotShowBkmSettingMenu(const QModelIndex &BkmIndex) { m_bookmarks->ShowSettingMenu(BkmIndex); }
    void SlotHideBkmSettingMenu() { m_bookmarks->HideSettingMenu(); }
    void SlotUpdateBkmSettingTime(int BkmTime) { m_bookmarks->UpdateSettingTime(BkmTime); }
    void SlotEditBookmark(const QModelIndex &BkmIndex) { m_bookmarks->Edit(BkmIndex); }
    void SlotEditBkmFromMenu() { m_bookmarks->EditFromMenu(); }
    void SlotDeleteBookmark(const QList<QModelIndex> &BkmIndexList) { m_bookmarks->Delete(BkmIndexList); }
    void SlotDeleteBkmFromMenu() { m_bookmarks->DeleteFromMenu(); }
    void SlotBkmListDbClicked(QModelIndex BookmarkIdx) { m_bookmarks->ListDoubleClicked(BookmarkIdx); }
    void SeekBookmark(QModelIndex BookmarkIdx) { m_bookmarks->Seek(BookmarkIdx); }
    void SlotReadySeekBkm() { m_bookmarks->ReadySeek(); }

    void SlotDownload();
    void SlotConfirmDownload();

protected:
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- playback (shared with the derived windows) ----
    void PlayRec();
    void StartPlay();
    void RepeatRec();
    void ResetRateIfNotPreserved();
    void UpdateMediaInfo();
    int UpdateSliderTime(bool moveSlider);
    void UpdatePlayerTime(int ms);
    void AssignPrevRegionInfo(FisheyeRegionInfo &region, int view) const { m_regions.ApplyTo(region, view); }
    void UpdateFloatingWidgetGeometry();
    // The validity poll's timer and request end.
    void AbortCheckRecValid() { m_requests->AbortCheckRecValid(); }
    int CurEventType() const;
    // A seek that a derived window did itself (no player seeks): the position kept and the play
    // state moved on as after a player's seek.
    void SeekDoneWithoutPlayer(int ms);

private:
    void Init();
    void InitUi();
    void InitPlayerPanel();
    void InitFloatingWidget();
    void InitSignal();
    // Connects the player signals of view `index` to the window.
    void ConnectView(int index);
    // Makes the three views beside the first, once, placed in the grid with the one-screen mode
    // and focus they found.
    void MakeSpareViews();
    // The layout panel's one-screen mode; leaving it makes the spare views first.
    void SetOneScreen(bool on);
    bool IsPlayingOrPaused() const;
    // The play position is the focused player's now.
    void KeepFocusPosition();
    void ApplyEvent(RecPlayState::EVENT event);
    void StopRepeatRetry();
    void ResetSliderDecorations();
    // The analytics results of an item are asked for, over a slider of their colours; the
    // players start once they came (or failed).
    void LoadVAResult(QStandardItem *item);
    void OnVAResult(bool ok, const Json::Value &data, int display);
    void OnFlushFailed(const QString &message);
    void OnShortcutList(const Json::Value &data);
    void ApplyBudgetRelease();
    bool PlayNavRow(bool next);

    // Views, players and panels.
    QList<BorvBaseView *> m_views;
    RecPlayerViews *m_viewSet = nullptr;
    BorvPlayerLayoutPanel *m_layoutPanel = nullptr;
    BorvDewarpInteractor *m_dewarp = nullptr;
    QList<BorvPlayer *> m_PlayVideoList;

    // Playlist.
    RecPlaylistController *m_playlistCtl = nullptr;
    QStandardItemModel *m_playlist = nullptr;  // the playlist controller's model
    int m_curRow = -1;

    // Play state.
    RecPlayState m_state;
    VIEW_MODE m_viewMode = VIEW_MODE_SINGLE;
    int m_rateLevel = 3;
    int m_repeatMode = REPEAT_OFF;
    bool m_reverse = false;
    sMediaInfo m_mediaInfo;
    RecFisheyeRegions m_regions;
    bool m_doubleClickEnabled = false;

    // Timers.
    int m_tickTimerId = 0;
    // Counts the stops: a start that sees it change was overtaken by a nested sequence.
    int m_playSeq = 0;
    QTimer *m_repeatRetryTimer = nullptr;
    int m_retryRound = 0;
    bool m_inRetry = false;
    qint64 m_lastPrevPressMs = 0;
    qint64 m_lastNextPressMs = 0;
    Clock m_clock;

    // Parts.
    RecPlayerRequests *m_requests = nullptr;
    RecPlayerControlBar *m_bar = nullptr;
    RecPlayerSettingPanels *m_settings = nullptr;
    RecBookmarkController *m_bookmarks = nullptr;
    QSignalMapper *m_regionMapper = nullptr;

    // Floating widgets.
    RecProgressBar *m_progress = nullptr;
    BorvProgressSlider *m_progressSlider = nullptr;  // the progress bar's slider
    RecPlayAgainPanel *m_playAgain = nullptr;
};
