// The recording index of the smart-search window: the servers and cameras it may search, the
// opener the timeline app uses, the chosen camera's record, its month of recording days and the
// day's recordings read from the server and kept current, the shape of the selected day and the
// advanced settings taken back from their window. The readers of the replies are SSRecIndex's.

#include "apps/smartsearch/SmartSearchWidget.h"

#include <QCursor>

#include <algorithm>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSRecIndex.h"
#include "apps/smartsearch/SSViewTrio.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/Privilege.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace SmartSearchWidgetRecIndexFile {

constexpr int kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kOperMount = Privilege::PRIV_OPER_MOUNT_RECORDING;
constexpr int kStatusUnrecognized = 8;
// Tested as a bit of the camera's privilege: a value of 3 passes, a value of 1 leaves the camera
// out of the list.
constexpr int kPrivPlayback = 2;

// Used with stable sorts, so entries with equal names keep the order the source list gave them.
bool ByName(const BorvDevInfo &a, const BorvDevInfo &b)
{
    return a.name < b.name;
}

const char kCameraApi[] = "BORV.Vantory.Camera";
const char kPickerApi[] = "BORV.Vantory.RecordingPicker";

// The owner guard of a day request: why the day is loaded.
class SSLoadDayInfo : public Destructible
{
public:
    // The flag travels with the request as its owner object and comes back to LoadDayCallback, so
    // each reply is handled for the reason its own request was sent.
    explicit SSLoadDayInfo(CGI_CALLBACK_FLAG why) : flag(why) {}
    CGI_CALLBACK_FLAG flag;
};

// The method's type is deduced, so one helper wraps each of the window's reply handlers whatever
// its exact signature.
template <typename Method>
QSharedPointer<BorvWebApiCallback> Callback(SmartSearchWidget *window, Method method)
{
    return QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<SmartSearchWidget>(window, method));
}

}  // namespace SmartSearchWidgetRecIndexFile

using namespace SmartSearchWidgetRecIndexFile;

// Creates the window, hands it the camera and start time, and only then shows it. Null comes back
// when there is no window manager or when CreateApp yields nothing of this window type.
SmartSearchWidget *SmartSearchWidget::OpenSamrtSearchApp(QWidget *parent, const BorvDevInfo &camera,
                                                         qint64 startTime)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    // The screen under the mouse cursor is preferred; the parent's window is asked only when that
    // gives none. The screen may still be null when CreateApp is called.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    if (!screen && parent) {
        if (BorvAppWindow *anchor = GetAppWindow(parent)) {
            screen = anchor->GetScreen();
        }
    }
    auto *window = qobject_cast<SmartSearchWidget *>(windows->CreateApp(screen, APP_SMART_SEARCH, 0, parent));
    if (!window) {
        return nullptr;
    }
    window->SetSeekInfo(camera, startTime);
    window->Show(nullptr);
    return window;
}

void SmartSearchWidget::SetSeekInfo(const BorvDevInfo &camera, qint64 startTime)
{
    // A negative server id counts as 0, the data value of the local host entry that
    // UpdateCrvSource adds.
    const int source = std::max(0, camera.crvId);
    if (m_sourceCmb->GetCurrentData(0).toInt() != source) {
        m_sourceCmb->SelectByData(source, m_sourceCmb->currentIndex());
    }
    m_cameraCmb->SetCurIdxByKey(QVariant::fromValue(camera), true);
    // Any value from 0 up is a pending request. ChangeCamera picks the date from it,
    // LoadDayCallback seeks to it and then sets it back to -1.
    m_requestedStart = startTime;
}

// First step of a camera change. The old playback is stopped before the new camera's record is
// asked for; the rest follows from the reply, through LoadCamDataDone and ChangeCamera.
void SmartSearchWidget::BeforeChangeCamera()
{
    // An empty camera list left the cell stopped with "No camera available." and the panels
    // disabled when it came out empty (UpdateCamSource), and nothing can play without a camera:
    // stopping the cell again would only pass it through another mask and back.
    if (m_cameraCmb->GetCount() == 0) {
        LoadCamData();
        return;
    }
    SetControlPanelUIEnabled(false);
    StopVideo();
    m_controller->ShowAnalyticsPanel(false);
    LoadCamData();
}

