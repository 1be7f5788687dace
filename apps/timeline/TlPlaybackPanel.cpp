/*
 * Builds the left column's controls and keeps their look in step with the playback state its owner
 * passes in. Every playback button is created by GetButton, which places, translates and connects
 * it. ShowStatus stores the status and the held flag before it touches a button, as a button
 * created later reads them to decide whether it shows. The direction and live-mode states are
 * likewise kept in members, so they can be set before their buttons exist. The controls in the
 * opening row must exist before ShowStatus or ShowSyncMode runs, because both use them without a
 * null check.
 */
#include "apps/timeline/TlPlaybackPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPair>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "apps/recording_player/RatePanelWidget.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/datetime/BorvDatePicker.h"

namespace TlPlaybackPanelFile {

// The gap under the date picker.
const int kDatePickerSpacing = 8;

// The player's control images of one button by look, as its rules gave them ("enabled; :hover;
// :pressed; :checked; :disabled", a checked button looking pressed).
void AddControlButton(BorvStateImagePainter *painter, QPushButton *button, const QString &key)
{
    // The key fills the placeholder in each skin path, so one set of path patterns serves every
    // button.
    Skin *skin = GetSkinInstance();
    auto path = [skin, &key](int id) { return skin->GetPath(SKIN_MODULE::RECORDING_PLAYER, id).arg(key); };
    // The painter takes the images by position, so this order has to match its looks: normal,
    // hover, pressed, disabled. A checked button has no image of its own here.
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        path(SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL), path(SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER),
        path(SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED), path(SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED)};
    painter->AddButton(button, paths);
}

// The playback buttons' image keys, by PLAYBACK_BTN.
const char *const kPlaybackKeys[TlPlaybackPanel::BTN_COUNT] = {
    "prev_frame_s", "play",   "next_frame_s", "prev_s", "prev_s",
    "pause",        "next_s", "next_s",       "slow_s", "fast_s"};

// Made with the panel: the buttons shown while stopped. The others are made when first shown
// or asked for.
bool IsMadeAtOnce(int which)
{
    // This has to agree with the row built in the constructor: a button listed here never gets its
    // visibility set by GetButton, and one missing here is hidden there unless playback is
    // running.
    return which == TlPlaybackPanel::BTN_PREV_FRAME || which == TlPlaybackPanel::BTN_PLAY ||
           which == TlPlaybackPanel::BTN_NEXT_FRAME || which == TlPlaybackPanel::BTN_PREV_REC ||
           which == TlPlaybackPanel::BTN_NEXT_REC;
}

}  // namespace TlPlaybackPanelFile

// Builds the column from top to bottom. The painter, the direction group and m_Row have to be set
// before the first GetButton call, which uses them.
TlPlaybackPanel::TlPlaybackPanel(QWidget *parent) : QWidget(parent)
{
    const int panelWidth = GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W);
    setFixedWidth(panelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_DatePicker = new BorvDatePicker(this, false, false, BorvDatePicker::Placement::Embedded);
    // Made in the panel and placed in its column before it is shown, so that it is styled once,
    // where it stays.
    column->addWidget(m_DatePicker, 0, Qt::AlignHCenter);
    m_DatePicker->SetFloat(false);
    // Only the days the month reply marks can be chosen.
    m_DatePicker->SetDefaultDisableAllDates(true);
    column->addSpacing(TlPlaybackPanelFile::kDatePickerSpacing);

    // Painted with their images in place of a style sheet each, which every window parsed and
    // matched again for each button.
    m_Painter = new BorvStateImagePainter(this, true);
    m_Painter->SetHoverOutranked(true);
    m_DirectionGroup = new QButtonGroup(this);
    m_DirectionGroup->setExclusive(true);
    // The row's order (-1 a stretch); a button made later goes beside its neighbour there.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft);
    m_Row = row;
    // Each of these buttons is appended, so buttons and stretches alternate: the previous
    // recording is item 0, the frame step 2, play 4, the next frame step 6 and the next recording
    // 8.
    const int order[] = {BTN_PREV_REC,   -1, BTN_PREV_FRAME, -1, BTN_PLAY, -1,
                         BTN_NEXT_FRAME, -1, BTN_NEXT_REC};
    for (int i : order) {
        if (i < 0) {
            row->addStretch(1);
        } else {
            GetButton(i);
        }
    }
    column->addLayout(row);
    column->addSpacing(8);
    m_RatePanel = new RatePanelWidget(this, false);
    column->addWidget(m_RatePanel);
    column->addSpacing(10);
    m_SyncBtn = new BorvToggleButton(this);
    m_SyncBtn->setObjectName(QStringLiteral("SyncMode"));
    m_SyncBtn->setCheckable(true);
    m_SyncBtn->setFixedWidth(panelWidth);
    column->addWidget(m_SyncBtn);
}

