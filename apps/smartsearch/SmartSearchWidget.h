#pragma once
// The Smart Search app (app type 42, at most five windows): search a camera's recordings of one
// day for motion or objects inside zones drawn over the video, without asking the server to
// search. A left column of four panels (source: server, camera tree and date; configure: search
// type, sensitivity, object size, dwell time and the advanced settings; detection zone: paint,
// erase, fill and clear the zone; seek: a time of day and "Go To"), the vertical timeline of the
// day (recordings and coverage, six zoomable timespans, hour labels that follow daylight-saving
// days, a position slider and a time tip under the pointer), the playback cell with its button
// bar (previous and next hour, search, pause, the result list) and the result list on the right.
//
// The window is spread over three sources: its layout, timeline and detection panel here
// (SmartSearchWidget.cpp); the search run (SmartSearchWidgetRun.cpp); the recording index of a
// camera and day, the source lists and the opener used by the timeline app
// (SmartSearchWidgetRecIndex.cpp). Everything it does to the playback cell goes through its
// view controller.
//
// Life: construction builds the window stopped (status 2) on today with no camera data; the
// first activation lays it out and starts the 100 ms tick; ResetDefault returns it to today.
// The timespan survives day and camera changes. GUI thread only; replies arrive through callback
// adapters that skip a destroyed window.

#include <QList>
#include <QPointer>
#include <QSharedPointer>

#include <vector>

#include <json/json.h>

#include "apps/smartsearch/SSAdvSettings.h"
#include "apps/smartsearch/SSHitTracker.h"
#include "apps/smartsearch/SSSeekInfo.h"
#include "apps/smartsearch/SSWindowRules.h"
#include "apps/smartsearch/SmartSearchDefs.h"
#include "apps/timeline/LoadDayInfo.h"
#include "player/analysis/sDetectResult.h"
#include "store/BorvDevInfo.h"
#include "store/ImageAnalysisInfo.h"
#include "store/sMediaInfo.h"
#include "widget/window/BorvAppWindow.h"

class Destructible;
class SSHourScale;
class SSTimelinePanel;
class SSViewTrio;
struct SSEventInfo;

class BorvBaseView;
class BorvButton;
class BorvComboBox;
class BorvControlPanel;
class BorvDateField;
class BorvDatePicker;
class BorvPanel;
class BorvStateImagePainter;
class BorvTimeField;
class BorvTimelineBar;
class BorvTimelineSlider;
class CamTreeComboBox;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QPushButton;
class QScrollBar;
class SmartSearchResultsPanel;
class SmartSearchViewController;

class SmartSearchWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kMinWidth = 1020;
    static constexpr int kMinHeight = 600;
    static constexpr int kResultsWidth = 200;
    static constexpr int kLeftPanelWidth = 200;
    static constexpr int kTimelineX = 200;
    static constexpr int kTimelineWidth = 80;
    static constexpr int kButtonBarHeight = 52;
    static constexpr int kFieldWidth = 176;
    static constexpr int kLeftShadowWidth = 4;
    static constexpr int kCursorLineX = 37;
    static constexpr int kTickMs = 100;
    static constexpr int kDayRefreshMs = 60000;
    static constexpr int kMonthReloadMs = 3600000;
    // The server-log type of a search.
    static constexpr int kLogType = 321913206;

    SmartSearchWidget(int serverId, ScreenBaseIf *screen);
    // A window whose playback cell is the trio's (the tests' scripted cell); the window takes it.
    SmartSearchWidget(int serverId, ScreenBaseIf *screen, SSViewTrio *trio);
    ~SmartSearchWidget() override;

    static int GetMaxInstance() { return 5; }
    static bool CloseLastApp() { return false; }

    // The timeline app's entry: a window on the screen under the pointer, on the camera's
    // server and camera; the time (UTC seconds) is kept for the seek of the camera's day.
    static SmartSearchWidget *OpenSamrtSearchApp(QWidget *parent, const BorvDevInfo &camera, qint64 startTime);
    void SetSeekInfo(const BorvDevInfo &camera, qint64 startTime);

    void Activate() override;
    void ResetDefault() override;
    void RetranslateUi() override;
    void Abort() override {}
    // While the result list shows, the geometry without it.
    QRect GetWinGeometry() const override;

    // The day shown (UTC seconds of local midnight and of the next): its hours and
    // daylight-saving hour are read again and the timeline redrawn at the current timespan.
    void SetDayRange(qint64 dayStart, qint64 dayEnd);

    // ---- What the window shows, for its tests and the gallery ----
    SMARTSEARCH_STATUS GetStatus() const { return m_status; }
    int GetTimespanIndex() const { return m_timespan; }
    int GetDayHours() const { return m_dayHours; }
    int GetDstHour() const { return m_dstHour; }
    qint64 GetDayStart() const { return m_dayStart; }
    qint64 GetDayEnd() const { return m_dayEnd; }
    qint64 GetRequestedStartTime() const { return m_requestedStart; }
    const SSAdvSettings &GetAdvSettings() const { return m_advSettings; }
    qint64 GetAdvEndTime() const { return m_advEndTime; }
    SmartSearchViewController *GetViewController() const { return m_controller; }
    // The camera record of the last camera-list reply (null before one).
    const Json::Value &GetCamRecord() const { return m_camRecord; }
    bool IsBusy() const { return m_busy; }
    bool IsSearched() const { return m_searched; }
    // The ids of the pending month and day requests (0: none).
    int GetMonthRequest() const { return m_monthReq; }
    int GetDayRequest() const { return m_dayReq; }
    // The analysis settings a search would run with, from the detection panel.
    ImageAnalysisInfo GetAnlysInfo() const;
    // The media description of a recording of the day for the camera and camera record.
    static sMediaInfo BuildMediaInfo(const SSEventInfo &recording, const BorvDevInfo &camera,
                                     const Json::Value &camRecord);
    // The time a seek lands on over the day list (recordings of modes the advanced settings
    // leave out are skipped while a search analyses); the day end when there is none.
    qint64 GetTargetSeekTime(const SSSeekInfo &info, bool blNext) const;
    // The day's recordings read from a day reply for the request's camera list; with keep, the
    // current and next recordings are found again in the new list.
    void LoadRecData(const Json::Value &cameraList, const Json::Value &reply, bool keep);
    // The month's recording days from a month reply.
    void ApplyMonth(const Json::Value &reply);
    SmartSearchResultsPanel *GetResultsPanel() const { return m_resultsPanel; }
    BorvComboBox *GetSourceCombo() const { return m_sourceCmb; }
    CamTreeComboBox *GetCameraCombo() const { return m_cameraCmb; }
    BorvDateField *GetDateField() const { return m_dateField; }
    BorvComboBox *GetAnalyticsCombo() const { return m_analyticsCmb; }
    BorvComboBox *GetSensitivityCombo() const { return m_sensitivityCmb; }
    BorvComboBox *GetObjectSizeCombo() const { return m_objSizeCmb; }
    // The dwell time's box, made when first shown or asked for.
    BorvComboBox *GetDwellTimeCombo();
    QList<QAbstractButton *> GetZoneButtons() const;
    QWidget *GetTimelinePanel() const;
    BorvTimelineBar *GetTimelineBar() const { return m_timelineBar; }
    BorvTimelineSlider *GetSlider() const { return m_slider; }
    // The timeline's scroll bar, shown only at a zoomed timespan: made when first shown or asked
    // for.
    QScrollBar *GetScrollBar();
    // The time tip under the pointer (and its cursor line), made when first shown or asked for.
    QLabel *GetTimeTip();
    QPushButton *GetZoomInButton() const { return m_zoomIn; }
    QPushButton *GetZoomOutButton() const { return m_zoomOut; }
    QPushButton *GetPlayButton() const { return m_playBtn; }
    // The pause button, shown while searching: made when first shown or asked for.
    QPushButton *GetPauseButton();
    QPushButton *GetNextButton() const { return m_nextBtn; }
    QPushButton *GetPreviousButton() const { return m_prevBtn; }
    QPushButton *GetResultsButton() const { return m_resultsBtn; }
    QPushButton *GetSettingsButton() const { return m_settingsBtn; }
    // The result list's badge of unseen rows, made when first shown or asked for.
    QWidget *GetBadge();
    QWidget *GetPlayPanel() const { return m_playPanel; }
    BorvButton *GetGotoButton() const { return m_gotoBtn; }
    QList<BorvTimeField *> GetSeekFields() const;
    // The shown hour labels, "HH" each, top to bottom, and the rows of the shown ticks.
    QStringList GetShownHourLabels() const;
    QList<QPair<int, bool>> GetShownTicks() const;

    // The hour skip of the next (true) and previous buttons.
    void SkipHour(bool forward);
    // The tip's text for the pointer at a row of the timeline panel.
    QString TimeTipText(int y) const;

