/*
 * Plays transactions with a recording through the base player and those without one on a clock
 * that counts seconds. IsCurEventHasVideo decides between the two in the overridden play
 * operations. The text works the same for both: InitTransMessage loads the current item's lines
 * into m_text, and UpdateTimeWidget passes the elapsed seconds to UpdateTransMsg, which changes
 * the overlay. m_fakePos is the clock's position, with -1 meaning stopped. Pushed deletions mark
 * playlist rows and restart play if the current one is hit, and the "More" link opens a detail
 * window whose Play button leads back here.
 */
#include "apps/transactions/Player/TransactionsPlayerWidget.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QSet>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/TransItemRoles.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "core/JsonMetaType.h"
#include "desktop/BorvAppDefs.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "store/BorvPosInfo.h"
#include "store/BorvSrcList.h"
#include "store/OsdButtonType.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/TransOsdMsgInfo.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/label/BorvIconType.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/window/MainDialogBase.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/interface/WindowMgrIf.h"

TransactionsPlayerWidget::TransactionsPlayerWidget(int serverId, ScreenBaseIf *screen)
    : RecordingPlayerWidget(APP_TRANSACTIONS_PLAYER, serverId, screen)
{
    m_fakeClock = new QTimer(this);
    // Each tick has to be armed again by UpdateFakePlayerTime, so the clock ends by itself once
    // the position reaches the duration.
    m_fakeClock->setSingleShot(true);
    m_fakeClock->setInterval(kFakeClockMs);
    connect(m_fakeClock, &QTimer::timeout, this, &TransactionsPlayerWidget::FireClock);
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &TransactionsPlayerWidget::SlotTransLogUpdate,
                Qt::UniqueConnection);
    }
}

TransactionsPlayerWidget::~TransactionsPlayerWidget() = default;

// Prefers the screen under the mouse and falls back to the screen of the parent's window. The
// screen may still be null when the window is created, and the result is null when no player could
// be made.
TransactionsPlayerWidget *TransactionsPlayerWidget::CreatePlayer(QWidget *parent)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows)
        return nullptr;
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    if (!screen && parent) {
        if (BorvAppWindow *app = GetAppWindow(parent))
            screen = app->GetScreen();
    }
    auto *player =
        qobject_cast<TransactionsPlayerWidget *>(windows->CreateApp(screen, APP_TRANSACTIONS_PLAYER, 0, parent));
    if (!player) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "No transaction player window was created");
        return nullptr;
    }
    player->Show(nullptr);
    return player;
}

TransactionsPlayerWidget *TransactionsPlayerWidget::OpenPlayerWin(QWidget *parent, QWidget *msgOwner,
                                                                  const QItemSelectionModel *selection)
{
    // Checked before anything is created, so a refused user gets the message and no window. The
    // caller gets null then too.
    if (!PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(kOperPlay))) {
        BorvMsgWidget::ShowMsgBox(msgOwner ? msgOwner : parent,
                                  StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return nullptr;
    }
    // selectedIndexes lists cells, not rows: 3 selected rows of 4 columns give 12 indexes but 3
    // entries here.
    QSet<int> rows;
    if (selection) {
        for (const QModelIndex &index : selection->selectedIndexes())
            rows.insert(index.row());
    }
    TransactionsPlayerWidget *player = CreatePlayer(parent);
    if (!player)
        return nullptr;
    player->InitExpandPanel(false);
    if (selection)
        player->SetPlaylistModel(selection);
    // Items can be deleted from the playlist only if it was opened with at least two rows; without
    // a selection the count is 0.
    player->SetPlayListItemDeletable(rows.size() > 1);
    return player;
}

BorvListDelegate *TransactionsPlayerWidget::CreatePlayListDelegate()
{
    auto *delegate = new TransPlayListDelegate(this);
    connect(delegate, &TransPlayListDelegate::SigMoreClicked, this, &TransactionsPlayerWidget::SlotOpenDetail);
    return delegate;
}

// Null while there is no focused player, so every user of the overlay has to test it.
TransOsdMsgWidget *TransactionsPlayerWidget::GetOverlay() const
{
    BorvPlayer *player = FocusPlayer();
    return player ? player->GetTransOsdRegion() : nullptr;
}

TransDetailWin *TransactionsPlayerWidget::GetDetailWin() const
{
    return m_detail.data();
}