// Returns the button, creating it on the first call. A caller that only wants to look should use
// MadeButton, since asking here adds a widget to the row.
QPushButton *TlPlaybackPanel::GetButton(int which)
{
    if (which < 0 || which >= BTN_COUNT) {
        return nullptr;
    }
    if (m_Buttons[which]) {
        return m_Buttons[which];
    }
    auto *button = new BorvBaseButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(which == BTN_PLAY || which == BTN_PAUSE ? QSize(32, 32) : QSize(22, 22));
    TlPlaybackPanelFile::AddControlButton(m_Painter, button,
                                          QLatin1String(TlPlaybackPanelFile::kPlaybackKeys[which]));
    // Stored before RetranslateButton runs below, which reaches the button through this array.
    m_Buttons[which] = button;
    // Beside its neighbour in the row: the skips at the ends, pause after play, each direction
    // after its frame step.
    const QPair<int, int> after[] = {{BTN_REVERSE, BTN_PREV_FRAME},
                                     {BTN_PAUSE, BTN_PLAY},
                                     {BTN_FORWARD, BTN_NEXT_FRAME},
                                     {BTN_SEEK_FORWARD, BTN_NEXT_REC}};
    // An index of -1 appends, which is what the constructor relies on. Otherwise the neighbour's
    // index is looked up at that moment, as earlier insertions shift it: pause goes in at 5, right
    // after play at 4, then reverse at 3, and by then the next frame step has moved from 6 to 8,
    // so forward goes in at 9. The neighbours are all buttons the constructor makes.
    int at = which == BTN_SEEK_BACKWARD ? 0 : -1;
    for (const auto &pair : after) {
        if (pair.first == which) {
            at = m_Row->indexOf(m_Buttons[pair.second]) + 1;
        }
    }
    m_Row->insertWidget(at, button, 0, Qt::AlignVCenter);
    // Takes over the direction set before the button existed: with reverse false, BTN_REVERSE
    // compares false with true and stays unchecked, while BTN_FORWARD compares false with false
    // and is checked. The exclusive group then keeps one of the two checked when the user clicks.
    if (which == BTN_REVERSE || which == BTN_FORWARD) {
        button->setCheckable(true);
        button->setChecked(m_blReverseChecked == (which == BTN_REVERSE));
        m_DirectionGroup->addButton(button);
    }
    RetranslateButton(which);
    // Connected to clicked rather than toggled, so checking a direction button from code sends no
    // SigClicked.
    connect(button, &QPushButton::clicked, this, [this, which] { emit SigClicked(which); });
    // Visibility is set explicitly because a child that was never hidden would appear together
    // with the panel.
    if (!TlPlaybackPanelFile::IsMadeAtOnce(which)) {
        // The skips are never shown; pause and the directions while playing.
        const bool shown =
            which != BTN_SEEK_BACKWARD && which != BTN_SEEK_FORWARD && m_ShownStatus == TL_STATUS_PLAYING &&
            !m_blShownHeld;
        button->setVisible(shown);
    }
    return button;
}

QPushButton *TlPlaybackPanel::MadeButton(int which) const
{
    return which >= 0 && which < BTN_COUNT ? m_Buttons[which] : nullptr;
}

