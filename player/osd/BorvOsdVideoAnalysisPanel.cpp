/*
 * Draws video-analysis results over the player's picture and, in edit modes, passes mouse and key
 * input to the shapes being edited. Five elements do the drawing; the panel hands them modes,
 * tasks, input and results. Results arrive from a live stream or an imported recording, wait in a
 * list kept in frame order, and are applied by a timer that compares them with the player's
 * picture time. Live results leave the list once their time has passed, recorded ones stay so that
 * playback can jump back. Import has to precede StartWebSocket, which needs the ids and a view
 * mode.
 */
#include "player/osd/BorvOsdVideoAnalysisPanel.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <climits>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "media/MediaUtils.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/OsdPaintGate.h"
#include "player/osd/VAElementBoundingBox.h"
#include "player/osd/VAElementIntrusionDetection.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementObjSize.h"
#include "player/osd/VASettingForm.h"
#include "player/view/BorvViewUtils.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAClock.h"
#include "widget/analytics/VAUtils.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace BorvOsdVideoAnalysisPanel_cpp {

// A missing OSD panel counts as not live.
bool PlaysLive(BorvOsdPanel *osd)
{
    return osd && BorvViewUtils::GetMediaPlayerMode(osd->GetViewType()) == MEDIA_PLAYER_MODE_LIVEVIEW;
}

// The clock of the OSD panel's player.
class PlayerClock : public BorvOsdVideoAnalysisPanel::VideoClock
{
public:
    // Keeps the OSD panel rather than the player and asks for the player on each call, so a player
    // that is absent or exchanged is noticed. Instances live on the stack for a single query.
    explicit PlayerClock(BorvOsdPanel *osd) : m_osd(osd) {}
    qint64 GetLastVideoOutPts() const override
    {
        const BorvPlayer *player = m_osd ? m_osd->GetPlayer() : nullptr;
        // A negative value tells GetPtsMs that no picture time is known and makes it use the
        // player's current time.
        return player ? player->GetLastVideoOutPts() : -1;
    }
    qint64 GetPlayerCurrentTime(qint64 nowMs) const override
    {
        const BorvPlayer *player = m_osd ? m_osd->GetPlayer() : nullptr;
        return player ? player->GetPlayerCurrentTime(nowMs) : 0;
    }
    int GetPlayerStatus() const override
    {
        const BorvPlayer *player = m_osd ? m_osd->GetPlayer() : nullptr;
        return player ? static_cast<int>(player->GetPlayerStatus()) : 0;
    }

private:
    BorvOsdPanel *m_osd;
};

}  // namespace BorvOsdVideoAnalysisPanel_cpp



BorvOsdVideoAnalysisPanel::BorvOsdVideoAnalysisPanel(BorvOsdPanel *osd)
    : QWidget(osd), BorvOsdFeatureBase(QStringLiteral("VideoAnalysis")), m_osd(osd)
{
    m_peopleCount = new VAElementPeopleCount(this, BorvOsdVideoAnalysisPanel_cpp::PlaysLive(osd));
    m_multiRegion = new VAElementMuitiRegion(this);
    m_intrusion = new VAElementIntrusionDetection(this);
    m_objSize = new VAElementObjSize(this);
    m_boundingBox = new VAElementBoundingBox(this);
    // The order matters: the first visible element that handles a mouse event keeps it from the
    // later ones, and later elements are painted over earlier ones, so the bounding boxes end up
    // on top.
    m_elements = {m_peopleCount, m_multiRegion, m_intrusion, m_objSize, m_boundingBox};
    // Called directly because SetPanelMode skips an unchanged mode. This way the elements, mouse
    // tracking and mouse transparency get their first values whatever m_mode starts with.
    ApplyPanelMode(VA_PANEL_MODE_NONE);
    for (VAElementBase *element : m_elements) {
        m_revertables.AddRevertable(element);
    }
    connect(m_objSize, &VAElementObjSize::SigObjectSizeChanged, this, &BorvOsdVideoAnalysisPanel::SigObjectSizeChanged);
    connect(m_peopleCount, &VAElementPeopleCount::SigGrpPanelVisibleUpdated, this,
            &BorvOsdVideoAnalysisPanel::SigGrpPanelVisibleUpdated);
    for (VAElementBase *element : m_elements) {
        // Left out of painting while nothing showed (paintEvent): back as an element shows.
        connect(element, &VAElementBase::SigShown, this, [this] {
            setUpdatesEnabled(true);
            CheckOsdPainting();
        });
    }
    m_resultTimer = new QTimer(this);
    m_resultTimer->setInterval(kExtractIntervalMs);
    connect(m_resultTimer, &QTimer::timeout, this, &BorvOsdVideoAnalysisPanel::SlotExtractLastResult,
            Qt::UniqueConnection);
    // Keys reach a widget only while it has the focus; a click on the panel gives it, so that
    // keyPressEvent can serve the drag that the click began.
    setFocusPolicy(Qt::ClickFocus);
    if (osd && osd->GetPlayer()) {
        // Results due at the first picture are applied at once instead of at the next timer tick.
        connect(osd->GetPlayer(), &BorvPlayer::SigFirstFrameDisplayed, this,
                &BorvOsdVideoAnalysisPanel::SlotExtractLastResult);
    }
    // Shown by the player once its video shows.
    hide();
}

