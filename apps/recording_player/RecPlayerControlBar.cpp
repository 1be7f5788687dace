/*
 * Builds the panel in two stages, then keeps its controls in step with the state handed in. The
 * constructor makes the child widgets and connects the volume signals; Build, needed once before
 * Apply, adds the image painters, style sheets and grid. Apply shows, hides and enables controls
 * from one RecControlState, while ShowDirection, ShowRepeatMode and SetVolumeQuietly change single
 * controls. Pointer signals from the volume button and its slider meet in StartVolumeAnimation,
 * whose time line drives ResizeVolumeSlider; the slider stays closed until NoteVolumeFullWidth has
 * stored a width.
 */
#include "apps/recording_player/RecPlayerControlBar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimeLine>

#include "apps/recording_player/RatePanelWidget.h"
#include "apps/recording_player/RecControlRules.h"
#include "apps/recording_player/RecPlayerSkin.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/slider/BorvSlider.h"

namespace RecPlayerControlBarFile {

// A button's image of each look (normal, hover, pressed, disabled) by skin key.
struct Looks
{
    QString paths[BorvStateImagePainter::LOOK_COUNT];
};

// Resolves four skin keys into paths in the order of Looks::paths. The same `name` goes with all
// four keys, so buttons that share keys differ by name alone; without one it is an empty string.
Looks LooksOf(int normal, int hover, int pressed, int disabled, const QString &name = QString())
{
    return {{RecPlayerSkin::Path(normal, name), RecPlayerSkin::Path(hover, name), RecPlayerSkin::Path(pressed, name),
             RecPlayerSkin::Path(disabled, name)}};
}

BorvBaseButton *MakeButton(QWidget *parent, const char *name)
{
    auto *button = new BorvBaseButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace RecPlayerControlBarFile
using namespace RecPlayerControlBarFile;

// Makes the children and their wiring only. The grid and both painters stay null until Build, so
// ShowRepeatMode may run before it but Apply may not. Everything is parented to the panel, which
// deletes it through Qt's ownership.
RecPlayerControlBar::RecPlayerControlBar(QWidget *parent) : QWidget(parent)
{
    m_prevRecBtn = MakeButton(this, "BtnPrevRec");
    m_prevFrameBtn = MakeButton(this, "BtnPrevFrame");
    m_reverseBtn = MakeButton(this, "BtnReverse");
    m_playBtn = MakeButton(this, "BtnPlay");
    m_pauseBtn = MakeButton(this, "BtnPause");
    m_forwardBtn = MakeButton(this, "BtnForward");
    m_nextFrameBtn = MakeButton(this, "BtnNextFrame");
    m_nextRecBtn = MakeButton(this, "BtnNextRec");
    m_volumeBtn = MakeButton(this, "BtnVolume");
    m_volumeSlider = new BorvSlider(this, Qt::Horizontal);
    m_volumeSlider->setObjectName(QStringLiteral("SliderVolume"));
    m_volumeSlider->setRange(0, 100);
    // One opening or closing of the slider takes 200 ms.
    m_volumeAnimation = new QTimeLine(200, this);
    m_timeLabel = new BorvElideLabel(this);
    // Rich text, because the elapsed time and the duration are coloured separately with HTML.
    m_timeLabel->setTextFormat(Qt::RichText);
    m_downloadBtn = MakeButton(this, "BtnDownload");
    m_settingBtn = MakeButton(this, "BtnSetting");
    // The settings panel follows the button's check state from its binding on.
    m_settingBtn->setCheckable(true);
    m_repeatBtn = MakeButton(this, "BtnRepeat");
    m_playlistBtn = MakeButton(this, "BtnPlaylist");
    m_ratePanel = new RatePanelWidget(this, true);
    m_reverseBtn->setCheckable(true);
    m_forwardBtn->setCheckable(true);
    m_directionGroup = new QButtonGroup(this);
    // Exclusive, so a click on the checked direction button cannot leave both unchecked.
    m_directionGroup->setExclusive(true);
    m_directionGroup->addButton(m_reverseBtn);
    m_directionGroup->addButton(m_forwardBtn);
    m_volumeBtn->setCheckable(true);
    m_playlistBtn->setCheckable(true);

    // toggled also fires when code changes the check state, so the tip stays right when Apply
    // unchecks the button.
    connect(m_volumeBtn, &QAbstractButton::toggled, this, &RecPlayerControlBar::ShowMuteTip);
    // All four enter and leave signals lead to the same slot, which looks at the pointer itself.
    // It therefore does not matter which widget sent the signal.
    connect(m_volumeBtn, &BorvBaseButton::SigMouseEnter, this, &RecPlayerControlBar::StartVolumeAnimation);
    connect(m_volumeBtn, &BorvBaseButton::SigMouseLeave, this, &RecPlayerControlBar::StartVolumeAnimation);
    connect(m_volumeSlider, &BorvSlider::SigMouseEnter, this, &RecPlayerControlBar::StartVolumeAnimation);
    connect(m_volumeSlider, &BorvSlider::SigMouseLeave, this, &RecPlayerControlBar::StartVolumeAnimation);
    connect(m_volumeAnimation, &QTimeLine::valueChanged, this, &RecPlayerControlBar::ResizeVolumeSlider);
}

// Call once, after construction and before Apply. The painters come before ShowRepeatMode, which
// gives no images without m_statePainter, and the button sizes are set before the grid takes the
// buttons in.
void RecPlayerControlBar::Build(int repeatMode)
{
    using Skin = RecPlayerSkin;
    setObjectName(QStringLiteral("RecPlayerBottomPanel"));
    // A QWidget subclass paints a style sheet background only with this attribute. The object name
    // set above must match the selector in `style`, which is by name so that the border image does
    // not spread to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(Skin::Int(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BOTTOM_PANEL_HEIGHT));
    const QString style = QStringLiteral("#RecPlayerBottomPanel{border-image: url(%1); border-width: 1px 3px 3px 3px;}")
                              .arg(Skin::Path(SKIN_RECORDING_PLAYER::BOTTOM_PANEL_BG));
    // The control buttons are painted with their images in place of five rules each in the
    // panel's sheet, which every window parsed again and matched against each of its widgets.
    // Their rules gave "enabled; :hover; :pressed; :checked; :disabled", a checked button
    // looking pressed.
    m_controlPainter = new BorvStateImagePainter(this, true);
    m_controlPainter->SetHoverOutranked(true);
    // These buttons share one set of four skin keys; the second value is the name that picks each
    // one's own images.
    const QPair<QPushButton *, const char *> keyed[] = {{m_prevRecBtn, "prev_s"},
                                                        {m_prevFrameBtn, "prev_frame_s"},
                                                        {m_reverseBtn, "slow_s"},
                                                        {m_playBtn, "play"},
                                                        {m_pauseBtn, "pause"},
                                                        {m_forwardBtn, "fast_s"},
                                                        {m_nextFrameBtn, "next_frame_s"},
                                                        {m_nextRecBtn, "next_s"},
                                                        {m_downloadBtn, "download_s"},
                                                        {m_settingBtn, "setting_s"}};
    for (const auto &one : keyed) {
        const Looks looks = LooksOf(SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL, SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER,
                                    SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED, SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED,
                                    QLatin1String(one.second));
        m_controlPainter->AddButton(one.first, looks.paths);
    }
    const Looks playlist =
        LooksOf(SKIN_RECORDING_PLAYER::BTN_PLAYLIST_NORMAL, SKIN_RECORDING_PLAYER::BTN_PLAYLIST_HOVER,
                SKIN_RECORDING_PLAYER::BTN_PLAYLIST_PRESSED, SKIN_RECORDING_PLAYER::BTN_PLAYLIST_DISABLED);
    m_controlPainter->AddButton(m_playlistBtn, playlist.paths);
    // The volume button shows the mute images while checked; the repeat button the images of its
    // repeat mode (ShowRepeatMode). Hover wins over normal, pressed over hover.
    m_statePainter = new BorvStateImagePainter(this, false);
    const Looks volume = LooksOf(SKIN_RECORDING_PLAYER::BTN_VOL_NORMAL, SKIN_RECORDING_PLAYER::BTN_VOL_HOVER,
                                 SKIN_RECORDING_PLAYER::BTN_VOL_PRESSED, SKIN_RECORDING_PLAYER::BTN_VOL_DISABLED);
    // The disabled image is the volume one in both sets, so a disabled button looks the same
    // whether it is checked or not.
    const Looks mute = LooksOf(SKIN_RECORDING_PLAYER::BTN_MUTE_NORMAL, SKIN_RECORDING_PLAYER::BTN_MUTE_HOVER,
                               SKIN_RECORDING_PLAYER::BTN_MUTE_PRESSED, SKIN_RECORDING_PLAYER::BTN_VOL_DISABLED);
    m_statePainter->AddButton(m_volumeBtn, volume.paths, mute.paths);
    // Must follow the creation of m_statePainter: an earlier call only recorded the mode and set
    // the tip, so the repeat button gets its first images here.
    ShowRepeatMode(repeatMode);
    // The volume slider's parts, on the slider alone, so that no other widget of the panel is
    // matched against them.
    m_volumeSlider->setStyleSheet(
        QStringLiteral("#SliderVolume{height: 32px; padding-left: 4px; padding-right: 8px; background: none;}"
                       "#SliderVolume::groove:horizontal{height: 6px;}"
                       "#SliderVolume::sub-page:horizontal{background: %1; border: 1px solid %2;}"
                       "#SliderVolume::add-page:horizontal{background: %3; border: 1px solid %4;}"
                       "#SliderVolume::handle:horizontal{width: 9px; height: 16px; margin: -4px -2px -6px -2px;"
                       "border-image: url(%5);}"
                       "#SliderVolume::handle:horizontal:hover{border-image: url(%6);}"
                       "#SliderVolume::handle:horizontal:pressed{border-image: url(%7);}")
            .arg(Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_SUB_PAGE_BGC),
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_SUB_PAGE_BDC),
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_ADD_PAGE_BGC),
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_ADD_PAGE_BDC),
                 Skin::Path(SKIN_RECORDING_PLAYER::SLIDER_VOL_HANDLE_NORMAL),
                 Skin::Path(SKIN_RECORDING_PLAYER::SLIDER_VOL_HANDLE_HOVER),
                 Skin::Path(SKIN_RECORDING_PLAYER::SLIDER_VOL_HANDLE_PRESSED)));
    setStyleSheet(style);
    // The slider starts closed and explicitly hidden, which is the state StartVolumeAnimation
    // needs before it will open it.
    m_volumeSlider->setFixedWidth(0);
    m_volumeSlider->hide();
    m_volumeAnimation->setCurveShape(QTimeLine::EaseInOutCurve);

    const QSize small = Skin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_CTRL_SIZE_S);
    const QSize medium = Skin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_CTRL_SIZE_M);
    // Direct children only, so buttons nested inside the rate panel keep their own sizes. Play and
    // pause get the medium size, and since both have it, swapping them in their shared cell does
    // not shift the row.
    for (BorvBaseButton *button : findChildren<BorvBaseButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(button == m_playBtn || button == m_pauseBtn ? medium : small);
    }
    m_ratePanel->setFixedSize(Skin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_RATE_PANEL_SIZE));

    auto *rateCell = new QHBoxLayout();
    rateCell->setAlignment(Qt::AlignCenter);
    auto *separator = new QWidget(this);
    separator->setFixedSize(1, 26);
    // The sheet names no object, as the separator has no children it could spread to; it also
    // switches off any border image.
    separator->setStyleSheet(QStringLiteral("QWidget{border-image: none; border:1px solid rgba(0, 0, 0, 0.1);}"));
    rateCell->addWidget(separator);
    rateCell->addSpacing(8);
    rateCell->addWidget(m_ratePanel);
    auto *volumeCell = new QHBoxLayout();
    volumeCell->setContentsMargins(0, 0, 0, 0);
    volumeCell->setSpacing(0);
    volumeCell->addWidget(m_volumeBtn);
    volumeCell->addWidget(m_volumeSlider);

    const int border = Skin::Int(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(border, 0, border, border);
    m_grid->setVerticalSpacing(0);
    m_grid->setHorizontalSpacing(Skin::Int(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::CTRL_SPACING));
    // Rows 0 and 2 are empty and stretch equally, which keeps the controls in row 1 vertically
    // centred.
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(2, 1);
    const int margin = Skin::Int(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::CTRL_MARGIN);
    // Columns 0 and 13 hold no widget and serve as the side margins around the controls in columns
    // 1 to 12.
    m_grid->setColumnMinimumWidth(0, margin);
    m_grid->setColumnMinimumWidth(13, margin);
    // The time label's column takes all the spare width, which pushes download, settings, repeat
    // and playlist to the right edge. As the slider opens, this column gives up the room.
    m_grid->setColumnStretch(8, 1);
    m_grid->addWidget(m_prevRecBtn, 1, 1, Qt::AlignVCenter);
    // Two widgets may sit in one grid cell because hidden ones take no room. Apply must therefore
    // show just one of each pair in columns 2, 3 and 4, or they overlap.
    m_grid->addWidget(m_prevFrameBtn, 1, 2, Qt::AlignVCenter);
    m_grid->addWidget(m_reverseBtn, 1, 2, Qt::AlignVCenter);
    m_grid->addWidget(m_playBtn, 1, 3, Qt::AlignVCenter);
    m_grid->addWidget(m_pauseBtn, 1, 3, Qt::AlignVCenter);
    m_grid->addWidget(m_forwardBtn, 1, 4, Qt::AlignVCenter);
    m_grid->addWidget(m_nextFrameBtn, 1, 4, Qt::AlignVCenter);
    m_grid->addWidget(m_nextRecBtn, 1, 5, Qt::AlignVCenter);
    m_grid->addLayout(volumeCell, 1, 6, Qt::AlignCenter);
    m_grid->addLayout(rateCell, 1, 7, Qt::AlignVCenter);
    m_grid->addWidget(m_timeLabel, 1, 8, Qt::AlignVCenter);
    m_grid->addWidget(m_downloadBtn, 1, 9, Qt::AlignVCenter);
    m_grid->addWidget(m_settingBtn, 1, 10, Qt::AlignVCenter);
    m_grid->addWidget(m_repeatBtn, 1, 11, Qt::AlignVCenter);
    m_grid->addWidget(m_playlistBtn, 1, 12, Qt::AlignVCenter);
}