public slots:
    void SlotLoadMonth();
    void SlotDateSelected(QDate SelectDate);
    void SlotAnalyticsTypeChanged();
    void SlotSetZoneOperation(QAbstractButton *pButton);
    void SlotBtnTimespanMinusClicked();
    void SlotBtnTimespanPlusClicked();
    void SlotScrollBarChanged(int Value);
    void SlotSliderPressed();
    void SlotSliderReleased();
    void SlotSliderHitAtPoint(int PosY);
    void SlotSliderLeaveHit();
    void SeekVideoDone(bool blSuccess);
    void SlotPausePlayerAfterShowFrame();
    void SlotBtnGotoClicked();
    void SlotSetResultsPanelVisible(bool blVisible);
    void SlotClearSearchEvent(int Row);
    void SlotUpdateSearchResult(ImageAnalysisInfo AnlysInfo, sDetectResult AnlysResult);
    void SlotOpenAdvSettingsWin();
    void SlotApplyAdvSettings(const SSAdvSettings &AdvSettings);
    void SlotStartSearch();
    void SlotStopSearch();
    void LoadCamDataDone(bool blApiSuccess, const Json::Value &jsonData, const Json::Value &jsonParam,
                         QSharedPointer<Destructible> owner);
    void LoadMonthCallback(bool blApiSuccess, const Json::Value &jsonData, const Json::Value &jsonParam,
                           QSharedPointer<Destructible> owner);
    void LoadDayCallback(bool blApiSuccess, const Json::Value &jsonData, const Json::Value &jsonParam,
                         QSharedPointer<Destructible> owner);

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The colons' cells as large as a centred label of a colon would ask in the body's font.
    void SizeColonCells();
    void PaintColons();

