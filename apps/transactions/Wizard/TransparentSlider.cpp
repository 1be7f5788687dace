/*
 * Draws a slider with its own ticks and track and keeps a committed value to compare with and
 * return to. HandleRect is the base of the geometry: ticks, track and tooltip are worked out from
 * the handle the style reports, so they follow the style sheet. Nothing is cached, so a new width
 * takes effect at the next paint.
 */
#include "apps/transactions/Wizard/TransparentSlider.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <cmath>

#include "skin/Skin.h"

namespace TransparentSliderFile {

constexpr int kMargin = 4;
const char kTickColour[] = "#B9B9B9";

// Nearest integer, halves upwards.
int Round(double value)
{
    // Differs from std::round below zero: -2.5 gives -2, not -3.
    return int(std::floor(value + 0.5));
}

QString HandleImage(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS, key);
}

}  // namespace TransparentSliderFile

TransparentSlider::TransparentSlider(QWidget *parent) : BorvSlider(parent, Qt::Horizontal)
{
    using namespace TransparentSliderFile;
    setRange(0, 100);
    // Read after setRange, so the committed value starts at the lower end of the range.
    m_committed = minimum();
    setSingleStep(1);
    setPageStep(1);
    // The groove is transparent because paintEvent draws the track. The first arg call fills both
    // %1 margins, the second fills the three image paths in one pass.
    setStyleSheet(
        QStringLiteral("QSlider{height: 32px; margin-left: %1px; margin-right:%1px; background: transparent;}"
                       "QSlider::groove:horizontal{height: 6px; background: transparent;}"
                       "QSlider::handle:horizontal{width: 9px; height: 16px; margin: 6px 0px -15px;}"
                       "QSlider::handle:horizontal:!hover:!pressed{border-image: url(%2); }"
                       "QSlider::handle:horizontal:hover{border-image: url(%3); }"
                       "QSlider::handle:horizontal:pressed{border-image: url(%4); }")
            .arg(kMargin)
            .arg(HandleImage(SKIN_TRANSACTIONS::SLIDER_HANDLE_NORMAL), HandleImage(SKIN_TRANSACTIONS::SLIDER_HANDLE_HOVER),
                 HandleImage(SKIN_TRANSACTIONS::SLIDER_HANDLE_PRESSED)));
}

TransparentSlider::~TransparentSlider() = default;

// Leaves the committed value alone, so the slider may be dirty afterwards.
void TransparentSlider::Reset()
{
    SetValue(minimum());
}

void TransparentSlider::Revert()
{
    SetValue(m_committed);
}

bool TransparentSlider::IsDirty()
{
    return value() != m_committed;
}

bool TransparentSlider::IsDefault()
{
    return value() == minimum();
}

void TransparentSlider::CommitChange()
{
    m_committed = value();
}

QRect TransparentSlider::HandleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

// With a handle 9 px wide, half is 5 and the first tick is at 6. A slider 214 px wide then has a
// step of 20, which gives 6, 26 and so on up to 206.
QList<int> TransparentSlider::TickPositions() const
{
    using namespace TransparentSliderFile;
    const QRect handle = HandleRect();
    const int half = Round(handle.width() * 0.5);
    const int first = half + 1;
    const double step = ((width() - 1) - half - 2 - first) / 10.0;
    QList<int> ticks;
    // Each tick is rounded from its own product, so rounding errors do not add up along the track.
    for (int i = 0; i <= 10; ++i)
        ticks << first + Round(i * step);
    return ticks;
}

QPoint TransparentSlider::TooltipGlobalPos() const
{
    using namespace TransparentSliderFile;
    const QRect handle = HandleRect();
    const double centre = sliderPosition() < 0 ? 17 : 14.5;
    // For a 9 px handle and a position of 0 or more this is left + 5 - 1 - 15 - 2, or 13 px left
    // of the handle.
    const int x = handle.left() + Round(handle.width() * 0.5) - 1 - Round(centre) - 2;
    return mapToGlobal(QPoint(x, handle.top() - 53));
}

void TransparentSlider::SlotShowTooltip()
{
    QToolTip::showText(TooltipGlobalPos(), QString::number(sliderPosition()), this);
}

void TransparentSlider::mouseReleaseEvent(QMouseEvent *event)
{
    BorvSlider::mouseReleaseEvent(event);
}

void TransparentSlider::paintEvent(QPaintEvent *event)
{
    using namespace TransparentSliderFile;
    const QRect handle = HandleRect();
    const QList<int> ticks = TickPositions();
    {
        // The block ends this painter before the base class paints, as two painters must not be
        // active on one widget.
        QPainter painter(this);
        painter.setPen(QColor(QLatin1String(kTickColour)));
        for (int x : ticks)
            painter.drawLine(x, handle.top() - 4, x, handle.top());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QLatin1String(kTickColour)));
        // Both corners included: the track is 4 px high.
        painter.drawRect(QRect(QPoint(ticks.first(), handle.top()), QPoint(ticks.last(), handle.top() + 3)));
    }
    // Called last, so that the handle lies on top of the track.
    BorvSlider::paintEvent(event);
}