BorvOsdVideoAnalysisPanel::~BorvOsdVideoAnalysisPanel()
{
    // The notifier knows this panel as an owner and the clock holds a callback that captures it;
    // both have to be released before the object goes.
    SlotStopWebSocket();
}

// ---- modes and task ---------------------------------------------------------------------

void BorvOsdVideoAnalysisPanel::SetPanelMode(VA_PANEL_MODE mode)
{
    if (mode != m_mode) {
        ApplyPanelMode(mode);
    }
}

void BorvOsdVideoAnalysisPanel::ApplyPanelMode(VA_PANEL_MODE mode)
{
    m_mode = mode;
    for (VAElementBase *element : m_elements) {
        element->SetMode(mode);
    }
    if (mode == VA_PANEL_MODE_EDIT_PEOPLE_COUNTING || mode == VA_PANEL_MODE_VIEW_PEOPLE_COUNTING) {
        m_peopleCount->UpdatePPL();
    }
    const bool edit = VAUtils::IsEditPanelMode(mode);
    setMouseTracking(edit);
    // Outside the edit modes mouse events pass through to the widgets beneath. In edit modes the
    // panel takes them, and tracking delivers moves without a pressed button, which the hover
    // cursor needs.
    setAttribute(Qt::WA_TransparentForMouseEvents, !edit);
    update();
}

void BorvOsdVideoAnalysisPanel::ShowObjectSizeEdit()
{
    SetPanelMode(VA_PANEL_MODE_EDIT_OBJECT_SIZE);
}

void BorvOsdVideoAnalysisPanel::UpdateVAElementVisibility(IVA_ANALYZE_TYPE type, bool edit)
{
    VA_PANEL_MODE mode;
    // Remembered beyond this call: CreatePeopleCountingResultBeforeFirst does nothing unless the
    // task counts people.
    m_peopleCountingTask = VAUtils::IsPeopleCountingType(type);
    if (m_peopleCountingTask) {
        mode = edit ? VA_PANEL_MODE_EDIT_PEOPLE_COUNTING : VA_PANEL_MODE_VIEW_PEOPLE_COUNTING;
    } else if (type == 8) {
        mode = edit ? VA_PANEL_MODE_EDIT_INTRUSION : VA_PANEL_MODE_VIEW_INTRUSION;
    } else {
        mode = edit ? VA_PANEL_MODE_EDIT_MULTI_REGION : VA_PANEL_MODE_VIEW_MULTI_REGION;
    }
    SetPanelMode(mode);
    if (!m_peopleCountingTask && type != 8) {
        m_multiRegion->SetMdMode(type == 1);
    }
    // Edit modes show no live results, and StartWebSocket refuses them as well. A view mode leaves
    // a running stream alone.
    if (VAUtils::IsEditPanelMode(mode)) {
        SlotStopWebSocket();
    }
}

void BorvOsdVideoAnalysisPanel::Import(const Json::Value &task, bool edit, int displayInfo)
{
    // The value -1 means that the caller has no choice of its own, so the task's setting applies,
    // or 0 when it has none.
    if (displayInfo == -1) {
        displayInfo = JsonIn(task, "people_display_info", 0);
    }
    // The mode is settled before the elements import the task, so each of them already knows it
    // when its data arrives.
    UpdateVAElementVisibility(JsonIn(task, "analyze_type", -1), edit);
    m_multiRegion->UpdateStdPoint();
    m_crvId = JsonIn(task, "owner_crv_id", -2);
    m_cameraId = JsonIn(task, "camera_id", 0);
    m_taskId = JsonIn(task, "id", 0);
    for (VAElementBase *element : m_elements) {
        element->Import(task, displayInfo);
    }
}