// Creates the toggle with the remembered state. The signal is connected last, so restoring that
// state is not reported as a switch by the user.
BorvToggleButton *TlPlaybackPanel::GetLiveModeBtn()
{
    if (!m_LiveModeBtn) {
        m_LiveModeBtn = new BorvToggleButton(this);
        m_LiveModeBtn->setObjectName(QStringLiteral("SyncMode"));
        m_LiveModeBtn->setCheckable(true);
        m_LiveModeBtn->setChecked(m_blLiveModeChecked);
        m_LiveModeBtn->hide();
        // The text last: a text that fits clears the tip, as the first resize of a toggle made
        // with the window did.
        m_LiveModeBtn->setToolTip(QStringLiteral("liveview Mode"));
        m_LiveModeBtn->setText(QStringLiteral("LiveMode"));
        connect(m_LiveModeBtn, &QPushButton::toggled, this, &TlPlaybackPanel::SigLiveModeToggled);
    }
    return m_LiveModeBtn;
}

// The state is stored even when neither button exists, for GetButton to apply. Qt refuses to
// uncheck the checked button of an exclusive group directly; checking the other one is what clears
// it, so both are visited.
void TlPlaybackPanel::SetDirectionChecked(bool reverse)
{
    m_blReverseChecked = reverse;
    for (int i : {BTN_REVERSE, BTN_FORWARD}) {
        if (m_Buttons[i]) {
            const QSignalBlocker quiet(m_Buttons[i]);
            m_Buttons[i]->setChecked(reverse == (i == BTN_REVERSE));
        }
    }
}

void TlPlaybackPanel::SetLiveModeChecked(bool live)
{
    m_blLiveModeChecked = live;
    if (m_LiveModeBtn) {
        const QSignalBlocker quiet(m_LiveModeBtn);
        m_LiveModeBtn->setChecked(live);
    }
}

// Goes through GetLiveModeBtn, so calling this creates the toggle if it does not exist yet.
void TlPlaybackPanel::ShowLiveModeTip(bool live)
{
    GetLiveModeBtn()->setToolTip(live ? QStringLiteral("Timeline Mode") : QStringLiteral("Liveview Mode"));
}

// Only buttons that exist are translated; one made later loads its texts when it is created. The
// sync tip names the mode a click would switch to, so the caller passes the current mode.
void TlPlaybackPanel::RetranslateUi(bool sync)
{
    m_DatePicker->RetranslateUi();
    m_DatePicker->SetDisalbedDateToolTip(StrTable::LoadStr(StrTable::event_no_event_to_play));
    for (int i = 0; i < BTN_COUNT; ++i) {
        if (m_Buttons[i]) {
            RetranslateButton(i);
        }
    }
    m_SyncBtn->setText(StrTable::LoadStr(StrTable::event_sync_mode));
    m_SyncBtn->setToolTip(
        StrTable::LoadStr(sync ? StrTable::event_non_sync_mode : StrTable::event_switch_to_sync_mode));
    if (m_LiveModeBtn) {
        m_LiveModeBtn->setText(QStringLiteral("LiveMode"));
        m_LiveModeBtn->setToolTip(QStringLiteral("liveview Mode"));
    }
    m_RatePanel->GetBtn(RatePanelWidget::BTN_FASTER)
        ->setToolTip(StrTable::LoadStr(StrTable::event_fast_forward));
    m_RatePanel->GetBtn(RatePanelWidget::BTN_SLOWER)
        ->setToolTip(StrTable::LoadStr(StrTable::event_slow_down));
    m_RatePanel->GetBtn(RatePanelWidget::BTN_RATE)
        ->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_reset));
}

// The button must already exist, as it is used without a check. The two skips are not in the table
// and get fixed English tips.
void TlPlaybackPanel::RetranslateButton(int which)
{
    const QPair<int, StrTable::StringID> tips[] = {
        {BTN_PREV_FRAME, StrTable::event_event_pre_frame},  {BTN_PLAY, StrTable::event_event_play},
        {BTN_NEXT_FRAME, StrTable::event_event_next_frame}, {BTN_PREV_REC, StrTable::event_previous_event},
        {BTN_REVERSE, StrTable::event_play_reverse},        {BTN_PAUSE, StrTable::event_event_pause},
        {BTN_FORWARD, StrTable::event_play_positive},       {BTN_NEXT_REC, StrTable::event_next_event}};
    for (const auto &tip : tips) {
        if (tip.first == which) {
            m_Buttons[which]->setToolTip(StrTable::LoadStr(tip.second));
        }
    }
    if (which == BTN_SEEK_BACKWARD) {
        m_Buttons[which]->setToolTip(QStringLiteral("Seek backward 10 sec"));
    } else if (which == BTN_SEEK_FORWARD) {
        m_Buttons[which]->setToolTip(QStringLiteral("Seek forward 10 sec"));
    }
}