private:
    // ---- Layout, timeline and detection panel (SmartSearchWidget.cpp) ----
    void InitUI();
    void InitLeftPanels();
    // Where the left panel paints its shadow: along its right edge, as high as the panels.
    QRect LeftShadowRect() const;
    // Where the Configure panel's header paints its split line.
    static QRect SettingsSplitRect();
    void InitSourcePanel();
    void InitSettingsPanel();
    void InitDetectionPanel();
    void InitSeekPanel();
    void InitTimelinePanel();
    void InitPlayPanel();
    void InitSignals();
    // The date picker, when its field makes it: restricted to recording days, wired to the window.
    void SetUpDatePicker(BorvDatePicker *calendar);
    void InitUiTips();
    void FillDetectionCombos();
    void AdjustAppLayout();
    void AdjustControlPanelGeometry();
    void AdjustTimelinePanelGeometry();
    void AdjustPlayPanelGeometry();
    void AdjustSearchResultsPanel();
    SSWindowRules::Timespan CurrentTimespan() const;
    // The scroll bar's value: the first hour shown (1 while it is not made: the whole day).
    int ScrollValue() const;
    void DrawScale();
    void DrawNumber();
    void DrawTimelineBar();
    qint64 GetTimeValue(int y) const;
    int GetSliderValue(qint64 time) const;
    void ChangeTimespan(int index);
    void MoveTimeScrollPage();
    void UpdateTimespanButtons();
    void ShowTimeTip(int y);
    void HideTimeTip();
    void MakeHoverParts();
    // The tip's text, kept for it until it is made.
    void SetTimeTipText(const QString &text);
    QString UpdateSliderToolTip() const;
    void UpdateSeekTimeField(qint64 time);
    void UpdateAnalyticsCmb();
    void ResetUi();
    QRect TimelineBarRect() const;
    bool IsOnSliderHandle() const;

    // ---- The search run (SmartSearchWidgetRun.cpp) ----
    void OnTick();
    void SeekEvent(const SSSeekInfo &info, bool blNext);
    bool SeekVideo(qint64 time);
    bool PlayVideo(std::vector<SSEventInfo>::iterator it, qint64 offsetMs);
    void SeekNextEvent();
    bool CheckNextDate();
    void ReachEndTime();
    // Whether it sought the next searched half-hour.
    bool CheckAvaiTimeSlot();
    bool CheckReachSpecifyEndTime();
    bool CheckIsValidRecType(int type) const;
    bool CheckAnalyticsEditor();
    void UpdateSearchResult(const ImageAnalysisInfo &info, const sDetectResult &result, bool blForceClip);
    void UpdateResultList(bool blStart, int eventId, qint64 timeMs, const ImageAnalysisInfo &info);
    bool CheckMergeEventClip(int eventId, qint64 eventStart, int type);
    void CloseOpenClip();
    void LogSmartSearch();
    void ConnectResults(bool connected);
    void UpdateNotifyCnt();
    qint64 GetPlayerCurrentTimeMs() const;
    void UpdateSliderTime();
    void UpdatePlayerTimeText();
    void UpdatePlayerStatus(SMARTSEARCH_STATUS status);
    void UpdatePlayerMask();
    void SetControlPanelUIEnabled(bool enabled);
    void UpdateSourcePanel();
    void StopVideo();
    void ResetViewStatus();

    // ---- The recording index (SmartSearchWidgetRecIndex.cpp) ----
    void BeforeChangeCamera();
    void LoadCamData();
    void ChangeCamera();
    void LoadDay(CGI_CALLBACK_FLAG flag);
    void SeekAfterDayLoaded(CGI_CALLBACK_FLAG flag, const SSSeekInfo &seek);
    void ShowLoadError(const Json::Value &reply, bool refresh);
    void SetCamInfo(const BorvDevInfo &camera);
    void UpdateCrvSource(bool init);
    void UpdateCamSource(bool init);
    void CheckDaylightSaving();
    void RestartTimer(int &timerId, int intervalMs);

    // ---- Parts ----
    BorvBaseView *m_view = nullptr;
    SmartSearchViewController *m_controller = nullptr;
    SmartSearchResultsPanel *m_resultsPanel = nullptr;

    QWidget *m_leftPanel = nullptr;
    BorvControlPanel *m_controlPanel = nullptr;
    BorvPanel *m_sourcePanel = nullptr;
    BorvPanel *m_settingsPanel = nullptr;
    BorvPanel *m_detectionPanel = nullptr;
    BorvPanel *m_seekPanel = nullptr;
    BorvComboBox *m_sourceCmb = nullptr;
    CamTreeComboBox *m_cameraCmb = nullptr;
    BorvDateField *m_dateField = nullptr;
    BorvComboBox *m_analyticsCmb = nullptr;
    BorvComboBox *m_sensitivityCmb = nullptr;
    BorvComboBox *m_objSizeCmb = nullptr;
    BorvComboBox *m_dwellTimeCmb = nullptr;
    bool m_dwellEnabled = true;  // the dwell time box's enabled state, kept until it is made
    // The Configure panel's header: the settings button after a split line it paints.
    QWidget *m_settingsHeader = nullptr;
    QPushButton *m_settingsBtn = nullptr;
    QButtonGroup *m_zoneGroup = nullptr;
    QPushButton *m_zoneAdd = nullptr;
    QPushButton *m_zoneErase = nullptr;
    QPushButton *m_zoneSelectAll = nullptr;
    QPushButton *m_zoneClear = nullptr;
    BorvTimeField *m_hourField = nullptr;
    BorvTimeField *m_minuteField = nullptr;
    BorvTimeField *m_secondField = nullptr;
    BorvButton *m_gotoBtn = nullptr;
    // The seek panel's body and the cells of the colons between its fields, which the body paints
    // in place of a label each.
    QWidget *m_seekBody = nullptr;
    QList<QSpacerItem *> m_colonCells;

    SSTimelinePanel *m_timelinePanel = nullptr;
    BorvTimelineBar *m_timelineBar = nullptr;
    SSHourScale *m_hourScale = nullptr;
    BorvTimelineSlider *m_slider = nullptr;
    QWidget *m_cursorLine = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    // Where the scroll bar goes when it is made.
    QRect m_scrollBarRect;
    QPushButton *m_zoomIn = nullptr;
    QPushButton *m_zoomOut = nullptr;
    QLabel *m_timeTip = nullptr;
    // What the time tip and cursor line take when they are made: the tip's column and text.
    int m_timeTipX = 0;
    QString m_timeTipText;

    QWidget *m_playPanel = nullptr;
    // The button bar: a row of the play panel's layout under the view.
    QHBoxLayout *m_buttonRow = nullptr;
    QPushButton *m_prevBtn = nullptr;
    QPushButton *m_playBtn = nullptr;
    QPushButton *m_pauseBtn = nullptr;
    // The enabled state the pause button has, or takes when it is made.
    bool m_pauseEnabled = true;
    BorvStateImagePainter *m_actionPainter = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QPushButton *m_resultsBtn = nullptr;
    QWidget *m_badge = nullptr;

    // ---- State ----
    SMARTSEARCH_STATUS m_status = SS_STATUS_STOPPED;
    int m_timespan = 0;
    bool m_hover = false;
    bool m_sliderHeld = false;
    bool m_sliderHit = false;
    QPoint m_lastMousePos;
    int m_normalWidth = 0;
    bool m_firstActivated = false;
    bool m_ready = false;
    qint64 m_dayStart = 0;
    qint64 m_dayEnd = 0;
    int m_dayHours = 24;
    int m_dstHour = 0;
    bool m_busy = false;
    bool m_monthSwitching = false;
    int m_seenResults = 0;
    int m_tickTimer = 0;
    int m_dayTimer = 0;
    int m_monthTimer = 0;
    qint64 m_requestedStart = -1;
    SSAdvSettings m_advSettings;
    qint64 m_advEndTime = 0;
    Json::Value m_camRecord;
    int m_monthReq = 0;
    int m_dayReq = 0;
    // A failing refresh says so once, until a load succeeds again.
    bool m_refreshErrorShown = false;
    bool m_searched = false;
    bool m_skipFirstSeek = false;
    SSHitTracker m_hits;
    // What the last search logged: source, camera, date and search type.
    QString m_loggedSource;
    BorvDevInfo m_loggedCamera;
    QDate m_loggedDate;
    int m_loggedType = -1;
    bool m_logged = false;
};