Json::Value BorvOsdVideoAnalysisPanel::Export()
{
    Json::Value result;
    for (VAElementBase *element : m_elements) {
        result = VTRYJson::Apply(std::move(result), element->Export(), false);
    }
    return result;
}

void BorvOsdVideoAnalysisPanel::BindSettingForm(VASettingForm *form)
{
    if (!form) {
        return;
    }
    // The form is the sender and the panel the context of each connection, so the captured form
    // pointer is alive whenever a lambda runs. Bind a form only once: connections to lambdas are
    // not checked for duplicates, and a second call would run each handler twice.
    connect(form, &VASettingForm::SigRegionTypeCmbChanged, this, [this, form]() {
        if (form->GetRegionType() != m_multiRegion->GetRegionType()) {
            m_multiRegion->SetRegionType(static_cast<VA_REGION_TYPE>(form->GetRegionType()));
        }
        // Sent after any change of type, and also when the type turned out to be the same.
        m_multiRegion->SetRegionCount(form->GetRegionNumber());
    });
    connect(form, &VASettingForm::SigRegionCountCmbChanged, this,
            [this, form]() { m_multiRegion->SetRegionCount(form->GetRegionNumber()); });
    connect(form, &VASettingForm::SigPeopleModeCmbChanged, this, [this, form]() { SetPeopleMode(form->GetPeopleMode()); });
    connect(form, &VASettingForm::SigFenceDirCmbChanged, this,
            [this, form]() { m_intrusion->SetFenceDirection(form->GetFenceDirection()); });
    connect(form, &VASettingForm::SigDisplayInfoMsfChanged, this, [this, form]() { SetDisplayInfo(form->GetDisplayInfo()); });
    connect(form, &VASettingForm::SigPeopleDispPosChanged, this, [this, form]() {
        // The value is stored first, then UpdatePanelPos is asked to act on it.
        m_peopleCount->SetPanelPosValue(form->GetPeopleCountPos());
        m_peopleCount->UpdatePanelPos();
    });
}

void BorvOsdVideoAnalysisPanel::SetDisplayInfo(int bits)
{
    for (VAElementBase *element : m_elements) {
        element->SetDisplayInfo(bits);
    }
}

void BorvOsdVideoAnalysisPanel::SetRegionType(int type)
{
    if (type != m_multiRegion->GetRegionType()) {
        m_multiRegion->SetRegionType(static_cast<VA_REGION_TYPE>(type));
    }
}

void BorvOsdVideoAnalysisPanel::SetRegionCount(int count)
{
    m_multiRegion->SetRegionCount(count);
}

void BorvOsdVideoAnalysisPanel::SetPeopleMode(int mode)
{
    m_peopleCount->SetPeopleMode(mode);
}

void BorvOsdVideoAnalysisPanel::SetFenceDirection(int direction)
{
    m_intrusion->SetFenceDirection(direction);
}

void BorvOsdVideoAnalysisPanel::SetPeopleGrpPos(int position)
{
    m_peopleCount->SetPeopleGrpPos(position);
}

void BorvOsdVideoAnalysisPanel::PPLShowCountUi()
{
    m_peopleCount->ShowCountUi();
}

void BorvOsdVideoAnalysisPanel::ResetMultiRegion()
{
    m_multiRegion->UpdateStdPoint();
}

void BorvOsdVideoAnalysisPanel::EmitPeopleCoutingPanelStatus()
{
    m_peopleCount->EmitPanelStatus();
}

void BorvOsdVideoAnalysisPanel::SlotSetObjectSize(double percent)
{
    m_objSize->SlotSetObjectSize(percent);
}

void BorvOsdVideoAnalysisPanel::RetranslateUi()
{
    m_peopleCount->RetranslateUi();
}

// ---- results ----------------------------------------------------------------------------

void BorvOsdVideoAnalysisPanel::LogInvalidIds() const
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Invalid Parameter CrvId [%d], CameId [%d], TaskId [%d]", m_crvId,
             m_cameraId, m_taskId);
}

