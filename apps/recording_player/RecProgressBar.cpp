/*
 * Floats a seek slider and a time tip over the player's content widget, outside its layouts, so
 * their positions are computed by hand. Build sets the looks and sizes once, Place must run again
 * whenever the panels move or resize, and UpdateTip works from the global cursor position each
 * time it is called. Slider values are milliseconds of the recording. For an analytics item the
 * order is ResetDecorations, UseAnalyticsColours, then DrawAnalyticsMarks once the result is
 * there.
 */
#include "apps/recording_player/RecProgressBar.h"

#include <QCursor>
#include <QLabel>

#include "apps/recording_player/RecBookmarkController.h"
#include "apps/recording_player/RecBookmarkRules.h"
#include "apps/recording_player/RecPlaybackMath.h"
#include "apps/recording_player/RecPlayerReplies.h"
#include "apps/recording_player/RecPlayerSkin.h"
#include "skin/Skin.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/slider/SliderColorInfo.h"

namespace RecProgressBarFile {

constexpr int kGroove = 6;
constexpr int kGrooveHover = 8;
// The handle has no height at rest and grows to 16 under the pointer, while the groove goes from 6
// to 8.
constexpr int kHandle = 0;
constexpr int kHandleHover = 16;

int Border()
{
    return RecPlayerSkin::Int(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
}

}  // namespace RecProgressBarFile
using namespace RecProgressBarFile;

// The content widget is the parent of this object and of the three widgets, so they are all
// deleted with it.
RecProgressBar::RecProgressBar(QWidget *content, QWidget *layoutPanel, QWidget *bottomPanel)
    : QObject(content), m_content(content), m_layoutPanel(layoutPanel), m_bottomPanel(bottomPanel)
{
    m_slider = new BorvProgressSlider(content);
    m_slider->setObjectName(QStringLiteral("RecProgressSlider"));
    m_tipLabel = new QLabel(content);
    m_tipLabel->setObjectName(QStringLiteral("RecTimeTipLabel"));
    m_tipArrow = new QWidget(content);
    m_tipArrow->setObjectName(QStringLiteral("RecTimeTipArrow"));
}

void RecProgressBar::Build()
{
    using Skin = RecPlayerSkin;
    m_slider->SetAnimationDirection(BorvProgressSlider::GROW_BOTH_WAYS);
    m_slider->SetGrooveHandleHeight(kGroove, kGrooveHover, kHandle, kHandleHover);
    // An empty range on a disabled slider is the idle state. RecordingPlayerWidget sets the real
    // range in PlayRec and enables the slider in UpdateControlStatus.
    m_slider->setRange(0, 0);
    m_slider->setEnabled(false);
    // With both steps at zero, the arrow and page keys add nothing to the value.
    m_slider->setSingleStep(0);
    m_slider->setPageStep(0);
    // Without tracking, move events arrive only while a button is held, and the tip would not
    // follow a hovering pointer.
    m_slider->setMouseTracking(true);

    const QString fontPx = QString::number(Skin::Int(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_tipLabel->setStyleSheet(
        QStringLiteral("#RecTimeTipLabel{color: %1; font-size: %2px; border-image: url(%3) 3 3 3 3; border-width: 3px; "
                       "background: none;}")
            .arg(Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_COLOR), fontPx,
                 Skin::Path(SKIN_RECORDING_PLAYER::TIMETIP_LABEL)));
    // UpdateTip places the label and the arrow by their width and height, so both sizes are fixed
    // here.
    m_tipLabel->setFixedSize(Skin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_LABEL_SIZE));
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipArrow->setAttribute(Qt::WA_StyledBackground);
    m_tipArrow->setStyleSheet(QStringLiteral("#RecTimeTipArrow{background: none;}"
                                             "#RecTimeTipArrow[blDashlineVisible=\"true\"]{border-image: url(%1);}"
                                             "#RecTimeTipArrow[blDashlineVisible=\"false\"]{border-image: url(%2);}")
                                  .arg(Skin::Path(SKIN_RECORDING_PLAYER::TIMETIP_ARROW_NORMAL),
                                       Skin::Path(SKIN_RECORDING_PLAYER::TIMETIP_ARROW_PRESSED)));
    m_tipArrow->setProperty("blDashlineVisible", true);
    m_tipArrow->setFixedSize(Skin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_ARROW_SIZE));
    // The arrow sits close to the pointer; letting the mouse through keeps it from taking the
    // slider's move events.
    m_tipArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Positions go through global coordinates because the slider and the bottom panel need not share a
// parent. With a slider 16 high, its top lies (16 + 6) / 2 = 11 px above the bottom panel and its
// middle 3 px above, halfway across the 6 px gap that the player's InitUi leaves between the
// panels. The slider's own height is kept.
void RecProgressBar::Place()
{
    const int b = Border();
    const QRect panel = m_layoutPanel->geometry();
    QWidget *parent = m_slider->parentWidget();
    const QPoint at = parent->mapFromGlobal(m_bottomPanel->mapToGlobal(QPoint(b, -((m_slider->height() + 6) / 2))));
    m_slider->setGeometry(at.x(), at.y(), panel.width() - 2 * b, m_slider->height());
    m_slider->raise();
}

// Chooses between no tip, the bookmark hover list and the time tip. It reads the cursor itself, so
// it can also be called without a mouse event, as UpdateControlStatus does.
void RecProgressBar::UpdateTip(bool playing, RecBookmarkController *bookmarks)
{
    const QPoint cursor = QCursor::pos();
    const QPoint inSlider = m_slider->mapFromGlobal(cursor);
    if (!playing || !m_slider->isVisible() || !m_slider->rect().contains(inSlider)) {
        HideTip();
        bookmarks->HideIndicator();
        return;
    }
    const int xc = m_content->mapFromGlobal(cursor).x();
    const int xs = inSlider.x();
    const int b = Border();
    const int left = m_layoutPanel->x() + b;
    const int right = m_layoutPanel->width() - b;
    const int arrowX = RecPlaybackMath::ClampTipX(xc, m_tipArrow->width(), left, right);
    // The arrow stands on the bottom panel and the label overlaps it by 4 px. With content 600
    // high, a bottom panel of 60, an arrow of 10 and a label of 24, the arrow's y is 530 and the
    // label's is 510.
    const int arrowY = m_content->height() - m_bottomPanel->height() - m_tipArrow->height();
    const int labelX = RecPlaybackMath::ClampTipX(xc, m_tipLabel->width(), left, right);
    const int labelY = arrowY - m_tipLabel->height() + 4;
    // While the slider is dragged or the bookmark setting menu is open, the hover list must not
    // pop up.
    const bool listMayOpen = !m_slider->isSliderDown() && !bookmarks->IsSettingMenuShown();
    const int hovered = RecBookmarkRules::HoveredMark(m_slider->GetRectDecoration()->GetDecorationRectList(), xs);
    // A negative index means no mark under the pointer. If HoverMark accepts the mark, the time
    // tip is neither moved nor given a new text.
    if (hovered >= 0 && bookmarks->HoverMark(hovered, left, right, listMayOpen)) {
        return;
    }
    m_tipArrow->move(arrowX, arrowY);
    m_tipLabel->move(labelX, labelY);
    const bool down = m_slider->isSliderDown();
    // While dragging, the slider's value counts, since the pointer may have been moved elsewhere
    // than the handle. The value is in milliseconds and the text takes whole seconds: 65400
    // becomes 65.
    const qint64 value = down ? m_slider->value() : m_slider->GetValueFromPos(xc - b);
    m_tipLabel->setText(RecPlaybackMath::ShortTime(static_cast<int>(value / 1000)));
    m_tipArrow->setProperty("blDashlineVisible", !down);
    // Qt does not evaluate style sheet property selectors again when a property changes, so the
    // arrow's picture would stay the same without this.
    RecPlayerSkin::Repolish(m_tipArrow);
    m_tipLabel->show();
    m_tipLabel->raise();
    m_tipArrow->show();
    m_tipArrow->raise();
    bookmarks->HideIndicatorOffCursor();
}

void RecProgressBar::HideTip()
{
    m_tipLabel->hide();
    m_tipArrow->hide();
}

// Drops the colours as well as the regions, so that nothing from a previous analytics item shows
// on the next recording.
void RecProgressBar::ResetDecorations()
{
    m_slider->SetSliderColorInfo(SliderColorInfo());
    m_slider->GetPlayedDecoration()->Reset();
    m_slider->GetUnplayedDecoration()->Reset();
    m_slider->update();
}

void RecProgressBar::UseAnalyticsColours()
{
    SliderColorInfo colours;
    colours.playedColor = GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_NORMAL_PLAYED);
    // An alpha of 77 out of 255 is about 30 percent opacity.
    colours.backwardHoverColor = QColor(255, 255, 255, 77);
    colours.forwardHoverColor = QColor(255, 255, 255, 77);
    colours.noBackwardHover = true;
    m_slider->SetSliderColorInfo(colours);
}

// Both decorations get the same range and the same regions and differ in colour alone, so an
// interval keeps its place as playback passes over it. They are reset first, as otherwise a second
// result would add to the first.
void RecProgressBar::DrawAnalyticsMarks(const Json::Value &data, qint64 durMs)
{
    BorvSliderDecoration *played = m_slider->GetPlayedDecoration();
    BorvSliderDecoration *unplayed = m_slider->GetUnplayedDecoration();
    played->Reset();
    unplayed->Reset();
    const RecVAMarks marks = RecPlayerReplies::ComputeVAMarks(data, durMs);
    played->SetMinMaxRange(marks.startId, marks.rangeEnd);
    unplayed->SetMinMaxRange(marks.startId, marks.rangeEnd);
    const QColor dark = GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_TRIGGER_UNPLAYED);
    const QColor ahead = GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_TRIGGER_PLAYED);
    for (const auto &region : marks.regions) {
        played->SetRegionColor(region.first, region.second, dark);
        unplayed->SetRegionColor(region.first, region.second, ahead);
    }
    m_slider->update();
}