// Sets the tips again from the string table, for use after a language change as well as at the
// start. The repeat button's tip depends on its mode and comes from ShowRepeatMode.
void RecPlayerControlBar::RetranslateUi()
{
    m_prevFrameBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_pre_frame));
    m_playBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_play));
    m_nextFrameBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_next_frame));
    m_prevRecBtn->setToolTip(StrTable::LoadStr(StrTable::event_previous_event));
    m_pauseBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    m_nextRecBtn->setToolTip(StrTable::LoadStr(StrTable::event_next_event));
    // The volume tip depends on the check state, so it goes through the same method as a toggle.
    ShowMuteTip(m_volumeBtn->isChecked());
    m_downloadBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_log_log_save));
    m_settingBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_setting));
    m_playlistBtn->setToolTip(StrTable::LoadStr(StrTable::event_playlist));
    m_reverseBtn->setToolTip(StrTable::LoadStr(StrTable::event_play_reverse));
    m_forwardBtn->setToolTip(StrTable::LoadStr(StrTable::event_play_positive));
    m_ratePanel->GetBtn(RatePanelWidget::BTN_FASTER)->setToolTip(StrTable::LoadStr(StrTable::event_fast_forward));
    m_ratePanel->GetBtn(RatePanelWidget::BTN_SLOWER)->setToolTip(StrTable::LoadStr(StrTable::event_slow_down));
    m_ratePanel->GetBtn(RatePanelWidget::BTN_RATE)->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_reset));
}