void BorvOsdVideoAnalysisPanel::StartWebSocket()
{
    // A second call while live does nothing, and a panel in an edit mode or without a mode does
    // not register.
    if (m_live || !VAUtils::IsViewPanelMode(m_mode)) {
        return;
    }
    VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
    // A missing notifier takes this path too, so the logged ids may be valid ones.
    if (!HasValidIds() || !notifier) {
        LogInvalidIds();
        return;
    }
    VAWebSocketHandler *handler = notifier->RegisterResultHandler(this, GetCrvCameraIdPair());
    // SlotStopWebSocket disconnects nothing itself. UniqueConnection keeps a restart that gets the
    // same handler from delivering each message twice.
    connect(handler, &VAWebSocketHandler::SigNewMsg, this, &BorvOsdVideoAnalysisPanel::SlotWebSocketUpdate,
            Qt::UniqueConnection);
    connect(handler, &VAWebSocketHandler::SigConnectionChanged, this,
            &BorvOsdVideoAnalysisPanel::SlotStreamConnectionChanged, Qt::UniqueConnection);
    // Set before the stream's state is looked at, since the connection slot and the stale check
    // ignore everything while this is false.
    m_live = true;
    // A shared stream may be lost already, its reopening pending.
    SetReconnecting(!handler->IsConnected() && handler->IsReopenPending());
    // Armed without waiting for a first message, so a stream that never sends anything goes stale
    // as well.
    ArmStaleCheck();
    m_resultTimer->start();
}

void BorvOsdVideoAnalysisPanel::ArmStaleCheck()
{
    VAClock *clock = VAClock::Instance();
    // Dropping the earlier check moves the deadline to kStaleMs from now. Each message of the task
    // does this, so the check fires only after a gap of that length.
    clock->Cancel(m_staleCheckId);
    m_staleCheckId = clock->Schedule(this, kStaleMs, [this] {
        // The check has fired and its id is spent; zero keeps a later Cancel from naming it again.
        m_staleCheckId = 0;
        if (!m_live) {
            return;
        }
        m_stale = true;
        m_FrameReulstList.clear();
        // A result without items serves to blank the display, because UpdateOsdInfo switches the
        // elements off before it looks for items.
        UpdateOsdInfo(VAResult());
        update();
    });
}

void BorvOsdVideoAnalysisPanel::CancelStaleCheck()
{
    VAClock::Instance()->Cancel(m_staleCheckId);
    m_staleCheckId = 0;
}

void BorvOsdVideoAnalysisPanel::ClearStale()
{
    m_stale = false;
}

void BorvOsdVideoAnalysisPanel::SlotStreamConnectionChanged(bool connected)
{
    // The stream is shared and may report changes after this panel has stopped listening.
    if (!m_live) {
        return;
    }
    SetReconnecting(!connected);
    if (!connected) {
        // Nothing can come while the stream is down: the boxes go now, not after the gap.
        CancelStaleCheck();
        m_stale = true;
        m_FrameReulstList.clear();
        UpdateOsdInfo(VAResult());
    } else {
        // The reconnecting note goes at once, but m_stale stays set until a message of the task
        // arrives. The new deadline covers a stream that is back yet silent.
        ArmStaleCheck();
    }
    update();
}

void BorvOsdVideoAnalysisPanel::SetReconnecting(bool reconnecting)
{
    // Incoming messages call this each time, so an unchanged state must not cost a repaint.
    if (reconnecting == m_reconnecting) {
        return;
    }
    m_reconnecting = reconnecting;
    if (reconnecting) {
        // The note shows although no element does.
        setUpdatesEnabled(true);
        CheckOsdPainting();
    }
    update();
}

QString BorvOsdVideoAnalysisPanel::ReconnectingText()
{
    return StrTable::LoadStr(StrTable::video_analytics_results_reconnecting);
}

void BorvOsdVideoAnalysisPanel::SlotStopWebSocket()
{
    // The clearing up to the m_live test runs without a stream too, so imported results are
    // dropped as well. Only the registration and the timer depend on m_live.
    m_FrameReulstList.clear();
    UpdateOsdInfo(VAResult());
    CancelStaleCheck();
    ClearStale();
    SetReconnecting(false);
    if (!m_live) {
        return;
    }
    // Only the owner identifies the registration: ids changed by a later import must not keep
    // the panel registered with its timer running.
    if (VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance()) {
        notifier->UnregisterResultHandler(this);
    }
    m_live = false;
    m_resultTimer->stop();
}

