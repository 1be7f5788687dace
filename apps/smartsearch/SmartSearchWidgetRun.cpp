// The search run of the smart-search window: its status and what each status shows, the tick
// that follows the playback at the highest rate and moves on recording by recording, day by day
// and month by month, seeking a position, the limits of the advanced settings, analysed frames
// turned into result rows (SSHitTracker's rule), the badge of the result list and the server
// log of a search.

#include "apps/smartsearch/SmartSearchWidget.h"

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItem>
#include <QTimerEvent>

#include <algorithm>

#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSRecIndex.h"
#include "apps/smartsearch/SSResultRules.h"
#include "apps/smartsearch/SSViewTrio.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "player/BorvTimelineSlider.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "skin/Skin.h"
#include "store/FisheyeRegionInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"

namespace SmartSearchWidgetRunFile {

// The badge's count stops at this.
constexpr int kBadgeMax = 100;
// A zone without a cell set.
constexpr int kZoneCells = 1200;
// The one analysis type here that uses the virtual fence and the detection quad instead of the
// cell zone.
constexpr int kLoitering = 6;
constexpr int kHalfHour = 1800;
// 48 half-hours of 1800 seconds make 86400; a day with a clock change is shorter or longer than
// that.
constexpr int kSlotsPerDay = 48;

// A zone is a string of cells where '1' marks a set one, so an empty string counts as an empty
// zone too.
bool ZoneIsEmpty(const QString &zone)
{
    return !zone.contains(QLatin1Char('1'));
}

}  // namespace SmartSearchWidgetRunFile

using namespace SmartSearchWidgetRunFile;

// Three timers share this handler. An id that is neither the month's nor the day's is taken as the
// playback tick.
void SmartSearchWidget::timerEvent(QTimerEvent *event)
{
    // Events during a load, a seek or a page turn are dropped, not queued. The timers repeat, so a
    // later event does the work once the flag is cleared.
    if (m_busy || m_monthSwitching) {
        return;
    }
    if (event->timerId() == m_monthTimer) {
        SlotLoadMonth();
        return;
    }
    if (event->timerId() == m_dayTimer) {
        LoadDay(CCF_REFRESH_DAY);
        return;
    }
    OnTick();
}

// One step of a running search: take over the player's position, apply the limits, then move on
// when the recording has been played through. Each limit that starts a seek of its own ends the
// step.
void SmartSearchWidget::OnTick()
{
    if (m_status != SS_STATUS_SEARCHING) {
        // Nothing follows the playback but a search: the video is painted once and the tick
        // stops until a stream change, a seek or a search starts it again (at rest it would
        // wake the client ten times a second for nothing).
        m_controller->GetTrio()->RepaintVideoOut();
        if (m_tickTimer) {
            killTimer(m_tickTimer);
            m_tickTimer = 0;
        }
        return;
    }
    // The slider time has to be updated first, since the text below and the schedule check read it
    // from the controller.
    UpdateSliderTime();
    UpdatePlayerTimeText();
    UpdateSliderToolTip();
    // A jump to the next searched half-hour waits for its play.
    if (CheckAvaiTimeSlot() || CheckReachSpecifyEndTime()) {
        return;
    }
    auto &list = m_controller->GetEventInfoList();
    auto &current = m_controller->GetCurEventInfoIter();
    // A recording whose mode isn't searched is left by seeking to its end; the target rule then
    // passes over further ones of that kind.
    if (current != list.end() && m_advSettings.specifyRecModes &&
        !CheckIsValidRecType(current->recordingType)) {
        SeekEvent({current->stop, true}, false);
        return;
    }
    const qint64 t = GetPlayerCurrentTimeMs() / 1000;
    // A recording may run past midnight. The day is over all the same, so both iterators are
    // cleared and the search turns to the next date.
    if (t >= m_dayEnd) {
        current = list.end();
        m_controller->GetNextEventInfoIter() = list.end();
        CheckNextDate();
        return;
    }
    const bool stopped = m_controller->IsPlayerStop();
    // While a recording plays, nothing happens until the slider time reaches its stop.
    if (!stopped && current != list.end()) {
        if (m_controller->GetSliderTime() < current->stop) {
            return;
        }
    } else {
        // Here the player has stopped or there is no current recording. Only a stopped player
        // during an analysis moves the search on; otherwise the tick waits.
        if (!stopped || !m_controller->IsAnanlyzing()) {
            return;
        }
        if (current != list.end()) {
            // The player can stop a little short of the recorded end: with a stop of 5000 and the
            // slider at 4998, the slider is set to 5000 and the search moves on. A slider already
            // at the stop causes no further seek.
            if (current->stop > m_controller->GetSliderTime()) {
                m_controller->SetSliderTime(current->stop);
            } else {
                return;
            }
        }
    }
    SeekNextEvent();
}

// The id is passed by reference and the old timer is killed first, so each member owns one running
// timer at most.
void SmartSearchWidget::RestartTimer(int &timerId, int intervalMs)
{
    if (timerId) {
        killTimer(timerId);
    }
    timerId = startTimer(intervalMs);
}

// ---- Starting and pausing ----------------------------------------------------------------