// Copies the decided state onto the widgets without deciding anything itself, apart from unmuting
// when there is no audio. Needs Build first, as it uses m_grid.
void RecPlayerControlBar::Apply(const RecControlState &out, bool reverse)
{
    // A disabled layout ignores changes of its widgets, so showing and hiding the shared pairs
    // does not rearrange the row at each step. It must be enabled again at the end, or the panel
    // would stop following later changes such as the slider's width.
    m_grid->setEnabled(false);
    m_playBtn->setVisible(out.playVisible);
    m_playBtn->setEnabled(out.playEnabled);
    m_prevFrameBtn->setVisible(out.frameVisible);
    m_nextFrameBtn->setVisible(out.frameVisible);
    m_prevFrameBtn->setEnabled(out.frameEnabled);
    m_nextFrameBtn->setEnabled(out.frameEnabled);
    m_pauseBtn->setVisible(out.pauseVisible);
    m_pauseBtn->setEnabled(out.pauseEnabled);
    m_reverseBtn->setVisible(out.directionVisible);
    m_forwardBtn->setVisible(out.directionVisible);
    m_reverseBtn->setEnabled(out.directionEnabled);
    m_forwardBtn->setEnabled(out.directionEnabled);
    ShowDirection(reverse);
    m_prevRecBtn->setEnabled(out.prevEnabled);
    m_nextRecBtn->setEnabled(out.nextEnabled);
    m_volumeBtn->setEnabled(out.audioEnabled);
    m_volumeSlider->setEnabled(out.audioEnabled);
    // Without audio the button must not stay on mute. The signal is not blocked here, so toggled
    // listeners, ShowMuteTip among them, hear of the change.
    if (!out.audioEnabled) {
        m_volumeBtn->setChecked(false);
    }
    m_downloadBtn->setEnabled(out.downloadEnabled);
    m_settingBtn->setVisible(out.settingsVisible);
    m_grid->setEnabled(true);
}

