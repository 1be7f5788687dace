/*
 * Keeps cell views in one pool per view type, reuses them from layout to layout, and plays, stops
 * and updates those in use. m_Views and m_Keys run in parallel: the cell at index i shows channel
 * m_Keys[i] of m_Conf. Place() takes views from the pool, sets them up, hands them to the grid and
 * trims the pool; PlayAll() then starts them, at once or after pending stop jobs. While a play is
 * held, camera statuses are collected and passed on once it has started. Spare views stay pooled
 * until a timer drops them.
 */
#include "apps/liveview/LiveviewCellController.h"

#include <algorithm>

#include "apps/alert/AlertCtrlAgent.h"
#include "apps/liveview/LayoutConf.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "apps/liveview/LiveviewLayoutRules.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "media/gpu/Common/GpuUtils.h"
#include "platform/ProcessMemory.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/FunctionBase.h"
#include "player/osd/ActionHelper/OsdActionHelper.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvSeqView.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutType.h"
#include "storeutil/LayoutUtils.h"

namespace LiveviewCellControllerFile {

// The spare cells' wait set by a test; 0 for LiveviewWidget::kSpareKeepMs.
int g_spareKeepMs = 0;

}  // namespace LiveviewCellControllerFile

LiveviewCellController::LiveviewCellController(LiveviewWidget *window, QList<BorvBaseView *> &views,
                                               QList<int> &keys, LayoutConf &conf, AlertCtrlAgent &agent,
                                               BorvDewarpInteractor *dewarp)
    : QObject(window), m_Window(window), m_Views(views), m_Keys(keys), m_Conf(conf), m_Agent(agent), m_Dewarp(dewarp)
{
    m_SpareTimer.setSingleShot(true);
    connect(&m_SpareTimer, &QTimer::timeout, this, &LiveviewCellController::DropSpares);
    // This timer limits how long a held play can wait: when it fires, the play held at that moment
    // starts even if the stop jobs are not done.
    m_PlayHoldTimer.setSingleShot(true);
    m_PlayHoldTimer.setInterval(LiveviewWidget::kShrinkHoldMaxMs);
    connect(&m_PlayHoldTimer, &QTimer::timeout, this, [this] { PlayHeld(m_PlayHold); });
}

LiveviewCellController::~LiveviewCellController() = default;

void LiveviewCellController::SetGrid(BorvPlayerLayoutPanel *grid)
{
    m_Grid = grid;
}

void LiveviewCellController::SetSpareKeepMs(int ms)
{
    // The value is shared by all controllers and read in Place(), so a timer that is already
    // running keeps its old wait.
    LiveviewCellControllerFile::g_spareKeepMs = ms;
}

void LiveviewCellController::SetShrinkHoldMaxMs(int ms)
{
    m_PlayHoldTimer.setInterval(ms);
}

// ---- The pool ----

int LiveviewCellController::PooledCount() const
{
    // A cell in use stays in m_Pool, so this counts the used cells as well as the spares.
    int count = 0;
    for (const QList<BorvBaseView *> &views : m_Pool) {
        count += views.size();
    }
    return count;
}

// Deals out the next pooled view of a type; `taken` counts those already dealt in this pass, so no
// view is dealt twice. With one view of the type pooled, the first call returns pool[0] and the
// second creates a view and appends it as pool[1]. The view stays in the pool in both cases, and
// the pool is what deletes it later.
BorvBaseView *LiveviewCellController::Take(VIEW_TYPE type, QMap<int, int> &taken)
{
    QList<BorvBaseView *> &pool = m_Pool[type];
    const int n = taken.value(type, 0);
    taken[type] = n + 1;
    if (n < pool.size()) {
        return pool[n];
    }
    BorvBaseView *view = BorvBaseView::CreateView(type, m_Grid);
    pool.append(view);
    return view;
}

void LiveviewCellController::DropSpares()
{
    // m_PoolTaken holds the counts of the last Place(), so the cells of the current layout are
    // accounted for and no spares are asked for beyond them. Memory is given back only if a view
    // was really deleted.
    const int before = PooledCount();
    Trim(m_PoolTaken, 0);
    if (PooledCount() < before) {
        ProcessMemory::GiveBack();
    }
}

