/*
 * Keeps a slider, a time label and a pointer mark lined up with a thin bar. The bar's resize and
 * move events carry its geometry to the slider, while the slider's mouse signals place, fill and
 * show the tip, or hide it. Bar, slider and parent each have their own coordinates: positions are
 * worked out in the bar's and mapped to the parent's before a floating widget is moved. The
 * floating widgets belong to the parent, so hiding or deleting the bar alone does not take them
 * along.
 */
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"

#include <QCursor>
#include <QLabel>
#include <QStyle>
#include <QTime>

#include "apps/videoanalytics/RecordingComponent/TrimTimestampLeadingZero.h"
#include "skin/Skin.h"
#include "widget/slider/BorvProgressSlider.h"

namespace RecordingSliderFile {

constexpr int kBarHeight = 4;
// The slider reaches this far above and below the bar, so that it is easy to hit.
constexpr int kSliderOverhang = 5;

QString SkinPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key);
}

}  // namespace RecordingSliderFile

RecordingSlider::RecordingSlider(QWidget *parent) : QWidget(parent)
{
    Skin *skin = GetSkinInstance();
    // Children of the parent: they float over the bar and what is around it.
    m_slider = new BorvProgressSlider(parent);
    m_slider->setObjectName(QStringLiteral("RecordingProgressSlider"));
    m_slider->SetAnimationDirection(BorvProgressSlider::GROW_BOTH_WAYS);
    m_slider->SetGrooveHandleHeight(4, 8, 0, 14);
    m_slider->setEnabled(false);
    // With both steps at zero, QAbstractSlider's own step and page actions add nothing to the
    // value.
    m_slider->setSingleStep(0);
    m_slider->setPageStep(0);
    // Without tracking, Qt reports moves only while a button is down, and the tip could not follow
    // a hovering pointer.
    m_slider->setMouseTracking(true);
    SliderColorInfo colours;
    colours.playedColor = QColor(0, 146, 227);
    colours.unplayedColor =
        skin->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_SIMULATOR_ADD_PAGE_COLOR);
    colours.backwardHoverColor = QColor::fromRgbF(0, 0, 0, 0.1);
    colours.forwardHoverColor = QColor::fromRgbF(1, 1, 1, 0.95);
    colours.noBackwardHover = false;
    m_slider->SetSliderColorInfo(colours);

    m_timeTip = new QLabel(parent);
    m_timeTip->setObjectName(QStringLiteral("RecordingTimeTip"));
    m_timeTip->setStyleSheet(
        QStringLiteral("QLabel{color: ") +
        skin->GetColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_COLOR)
            .name(QColor::HexRgb) +
        QStringLiteral("; font-size: ") +
        QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
        QStringLiteral("px; border-image: url(") +
        RecordingSliderFile::SkinPath(SKIN_RECORDING_PLAYER::TIMETIP_LABEL) +
        QStringLiteral("); border-width: 3px; background: none;}"));
    m_timeTip->setFixedSize(
        skin->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_LABEL_SIZE));
    m_timeTip->setAlignment(Qt::AlignCenter);

    m_dashLine = new QWidget(parent);
    m_dashLine->setObjectName(QStringLiteral("RecordingDashLine"));
    m_dashLine->setAttribute(Qt::WA_StyledBackground, true);
    // The image depends on a dynamic property, which SlotUpdateTimeTip sets to false while the
    // handle is held and to true otherwise.
    m_dashLine->setStyleSheet(
        QStringLiteral("QWidget#RecordingDashLine{background: none;}"
                       "QWidget#RecordingDashLine[blDashlineVisible=\"true\"]{border-image: url(%1);}"
                       "QWidget#RecordingDashLine[blDashlineVisible=\"false\"]{border-image: url(%2);}")
            .arg(RecordingSliderFile::SkinPath(SKIN_RECORDING_PLAYER::TIMETIP_ARROW_NORMAL),
                 RecordingSliderFile::SkinPath(SKIN_RECORDING_PLAYER::TIMETIP_ARROW_PRESSED)));
    m_dashLine->setProperty("blDashlineVisible", true);
    m_dashLine->setFixedSize(
        skin->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_ARROW_SIZE));
    // The mark overlaps the slider's upper edge right at the pointer. If it took mouse events, the
    // slider would see the pointer leave and the tip would hide.
    m_dashLine->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    setFixedHeight(RecordingSliderFile::kBarHeight);
    connect(m_slider, &BorvProgressSlider::SigMouseMove, this, &RecordingSlider::SlotUpdateTimeTip);
    connect(m_slider, &BorvProgressSlider::SigMouseLeave, this, &RecordingSlider::SlotHideTimeTip);
    m_timeTip->hide();
    m_dashLine->hide();
}