void SmartSearchWidget::SlotStartSearch()
{
    // Both checks come before anything is changed, so a refused start leaves the window as it was.
    if (CheckReachSpecifyEndTime() || !CheckAnalyticsEditor()) {
        return;
    }
    SeekEvent({m_controller->GetSliderTime(), false}, false);
    // The settings go to the controller before SetControlPanelUIEnabled runs, because that method
    // asks IsAnanlyzing() whether the playback buttons stay usable.
    m_controller->SetAnalyticsInfo(GetAnlysInfo());
    m_controller->ShowAnalyticsPanel(false);
    m_controller->GetTrio()->SetMaxPlayRate(true);
    UpdatePlayerStatus(SS_STATUS_SEARCHING);
    SetControlPanelUIEnabled(false);
    // Reset after the seek above, which may itself have set m_searched. The closing message then
    // depends only on what happens from here on.
    m_searched = false;
    m_skipFirstSeek = false;
    LogSmartSearch();
}

void SmartSearchWidget::SlotStopSearch()
{
    // Comes first because it needs the analysis settings and position of the search, and the
    // settings are replaced by empty ones below.
    CloseOpenClip();
    m_controller->PauseVideo();
    m_controller->ShowAnalyticsPanel(true);
    m_controller->SetAnalyticsInfo(ImageAnalysisInfo());
    SetControlPanelUIEnabled(true);
    UpdateAnalyticsCmb();
    UpdatePlayerStatus(SS_STATUS_PAUSED);
    // A page turn still waiting for its month is given up, and the picker goes back to the page of
    // the selected date.
    m_monthSwitching = false;
    m_dateField->GetDatePicker()->ShowSelectedDate();
}

// Gathers the settings of a search from the controls at the moment it starts; changing a control
// later has no effect on the object returned.
ImageAnalysisInfo SmartSearchWidget::GetAnlysInfo() const
{
    ImageAnalysisInfo info;
    info.analyticsType = m_analyticsCmb->GetCurrentData(0).toInt();
    info.analyticsFrame = true;
    info.analyticsLine = false;
    info.analyticsVirtualFence = info.analyticsType == kLoitering;
    info.analyticsSens = m_sensitivityCmb->GetCurrentData(0).toInt();
    info.analyticsDirection = 0;
    // A box not made yet shows its first time.
    info.analyticsDwellTime =
        m_dwellTimeCmb ? m_dwellTimeCmb->GetCurrentData(0).toInt() : SSWindowRules::DwellTimes().first();
    info.analyticsObjSize = m_objSizeCmb->GetCurrentData(2).toInt();
    // The region's form depends on the type: the detection quad for the virtual fence, the string
    // of cells for the others.
    info.analyticsRegion =
        info.analyticsVirtualFence ? m_controller->GetDetectionQuad() : m_controller->GetDetectionZone();
    // Without an interval of its own the search uses 1.
    info.interval = m_advSettings.specifyInterval ? m_advSettings.interval : 1;
    return info;
}

// Returns false only for types 1 to 3 with no cell set, after telling the user to draw a zone. The
// other types pass without this check.
bool SmartSearchWidget::CheckAnalyticsEditor()
{
    const int type = m_analyticsCmb->GetCurrentData(0).toInt();
    if (type >= 1 && type <= 3 && ZoneIsEmpty(m_controller->GetDetectionZone())) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::smartsearch_drag_zone), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return false;
    }
    return true;
}

// ---- Moving to a position ------------------------------------------------------------------

qint64 SmartSearchWidget::GetTargetSeekTime(const SSSeekInfo &info, bool blNext) const
{
    // The recording modes limit the target only during an analysis, so outside a search the user
    // can still move to any recording.
    const bool analysing = m_controller->IsAnanlyzing();
    return SSRecIndex::TargetSeekTime(m_controller->GetEventInfoList(), info, blNext, m_dayEnd,
                                      [this, analysing](const SSEventInfo &rec) {
                                          return analysing && !CheckIsValidRecType(rec.recordingType);
                                      });
}

// Moves the window to a position. A target beyond m_dayEnd means nothing to seek to, one equal to
// it keeps the requested time on the slider, and an earlier one is a time to play from.
void SmartSearchWidget::SeekEvent(const SSSeekInfo &info, bool blNext)
{
    // The tick pauses during the move, so it can't write the old player position over the new
    // slider time. Where no play starts, it is restarted here or in SeekVideoDone.
    if (m_tickTimer) {
        killTimer(m_tickTimer);
        m_tickTimer = 0;
    }
    const qint64 target = GetTargetSeekTime(info, blNext);
    // For a day from 100000 to 186400 and a request for 150000, a target of 186400 leaves the
    // slider at 150000 while the time field shows the start of the day.
    const qint64 position = target == m_dayEnd ? info.time : target;
    m_controller->SetSliderTime(position);
    m_slider->setVisible(target <= m_dayEnd);
    m_slider->SetValue(GetSliderValue(position));
    UpdateSeekTimeField(target == m_dayEnd ? m_dayStart : target);
    // No video is touched here. Without a current recording the controls are disabled and the
    // source panel is opened again, so another camera or date can be chosen.
    if (target > m_dayEnd) {
        if (!m_controller->IsCurEventInfoValid() && m_cameraCmb->GetCount() > 0) {
            SetControlPanelUIEnabled(false);
            UpdateSourcePanel();
        }
        m_busy = false;
        RestartTimer(m_tickTimer, kTickMs);
    } else {
        // Set before the seek, as SeekVideo ends in SeekVideoDone, which clears it on success and
        // failure alike.
        m_busy = true;
        SeekVideo(target);
    }
    UpdateTimespanButtons();
}

