/*
 * Fills the four text lines and decides whether the box may show and in which top corner it
 * stands. The switch, the timer, the panel's Show event and a changed group rectangle all end in
 * SlotUpdateText, which sets the text, lays the box out, tests data and room, then places and
 * shows it. UpdateRefresh starts and stops the timer from the switch and the panel's visibility.
 * The switch state m_shown is kept apart from the widget's own visibility, so a box hidden for
 * want of data or room comes back at a later update.
 */
#include "player/osd/PlayerOsdVideoLabel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include "player/BorvPlayer.h"
#include "player/camera/CamCapUtils.h"
#include "player/osd/BorvOsdPanel.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

PlayerOsdVideoLabel::PlayerOsdVideoLabel(BorvOsdPanel *panel)
    : QWidget(panel), BorvOsdFeatureBase(QStringLiteral("MediaInfo")), m_panel(panel)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const Skin *skin = GetSkinInstance();
    const QString mask = skin ? skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::MASK_STYLE) : QString();
    setStyleSheet(QStringLiteral("QWidget{") + QStringLiteral("background-color: ") + mask + QStringLiteral("; ") +
                  QStringLiteral("}QLabel{font-family: Verdana; font-size: 14px; color: #FFFFFF; text-align: left; "
                                 "background-color: transparent;}"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Ties the widget's size to the layout's size hint, so the box follows its text. The room test
    // and the placement both rely on width() and height() being that size.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < 4; ++i) {
        m_lines[i] = new QLabel(this);
        m_lines[i]->setFixedHeight(20);
        // The labels take rows 1 to 4 of column 1; the outer rows and columns hold only padding.
        // The height is thus 8 + 4 * 20 + 8 = 96 px.
        grid->addWidget(m_lines[i], i + 1, 1);
    }
    grid->setColumnMinimumWidth(0, 12);
    grid->setColumnMinimumWidth(2, 12);
    grid->setRowMinimumHeight(0, 8);
    grid->setRowMinimumHeight(5, 8);
    move(kMargin, kMargin);
    hide();
    m_refresh = new QTimer(this);
    m_refresh->setInterval(kRefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &PlayerOsdVideoLabel::SlotUpdateText);
    if (m_panel) {
        m_panel->installEventFilter(this);
    }
}

bool PlayerOsdVideoLabel::IsRefreshing() const
{
    return m_refresh->isActive();
}

void PlayerOsdVideoLabel::UpdateRefresh()
{
    const bool wanted = m_shown && m_panel && m_panel->isVisible();
    // Calling start() on a running timer would begin its interval anew, so a running one is left
    // alone.
    if (wanted && !m_refresh->isActive()) {
        m_refresh->start();
    } else if (!wanted) {
        m_refresh->stop();
    }
}

bool PlayerOsdVideoLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The panel's own visibility is already changed when its event comes.
        UpdateRefresh();
        // The first tick comes a full interval after the start; without this call the box would
        // show old values until then.
        if (event->type() == QEvent::Show && m_shown) {
            SlotUpdateText();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerOsdVideoLabel::SetDataSource(std::function<VideoData()> source)
{
    m_source = std::move(source);
}

PlayerOsdVideoLabel::VideoData PlayerOsdVideoLabel::ReadData() const
{
    if (m_source) {
        return m_source();
    }
    VideoData data;
    if (!m_panel) {
        // The defaults carry the video type none, so IsDataReady fails and the box stays hidden.
        return data;
    }
    data.videoType = m_panel->GetMediaInfo().videoType;
    if (const BorvPlayer *player = m_panel->GetPlayer()) {
        data.frameCount = player->GetFrameCnt();
        data.bitRate = data.frameCount != 0 ? player->GetBitRate() : 0;
        const StreamProfile profile = player->GetCurStreamProfile();
        data.width = profile.width;
        data.height = profile.height;
        data.playerStatus = player->GetPlayerStatus();
    }
    return data;
}

void PlayerOsdVideoLabel::SlotSetVisible(bool blShow)
{
    // Set first, since both calls below read it.
    m_shown = blShow;
    UpdateRefresh();
    SlotUpdateText();
}

bool PlayerOsdVideoLabel::IsDataReady() const
{
    const VideoData data = ReadData();
    return data.videoType != VIDEO_TYPE_NONE && data.videoType != VIDEO_TYPE_EMAP_IMAGE && data.playerStatus != 0;
}

bool PlayerOsdVideoLabel::IsOsdHasSufficientSpaceShowLabel() const
{
    if (!m_panel) {
        return false;
    }
    // A box 150 px wide and 96 px high needs a panel of at least 158 by 104 px.
    return m_panel->width() - width() >= 8 && m_panel->height() - height() >= 8;
}

void PlayerOsdVideoLabel::SlotUpdateText()
{
    // The text first: the box takes its size from it, and the room is judged on that size.
    const VideoData data = ReadData();
    m_lines[0]->setText(StrTable::LoadStr(StrTable::osd_video_label_codec).arg(CamCapUtils::MapVideoType(data.videoType)));
    m_lines[1]->setText(StrTable::LoadStr(StrTable::osd_video_label_fps).arg(data.frameCount));
    m_lines[2]->setText(
        StrTable::LoadStr(StrTable::osd_video_label_bit_rate).arg(data.frameCount != 0 ? data.bitRate : 0));
    m_lines[3]->setText(StrTable::LoadStr(StrTable::osd_video_label_reso).arg(data.width).arg(data.height));
    if (QLayout *grid = layout()) {
        // Applies the new text's size now; otherwise the layout would resize the box only at a
        // later event and the tests below would use the old size.
        grid->activate();
    }
    if (!IsDataReady() || !IsOsdHasSufficientSpaceShowLabel()) {
        // Leaves m_shown as it is, so the box returns once data and room are there.
        hide();
        return;
    }
    UpdatePos();
    setVisible(m_shown);
}

QString PlayerOsdVideoLabel::GetLineText(int row) const
{
    return row >= 0 && row < 4 ? m_lines[row]->text() : QString();
}

void PlayerOsdVideoLabel::SlotUpdatePosAccordingQVA(bool shown, const QRectF &rect)
{
    // A hidden group panel counts as an empty rectangle, which UpdatePos takes as nothing to
    // avoid.
    const QRectF groupRect = shown ? rect : QRectF(0, 0, 0, 0);
    if (groupRect == m_groupRect) {
        return;
    }
    m_groupRect = groupRect;
    SlotUpdateText();
}

void PlayerOsdVideoLabel::UpdatePos()
{
    if (!m_panel) {
        return;
    }
    // The test uses the left-hand place, not the box's current one: a box already moved to the
    // right would no longer intersect, and would jump back at the next update.
    const QRectF home(kMargin, kMargin, width(), height());
    if (!m_groupRect.isEmpty() && home.intersects(m_groupRect)) {
        // The gap on the right is kMargin - 1 = 3 px: in a 640 px panel a 150 px box starts at x =
        // 487.
        move(m_panel->width() - width() - (kMargin - 1), kMargin);
    } else {
        move(kMargin, kMargin);
    }
}

void PlayerOsdVideoLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent gets its style-sheet background only when it
    // draws PE_Widget itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