// Signals of the picker and the sync toggle are blocked so that resetting them starts nothing in
// their listeners. The earlier blocking state is put back instead of plain false, which keeps a
// block set by the caller intact. The status is not touched here; ShowStatus has to be called for
// it.
void TlPlaybackPanel::Reset(bool sync, bool reverse)
{
    const bool syncWas = m_SyncBtn->blockSignals(true);
    const bool pickerWas = m_DatePicker->blockSignals(true);
    m_DatePicker->DisableAllDates();
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    // Without time information the local date stands in for the server's.
    m_DatePicker->SetSelectedDate(time ? time->CurrentDateTime().date() : QDate::currentDate());
    m_DatePicker->blockSignals(pickerWas);
    m_SyncBtn->setChecked(sync);
    SetLiveModeChecked(false);
    SetDirectionChecked(reverse);
    m_RatePanel->UpdateCurIndex(RatePanelWidget::kDefaultIndex, true);
    m_RatePanel->SetReverse(reverse);
    m_SyncBtn->blockSignals(syncWas);
}

// Sets visibility and enabled state from the three arguments alone, so it can be called again with
// the same values.
void TlPlaybackPanel::ShowStatus(TIMELINE_STATUS status, bool sync, bool held)
{
    m_ShownStatus = status;
    // Being held counts only while playing: held with a paused status leaves play and the frame
    // steps enabled.
    m_blShownHeld = held && status == TL_STATUS_PLAYING;
    QLayout *column = layout();
    if (column) {
        // The layout is switched off while several buttons appear and disappear, so the row is
        // arranged once at the end instead of passing through in-between widths.
        column->setEnabled(false);
    }
    // Held, nothing moves: the buttons show a playback standing still.
    const bool playing = status == TL_STATUS_PLAYING && !m_blShownHeld;
    const bool paused = status == TL_STATUS_PAUSED;
    // Made when first shown.
    for (int i : {BTN_PAUSE, BTN_REVERSE, BTN_FORWARD}) {
        // GetButton is called only to show a button; hiding must not create one.
        if (playing) {
            GetButton(i)->setVisible(true);
        } else if (m_Buttons[i]) {
            m_Buttons[i]->setVisible(false);
        }
    }
    for (int i : {BTN_PREV_FRAME, BTN_PLAY, BTN_NEXT_FRAME}) {
        m_Buttons[i]->setVisible(!playing);
    }
    m_Buttons[BTN_PREV_FRAME]->setEnabled(paused);
    m_Buttons[BTN_NEXT_FRAME]->setEnabled(paused);
    m_Buttons[BTN_PLAY]->setEnabled(!m_blShownHeld);
    // A held playback has playing false and paused false, so the frame steps, play and the
    // recording steps all end up disabled.
    const bool recButtons = playing && !sync;
    m_Buttons[BTN_PREV_REC]->setEnabled(recButtons);
    m_Buttons[BTN_NEXT_REC]->setEnabled(recButtons);
    if (column) {
        column->setEnabled(true);
        // A column not shown yet is laid out when it shows.
        if (isVisible()) {
            column->activate();
        }
    }
}

// The sync mode is not remembered here. Outside running playback the recording steps are already
// disabled, and the next ShowStatus is given the mode again.
void TlPlaybackPanel::ShowSyncMode(bool sync)
{
    m_SyncBtn->setToolTip(
        StrTable::LoadStr(sync ? StrTable::event_non_sync_mode : StrTable::event_switch_to_sync_mode));
    if (m_ShownStatus == TL_STATUS_PLAYING && !m_blShownHeld) {
        m_Buttons[BTN_PREV_REC]->setEnabled(!sync);
        m_Buttons[BTN_NEXT_REC]->setEnabled(!sync);
    }
}