bool TransactionsPlayerWidget::IsCurEventHasVideo() const
{
    const QStandardItem *item = GetCurItem();
    // No current item counts as having video, which leaves that case to the base class. An item
    // without an event id above 0 runs on the fake clock.
    return !item || item->data(TRANS_ROLE_EVENT_ID).toInt() > 0;
}

// ---- The text ---------------------------------------------------------------------------------------

void TransactionsPlayerWidget::InitTransMessage()
{
    // Without an item or an overlay, the text loaded before stays as it is.
    const QStandardItem *item = GetCurItem();
    TransOsdMsgWidget *overlay = GetOverlay();
    if (!item || !overlay)
        return;
    BorvPosInfo device;
    if (BorvSrcList *sources = GlobalStore::GetSrcList())
        device = sources->GetPosInfo(item->data(TRANS_ROLE_CRV_ID).toInt(), item->data(TRANS_ROLE_POS_HOST_ID).toInt(), 0);
    const QVariant content = item->data(TRANS_ROLE_CONTENT);
    const int mode = item->data(TRANS_ROLE_DISPLAY_MODE).toInt();
    // Reset sets the count of shown lines to 0, so the overlay is cleared below as well; otherwise
    // the next update would add the lines to those already there.
    m_text.Reset(content.canConvert<Json::Value>() ? content.value<Json::Value>() : Json::Value(), mode,
                 item->data(TRANS_ROLE_START_TIME).toInt());
    overlay->SlotClearText();
    overlay->SlotSetEnabled(true);
    overlay->SlotSetOsdInfo(TransOsdMsgInfo(device.osdMsgInfo));
    // Set for every transaction and not just for mode 1, so the overlay does not keep the setting
    // of the one played before.
    overlay->SetPopOverflowLinesFromLast(mode == 1);
    overlay->SetAutoChangeRow(mode == 1);
}

void TransactionsPlayerWidget::UpdateTransMsg(int elapsed)
{
    TransOsdMsgWidget *overlay = GetOverlay();
    // Tested before Advance, because Advance counts its lines as shown; calling it without drawing
    // them would lose them from the overlay.
    if (GetPlayState() == RecPlayState::STOPPED || !overlay)
        return;
    const TransTextStepper::Step step = m_text.Advance(elapsed);
    // The clearing must come before the adding: after a step back, the lines of this step are the
    // whole text again.
    if (step.clear)
        overlay->SlotClearText();
    for (const Json::Value &line : step.lines)
        overlay->SlotWebSocketUpdate(line);
    overlay->SetPermanent(true);
}

// ---- The fake player ------------------------------------------------------------------------------------

bool TransactionsPlayerWidget::IsFakeClockRunning() const
{
    // Only the clock in use is asked; the other is idle, as StopClock stops both.
    return m_manualClock ? m_manualRunning : m_fakeClock->isActive();
}

void TransactionsPlayerWidget::SetManualClock(bool manual)
{
    // A clock running goes on running on the other clock.
    const bool running = IsFakeClockRunning();
    // Both clocks are stopped before the switch and the chosen one started after it, so the two
    // never run together.
    StopClock();
    m_manualClock = manual;
    if (running)
        StartClock();
}

void TransactionsPlayerWidget::StartClock()
{
    // In manual mode nothing ticks by itself: the flag only records that a tick is due, and
    // FireClock has to be called.
    if (m_manualClock)
        m_manualRunning = true;
    else
        m_fakeClock->start();
}

void TransactionsPlayerWidget::StopClock()
{
    m_manualRunning = false;
    m_fakeClock->stop();
}

void TransactionsPlayerWidget::FireClock()
{
    // Mirrors the single-shot timer, which is inactive once it has fired; UpdateFakePlayerTime
    // sets the flag again if play goes on.
    m_manualRunning = false;
    // A tick that arrives after a reset finds -1 and does not start play again.
    if (m_fakePos >= 0)
        UpdateFakePlayerTime(m_fakePos + 1);
}

// Moves the clock to a second and arms the next tick, or ends play when the second is out of
// range. With a duration of 16, positions 0 to 15 run and 16 resets the clock.
void TransactionsPlayerWidget::UpdateFakePlayerTime(int seconds)
{
    if (seconds >= 0 && seconds < GetNoVideoTransEventDuration()) {
        m_fakePos = seconds;
        StartClock();
    } else {
        ResetFakePlayer();
    }
}

void TransactionsPlayerWidget::ResetFakePlayer()
{
    m_fakePos = -1;
    StopClock();
}