void LiveviewCellController::Trim(const QMap<int, int> &taken, int spares)
{
    QMap<int, int> pooled;
    for (auto it = m_Pool.constBegin(); it != m_Pool.constEnd(); ++it) {
        pooled.insert(it.key(), it.value().size());
    }
    const QMap<int, int> keeps = LiveviewLayoutRules::PoolKeeps(pooled, taken, spares);
    for (auto it = m_Pool.begin(); it != m_Pool.end(); ++it) {
        // The others go from the end of the list, so that the n-th cell of a kind stays the n-th
        // pooled one.
        QList<BorvBaseView *> &pool = it.value();
        // A type that `keeps` does not list counts as 0 and loses all its views. Take() deals from
        // the front, so the end of the list holds the spares.
        while (pool.size() > keeps.value(it.key())) {
            BorvBaseView *view = pool.takeLast();
            Connect(view, false);
            delete view;
        }
    }
}

void LiveviewCellController::DeleteAll(bool detach)
{
    // Emptied before the views are deleted, so that the list does not hold pointers to dead views.
    m_Views.clear();
    for (auto it = m_Pool.begin(); it != m_Pool.end(); ++it) {
        for (BorvBaseView *view : it.value()) {
            // InitCell() passed live views the address of an entry in m_Conf; with `detach` set
            // they are given null in its place before they are destroyed.
            if (auto *live = detach ? qobject_cast<BorvLiveviewView *>(view) : nullptr) {
                live->SetChannelConf(nullptr);
            }
            delete view;
        }
    }
    m_Pool.clear();
    m_PoolTaken.clear();
    m_SpareTimer.stop();
}

BorvBaseView *LiveviewCellController::CellOfChannel(int chn) const
{
    const int pos = m_Keys.indexOf(chn);
    // The bounds check matters when the lists differ in length, as after DeleteAll(), which
    // empties m_Views but leaves m_Keys alone. A channel without a cell gives null.
    return (pos >= 0 && pos < m_Views.size()) ? m_Views[pos] : nullptr;
}

// ---- Placing ----

bool LiveviewCellController::Place(int type, int seqIntervalSec)
{
    // Returns true when the grid did not take the cells as given and m_Keys had to be rebuilt,
    // otherwise false. The index k below is both the position in the list and the channel's key.
    m_Keys.clear();
    const QList<LiveviewCellPlace> places = LiveviewCellUtils::ParsePositions(m_Conf.chnPosList);
    // Cells merged away are known before the budget is shared out, so they take none of it.
    for (int k = 0; k < places.size(); ++k) {
        m_Conf.channels[k].placed = places[k].IsPlaced();
    }
    GpuUtils::EvaluateForLayoutChannel(m_Conf.channels);
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    QList<LayoutLocationInfo> cells;
    QMap<int, int> taken;
    for (int k = 0; k < places.size(); ++k) {
        LayoutChnConf &channel = m_Conf.channels[k];
        const LiveviewCellPlace &place = places[k];
        // Skipped positions leave gaps in the channel numbers but not in the lists: with position
        // 2 of 0 to 3 merged away, m_Keys becomes 0, 1, 3, and the cell at index 2 shows channel
        // 3.
        if (!place.IsPlaced()) {
            continue;
        }
        // A layout type that is not supported still gets its cells, but without an item. This has
        // to come before ViewTypeOf(), which chooses the view by the item type.
        if (!supported) {
            channel.itemType = LAYOUT_ITEM_NONE;
        }
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "%d. [%d]", k, static_cast<int>(channel.itemType));
        BorvBaseView *view = Take(LiveviewCellUtils::ViewTypeOf(channel.itemType, channel.deviceType), taken);
        m_Keys.append(k);
        // The view may have served the previous layout, so its focus, OSD status and mask are
        // reset before it is shown.
        view->SetFocus(false, true);
        if (BorvPlayer *player = view->GetPlayer()) {
            player->ResetOsdStatus();
            player->ShowMask(MASK_NONE);
        }
        view->show();
        // Set before InitCell(), which passes the channel on to the view.
        channel.websocket = true;
        InitCell(view, k, type, seqIntervalSec);
        cells.append(LayoutLocationInfo(place.column, place.row, place.columnSpan, place.rowSpan, view));
    }
    m_Grid->UpdateLayout(cells);
    // Trimming waits until the grid has its new cells, because a view deleted here may have been a
    // cell of the previous layout.
    Trim(taken, LiveviewWidget::kSpareCells);
    m_PoolTaken = taken;
    int used = 0;
    for (int count : qAsConst(taken)) {
        used += count;
    }
    // With 4 cells used and 6 pooled, the timer starts and DropSpares() later deals with the other
    // 2. With 4 used and 4 pooled, a timer left from an earlier placing is stopped.
    if (PooledCount() > used) {
        const int keepMs = LiveviewCellControllerFile::g_spareKeepMs;
        m_SpareTimer.start(keepMs > 0 ? keepMs : LiveviewWidget::kSpareKeepMs);
    } else {
        m_SpareTimer.stop();
    }
    // The grid skips a cell outside its unit grid: such a channel has no cell, and the keys
    // stay those of the cells placed, in order.
    if (m_Views.size() == cells.size() && (cells.isEmpty() || m_Views.first() == cells.first().view)) {
        // The same number of cells and the same first view are taken to mean that the grid
        // accepted the list, so m_Keys already matches m_Views.
        return false;
    }
    // Keys are kept only for views the grid accepted: if m_Keys is 0, 1, 3 and the view of channel
    // 1 was left out, the result is 0, 3 and channel 1 is marked as not placed.
    QList<int> placed;
    for (int i = 0; i < cells.size(); ++i) {
        if (m_Views.contains(cells[i].view)) {
            placed.append(m_Keys[i]);
        } else {
            // InitCell() has already connected this view, so that is undone; otherwise a view
            // without a place would still send signals to the window.
            Connect(cells[i].view, false);
            cells[i].view->hide();
            m_Conf.channels[m_Keys[i]].placed = false;
        }
    }
    m_Keys = placed;
    return true;
}