// Plays from the given time if a recording covers it. In a gap or after the last recording the
// video stops, and the next iterator points to the recording that follows, or to end().
bool SmartSearchWidget::SeekVideo(qint64 time)
{
    auto &list = m_controller->GetEventInfoList();
    auto &current = m_controller->GetCurEventInfoIter();
    auto &next = m_controller->GetNextEventInfoIter();
    // FindRecording returns a const iterator; its distance from the beginning turns it into one
    // that can be stored as the current recording.
    const auto found = list.begin() + (SSRecIndex::FindRecording(list, time) - list.cbegin());
    bool result = false;
    // With a recording starting at 5000, a time of 4990 falls in the gap before it: nothing plays,
    // and that recording becomes the next one.
    if (found == list.end() || found->start > time) {
        current = list.end();
        next = found;
        StopVideo();
        m_controller->ShowAnalyticsPanel(false);
    } else {
        // The open clip belongs to the recording being left, so it is closed before PlayVideo
        // changes the current recording and resets the hit tracker.
        CloseOpenClip();
        result = PlayVideo(found, (time - found->start) * 1000);
    }
    SeekVideoDone(result);
    return result;
}

// Makes the given recording current and starts it at the offset. The iterator must point to a
// recording, since it is read without a check against end().
bool SmartSearchWidget::PlayVideo(std::vector<SSEventInfo>::iterator it, qint64 offsetMs)
{
    auto &list = m_controller->GetEventInfoList();
    m_controller->GetCurEventInfoIter() = it;
    m_controller->GetNextEventInfoIter() = it == list.end() ? list.end() : it + 1;
    // Hit times count from the start of a recording, so those of the last one mean nothing in the
    // next.
    m_hits.Reset();
    sMediaInfo info = BuildMediaInfo(*it, m_controller->GetCamInfo(), m_camRecord);
    // Clamped because seekMs is an int: negative offsets become 0 and very long ones stop at
    // INT_MAX.
    info.recInfo.seekMs = int(std::clamp<qint64>(offsetMs, 0, INT_MAX));
    info.fisheyeRegion = m_cameraCmb->GetCurRegionInfo();
    if (m_controller->IsAnanlyzing()) {
        // Results of the recording left behind are dropped until the player has changed.
        ConnectResults(false);
        info.imageAnalysis = m_controller->GetAnalyticsInfo();
    }
    const bool played = m_controller->PlayVideo(info);
    // Disconnecting first leaves exactly one connection however often a play is started, so the
    // slot runs once per signal. The queued connection makes it run later from the event loop, not
    // inside the player's signal.
    m_controller->DisConnectPlayerPlayDone(this, SLOT(SlotPausePlayerAfterShowFrame()));
    m_controller->ConnectPlayerPlayDone(this, SLOT(SlotPausePlayerAfterShowFrame()), Qt::QueuedConnection);
    return played;
}

// Builds the player's description from its three arguments alone, without reading any state of the
// window.
sMediaInfo SmartSearchWidget::BuildMediaInfo(const SSEventInfo &recording, const BorvDevInfo &camera,
                                             const Json::Value &camRecord)
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.videoType = static_cast<VIDEO_TYPE>(recording.videoType);
    info.serverId = std::max(0, camera.crvId);
    info.mountId = camera.mountId;
    // Taken from the recording, while the names and the mount come from the chosen camera.
    info.cameraId = recording.cameraId;
    info.archId = 0;
    info.cameraName = camera.name;
    info.name = camera.name;
    // The record is null after a failed camera request, hence a fallback for the port here and for
    // the folder below.
    info.serverPort = JsonIn(camRecord, "crvPort", 5000);
    info.recInfo.recordingId = recording.recordingId;
    info.recInfo.folder = QString::fromStdString(JsonIn(camRecord, "folder", ""));
    info.recInfo.fileName = recording.name;
    // The recording keeps its times in 64 bits and the player's fields are int, so both ends are
    // clamped to 0 through INT_MAX.
    info.recInfo.startTime = int(std::clamp<qint64>(recording.start, 0, INT_MAX));
    info.recInfo.stopTime = int(std::clamp<qint64>(recording.stop, 0, INT_MAX));
    info.recInfo.frameCount = recording.frameCount;
    // No separate audio flag is read: a recording with an empty audio format counts as silent.
    info.hasAudio = !recording.audioFormat.isEmpty();
    info.audioCodec = recording.audioFormat;
    info.streamInfo.stmType = 0;
    // A recording has a single stream, so the balanced profile is mapped to stream 0, which gets
    // the recording's size.
    info.streamInfo.profile = CAM_PROFILE_BALANCED;
    info.streamInfo.profileToStm[CAM_PROFILE_BALANCED] = 0;
    StreamProfile &profile = info.streamInfo.stmProfiles[0];
    profile.stmNo = 0;
    profile.width = recording.imageWidth;
    profile.height = recording.imageHeight;
    info.websocket = true;
    info.dropFrameMode = DROP_BLOCK_RECORDING;
    return info;
}