void BorvOsdVideoAnalysisPanel::SlotWebSocketUpdate(const Json::Value &message)
{
    // Both defaults must give the task id: the member is there and is an int.
    if (JsonIn(message, "taskId", 0) != m_taskId || JsonIn(message, "taskId", 1) != m_taskId) {
        // A message without taskId reads as 0 and then as 1. With m_taskId 0 the first test passes
        // but the second does not, so the message is dropped.
        return;
    }
    // A frame of the task, played or not, says the stream is alive.
    ClearStale();
    SetReconnecting(false);
    ArmStaleCheck();
    const VideoClock *clock = m_clock;
    BorvOsdVideoAnalysisPanel_cpp::PlayerClock playerClock(m_osd);
    if (!clock) {
        clock = &playerClock;
    }
    // Results that come while the player is not playing are dropped, but they have already renewed
    // the stale check above, so a paused player does not make the stream look dead.
    if (clock->GetPlayerStatus() != PLAYER_STATUS_PLAYING) {
        return;
    }
    AddReulstFromWebSocket(message);
}

void BorvOsdVideoAnalysisPanel::LogResultCycle(const VAResult &result) const
{
    // The last value logged is a flag, 1 or 0, and not the limit itself.
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG3, "Osd [%p], Task Id [%d], FramdId [%d] bigger than cycle [%d]",
             static_cast<const void *>(this), m_taskId, result.frameId, result.frameId > 268435454 ? 1 : 0);
}

void BorvOsdVideoAnalysisPanel::AddReulstFromWebSocket(const Json::Value &message)
{
    const VAResult result(JsonIn(message, "frameId", 0), VTRYJson::MemberOrNull(message, "result"));
    LogResultCycle(result);
    // A frame id below the newest queued one means that the numbering went back. The queue is
    // emptied, because SlotExtractLastResult stops at the first later frame and relies on
    // ascending ids.
    if (!m_FrameReulstList.isEmpty() && result.frameId < m_FrameReulstList.last().frameId) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Clean m_FrameReulstList, LastFramdId [%d]",
                 m_FrameReulstList.last().frameId);
        m_FrameReulstList.clear();
    }
    // The picture has already passed this frame, and the next extraction would discard it unseen,
    // so it is shown right away. With m_lastFrameId 5000 and a result for 4800, the log says 200
    // ms late.
    if (result.frameId < m_lastFrameId) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Result late for [%lld] ms, analyzeTimeUs = %d",
                 static_cast<long long>(m_lastFrameId) - result.frameId, JsonIn(message, "analyzeTimeUs", 0));
        UpdateOsdInfo(result);
    } else {
        m_FrameReulstList.append(result);
    }
    if (!m_resultTimer->isActive()) {
        m_resultTimer->start();
    }
}

void BorvOsdVideoAnalysisPanel::ImportResult(const Json::Value &jsonResultList, int StartFrameId)
{
    // Comes first because it also resets m_lastFrameId and the elements, which still reflect the
    // earlier results.
    ClearResult();
    // GetPtsMs adds this to the player's time, so playback time counted from zero lines up with
    // the recorded frame ids.
    m_startFrameId = StartFrameId;
    bool found = false;
    if (jsonResultList.isArray()) {
        for (const Json::Value &item : jsonResultList) {
            AddResultFromRec(item);
            // Called after each item until one with people counts has turned up; found then turns
            // the remaining calls into no-ops.
            CreatePeopleCountingResultBeforeFirst(found);
        }
    }
    m_resultTimer->start();
}

void BorvOsdVideoAnalysisPanel::AddResultFromRec(const Json::Value &item)
{
    const VAResult result(JsonIn(item, "frameId", 0), VTRYJson::MemberOrNull(item, "result"));
    LogResultCycle(result);
    // Input in order is simply appended. Only an item earlier than the last one needs the binary
    // search, and upper_bound puts it behind its equals, so equal results keep their order of
    // arrival.
    if (m_FrameReulstList.isEmpty() || !(result < m_FrameReulstList.last())) {
        m_FrameReulstList.append(result);
        return;
    }
    const auto at = std::upper_bound(m_FrameReulstList.begin(), m_FrameReulstList.end(), result);
    m_FrameReulstList.insert(at, result);
}