void LiveviewCellController::InitCell(BorvBaseView *view, int chn, int type, int seqIntervalSec)
{
    LayoutChnConf &channel = m_Conf.channels[chn];
    if (auto *seq = qobject_cast<BorvSeqView *>(view)) {
        // A sequence layout cycles through all of its channels in one cell. Its members stream
        // as a plain cell does.
        QMap<int, LayoutChnConf> members = type != LAYOUT_TYPE_SEQUENCE ? channel.grpChnMap : m_Conf.channels;
        // `members` is a local copy, so the flag is written neither to the channel's group map nor
        // to m_Conf.
        for (LayoutChnConf &member : members) {
            member.websocket = true;
        }
        seq->SetChannelConf(members);
        seq->SetIntervalSec(seqIntervalSec);
    } else if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
        live->SetChannelConf(&channel);
        live->SetLiveviewWidget(m_Window);
        if (auto *emap = qobject_cast<BorvEmapView *>(view)) {
            emap->SetLiveviewWidget(static_cast<QObject *>(m_Window));
        }
    }
    Connect(view, true);
}

// Connects or disconnects the signals of one view. It can be repeated in either direction:
// Qt::UniqueConnection refuses a duplicate, and disconnecting what is not connected does nothing.
// A signal added to one branch needs its counterpart in the other, or a pooled view keeps the
// connection after it is stopped.
void LiveviewCellController::Connect(BorvBaseView *view, bool on)
{
    if (!view) {
        return;
    }
    LiveviewWidget *window = m_Window;
    if (auto *emap = qobject_cast<BorvEmapView *>(view)) {
        if (on) {
            connect(emap, &BorvEmapView::SigItemFocused, window, &LiveviewWidget::SlotEmapItemFocused,
                    Qt::UniqueConnection);
            connect(emap, &BorvEmapView::SigEmapDataLoadDone, &m_Agent, &AlertCtrlAgent::SlotRepeat,
                    Qt::UniqueConnection);
        } else {
            disconnect(emap, &BorvEmapView::SigItemFocused, window, &LiveviewWidget::SlotEmapItemFocused);
            disconnect(emap, &BorvEmapView::SigEmapDataLoadDone, &m_Agent, &AlertCtrlAgent::SlotRepeat);
        }
        // An e-map ends here, so it does not get the stream type and analytics connections that
        // follow.
        return;
    }
    BorvPlayer *player = view->GetPlayer();
    auto *seq = qobject_cast<BorvSeqView *>(view);
    auto *live = qobject_cast<BorvLiveviewView *>(view);
    if (on) {
        if (player) {
            connect(player, &BorvPlayer::SigUiStmTypeChanged, window, &LiveviewWidget::SlotSetUiStmType,
                    Qt::UniqueConnection);
        }
        connect(view, &BorvBaseView::SigStmTypeChanged, window, &LiveviewWidget::SlotStmTypeChanged,
                Qt::UniqueConnection);
        if (seq) {
            connect(seq, &BorvSeqView::SigUpdateCurChnConf, window, &LiveviewWidget::SlotUpdateCurChnConf,
                    Qt::UniqueConnection);
        }
        if (live) {
            connect(live, &BorvLiveviewView::SigAnalyticsTrigger, window, &LiveviewWidget::SlotAddAnalyticsTrigger,
                    Qt::UniqueConnection);
            connect(live, &BorvLiveviewView::SigAnlysAlert, &m_Agent, &AlertCtrlAgent::SlotUpdateItemAlert,
                    Qt::UniqueConnection);
        }
        return;
    }
    if (player) {
        disconnect(player, &BorvPlayer::SigUiStmTypeChanged, window, &LiveviewWidget::SlotSetUiStmType);
    }
    disconnect(view, &BorvBaseView::SigStmTypeChanged, window, &LiveviewWidget::SlotStmTypeChanged);
    if (seq) {
        disconnect(seq, &BorvSeqView::SigUpdateCurChnConf, window, &LiveviewWidget::SlotUpdateCurChnConf);
    }
    if (live) {
        disconnect(live, &BorvLiveviewView::SigAnalyticsTrigger, window, &LiveviewWidget::SlotAddAnalyticsTrigger);
        disconnect(live, &BorvLiveviewView::SigAnlysAlert, &m_Agent, &AlertCtrlAgent::SlotUpdateItemAlert);
    }
}