// Common end of each seek. It keeps m_searched, the status and the controls in step, and clears
// m_busy last, so timer events stay ignored until all of that is settled.
void SmartSearchWidget::SeekVideoDone(bool blSuccess)
{
    if (blSuccess) {
        // The first play after a loaded day only uses up this flag; later ones count as something
        // having been searched.
        if (m_skipFirstSeek) {
            m_skipFirstSeek = false;
        } else {
            m_searched = true;
        }
    } else {
        // A search keeps its status over a gap, because the tick follows the playback only in that
        // status and has to find the next recording.
        if (!m_controller->IsAnanlyzing()) {
            UpdatePlayerStatus(SS_STATUS_STOPPED);
        }
        UpdatePlayerMask();
        // No play was started, so no stream change will restart the tick.
        RestartTimer(m_tickTimer, kTickMs);
    }
    // Outside a search the controls stay off until the first frame is shown, when
    // SlotPausePlayerAfterShowFrame enables them. Source, camera and date can be changed
    // meanwhile.
    if (!m_controller->IsAnanlyzing()) {
        SetControlPanelUIEnabled(false);
        UpdateSourcePanel();
    }
    m_busy = false;
}

// Outside a search a seek is meant to show a still picture: the play it started is paused at the
// first frame and the controls are enabled. During a search the playback runs on.
void SmartSearchWidget::SlotPausePlayerAfterShowFrame()
{
    if (!m_controller->IsPlayerStop() && !m_controller->IsAnanlyzing()) {
        m_controller->PauseVideo();
        m_controller->ShowAnalyticsPanel(true);
        SetControlPanelUIEnabled(true);
        UpdateAnalyticsCmb();
        UpdatePlayerStatus(SS_STATUS_PAUSED);
        UpdatePlayerMask();
    }
    // The slot serves one play only; PlayVideo connects it again for the next.
    m_controller->DisConnectPlayerPlayDone(this, SLOT(SlotPausePlayerAfterShowFrame()));
}

// ---- Moving on -----------------------------------------------------------------------------

void SmartSearchWidget::SeekNextEvent()
{
    // Starting from the recording's end, not from the slider, keeps the same recording from being
    // found again.
    const qint64 t = m_controller->IsCurEventInfoValid() ? m_controller->GetCurEventInfoIter()->stop
                                                         : m_controller->GetSliderTime();
    // The target is worked out before seeking: only one before the end of the day means that there
    // is more to search today.
    if (GetTargetSeekTime({t, true}, false) < m_dayEnd) {
        SeekEvent({t, true}, false);
        return;
    }
    if (CheckNextDate()) {
        return;
    }
    auto &list = m_controller->GetEventInfoList();
    m_controller->GetCurEventInfoIter() = list.end();
    m_controller->GetNextEventInfoIter() = list.end();
    BorvDatePicker *calendar = m_dateField->GetDatePicker();
    const QDate today = GlobalStore::GetTimeInfo()->CurrentDateTime().date();
    // Year and month become one number so that pages compare across a new year: December 2024
    // gives 24300 and January 2025 gives 24301.
    const int shown = calendar->GetShownYear() * 12 + calendar->GetShownMonth();
    if (shown > today.year() * 12 + today.month()) {
        ReachEndTime();
    }
}

// Moves the search to the next day with recordings, or turns the calendar page when this one has
// none left. True means that something was started, false that the shown page lies after the
// current month.
bool SmartSearchWidget::CheckNextDate()
{
    m_monthSwitching = false;
    BorvDatePicker *calendar = m_dateField->GetDatePicker();
    const QDate selected = m_dateField->GetDate();
    const int year = calendar->GetShownYear();
    const int month = calendar->GetShownMonth();
    QDate later;
    // Looks for the earliest enabled date after the selected one without relying on the list's
    // order: with the 10th selected and 20, 3 and 12 enabled, it ends with the 12th.
    for (const QDate &date : calendar->GetEnabledDateList()) {
        if (date > selected && date.year() == year && date.month() == month &&
            (!later.isValid() || date < later)) {
            later = date;
        }
    }
    if (later.isValid()) {
        m_dateField->SetDate(later);
        return true;
    }
    const QDate today = GlobalStore::GetTimeInfo()->CurrentDateTime().date();
    // The current month may be turned as well, so a search passes one page beyond today before it
    // ends: in May it goes on to June and stops there.
    if (year < today.year() || (year == today.year() && month <= today.month())) {
        // The page first: the calendar reports a new page only after a moment, and a month
        // asked for before would be the one left behind.
        calendar->ShowNextMonth();
        SlotLoadMonth();
        // Holds back all timer work until ApplyMonth has filled in the new page; a tick before
        // that would judge it by dates not loaded yet.
        m_monthSwitching = true;
        return true;
    }
    return false;
}