void RecordingSlider::UpdateFloatingWidgetGeometry()
{
    // geometry() is already in the parent's coordinates, which the slider shares, so no mapping is
    // needed. A 4 px bar at y = 100 gives a slider at y = 95, 14 px high.
    m_slider->setGeometry(geometry().adjusted(0, -RecordingSliderFile::kSliderOverhang, 0,
                                              RecordingSliderFile::kSliderOverhang));
}

// The hit test uses the slider's taller rectangle, but the result is in the bar's coordinates.
// When it returns false, x is left untouched.
bool RecordingSlider::PointerX(int &x) const
{
    const QPoint global = QCursor::pos();
    if (!m_slider->rect().contains(m_slider->mapFromGlobal(global))) {
        return false;
    }
    x = mapFromGlobal(global).x();
    return true;
}

void RecordingSlider::SlotUpdateTimeTip()
{
    int mx = 0;
    // This holds during a drag too: once the pointer is outside the slider's rectangle, the tip
    // goes.
    if (!m_slider->isEnabled() || !PointerX(mx)) {
        SlotHideTimeTip();
        return;
    }
    const int width = this->width();
    const QSize dash = m_dashLine->size();
    const QSize tip = m_timeTip->size();
    // Centred on the pointer, then kept within the bar. With a bar of 300 and a tip of 60, a
    // pointer at 10 gives -20, raised to 0, and one at 290 gives 260, cut to 240. The inner qMax
    // keeps the upper bound from turning negative when the bar is narrower than the widget.
    const int dashX = qBound(0, mx - dash.width() / 2, qMax(0, width - dash.width()));
    const int tipX = qBound(0, mx - tip.width() / 2, qMax(0, width - tip.width()));
    m_dashLine->move(mapToParent(QPoint(dashX, -dash.height())));
    // Negative y is above the bar. The 4 lets the tip overlap the mark: with a mark 8 high and a
    // tip 20 high, the tip spans -24 to -4 and the mark -8 to 0.
    m_timeTip->move(mapToParent(QPoint(tipX, -(dash.height() + tip.height()) + 4)));

    const bool held = m_slider->isSliderDown();
    // The slider's track runs over the bar's width: the value under x in the slider's frame.
    const int value = held ? m_slider->value() : m_slider->GetValueFromPos(mx + x() - m_slider->x());
    // The division drops the milliseconds: 83900 becomes 83 seconds, "00:01:23", shown as "1:23".
    // QTime wraps at 24 hours, so 86400000 would read as zero again.
    m_timeTip->setText(
        TrimTimestampLeadingZero(QTime(0, 0).addSecs(value / 1000).toString(QStringLiteral("hh:mm:ss"))));
    m_dashLine->setProperty("blDashlineVisible", !held);
    // Property selectors are evaluated when a widget is polished, so without this pair the mark
    // would keep its former image.
    m_dashLine->style()->unpolish(m_dashLine);
    m_dashLine->style()->polish(m_dashLine);
    m_dashLine->show();
    m_timeTip->show();
    // The tip is raised last so that it lies on top where the two overlap.
    m_dashLine->raise();
    m_timeTip->raise();
}

void RecordingSlider::SlotHideTimeTip()
{
    m_timeTip->hide();
    m_dashLine->hide();
}

void RecordingSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateFloatingWidgetGeometry();
}

void RecordingSlider::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    UpdateFloatingWidgetGeometry();
}