// Both buttons need blocking, because checking one makes the exclusive group uncheck the other.
// With reverse false, the first call is ignored while the reverse button is the group's checked
// one; checking the forward button then clears it.
void RecPlayerControlBar::ShowDirection(bool reverse)
{
    const QSignalBlocker reverseBlocker(m_reverseBtn);
    const QSignalBlocker forwardBlocker(m_forwardBtn);
    m_reverseBtn->setChecked(reverse);
    m_forwardBtn->setChecked(!reverse);
}

// May be called before Build, when it only records the mode and sets the tip. Any mode other than
// 1 and 2 is treated as 0, and only mode 2 has the repeat-one tip.
void RecPlayerControlBar::ShowRepeatMode(int mode)
{
    m_repeatMode = mode;
    m_repeatBtn->setToolTip(
        StrTable::LoadStr(mode == 2 ? StrTable::event_repeat_one_btn_title : StrTable::event_repeat_all_btn_title));
    m_repeatBtn->setProperty("RepeatStatus", mode);
    if (!m_statePainter) {
        return;  // Build gives the images of the mode set by then
    }
    // Mode 0 hovers and presses as the other buttons do; the other two show their image in
    // every enabled state.
    const bool plain = mode != 1 && mode != 2;
    // Mode 1 gives loop, loop, loop, disabled; mode 0 gives normal, hover, loop, disabled, so
    // pressing it already shows the loop image.
    const int normal = mode == 1   ? SKIN_RECORDING_PLAYER::BTN_REPEAT_LOOP
                       : mode == 2 ? SKIN_RECORDING_PLAYER::BTN_REPEAT_ONE
                                   : SKIN_RECORDING_PLAYER::BTN_REPEAT_NORMAL;
    const Looks repeat = LooksOf(normal, plain ? SKIN_RECORDING_PLAYER::BTN_REPEAT_HOVER : normal,
                                 plain ? SKIN_RECORDING_PLAYER::BTN_REPEAT_LOOP : normal,
                                 SKIN_RECORDING_PLAYER::BTN_REPEAT_DISABLED);
    m_statePainter->AddButton(m_repeatBtn, repeat.paths);
}