// Puts an entry in front of the recording that carries the counts from before the first counted
// change, so that a count can show from the start. If the first counted item has peopleIn 5 with
// peopleInChange true and peopleOut 2 without a change, the added entry says 4 and 2.
void BorvOsdVideoAnalysisPanel::CreatePeopleCountingResultBeforeFirst(bool &blFirstPCResultFound)
{
    if (!m_peopleCountingTask || blFirstPCResultFound || m_FrameReulstList.isEmpty()) {
        return;
    }
    const Json::Value *counted = m_FrameReulstList.last().FirstPeopleCountingItem();
    if (!counted) {
        return;
    }
    blFirstPCResultFound = true;
    int in = JsonIn(*counted, "peopleIn", 0);
    int out = JsonIn(*counted, "peopleOut", 0);
    // The INT_MIN test keeps the decrement from overflowing.
    if (JsonIn(*counted, "peopleInChange", false) && in > INT_MIN) {
        --in;
    }
    if (JsonIn(*counted, "peopleOutChange", false) && out > INT_MIN) {
        --out;
    }
    Json::Value item(Json::objectValue);
    item["peopleIn"] = in;
    item["peopleOut"] = out;
    item["peopleInChange"] = false;
    item["peopleOutChange"] = false;
    item["peopleInEnterRegion"] = false;
    item["peopleInExitRegion"] = false;
    // UpdateOsdInfo routes type 1 to UpdatePeopleCouting. The group members are left out here and
    // read there as 0 and false.
    item["type"] = 1;
    Json::Value list(Json::arrayValue);
    list.append(item);
    // The smaller id keeps the list ascending. With start 1000 and first entry 1200 the new entry
    // gets 1000; with start 1500 it gets 1200.
    m_FrameReulstList.prepend(VAResult(qMin(m_startFrameId, m_FrameReulstList.first().frameId), list));
}

void BorvOsdVideoAnalysisPanel::ClearResult()
{
    m_FrameReulstList.clear();
    m_resultTimer->stop();
    // After this, a current frame more than kMaxJumpMs above zero counts as a jump, so the next
    // extraction looks only at the latest stretch.
    m_lastFrameId = 0;
    m_revertables.Reset();
}

int BorvOsdVideoAnalysisPanel::GetLastFrameId() const
{
    return m_FrameReulstList.isEmpty() ? 0 : m_FrameReulstList.last().frameId;
}

bool BorvOsdVideoAnalysisPanel::IsResultTimerActive() const
{
    return m_resultTimer->isActive();
}

qint64 BorvOsdVideoAnalysisPanel::GetPtsMs() const
{
    BorvOsdVideoAnalysisPanel_cpp::PlayerClock playerClock(m_osd);
    const VideoClock *clock = m_clock ? m_clock : &playerClock;
    const qint64 pts = clock->GetLastVideoOutPts();
    // Without a picture time the player's current time stands in, reduced by 1000 ms for a live
    // stream. A recording adds its start instead: start 20000 and picture time 1500 give 21500.
    if (pts < 0) {
        const qint64 t = clock->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS());
        return m_live ? t - 1000 : t + m_startFrameId;
    }
    return m_live ? pts : pts + m_startFrameId;
}

void BorvOsdVideoAnalysisPanel::SlotExtractLastResult()
{
    BorvSignalBlocker blocker(m_resultTimer);
    const int prev = m_lastFrameId;
    const int cur = VAUtils::GetFrameId(GetPtsMs());
    m_lastFrameId = cur;
    int lower = prev;
    // Normally the results after the previous frame up to the current one are due. After a step
    // back or a long leap, only the last kMaxJumpMs count. If that were 1000, going from 5000 to
    // 5100 would take 5001 to 5100, and going from 5000 back to 3000 would take 2001 to 3000.
    if (prev > cur || cur - prev > kMaxJumpMs) {
        lower = cur - kMaxJumpMs;
    }
    int i = 0;
    // Passes over results at or before the lower bound. Live ones are removed, which moves the
    // next one to the same index, so i advances only for a recording.
    while (i < m_FrameReulstList.size() && m_FrameReulstList[i].frameId <= lower) {
        if (m_live) {
            m_FrameReulstList.removeAt(i);
        } else {
            ++i;
        }
    }
    // Every due result is applied in order, so changes in between reach the elements too, and the
    // boxes of the last one stay. When nothing is due, the display remains as it was.
    while (i < m_FrameReulstList.size() && m_FrameReulstList[i].frameId <= cur) {
        UpdateOsdInfo(m_FrameReulstList[i]);
        if (m_live) {
            m_FrameReulstList.removeAt(i);
        } else {
            ++i;
        }
    }
}