// Asks the server for the chosen camera's record. Both early exits clear m_busy and reopen the
// source panel, because no reply will come to do it.
void SmartSearchWidget::LoadCamData()
{
    if (m_cameraCmb->GetCount() == 0) {
        // Nothing to read: the window stays stopped with "No camera available.".
        m_busy = false;
        UpdateSourcePanel();
        UpdatePlayerMask();
        return;
    }
    const BorvDevInfo camera = m_cameraCmb->GetCurrentKey().value<BorvDevInfo>();
    const int request = SendWebApi(QString::fromLatin1(kCameraApi), QStringLiteral("List"), 8, 0,
               SSRecIndex::CameraListParams(camera.id), QSharedPointer<Destructible>(),
               Callback(this, &SmartSearchWidget::LoadCamDataDone), QList<std::string>(), nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
    if (request == 0) {
        // Not sent (no server to ask): the camera and date stay open to another choice.
        m_busy = false;
        UpdateSourcePanel();
        UpdatePlayerMask();
        return;
    }
    // Shown only once the request is really under way; LoadCamDataDone takes it off again with
    // SlotUnmask.
    m_controller->GetTrio()->ShowMask(MASK_LOADING);
}

// ChangeCamera runs after a failed reply too, so the days still load. The record is then null, and
// BuildMediaInfo works with the fallbacks it passes for the port and folder.
void SmartSearchWidget::LoadCamDataDone(bool blApiSuccess, const Json::Value &jsonData, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    SlotUnmask();
    // Cleared before the reply is looked at, so a failure can't leave the previous camera's folder
    // and port to be used with the new camera.
    m_camRecord = Json::Value();
    if (!blApiSuccess) {
        BorvMsgWidget::ShowErrorMsgBox(this, jsonData);
    } else {
        const Json::Value &cameras = VTRYJson::MemberOrNull(jsonData, "cameras");
        if (cameras.isArray() && !cameras.empty() && cameras[0].isObject()) {
            m_camRecord = cameras[0];
        }
    }
    ChangeCamera();
}

void SmartSearchWidget::ChangeCamera()
{
    // The camera's month of recording days goes into the picker: made before the date moves, so
    // that a move is reported as the picker reports a pick.
    m_dateField->GetDatePicker();
    ResetViewStatus();
    // The controller must know the new camera before SlotLoadMonth, which takes the camera from
    // there and not from the combo box.
    SetCamInfo(m_cameraCmb->GetCurrentKey().value<BorvDevInfo>());
    // The date moves before the two loads below, since the month is read for the page the picker
    // shows and the day for the date in the field.
    if (m_requestedStart >= 0) {
        m_dateField->SetDate(GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(m_requestedStart, true).date());
    }
    SlotLoadMonth();
    LoadDay(CCF_CHANGE_LAYOUT);
}

// Reads which days of the shown calendar page have recordings. A pending request and its timer are
// dropped first, so one month request at most is open and its reply belongs to the latest page
// asked for.
void SmartSearchWidget::SlotLoadMonth()
{
    const BorvDevInfo &camera = m_controller->GetCamInfo();
    if (camera.id == 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Failed to load month because null Device Id");
        return;
    }
    if (m_monthReq) {
        AbortReq(m_monthReq);
        m_monthReq = 0;
    }
    if (m_monthTimer) {
        killTimer(m_monthTimer);
        m_monthTimer = 0;
    }
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // Midnight of the page's first date. The time zone offset sent along is taken for this same
    // moment, as it can differ between months.
    const QDateTime first(m_dateField->GetDatePicker()->GetFirstDate(), QTime(0, 0));
    const qint64 firstDay = time->GetUtcInSecFromDateTime(first, true);
    m_monthReq =
        SendWebApi(QString::fromLatin1(kPickerApi), QStringLiteral("SearchAvaiDate"), 1, 0,
                   SSRecIndex::MonthParams(camera, firstDay, time->GetTimezoneOffsetMinutes(first, true)),
                   QSharedPointer<Destructible>(), Callback(this, &SmartSearchWidget::LoadMonthCallback),
                   QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Entry i of the reply stands for the page's first date plus i days: with a page starting on 1
// March, a true value at index 4 enables 5 March.
void SmartSearchWidget::ApplyMonth(const Json::Value &reply)
{
    QVector<bool> days;
    qint64 firstDay = 0;
    if (!SSRecIndex::ReadMonth(reply, &days, &firstDay)) {
        return;
    }
    BorvDatePicker *calendar = m_dateField->GetDatePicker();
    const QDate first = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(firstDay, true).date();
    if (first != calendar->GetFirstDate()) {
        // The reply of a page no longer shown.
        return;
    }
    // Everything is disabled first, so a day whose recordings are gone since the last reload can't
    // stay selectable.
    calendar->DisableAllDates();
    for (int i = 0; i < days.size(); ++i) {
        if (days[i]) {
            calendar->AddEnabledDate(first.addDays(i));
        }
    }
    // Lets timerEvent work again after CheckNextDate turned the page: the next tick of a search
    // then finds the new month's days.
    m_monthSwitching = false;
}

// The reload timer is started after success and failure alike, so a failed month is asked for
// again after kMonthReloadMs.
void SmartSearchWidget::LoadMonthCallback(bool blApiSuccess, const Json::Value &jsonData, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (blApiSuccess) {
        ApplyMonth(jsonData);
    } else {
        ShowLoadError(jsonData, false);
    }
    m_monthReq = 0;
    RestartTimer(m_monthTimer, kMonthReloadMs);
}

void SmartSearchWidget::SlotDateSelected(QDate SelectDate)
{
    const qint64 midnight =
        GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(QDateTime(SelectDate, QTime(0, 0)), true);
    // m_dayStart is the midnight of the day last loaded, so picking that same day again neither
    // stops the playback nor sends a request.
    if (midnight == m_dayStart) {
        return;
    }
    SetControlPanelUIEnabled(false);
    StopVideo();
    m_controller->ShowAnalyticsPanel(false);
    LoadDay(CCF_SELECT_DATE);
}

// Loads the recordings of the date in the field. CCF_REFRESH_DAY works quietly: the list stays in
// view, without mask or busy state. With any other flag the list is emptied and the window is busy
// until the seek after the reply.
void SmartSearchWidget::LoadDay(CGI_CALLBACK_FLAG flag)
{
    // An older request is aborted so that its late reply can't put another day's or camera's
    // recordings into the list.
    if (m_dayReq) {
        AbortReq(m_dayReq);
        m_dayReq = 0;
    }
    if (m_dayTimer) {
        killTimer(m_dayTimer);
        m_dayTimer = 0;
    }
    const BorvDevInfo camera = m_cameraCmb->GetCurrentKey().value<BorvDevInfo>();
    if (camera.id == 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Load day failed because null Id");
        // No request is sent without a camera, so the steps that normally follow the reply are run
        // here at once.
        SeekAfterDayLoaded(flag, {0, false});
        return;
    }
    if (flag != CCF_REFRESH_DAY) {
        m_controller->ClearRecData();
        DrawTimelineBar();
    }
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QDate date = m_dateField->GetDate();
    // Both ends are converted from their own midnight instead of adding 86400 seconds, because a
    // day with a clock change lasts 82800 or 90000 seconds.
    m_dayStart = time->GetUtcInSecFromDateTime(QDateTime(date, QTime(0, 0)), true);
    m_dayEnd = time->GetUtcInSecFromDateTime(QDateTime(date.addDays(1), QTime(0, 0)), true);
    // Reads the m_dayStart and m_dayEnd set just above, so it can't move before them.
    CheckDaylightSaving();
    ChangeTimespan(m_timespan);
    if (flag != CCF_REFRESH_DAY) {
        // Makes timerEvent ignore its timers until the reply has been handled. SeekEvent clears it
        // again, either directly or through SeekVideoDone.
        m_busy = true;
        m_controller->GetTrio()->ShowMask(MASK_LOADING);
    }
    m_dayReq = SendWebApi(QString::fromLatin1(kPickerApi), QStringLiteral("EnumInterval"), 1, 0,
                          SSRecIndex::DayParams(camera, m_dayStart, m_dayEnd),
                          QSharedPointer<Destructible>(new SSLoadDayInfo(flag)),
                          Callback(this, &SmartSearchWidget::LoadDayCallback), QList<std::string>(), nullptr,
                          BorvWebApi::REDIRECT_NONE, false, false);
}

// Takes in the day's recordings. A refresh tries to keep the current position; any other load also
// reloads the month and seeks to the requested time or the start of the day.
void SmartSearchWidget::LoadDayCallback(bool blApiSuccess, const Json::Value &jsonData,
                                        const Json::Value &jsonParam, QSharedPointer<Destructible> owner)
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "LoadDayCallback: blApiSuccess = %d", int(blApiSuccess));
    const auto *info = dynamic_cast<const SSLoadDayInfo *>(owner.data());
    // An owner of another type, or none, is handled as a layout change, which takes the full path
    // and not the quiet one.
    const CGI_CALLBACK_FLAG flag = info ? info->flag : CCF_CHANGE_LAYOUT;
    // The camera list is taken from the request's own parameters, so the reply is read against
    // what was asked.
    const Json::Value &content = VTRYJson::MemberOrNull(jsonParam, "content");
    if (flag == CCF_REFRESH_DAY) {
        m_dayReq = 0;
        if (blApiSuccess) {
            m_refreshErrorShown = false;
            LoadRecData(content, jsonData, true);
            // Only a stopped window seeks again after a refresh. A playing, paused or searching
            // one keeps its place, which LoadRecData has carried over to the new list.
            if (m_status == SS_STATUS_STOPPED) {
                SeekAfterDayLoaded(CCF_REFRESH_DAY, {0, false});
                m_requestedStart = -1;
            }
            return;
        }
        ShowLoadError(jsonData, true);
        SeekAfterDayLoaded(CCF_REFRESH_DAY, {0, false});
        m_requestedStart = -1;
        return;
    }
    SlotLoadMonth();
    m_dayReq = 0;
    if (blApiSuccess) {
        m_refreshErrorShown = false;
        LoadRecData(content, jsonData, false);
        // With a requested start of 5000 the seek goes there; with -1 it goes to the day's
        // midnight.
        const SSSeekInfo seek{m_requestedStart >= 0 ? m_requestedStart : m_dayStart, true};
        MoveTimeScrollPage();
        SeekAfterDayLoaded(flag, seek);
    } else {
        ShowLoadError(jsonData, false);
        SeekAfterDayLoaded(flag, {0, false});
    }
    // The requested start serves one load only; the next day chosen begins at its midnight again.
    m_requestedStart = -1;
}

// Only refreshes set m_refreshErrorShown, and the next successful day load clears it. Callers that
// pass false for refresh get a box for each failure.
void SmartSearchWidget::ShowLoadError(const Json::Value &reply, bool refresh)
{
    // A refresh that keeps failing would open a box every minute: it says so once.
    if (refresh && m_refreshErrorShown) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "The refresh of the day failed again");
        return;
    }
    m_refreshErrorShown = m_refreshErrorShown || refresh;
    BorvMsgWidget::ShowErrorMsgBox(this, reply);
}