void SmartSearchWidget::ReachEndTime()
{
    StopVideo();
    m_controller->ShowAnalyticsPanel(false);
    SlotStopSearch();
    // m_searched decides the wording: either the search is finished, or the chosen period had no
    // video at all.
    BorvMsgWidget::ShowMsgBox(this,
                              StrTable::LoadStr(m_searched ? StrTable::smartsearch_finished
                                                           : StrTable::smartsearch_no_videos_in_period),
                              ICON_TYPE_NONE, MSG_BTNS_OK);
    // The full load brings the window back to a normal position on the selected day after the
    // search has stopped the video.
    LoadDay(CCF_CHANGE_LAYOUT);
}

// ---- The limits of the advanced settings ----------------------------------------------------

bool SmartSearchWidget::CheckIsValidRecType(int type) const
{
    // With no modes specified each recording is valid, and the list of modes isn't looked at.
    return !m_advSettings.specifyRecModes || m_advSettings.recModes.contains(type);
}

// True tells the caller to go no further. OnTick and SlotStartSearch share it, which is why it has
// two outcomes, depending on whether an analysis is running.
bool SmartSearchWidget::CheckReachSpecifyEndTime()
{
    // A missing recording is ruled out first. While the player is changing, the position reads 0
    // and so lies before any real end time.
    if (!m_advSettings.specifyEndTime || !m_controller->IsCurEventInfoValid() ||
        GetPlayerCurrentTimeMs() / 1000 < m_advEndTime) {
        return false;
    }
    // A running search simply ends here. At a start nothing runs yet, so the user is told about
    // the end time and can open the settings from the box.
    if (m_controller->IsAnanlyzing()) {
        ReachEndTime();
        return true;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::smartsearch_end_before_start), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &SmartSearchWidget::SlotOpenAdvSettingsWin);
    }
    return true;
}

// Applies the weekly schedule of half-hours. True means that a jump was started; false means that
// the current position may be searched or that the schedule doesn't cover it.
bool SmartSearchWidget::CheckAvaiTimeSlot()
{
    const qint64 slider = m_controller->GetSliderTime();
    // Qt numbers the days from Monday 1 to Sunday 7, so the remainder puts Sunday at row 0. The
    // added second makes the last second of a day count as the next day.
    const int weekday =
        GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(slider + 1, true).date().dayOfWeek() % 7;
    if (weekday >= m_advSettings.schedule.size()) {
        return false;
    }
    const QList<int> &row = m_advSettings.schedule[weekday];
    // Because of the added second, a slider at 1799 seconds into the day gives 1800 / 1800 = 1 and
    // already belongs to the second half-hour.
    const qint64 index = (slider - m_dayStart + 1) / kHalfHour;
    // A day of 25 hours has half-hours beyond the 48 of the schedule; they are searched without a
    // limit.
    if (index >= kSlotsPerDay) {
        m_searched = true;
        return false;
    }
    // Looks from the current half-hour onwards for one that is switched on. A row that ends early
    // sets no limit for the cells it lacks.
    for (qint64 cell = std::max<qint64>(index, 0); cell < kSlotsPerDay; ++cell) {
        if (cell >= row.size()) {
            return false;
        }
        if (row[int(cell)] == 1) {
            // The current half-hour itself is on, so the search continues where it is.
            if (cell == index) {
                m_searched = true;
                return false;
            }
            // With the position in cell 3 and cell 16 the next one on, the jump goes 28800 seconds
            // into the day.
            SeekEvent({m_dayStart + kHalfHour * cell, true}, false);
            return true;
        }
    }
    // Nothing more is scheduled today, so the seek goes 86400 seconds past the start, which on an
    // ordinary day is m_dayEnd.
    SeekEvent({m_dayStart + qint64(kHalfHour) * kSlotsPerDay, true}, false);
    return true;
}

// ---- Hits to clips ---------------------------------------------------------------------------

void SmartSearchWidget::ConnectResults(bool connected)
{
    SSViewTrio *trio = m_controller->GetTrio();
    // The unique connection keeps repeated calls from delivering each result twice, which would
    // feed the same hit to the tracker again.
    if (connected) {
        connect(trio, &SSViewTrio::SigAnalysisResultUpdated, this, &SmartSearchWidget::SlotUpdateSearchResult,
                Qt::UniqueConnection);
    } else {
        disconnect(trio, &SSViewTrio::SigAnalysisResultUpdated, this,
                   &SmartSearchWidget::SlotUpdateSearchResult);
    }
}

void SmartSearchWidget::SlotUpdateSearchResult(ImageAnalysisInfo AnlysInfo, sDetectResult AnlysResult)
{
    // Results that arrive during a player change or after the search can't be matched to the
    // current recording, so they are dropped.
    if (m_controller->IsPlayerChanging() || !m_controller->IsAnanlyzing()) {
        return;
    }
    UpdateSearchResult(AnlysInfo, AnlysResult, false);
}

void SmartSearchWidget::CloseOpenClip()
{
    // An empty result together with the force flag stands for the end of a hit at the current
    // position.
    UpdateSearchResult(m_controller->GetAnalyticsInfo(), sDetectResult(), true);
}