// ---- Playing and stopping ----

void LiveviewCellController::PlayCell(BorvBaseView *view, int chn, bool partial)
{
    LayoutChnConf &channel = m_Conf.channels[chn];
    // The GPU share is claimed before the video starts, and Stop() and StopAll() release it.
    // `partial` is true when Play() starts chosen channels and false when PlayNow() starts the
    // whole layout.
    GpuUtils::OccupyForLayoutChannel(view, channel, partial);
    view->UpdateZOrder(m_Window->GetZorder());
    view->PlayVideo(channel);
    // Stop() removes the player from the map under this same test, so the two conditions have to
    // stay alike.
    if (view->GetViewType() == VIEW_TYPE_LIVEVIEW) {
        m_Dewarp->InsertOriginalPlayerMap(view->GetPlayer());
    }
}

void LiveviewCellController::PlayNow()
{
    // PlayCell() enters the players again one by one, so the map has to start empty.
    m_Dewarp->Clear();
    for (int i = 0; i < m_Views.size() && i < m_Keys.size(); ++i) {
        PlayCell(m_Views[i], m_Keys[i], false);
    }
    // Statuses that came during the hold go out after the cells have been started. The list is
    // emptied before the loop, so that a later play does not repeat them.
    const QList<CameraStatusInfo> held = std::move(m_HeldCamStatuses);
    m_HeldCamStatuses.clear();
    for (const CameraStatusInfo &status : held) {
        ForwardCamStatus(status);
    }
}

void LiveviewCellController::PlayAll(bool afterStops)
{
    // A new request replaces a play that is still held, so at most one is waiting.
    CancelHeldPlay();
    if (!afterStops || FunctionBase::PendingStopJobs() == 0) {
        PlayNow();
        return;
    }
    // Each hold has its own number, by which late callbacks are recognised. If this hold is 2 and
    // StopAll() then cancels it, m_PlayHold becomes 3, and the callback that carries 2 finds no
    // match and does nothing.
    const int hold = ++m_PlayHold;
    m_PlayHeld = true;
    // Started before the wait, so that the limit covers both stages: the stop jobs and the return
    // of memory after them.
    m_PlayHoldTimer.start();
    FunctionBase::WhenStopsDone(this, [this, hold] {
        if (hold == m_PlayHold && m_PlayHeld) {
            ProcessMemory::GiveBackThen(this, [this, hold] { PlayHeld(hold); });
        }
    });
}