// Common end of a day load, also used when the load failed or no camera was there to ask for.
// Seeking comes first because the mask depends on the current recording it leaves behind.
void SmartSearchWidget::SeekAfterDayLoaded(CGI_CALLBACK_FLAG flag, const SSSeekInfo &seek)
{
    SeekEvent(seek, false);
    if (flag != CCF_REFRESH_DAY) {
        // Set after the seek above, so it concerns the next seek that starts a play: SeekVideoDone
        // then clears this flag instead of setting m_searched.
        m_skipFirstSeek = true;
    }
    UpdatePlayerMask();
    UpdateTimespanButtons();
    RestartTimer(m_dayTimer, kDayRefreshMs);
}

// Swaps in the new list while keeping the current and next recordings where possible. The two
// iterators point into the list, so they have to be set again after each swap.
void SmartSearchWidget::LoadRecData(const Json::Value &cameraList, const Json::Value &reply, bool keep)
{
    using EventList = SmartSearchViewController::EventList;
    EventList &old = m_controller->GetEventInfoList();
    // The marks are taken from the old list before it is replaced, since its iterators can't be
    // used to find anything afterwards.
    const SSRecIndex::Mark current = SSRecIndex::MarkOf(old, m_controller->GetCurEventInfoIter());
    const SSRecIndex::Mark next = SSRecIndex::MarkOf(old, m_controller->GetNextEventInfoIter());
    SSRecIndex::Day day =
        SSRecIndex::ReadDay(cameraList, reply, m_controller->GetCamInfo().id, m_controller->GetCamInfo().name,
                            m_dayStart, m_dayEnd);
    // Indexes into the new list, where -1 means no such recording. Indexes stay usable across the
    // move below.
    QPair<int, int> kept(-1, -1);
    if (keep) {
        kept = SSRecIndex::KeepPosition(day.recordings, current, next);
    }
    old = std::move(day.recordings);
    m_controller->GetEventMapList() = day.spans;
    // A lost position becomes end(), which the rest of the window reads as no current recording.
    m_controller->GetCurEventInfoIter() = kept.first >= 0 ? old.begin() + kept.first : old.end();
    m_controller->GetNextEventInfoIter() = kept.second >= 0 ? old.begin() + kept.second : old.end();
    DrawTimelineBar();
}