void BorvOsdVideoAnalysisPanel::UpdateOsdInfo(const VAResult &result)
{
    const int frameId = result.frameId;
    m_boundingBox->ClearBoundingBox();
    // All states go off first and the items below switch them on again, so whatever a result does
    // not mention disappears.
    m_boundingBox->SetActivate(frameId, false);
    m_intrusion->SetActivate(frameId, false);
    m_peopleCount->SetActivate(frameId, false, false, false, false);
    // A result without an item array ends here and has only cleared the display.
    if (!result.resultList.isArray()) {
        return;
    }
    for (const Json::Value &item : result.resultList) {
        const int type = JsonIn(item, "type", 0);
        // An item without a type reads as 0 and is taken as a bounding box. A single box is enough
        // to activate the intrusion element for the frame.
        if (type == 0) {
            UpdateBoundingBox(item);
            m_boundingBox->SetActivate(frameId, true);
            m_intrusion->SetActivate(frameId, true);
        } else if (type == 1) {
            UpdatePeopleCouting(item, frameId);
        } else {
            VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_WARNING, "Unhandle Result Type [%d]", type);
        }
    }
}

void BorvOsdVideoAnalysisPanel::UpdatePeopleCouting(const Json::Value &item, int frameId)
{
    // Members missing from the item count as 0 or false, so an item without group counts sets
    // these to zero.
    m_peopleCount->SetPeopleCount(JsonIn(item, "peopleIn", 0), JsonIn(item, "peopleOut", 0),
                                  JsonIn(item, "peopleGroupIn", 0), JsonIn(item, "peopleGroupOut", 0));
    m_peopleCount->SetActivate(frameId, JsonIn(item, "peopleInChange", false), JsonIn(item, "peopleOutChange", false),
                               JsonIn(item, "peopleGroupInChange", false), JsonIn(item, "peopleGroupOutChange", false));
    m_peopleCount->SetCrowed(JsonIn(item, "peopleUIReachStayMax", false), JsonIn(item, "peopleUIGroupReachStayMax", false));
}

void BorvOsdVideoAnalysisPanel::UpdateBoundingBox(const Json::Value &item)
{
    m_boundingBox->AddBoundingBox(item);
}

// ---- checks -------------------------------------------------------------------------------

QString BorvOsdVideoAnalysisPanel::ZonesRefusal() const
{
    // Zones are checked only in the two multi-region modes; an empty string means that there is no
    // objection.
    const bool regions = m_mode == VA_PANEL_MODE_EDIT_MULTI_REGION || m_mode == VA_PANEL_MODE_VIEW_MULTI_REGION;
    const int crossed = regions ? m_multiRegion->FirstCrossedZone() : -1;
    if (crossed < 0) {
        return QString();
    }
    // Zones are numbered from 0 in the code and from 1 in the message, so index 0 is shown as zone
    // 1.
    return StrTable::LoadStr(StrTable::video_analytics_zone_crosses_itself)
        .replace(QStringLiteral("{0}"), QString::number(crossed + 1));
}

// ---- visibility -------------------------------------------------------------------------

void BorvOsdVideoAnalysisPanel::UpdateVibilityByZoom(bool visible)
{
    // Each cause keeps its own flag and the panel shows only when both agree, so showing it again
    // does not override a zoom that hides it.
    m_zoomVisible = visible;
    setVisible(visible && m_showVisible);
}

void BorvOsdVideoAnalysisPanel::UpdateVibilityByShow(bool visible)
{
    m_showVisible = visible;
    setVisible(visible && m_zoomVisible);
}

// ---- input and painting -----------------------------------------------------------------

QPointF BorvOsdVideoAnalysisPanel::ClampedPos(const QPoint &pos) const
{
    // A drag may leave the panel, and shapes must not follow it out. In a panel 640 wide, x -15
    // becomes 0 and x 700 becomes 640; the far edge itself is allowed.
    return QPointF(qBound(0, pos.x(), width()), qBound(0, pos.y(), height()));
}

void BorvOsdVideoAnalysisPanel::ApplyCursor(CURSOR_TYPE type)
{
    if (type != m_cursorType) {
        m_cursorType = type;
        setCursor(GetCursor(type));
    }
}

// Works out the cursor under the resting pointer after a drag ended or the layout changed, without
// waiting for a real move.
void BorvOsdVideoAnalysisPanel::SyntheticMove()
{
    QMouseEvent move(QEvent::MouseMove, mapFromGlobal(QCursor::pos()), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouseMoveEvent(&move);
}

void BorvOsdVideoAnalysisPanel::mousePressEvent(QMouseEvent *event)
{
    if (!VAUtils::IsEditPanelMode(m_mode)) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE, "Unsupport Mouse Button Type");
        return;
    }
    if (m_dragged) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Element dragged before mouse pressed");
    }
    // A drag left over from a release that never arrived is given up, so the new press starts from
    // a clean state.
    m_dragged = nullptr;
    const QPointF pos = ClampedPos(event->pos());
    CURSOR_TYPE cursor = CURSOR_ARROW;
    for (VAElementBase *element : m_elements) {
        if (!element->IsVisible()) {
            continue;
        }
        bool handled = false;
        element->MousePress(handled, cursor, pos, event->button() == Qt::RightButton);
        // The first element to handle the press becomes the drag target and receives the moves,
        // keys and release that follow.
        if (handled) {
            m_dragged = element;
            break;
        }
    }
    ApplyCursor(cursor);
}

void BorvOsdVideoAnalysisPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!VAUtils::IsEditPanelMode(m_mode)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF pos = ClampedPos(event->pos());
    CURSOR_TYPE cursor = CURSOR_ARROW;
    bool handled = false;
    // During a drag no other element is asked, even when the pointer crosses one. A target that
    // has been hidden gets no moves, and the cursor falls back to the arrow.
    if (m_dragged) {
        if (m_dragged->IsVisible()) {
            m_dragged->MouseMove(handled, cursor, pos);
        }
    } else {
        for (VAElementBase *element : m_elements) {
            if (!element->IsVisible()) {
                continue;
            }
            element->MouseMove(handled, cursor, pos);
            if (handled) {
                break;
            }
        }
    }
    ApplyCursor(cursor);
}

void BorvOsdVideoAnalysisPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!VAUtils::IsEditPanelMode(m_mode)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_dragged) {
        if (m_dragged->IsVisible()) {
            m_dragged->MouseRelease();
        }
    } else {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "Element not dragged before mouse release");
    }
    // Cleared before the synthetic move, which would otherwise go to the old target instead of
    // looking for the element under the pointer.
    m_dragged = nullptr;
    SyntheticMove();
}

void BorvOsdVideoAnalysisPanel::keyPressEvent(QKeyEvent *event)
{
    // Keys matter only to the element being dragged, and a key that it handles ends the drag. Any
    // other key goes on to QWidget.
    if (m_dragged) {
        bool handled = false;
        m_dragged->KeyPress(handled, static_cast<Qt::Key>(event->key()));
        if (handled) {
            m_dragged = nullptr;
            SyntheticMove();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void BorvOsdVideoAnalysisPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The positions behind a running drag belong to the old size, so it is dropped without a
    // MouseRelease before the elements adapt.
    m_dragged = nullptr;
    for (VAElementBase *element : m_elements) {
        element->UpdateUIComponent();
    }
    m_peopleCount->CommitChange();
    SyntheticMove();
}

void BorvOsdVideoAnalysisPanel::wheelEvent(QWheelEvent *event)
{
    QWidget::wheelEvent(event);
}

bool BorvOsdVideoAnalysisPanel::NothingShows() const
{
    // The reconnecting note counts as something to show, although no element draws it.
    return !m_reconnecting && std::none_of(m_elements.begin(), m_elements.end(),
                        [](VAElementBase *element) { return element->IsVisible(); });
}

void BorvOsdVideoAnalysisPanel::CheckOsdPainting()
{
    if (m_osd && m_osd->GetPaintGate()) {
        m_osd->GetPaintGate()->Check();
    }
}

void BorvOsdVideoAnalysisPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The panel lies over the video and would be painted again with every picture: while none
    // of its elements shows it begins no painter, and leaves itself out of painting from the
    // next turn of the event loop on (it has no child widgets), until an element shows again.
    if (NothingShows()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Asked again because an element may have shown since the paint. Its SigShown
                // would already be past, and switching updates off now would leave it unseen.
                if (NothingShows()) {
                    setUpdatesEnabled(false);
                    CheckOsdPainting();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (VAElementBase *element : m_elements) {
        if (element->IsVisible()) {
            element->Paint(painter);
        }
    }
    if (m_reconnecting) {
        // Top left over the video, on a dark plate so that it reads on any picture.
        const int margin = 8;
        const QString text = ReconnectingText();
        // Only the size of this rectangle is used. With margin 8 the plate is 8 pixels wider and 4
        // taller than the text.
        const QRect bounds = painter.fontMetrics().boundingRect(text).adjusted(-margin / 2, -margin / 4, margin / 2,
                                                                                margin / 4);
        QRect plate(QPoint(margin, margin), bounds.size());
        // A panel smaller than the text cuts the plate off at its edge.
        plate = plate.intersected(rect());
        painter.fillRect(plate, QColor(0, 0, 0, 160));
        painter.setPen(Qt::white);
        painter.drawText(plate, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}