void LiveviewCellController::PlayHeld(int hold)
{
    if (hold != m_PlayHold || !m_PlayHeld) {
        return;
    }
    // The timer and the callback can both arrive here. Cancelling raises the number and clears
    // m_PlayHeld, so the first one plays and the second is ignored.
    CancelHeldPlay();
    PlayNow();
}

void LiveviewCellController::CancelHeldPlay()
{
    // Collected camera statuses are not dropped here; they go out with the next PlayNow().
    ++m_PlayHold;
    m_PlayHeld = false;
    m_PlayHoldTimer.stop();
}

void LiveviewCellController::StopAll()
{
    // Cancelled first, so that a held play cannot later start the cells that are stopped here. The
    // views remain in the pool and in m_Views.
    CancelHeldPlay();
    m_Dewarp->Clear();
    for (BorvBaseView *view : m_Views) {
        GpuUtils::Release(view);
        view->StopVideo();
        Connect(view, false);
    }
}

void LiveviewCellController::Stop(const QSet<int> &chns)
{
    for (int chn : chns) {
        BorvBaseView *view = CellOfChannel(chn);
        if (!view) {
            continue;
        }
        if (view->GetViewType() == VIEW_TYPE_LIVEVIEW) {
            m_Dewarp->RemoveOriginalPlayerMap(view->GetPlayer());
        }
        GpuUtils::Release(view);
        view->StopVideo();
        // Signals are connected again in InitCell(), not in PlayCell(), so a cell stopped here
        // needs InitCell() before its signals reach the window once more.
        Connect(view, false);
    }
}

void LiveviewCellController::Play(const QSet<int> &chns)
{
    for (int chn : chns) {
        if (BorvBaseView *view = CellOfChannel(chn)) {
            PlayCell(view, chn, true);
        }
    }
}

void LiveviewCellController::Hide(bool all, const QSet<int> &chns)
{
    // With `all` set, `chns` is not looked at.
    if (all) {
        for (BorvBaseView *view : m_Views) {
            view->hide();
        }
        return;
    }
    for (int chn : chns) {
        if (BorvBaseView *view = CellOfChannel(chn)) {
            view->hide();
        }
    }
}

// ---- What the cells are told ----

void LiveviewCellController::TakeCamStatus(const CameraStatusInfo &status)
{
    if (!m_PlayHeld) {
        ForwardCamStatus(status);
        return;
    }
    // One status is kept per key and the latest wins: two statuses for the same key during a hold
    // leave one entry, with the second's content in the first's place.
    auto same = std::find_if(m_HeldCamStatuses.begin(), m_HeldCamStatuses.end(),
                             [&](const CameraStatusInfo &held) { return held.key == status.key; });
    if (same != m_HeldCamStatuses.end()) {
        *same = status;
    } else {
        m_HeldCamStatuses.append(status);
    }
}

void LiveviewCellController::ForwardCamStatus(const CameraStatusInfo &status)
{
    for (BorvBaseView *view : m_Views) {
        // The status goes to each live or sequence cell without comparing cameras, since one
        // camera can be shown in several cells; picking out its own is left to the view.
        if (qobject_cast<BorvLiveviewView *>(view) || qobject_cast<BorvSeqView *>(view)) {
            view->UpdateCamStatus(status);
        }
    }
}

void LiveviewCellController::ForwardIoModuleStatus(const IoModuleStatusInfo &status)
{
    for (BorvBaseView *view : m_Views) {
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            live->UpdateIoModuleStatus(status);
        }
    }
}

void LiveviewCellController::UpdateTitles()
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    for (int i = 0; i < m_Keys.size() && i < m_Views.size(); ++i) {
        const LayoutChnConf channel = m_Conf.channels.value(m_Keys[i]);
        const QString title = LiveviewCellUtils::CellTitle(channel);
        // Without a server list the server name is empty, and the title is still set.
        const QString server = servers ? servers->GetServerInfo(channel.serverId).GetName() : QString();
        m_Views[i]->SetInfoBarTitle(title, LiveviewCellUtils::CellTooltip(title, server));
    }
}

void LiveviewCellController::SetZOrder(int zorder)
{
    // This runs over the whole pool and not just m_Views, so spare views follow the window's order
    // too.
    for (const QList<BorvBaseView *> &views : m_Pool) {
        for (BorvBaseView *view : views) {
            view->UpdateZOrder(zorder);
        }
    }
}