// ---- The play operations ----------------------------------------------------------------------------------

bool TransactionsPlayerWidget::CheckPlayValid()
{
    if (RecordingPlayerWidget::CheckPlayValid())
        return true;
    // Text is loaded even if the base class refuses to play, so the overlay and m_text belong to
    // the current item and not to the one before.
    InitTransMessage();
    return false;
}

bool TransactionsPlayerWidget::StartPlayer()
{
    const QStandardItem *item = GetCurItem();
    BorvPlayer *player = FocusPlayer();
    const int status = item ? item->data(TRANS_ROLE_STATUS).toInt() : 1;
    if (player)
        player->SetOsdBtnChecked(OSD_BTN_TRANSACTION, true, true);
    // The base class starts a real recording. What follows does the set-up for an item that has
    // only text, where there is no stream to open.
    if (IsCurEventHasVideo() || !player)
        return RecordingPlayerWidget::StartPlayer();
    // A negative seek position counts as the beginning.
    const int position = std::max(0, GetSeekMs());
    AbortCheckRecValid();
    player->ShowMask(status == 2 || status == 3 ? MASK_POS_ABNORMAL : MASK_POS_NORMAL);
    player->SetMediaInfo(GetCurMediaInfo());
    player->ResetOsdStatus();
    GetLayoutPanel()->SetFocusView(GetLayoutPanel()->GetFocusIdx(), true);
    {
        // Signals are blocked so that setting the slider here is not taken for a change made by
        // the user.
        const QSignalBlocker blocker(GetProgressSlider());
        GetProgressSlider()->setValue(position);
    }
    // The text is read before the clock runs: its last line sets how long the clock runs.
    InitTransMessage();
    UpdateFakePlayerTime(0);
    return true;
}

void TransactionsPlayerWidget::StopRec(bool stopPlayers)
{
    if (TransOsdMsgWidget *overlay = GetOverlay())
        overlay->SlotClearText();
    // Done before the base class stops, so for an item without video IsPlayerStopped already
    // reports the focused view as stopped.
    ResetFakePlayer();
    RecordingPlayerWidget::StopRec(stopPlayers);
}

void TransactionsPlayerWidget::PauseRec()
{
    // Stops the ticking but keeps m_fakePos, so ResumeRec goes on from the same second. The part
    // of a second already waited starts over.
    StopClock();
    RecordingPlayerWidget::PauseRec();
}

void TransactionsPlayerWidget::ResumeRec()
{
    // A position of -1 means that play ended or was stopped, and resuming must not bring the clock
    // back.
    if (!IsCurEventHasVideo() && m_fakePos >= 0)
        StartClock();
    RecordingPlayerWidget::ResumeRec();
}

void TransactionsPlayerWidget::SeekRec(int ms)
{
    if (IsCurEventHasVideo()) {
        RecordingPlayerWidget::SeekRec(ms);
        return;
    }
    SeekDoneWithoutPlayer(ms);
    // Whole seconds only: 4700 ms becomes second 4. A target at or past the duration ends the fake
    // play.
    UpdateFakePlayerTime(ms / 1000);
}

void TransactionsPlayerWidget::PostPlayAllVideo()
{
    // The counterpart, for recordings, of the loading in StartPlayer; it precedes the base class
    // so that the text is ready when that goes on.
    InitTransMessage();
    RecordingPlayerWidget::PostPlayAllVideo();
}

void TransactionsPlayerWidget::UpdateControlStatus()
{
    // Called first, so whatever it enables is overruled below. Frame steps and play rate have no
    // meaning without a recording.
    RecordingPlayerWidget::UpdateControlStatus();
    if (IsCurEventHasVideo())
        return;
    for (QWidget *button : {static_cast<QWidget *>(GetPrevFrameBtn()), static_cast<QWidget *>(GetNextFrameBtn())}) {
        if (button)
            button->setEnabled(false);
    }
    if (RatePanelWidget *rate = GetRatePanel())
        rate->setEnabled(false);
}

TransactionsPlayerWidget::VIEW_MODE TransactionsPlayerWidget::GetDefaultViewMode() const
{
    return VIEW_MODE_SINGLE;
}

bool TransactionsPlayerWidget::IsAllViewPlaying() const
{
    return IsCurEventHasVideo() ? RecordingPlayerWidget::IsAllViewPlaying() : IsFakePlayerPlaying();
}

