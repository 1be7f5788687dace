/*
 * Shows playback state without deciding it: the status and the time text are pushed in from
 * outside, and the buttons' visibility and enabling are derived from the stored status and flags.
 * Clicks are not handled here; GetButton hands the buttons out so that a controller can connect to
 * them. Sizes, colours and images are read from the skin once, when the layout is built.
 */
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>

#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"

namespace PlayBackControlPanelFile {

// A skin path may hold a place for the button's name: "a_%1.png" with "play" gives "a_play.png". A
// path without the marker is returned as it is, since QString::arg warns when it finds nothing to
// replace.
QString ButtonImage(int key, const QString &name)
{
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key);
    return path.contains(QLatin1String("%1")) ? path.arg(name) : path;
}

// Images of the four looks of a control button ("play" or "pause").
QString ButtonStyle(const QString &name)
{
    const auto part = [&name](int key) {
        return QStringLiteral("border-image: url(") + ButtonImage(key, name) + QStringLiteral("); ");
    };
    // Hover and pressed come after enabled because a button under the mouse matches these rules
    // together and the later one wins.
    return QStringLiteral("QPushButton{background-color: transparent;}QPushButton:enabled{") +
           part(SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL) + QStringLiteral("}QPushButton:hover{") +
           part(SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER) + QStringLiteral("}QPushButton:pressed{") +
           part(SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED) + QStringLiteral("}QPushButton:disabled{") +
           part(SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED) + QStringLiteral("}");
}

}  // namespace PlayBackControlPanelFile

PlayBackControlPanel::PlayBackControlPanel(QWidget *parent, int flags) : QWidget(parent), m_flags(flags)
{
    m_playBtn = new BorvBaseButton(this);
    m_playBtn->setObjectName(QStringLiteral("PlayBackPlayBtn"));
    m_pauseBtn = new BorvBaseButton(this);
    m_pauseBtn->setObjectName(QStringLiteral("PlayBackPauseBtn"));
    m_timeText = new BorvElideLabel(this);
    m_timeText->setObjectName(QStringLiteral("PlayBackTimeText"));
    // Fixed to rich text because the progress text arrives as coloured HTML spans.
    m_timeText->setTextFormat(Qt::RichText);
    m_buttons[BUTTON_PLAY] = m_playBtn;
    m_buttons[BUTTON_PAUSE] = m_pauseBtn;
    // Runs after the buttons and the label exist, as it styles and places them. The status is
    // still RP_STATUS_NONE, so the panel starts with a disabled play button if its flags show
    // buttons.
    InitLayout();
    UpdateControlStatus();
}

BorvBaseButton *PlayBackControlPanel::GetButton(BUTTON_ID id) const
{
    // Gives null for an id outside the table, BUTTON_COUNT included.
    return id >= BUTTON_PLAY && id < BUTTON_COUNT ? m_buttons[id] : nullptr;
}

void PlayBackControlPanel::UpdateProgress(const QString &text)
{
    m_timeText->setText(text);
}

void PlayBackControlPanel::UpdateStatus(RP_STATUS status)
{
    m_status = status;
    UpdateControlStatus();
}

void PlayBackControlPanel::UpdateControlStatus()
{
    const bool buttons = (m_flags & FLAG_BUTTONS) != 0;
    // Preparing is grouped with playing, so when playback begins the pause button is already in
    // place and just becomes enabled.
    const bool pauseShown = m_status == RP_STATUS_PREPARING || m_status == RP_STATUS_PLAYING;
    m_playBtn->setVisible(buttons && !pauseShown);
    m_pauseBtn->setVisible(buttons && pauseShown);
    m_playBtn->setEnabled(m_status == RP_STATUS_PAUSED || m_status == RP_STATUS_STOPPED);
    m_pauseBtn->setEnabled(m_status == RP_STATUS_PLAYING);
    m_timeText->setVisible((m_flags & FLAG_TIME_TEXT) != 0);
}

void PlayBackControlPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // A plain QWidget draws no style-sheet background of its own.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Passing this widget lets the style find the style-sheet rules that apply to it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void PlayBackControlPanel::InitLayout()
{
    Skin *skin = GetSkinInstance();
    // The QWidget selector also reaches the children, which is why the buttons' own sheets set a
    // transparent background. HexRgb writes #rrggbb, so an alpha value in the skin's colour is
    // dropped.
    setStyleSheet(
        QStringLiteral("QWidget{background-color: ") +
        skin->GetColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::CONTROL_PANEL_BACKGROUND)
            .name(QColor::HexRgb) +
        QStringLiteral("; }"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(skin->GetInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BOTTOM_PANEL_HEIGHT));
    m_playBtn->setStyleSheet(PlayBackControlPanelFile::ButtonStyle(QStringLiteral("play")));
    m_pauseBtn->setStyleSheet(PlayBackControlPanelFile::ButtonStyle(QStringLiteral("pause")));
    const QSize medium = skin->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_CTRL_SIZE_M);
    const QSize small = skin->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_CTRL_SIZE_S);
    // Finds just the buttons already created as children, so it must come after their
    // construction.
    for (BorvBaseButton *button : findChildren<BorvBaseButton *>()) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(button == m_playBtn || button == m_pauseBtn ? medium : small);
    }
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(
        skin->GetInt(SKIN_MODULE::VA_SIMULATOR, SKIN_VA_SIMULATOR::CTRL_PANEL_HORI_SPACE));
    // The empty rows 0 and 2 share the spare height equally around the controls in row 1. The
    // minimum height of row 0 keeps a gap above them when there is little height to share.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setRowMinimumHeight(
        0, skin->GetInt(SKIN_MODULE::VA_SIMULATOR, SKIN_VA_SIMULATOR::CTRL_PANEL_TOP_MARGIN));
    const int margin = skin->GetInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::CTRL_MARGIN);
    // Column 0 is an empty left margin, and column 2 takes the remaining width for the time text.
    grid->setColumnMinimumWidth(0, margin);
    grid->setColumnMinimumWidth(1, margin);
    grid->setColumnStretch(2, 1);
    // Both buttons can share a cell because at most one is visible, and a hidden widget takes no
    // room in the layout.
    grid->addWidget(m_playBtn, 1, 1, Qt::AlignVCenter);
    grid->addWidget(m_pauseBtn, 1, 1, Qt::AlignVCenter);
    grid->addWidget(m_timeText, 1, 2, Qt::AlignVCenter);
}