void SmartSearchWidget::SetCamInfo(const BorvDevInfo &camera)
{
    if (m_view) {
        m_view->ShowInfoBar(true);
    }
    // The cast gives null for a null view and for a view of another kind, and neither has a time
    // label to reset.
    if (auto *playback = qobject_cast<BorvPlaybackView *>(m_view)) {
        if (BorvPlayerTimeLabel *label = playback->GetPlayerTimeLabel()) {
            label->ShowDefaultText();
        }
    }
    m_controller->SetCamInfo(camera);
}

void SmartSearchWidget::UpdateCrvSource(bool)
{
    // Signals stay blocked while the list is emptied and refilled, so handlers don't run for
    // half-built contents. The earlier blocking state is put back at the end, not simply false, in
    // case a caller had blocked it already.
    const bool blocked = m_sourceCmb->blockSignals(true);
    m_sourceCmb->clear();
    // The value 0 stands for this server throughout: UpdateCamSource reads the local source for
    // it, and BuildMediaInfo uses it as the server id.
    m_sourceCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_local_host), 0);
    const QMap<int, BorvServerInfo> servers = GlobalStore::GetServerList()->GetRecServMap();
    for (const BorvServerInfo &server : servers) {
        // Only servers with status 0 are offered.
        if (server.GetStatus() == 0) {
            m_sourceCmb->addItem(server.GetName(), server.GetCrvId());
        }
    }
    m_sourceCmb->SelectByData(0, 0);
    m_sourceCmb->blockSignals(blocked);
}