void LiveviewCellController::UpdateOsd(bool cycling, bool labels)
{
    // With `cycling` set, the flags go to 0 and nothing else is updated; a later call without it
    // takes the flag from the view again.
    if (cycling) {
        for (BorvBaseView *view : m_Views) {
            BorvOsdPanel *osd = view->GetOsdPanel();
            if (osd && osd->GetSupportedFlag() != 0) {
                osd->SetSupportedFlag(0);
            }
        }
        return;
    }
    for (BorvBaseView *view : m_Views) {
        BorvOsdPanel *osd = view->GetOsdPanel();
        if (!osd) {
            continue;
        }
        if (osd->GetSupportedFlag() != view->GetSupportedFlag()) {
            osd->SetSupportedFlag(view->GetSupportedFlag());
        }
        osd->SetBtnChecked(OSD_BTN_MANUAL_REC, view->GetLatestCameraStatus() == 3, true);
        // A bar whose buttons are not made yet would make its info button unchecked: it is made
        // here only when the labels are on (making a cell's buttons costs more than its play).
        const BorvOsdButtonPanel *bar = osd->GetBtnPanel();
        if (!labels && bar && !bar->AreBarButtonsMade()) {
            continue;
        }
        BorvOsdButton *info = osd->GetOsdButton(OSD_BTN_VIDEO_INFO);
        // A click flips the button, so it is made only when the state differs: with `labels` true
        // and the button already checked, it would switch the labels off.
        if (info && !info->isHidden() && info->isChecked() != labels) {
            info->click();
        }
    }
}

bool LiveviewCellController::HasManualRecording() const
{
    for (BorvBaseView *view : m_Views) {
        // Asked at every switch: reading the checked state makes no buttons, and a bar whose
        // buttons are not made yet has no manual recording on.
        BorvOsdPanel *osd = qobject_cast<BorvLiveviewView *>(view) ? view->GetOsdPanel() : nullptr;
        if (osd && osd->IsBtnChecked(OSD_BTN_MANUAL_REC)) {
            return true;
        }
    }
    return false;
}

void LiveviewCellController::StopManualRecording()
{
    // A camera shown in two cells is stopped once.
    QSet<QPair<int, int>> stopped;
    for (BorvBaseView *view : m_Views) {
        BorvOsdPanel *osd = qobject_cast<BorvLiveviewView *>(view) ? view->GetOsdPanel() : nullptr;
        // GetOsdButton() is asked first, so a panel without this button is skipped before its
        // state is read.
        if (!osd || !osd->GetOsdButton(OSD_BTN_MANUAL_REC) || !osd->IsBtnChecked(OSD_BTN_MANUAL_REC)) {
            continue;
        }
        // What a click on the checked button does, also while the button bar is disabled (a
        // cell that is not focused, or a layout that switches by itself).
        osd->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
        const QPair<int, int> camera(view->GetMediaInfo().serverId, view->GetMediaInfo().cameraId);
        OsdActionHelper *action = osd->GetOsdActionHelper();
        // With one camera in two cells, both buttons are unchecked above but one stop command is
        // sent. The camera is noted only when a command goes out, so a cell without an action
        // helper leaves it to the next cell of that camera.
        if (action && !stopped.contains(camera)) {
            stopped.insert(camera);
            action->SlotStartManualRecording(false);
        }
    }
}

void LiveviewCellController::SwitchFisheyeRegions(BorvPlayer *source, UI_STREAM_TYPE type)
{
    // A source that shows no fisheye region has no sibling regions to bring along, so nothing is
    // switched.
    if (!source || source->GetMediaInfo().fisheyeRegion.id <= 0) {
        return;
    }
    const sMediaInfo &media = source->GetMediaInfo();
    for (BorvBaseView *view : m_Views) {
        BorvPlayer *player = view->GetPlayer();
        if (!player || player == source) {
            continue;
        }
        const sMediaInfo &other = player->GetMediaInfo();
        // Siblings are other regions of the same camera on the same server. If two cells show
        // regions of one camera and a third shows it without a region, a switch in the first
        // reaches the second and leaves the third alone.
        if (other.fisheyeRegion.id > 0 && other.serverId == media.serverId && other.cameraId == media.cameraId) {
            player->SlotSwitchUiStmType(type);
        }
    }
}