// `muted` is the button's check state. The texts are crosswise: a muted button offers audio on, an
// unmuted one audio off.
void RecPlayerControlBar::ShowMuteTip(bool muted)
{
    m_volumeBtn->setToolTip(StrTable::LoadStr(muted ? StrTable::liveview_audio_on : StrTable::liveview_audio_off));
}

// For values that come from the program: listeners of the slider would otherwise take them for
// user input. The range set in the constructor limits the value, so 150 becomes 100.
void RecPlayerControlBar::SetVolumeQuietly(int volume)
{
    const QSignalBlocker blocker(m_volumeSlider);
    m_volumeSlider->setValue(volume);
}

// A disabled button counts as not under the pointer, so the slider does not open without audio,
// and an open one closes at the next enter or leave signal.
bool RecPlayerControlBar::IsAudioUnderMouse() const
{
    if (!m_volumeBtn->isEnabled()) {
        return false;
    }
    return m_volumeBtn->underMouse() || m_volumeSlider->underMouse();
}

// Moving from the button to the slider sends a leave and an enter. Should the leave find the
// pointer over neither, closing begins and the enter turns it back.
void RecPlayerControlBar::StartVolumeAnimation()
{
    const bool under = IsAudioUnderMouse();
    if (m_volumeAnimation->state() == QTimeLine::Running) {
        const bool backward = m_volumeAnimation->direction() == QTimeLine::Backward;
        // Turn back only when the direction no longer suits the pointer. toggleDirection carries
        // on from the current time, so the width does not jump as it would after a fresh start.
        if ((backward && under) || (!backward && !under)) {
            m_volumeAnimation->toggleDirection();
        }
        return;
    }
    // start runs from the beginning forwards and from the end backwards, so it is used only on a
    // fully closed or fully open slider. ResizeVolumeSlider hides the slider at width 0, which
    // makes this test true again after closing.
    if (under && m_volumeSlider->isHidden()) {
        m_volumeAnimation->setDirection(QTimeLine::Forward);
        m_volumeAnimation->start();
    } else if (!under && m_volumeSlider->isVisible()) {
        m_volumeAnimation->setDirection(QTimeLine::Backward);
        m_volumeAnimation->start();
    }
}

void RecPlayerControlBar::ResizeVolumeSlider(qreal factor)
{
    const int width = static_cast<int>(m_volumeFullWidth * factor);
    m_volumeSlider->setFixedWidth(width);
    m_volumeSlider->setVisible(width > 0);
}

// Takes the size hint, since the real width is 0 while closed. The first width other than 0 is
// kept, so later calls, even during an animation, change nothing.
void RecPlayerControlBar::NoteVolumeFullWidth()
{
    if (m_volumeFullWidth == 0) {
        m_volumeFullWidth = m_volumeSlider->sizeHint().width();
    }
}