// Passes one analysed frame to the hit tracker and carries its answer to the result list. Most of
// the rule lies in the tracker: a step either opens a row, closes one or changes nothing.
void SmartSearchWidget::UpdateSearchResult(const ImageAnalysisInfo &info, const sDetectResult &result,
                                           bool blForceClip)
{
    if (!m_controller->IsCurEventInfoValid()) {
        return;
    }
    const SSEventInfo &rec = *m_controller->GetCurEventInfoIter();
    const int margin = SSHitTracker::Margin(rec.stop > rec.start, info.analyticsType);
    // The tracker counts in milliseconds from the recording's start: a slider at 5030 in a
    // recording starting at 5000 gives 30000.
    const qint64 position = (m_controller->GetSliderTime() - rec.start) * 1000;
    const SSHitTracker::Step step = m_hits.Update(result.lastTimeMs, !result.objectRects.empty(), blForceClip,
                                                  margin, position, (rec.stop - rec.start) * 1000);
    if (step.kind != SSHitTracker::NONE) {
        UpdateResultList(step.kind == SSHitTracker::OPEN, rec.recordingId, step.timeMs, info);
    }
}

// Opens a row for a new hit or closes the top one. Only the top row can be open, so that is the
// only one a closing step looks at.
void SmartSearchWidget::UpdateResultList(bool blStart, int eventId, qint64 timeMs,
                                         const ImageAnalysisInfo &info)
{
    if ((m_resultsPanel->GetListItemCnt() == 0 && !blStart) || !m_controller->IsCurEventInfoValid()) {
        return;
    }
    const SSEventInfo &rec = *m_controller->GetCurEventInfoIter();
    // Whole seconds only: a hit 2500 ms into a recording that starts at 5000 is listed at 5002.
    const qint64 s = timeMs / 1000 + rec.start;
    if (!blStart) {
        QStandardItem *top = m_resultsPanel->GetTopItem();
        // A row that is already closed keeps its stop time, so closing twice doesn't stretch it.
        if (top && !top->data(SS_ROLE_CLIP_CLOSED).toBool()) {
            top->setData(true, SS_ROLE_CLIP_CLOSED);
            top->setData(int(s), REC_ROLE_STOP_TIME);
            // Counted from the row's own start, which a merge leaves alone, so a clip that was
            // reopened gets its full length.
            top->setData(SecToDurationStr(int(s - top->data(REC_ROLE_START_TIME).toLongLong())),
                         REC_ROLE_DURATION_TEXT);
            UpdateNotifyCnt();
        }
        return;
    }
    // A hit that joins the last clip only reopens that row, so no new row or picture is made.
    if (CheckMergeEventClip(eventId, s, info.analyticsType)) {
        return;
    }
    const BorvDevInfo &camera = m_controller->GetCamInfo();
    const QString entry = m_cameraCmb->GetEntryName();
    auto *item = new QStandardItem;
    QImage frame;
    // The row is added even when no frame can be taken; it then has no picture.
    if (m_controller->GetTrio()->GetSnapshotImage(frame, true) && !frame.isNull()) {
        item->setData(
            QPixmap::fromImage(frame.scaled(SmartSearchDefs::kThumbWidth, SmartSearchDefs::kThumbHeight,
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            Qt::DecorationRole);
    }
    // Rows of the local host carry server 0, also for a camera with a negative id.
    const int server = std::max(0, camera.crvId);
    item->setData(rec.recordingId, REC_ROLE_ID);
    item->setData(1, REC_ROLE_SRC_KIND);
    item->setData(server, REC_ROLE_CRV_ID);
    item->setData(server, REC_ROLE_PLAY_CRV_ID);
    item->setData(camera.id, REC_ROLE_CAM_ID);
    item->setData(camera.id, REC_ROLE_PLAY_CAM_ID);
    item->setData(camera.idOnRec, REC_ROLE_CAM_ID_ON_REC);
    item->setData(camera.idOnRec, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(camera.mountId, REC_ROLE_MOUNT_ID);
    item->setData(QVariant::fromValue(m_cameraCmb->GetCurRegionInfo().param), REC_ROLE_FISHEYE_PARAM);
    item->setData(entry, REC_ROLE_CAM_NAME);
    item->setData(entry, REC_ROLE_DISP_CAM_NAME);
    item->setData(m_controller->GetTrio()->GetMediaInfo().recInfo.folder, REC_ROLE_FOLDER);
    item->setData(rec.name, REC_ROLE_FILE_NAME);
    item->setData(rec.filePrefix, REC_ROLE_DOWNLOAD_NAME);
    item->setData(int(s), REC_ROLE_START_TIME);
    // A new clip counts as one second long until a closing step writes the real stop time and
    // duration.
    item->setData(int(s + 1), REC_ROLE_STOP_TIME);
    item->setData(s - rec.start, REC_ROLE_OFFSET_TIME);
    item->setData(rec.frameCount, REC_ROLE_FRAME_COUNT);
    item->setData(rec.videoType, REC_ROLE_VIDEO_TYPE);
    item->setData(rec.imageWidth, REC_ROLE_RESO_W);
    item->setData(rec.imageHeight, REC_ROLE_RESO_H);
    item->setData(!rec.audioFormat.isEmpty(), REC_ROLE_HAS_AUDIO);
    item->setData(rec.archived, REC_ROLE_LOCKED);
    item->setData(rec.stillRecording, REC_ROLE_RECORDING);
    item->setData(true, REC_ROLE_PLAYABLE);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    item->setData(SSHitTracker::Title(time->GetDateTimeFromUtc(s, true), time->CurrentDateTime().date()),
                  REC_ROLE_START_TEXT);
    item->setData(SecToDurationStr(1), REC_ROLE_DURATION_TEXT);
    item->setData(0, REC_ROLE_EVENT_TYPE);
    item->setData(rec.start, SS_ROLE_REC_START);
    item->setData(true, REC_ROLE_DIRECT_DOWNLOAD);
    item->setData(true, REC_ROLE_SMART_SEARCH);
    item->setData(info.analyticsType, SS_ROLE_DETECT_TYPE);
    // Marks the row as open, so that the next closing step finds it at the top and fills in its
    // end.
    item->setData(false, SS_ROLE_CLIP_CLOSED);
    m_resultsPanel->InsertItem(item);
    UpdateNotifyCnt();
}

// Joins a hit to the last clip when that clip is closed, comes from the same recording and
// detection type, and ends no earlier than the hit begins. With a stop of 5040, a hit at 5038 or
// 5040 joins it and one at 5041 gets its own row.
bool SmartSearchWidget::CheckMergeEventClip(int eventId, qint64 eventStart, int type)
{
    QStandardItem *top = m_resultsPanel->GetTopItem();
    if (!top || m_resultsPanel->GetListItemCnt() < 1 || !top->data(SS_ROLE_CLIP_CLOSED).toBool() ||
        top->data(REC_ROLE_ID).toInt() != eventId ||
        top->data(REC_ROLE_STOP_TIME).toLongLong() < eventStart ||
        top->data(SS_ROLE_DETECT_TYPE).toInt() != type) {
        return false;
    }
    top->setData(false, SS_ROLE_CLIP_CLOSED);
    return true;
}

void SmartSearchWidget::SlotClearSearchEvent(int Row)
{
    // The rows present now count as seen, so changing the list by hand doesn't raise the badge.
    m_seenResults = m_resultsPanel->GetListItemCnt();
    // The clip still being extended is the top row. Its hit is closed along with it, so a later
    // hit begins afresh.
    if (Row == 0) {
        CloseOpenClip();
    }
    UpdateNotifyCnt();
}

// ---- The server log ------------------------------------------------------------------------

void SmartSearchWidget::LogSmartSearch()
{
    const QString source = m_sourceCmb->currentText();
    const BorvDevInfo &camera = m_controller->GetCamInfo();
    const QDate date = m_dateField->GetDate();
    const int type = m_analyticsCmb->GetCurrentData(0).toInt();
    // Starting again with the same source, camera, date and type writes no second entry, which
    // covers pausing and resuming. m_logged is needed for the first search, when the stored values
    // are only defaults.
    if (m_logged && source == m_loggedSource && camera == m_loggedCamera && date == m_loggedDate &&
        type == m_loggedType) {
        return;
    }
    UserLogger::SendLog(kLogType, 0, camera.name, source, SSResultRules::DetectTypeText(type),
                        DateTimeFormatter::Date2String(date));
    m_logged = true;
    m_loggedSource = source;
    m_loggedCamera = camera;
    m_loggedDate = date;
    m_loggedType = type;
}

// ---- What each status shows ----------------------------------------------------------------

void SmartSearchWidget::UpdatePlayerStatus(SMARTSEARCH_STATUS status)
{
    // Stored before the updates below; it is also what OnTick and UpdateSliderTime go by.
    m_status = status;
    const bool searching = status == SS_STATUS_SEARCHING;
    m_playBtn->setVisible(!searching);
    // The pause button is made on first use, so a window that has never searched doesn't create
    // one merely to hide it.
    if (searching || m_pauseBtn) {
        GetPauseButton()->setVisible(searching);
    }
    if (status == SS_STATUS_STOPPED) {
        m_slider->hide();
        ResetViewStatus();
    }
    UpdatePlayerTimeText();
    UpdateTimespanButtons();
}

// Switches the controls in two groups: the playback buttons also stay on during an analysis, while
// everything that would change the search is on only when enabled is true.
void SmartSearchWidget::SetControlPanelUIEnabled(bool enabled)
{
    const bool playback = enabled || m_controller->IsAnanlyzing();
    for (QPushButton *button : {m_playBtn, m_nextBtn, m_prevBtn}) {
        button->setEnabled(playback);
    }
    // Kept in a field as well, because the pause button may not exist yet. The dwell time box
    // below is treated in the same way.
    m_pauseEnabled = playback;
    if (m_pauseBtn) {
        m_pauseBtn->setEnabled(playback);
    }
    for (QWidget *widget : {static_cast<QWidget *>(m_sourceCmb), static_cast<QWidget *>(m_cameraCmb),
                            static_cast<QWidget *>(m_analyticsCmb), static_cast<QWidget *>(m_sensitivityCmb),
                            static_cast<QWidget *>(m_objSizeCmb), static_cast<QWidget *>(m_dateField), static_cast<QWidget *>(m_hourField),
                            static_cast<QWidget *>(m_minuteField), static_cast<QWidget *>(m_secondField),
                            static_cast<QWidget *>(m_gotoBtn), static_cast<QWidget *>(m_settingsBtn)}) {
        widget->setEnabled(enabled);
    }
    m_dwellEnabled = enabled;
    if (m_dwellTimeCmb) {
        m_dwellTimeCmb->setEnabled(enabled);
    }
    for (QAbstractButton *button : GetZoneButtons()) {
        button->setEnabled(enabled);
    }
}

// Opens just the controls needed to choose something else. It has to run after
// SetControlPanelUIEnabled(false), which would switch them off again.
void SmartSearchWidget::UpdateSourcePanel()
{
    m_sourceCmb->setEnabled(true);
    m_cameraCmb->setEnabled(m_cameraCmb->GetCount() > 0);
    m_dateField->setEnabled(m_cameraCmb->isEnabled());
}

void SmartSearchWidget::UpdatePlayerMask()
{
    // Having no camera goes before everything else, then a current recording clears the mask; what
    // remains is a camera without a recording at this position.
    MASK_HINT_TYPE hint = MASK_NO_REC;
    if (m_cameraCmb->GetCount() == 0) {
        hint = MASK_NO_CAM_AVAILABLE;
    } else if (m_controller->IsCurEventInfoValid() && !m_controller->GetEventInfoList().empty()) {
        hint = MASK_BLANK;
    }
    m_controller->GetTrio()->ShowMask(hint);
}

void SmartSearchWidget::StopVideo()
{
    m_controller->StopVideo();
}

void SmartSearchWidget::ResetViewStatus()
{
    m_controller->ResetViewStatus();
}

// ---- Position --------------------------------------------------------------------------------

qint64 SmartSearchWidget::GetPlayerCurrentTimeMs() const
{
    // 0 means no usable position. It lies before any real day, so callers can compare it without a
    // separate test.
    if (!m_controller->IsCurEventInfoValid() || m_controller->IsPlayerChanging()) {
        return 0;
    }
    const qint64 recStartMs = m_controller->GetCurEventInfoIter()->start * 1000;
    const qint64 played =
        m_controller->GetTrio()->GetPlayerCurrentTime(QDateTime::currentMSecsSinceEpoch()) + recStartMs;
    // A recording may begin before midnight. One that starts 60 seconds early and has played for
    // 20 would lie on the day before, so the start of the day is returned.
    return std::max(played, m_dayStart * 1000);
}

void SmartSearchWidget::UpdateSliderTime()
{
    const qint64 t = GetPlayerCurrentTimeMs() / 1000;
    // A position outside the day, such as the 0 of a changing player, leaves the last slider time
    // as it was.
    if (t >= m_dayStart && t <= m_dayEnd) {
        m_controller->SetSliderTime(t);
    }
    // While the user holds the handle only the drawing is skipped, so it isn't pulled away; the
    // controller's time has already been updated above.
    if (m_sliderHeld) {
        return;
    }
    const bool outside = t < m_dayStart || t > m_dayEnd;
    // Only a stopped window hides the slider. In the other states it stays at the last good time
    // until the player reports one again.
    if (outside && m_status == SS_STATUS_STOPPED) {
        m_slider->hide();
        return;
    }
    m_slider->show();
    m_slider->SetValue(GetSliderValue(m_controller->GetSliderTime()));
}

void SmartSearchWidget::UpdatePlayerTimeText()
{
    auto *view = qobject_cast<BorvPlaybackView *>(m_controller->GetView());
    BorvPlayerTimeLabel *label = view ? view->GetPlayerTimeLabel() : nullptr;
    if (!label) {
        return;
    }
    // Without recordings or with a stopped player there is no moment to show, so the label goes
    // back to its default text.
    if (m_controller->GetEventInfoList().empty() || m_controller->IsPlayerStop()) {
        label->ShowDefaultText();
        return;
    }
    label->SetTime(GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(m_controller->GetSliderTime(), true));
}

// ---- The result list's badge -----------------------------------------------------------------

void SmartSearchWidget::UpdateNotifyCnt()
{
    const int rows = m_resultsPanel->GetListItemCnt();
    // Rows count as seen while the panel is open, so the badge tells only of those added after it
    // was last visible.
    if (m_resultsPanel->isVisible()) {
        m_seenResults = rows;
    }
    if (rows <= m_seenResults) {
        if (m_badge) {
            m_badge->hide();
        }
        return;
    }
    // With 130 rows of which 10 were seen, 120 are new and the badge shows 100. The cap matters
    // because the number also selects the picture.
    const int count = std::min(rows - m_seenResults, SmartSearchWidgetRunFile::kBadgeMax);
    const QString image = GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::NTF_NUM).arg(count);
    QWidget *badge = GetBadge();
    badge->setStyleSheet(QStringLiteral("QWidget{border-image:url(") + image + QStringLiteral(");}"));
    // Placed again on each update, as the panel's width or the button's position may have changed
    // since the last one.
    badge->move(m_playPanel->width() - 30, m_resultsBtn->y() - 2);
    badge->show();
    badge->raise();
}