// Rebuilds the camera list of the chosen source: ordinary cameras by name, then fisheye cameras,
// then the mounts with their cameras. An empty result stops the window; otherwise the default row
// is selected and the box enabled.
void SmartSearchWidget::UpdateCamSource(bool)
{
    m_cameraCmb->ClearItem();
    m_cameraCmb->setEnabled(false);
    m_cameraCmb->ShowDefaultText();

    const int source = m_sourceCmb->GetCurrentData(0).toInt();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // An id that is not in the map gives a default-built source instead of an error.
    const BorvSrcInfo set = source == 0 ? sources->GetLocalSrc() : sources->GetRecSrcMap().value(source);
    // Deleted cameras are listed as well, sorted in among the others by name.
    QList<BorvDevInfo> cameras = set.cameras + set.deletedCameras;

    // Without this right the list stays empty, and the window goes the way of a source without
    // cameras.
    if (PrivUtils::IsOperAllow(SmartSearchWidgetRecIndexFile::kOperPlay)) {
        std::stable_sort(cameras.begin(), cameras.end(), ByName);
        QList<BorvDevInfo> fisheyes;
        for (BorvDevInfo camera : cameras) {
            if (camera.camStatus == kStatusUnrecognized || !(camera.privilege & kPrivPlayback)) {
                continue;
            }
            // A local camera is its own recording camera. The id is filled in here because the
            // result rows copy idOnRec.
            if (camera.crvId == 0) {
                camera.idOnRec = camera.id;
            }
            if (camera.stmFisheyeType != 0) {
                fisheyes.append(camera);
            } else {
                m_cameraCmb->AddCamItem(camera, true, true);
            }
        }
        // Added after the ordinary cameras and collapsed at once, so their sub-entries don't push
        // the rest out of view.
        for (const BorvDevInfo &camera : fisheyes) {
            m_cameraCmb->AddCamItem(camera, true, true);
            m_cameraCmb->SetItemCollapse(camera);
        }
        // Mounts are listed only under the local source, and only with the mount right.
        if (source == 0 && PrivUtils::IsOperAllow(kOperMount)) {
            QList<BorvSrcInfo> mounts = sources->GetMountSrcMap().values();
            std::stable_sort(mounts.begin(), mounts.end(),
                             [](const BorvSrcInfo &a, const BorvSrcInfo &b) { return a.name < b.name; });
            for (const BorvSrcInfo &mount : mounts) {
                if (mount.status != 0) {
                    continue;
                }
                // The group row carries just a name, a status and the mount id. It is added with
                // false where camera rows pass true.
                BorvDevInfo group(mount.name);
                group.camStatus = 1;
                group.mountId = mount.id;
                m_cameraCmb->AddCamItem(group, false, true);
                QList<BorvDevInfo> mounted = mount.cameras;
                std::stable_sort(mounted.begin(), mounted.end(), ByName);
                for (BorvDevInfo camera : mounted) {
                    camera.camStatus = 1;
                    // The mount id stays with the camera from here on: BuildMediaInfo and the
                    // result rows both copy it.
                    camera.mountId = mount.id;
                    m_cameraCmb->AddCamItem(camera, true, true);
                }
                m_cameraCmb->SetItemCollapse(group);
            }
        }
    }

    // Also reached when each camera was filtered out above. The old playback is stopped because
    // its camera is no longer on offer.
    if (m_cameraCmb->GetCount() == 0) {
        StopVideo();
        m_controller->ShowAnalyticsPanel(false);
        ResetDefault();
        SetControlPanelUIEnabled(false);
        // Must follow the call above, which disables the source box too: the user needs that box
        // to choose another server.
        UpdateSourcePanel();
        UpdatePlayerStatus(SS_STATUS_STOPPED);
        UpdatePlayerMask();
        return;
    }
    // The first camera row (a mount group above every camera is no camera to search).
    m_cameraCmb->SetCurrentIndex(m_cameraCmb->GetDefaultIndex(), false);
    m_cameraCmb->setEnabled(true);
}

// Recomputes the length of the day and the hour of its clock change, and passes both to the hour
// field. It relies on LoadDay having set the two ends of the day.
void SmartSearchWidget::CheckDaylightSaving()
{
    m_dayHours = SSWindowRules::DayHours(m_dayStart, m_dayEnd);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    m_dstHour = SSWindowRules::DaylightSavingHour(m_dayStart, m_dayEnd, m_dstHour, [time](qint64 t) {
        return time->GetDateTimeFromUtc(t, true).time().hour();
    });
    m_hourField->SetDaylightSave(m_dayHours, m_dstHour);
}

void SmartSearchWidget::SlotApplyAdvSettings(const SSAdvSettings &AdvSettings)
{
    m_advSettings = AdvSettings;
    // The end is kept as one UTC time: midnight of the end date plus the seconds into it. An
    // endTime of 28800 gives 08:00 on a day without a clock change.
    m_advEndTime = GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(QDateTime(AdvSettings.endDate, QTime(0, 0)),
                                                                       true) +
                   AdvSettings.endTime;
}