bool TransactionsPlayerWidget::IsPlayerStopped(int view) const
{
    if (IsCurEventHasVideo())
        return RecordingPlayerWidget::IsPlayerStopped(view);
    // The fake player exists only in the focused view; any other view is reported as not stopped.
    return view == GetLayoutPanel()->GetFocusIdx() ? m_fakePos < 0 : false;
}

qint64 TransactionsPlayerWidget::GetPlayerElapseTime(int view, qint64 nowMs) const
{
    if (IsCurEventHasVideo())
        return RecordingPlayerWidget::GetPlayerElapseTime(view, nowMs);
    // Seconds to milliseconds, so position 7 gives 7000, whichever view or time is passed. It is
    // widened before multiplying, which keeps the product from overflowing an int.
    return qint64(m_fakePos) * 1000;
}

void TransactionsPlayerWidget::UpdateTimeWidget(int ms, bool moveSlider)
{
    UpdatePlayerTime(ms);
    // The text follows the seconds returned by the slider update, so both show the same position.
    const int elapsed = UpdateSliderTime(moveSlider);
    if (GetPlayState() != RecPlayState::STOPPED)
        UpdateTransMsg(elapsed);
}

void TransactionsPlayerWidget::ResetDefault()
{
    // A pooled window keeps no text of the transaction it played.
    if (TransOsdMsgWidget *overlay = GetOverlay())
        overlay->SlotClearText();
    ResetFakePlayer();
    // The window's Play button acts on this player, so it must not outlive the session. It deletes
    // itself on closing, and SlotOpenDetail makes a new one when next needed.
    if (m_detail)
        m_detail->close();
    RecordingPlayerWidget::ResetDefault();
}

// ---- Pushes and the detail window ------------------------------------------------------------------------

QList<QPair<int, int>> TransactionsPlayerWidget::DeletedKeys(const Json::Value &data)
{
    // Each pair is the device id, then the transaction id: {"pos_id": 3, "transaction_id": 17}
    // gives (3, 17). Elements that are no objects are skipped, a missing id reads as 0, and a
    // message without a "delData" array gives an empty list.
    QList<QPair<int, int>> keys;
    const Json::Value *deleted = data.isObject() ? VTRYJson::FindMember(data, "delData") : nullptr;
    if (!deleted || !deleted->isArray())
        return keys;
    for (const Json::Value &element : *deleted) {
        if (element.isObject())
            keys.append(qMakePair(JsonIn(element, "pos_id", 0), JsonIn(element, "transaction_id", 0)));
    }
    return keys;
}

void TransactionsPlayerWidget::SlotTransLogUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (cmd != WS_CMD_TRANSACTIONS_LOG_UPDATE)
        return;
    const QList<QPair<int, int>> keys = DeletedKeys(data);
    QStandardItemModel *model = GetPlaylistModel();
    if (keys.isEmpty() || !model || model->rowCount() == 0)
        return;
    bool current = false;
    // Rows are marked and not removed, so row numbers stay valid during the loop and GetCurRow
    // still fits. The search goes on after a match, so a transaction listed twice is marked in
    // both rows.
    for (const QPair<int, int> &key : keys) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem *item = model->item(row);
            if (item->data(TRANS_ROLE_POS_ID).toInt() == key.first &&
                item->data(TRANS_ROLE_TRANSACTION_ID).toInt() == key.second) {
                item->setData(true, TRANS_ROLE_DELETED);
                current = current || row == GetCurRow();
            }
        }
    }
    // Waits until all marks are set: play restarts once, however many keys arrived, and PlayRec
    // finds every deleted row marked already.
    if (current) {
        StopRec(false);
        PlayRec();
        UpdateControlStatus();
    }
}

void TransactionsPlayerWidget::SlotOpenDetail(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // One detail window serves all rows: while it is open, another "More" press only changes its
    // content.
    if (!m_detail) {
        m_detail = new TransDetailWin;
        // Using the player as the context object ends the connection with it, so the lambda cannot
        // run on a destroyed player.
        connect(m_detail, &TransDetailWin::SigPlay, this,
                [this](QModelIndex &row) { SlotPlayItemOnPlaylist(row); });
    }
    if (!m_detail->isVisible()) {
        m_detail->SetApp(this);
        m_detail->ShowAsModalWindow(this);
    }
    // Set after showing, so the text is wrapped at the laid-out width; this also replaces whatever
    // row was filled in on show.
    m_detail->SetContent(index);
}
