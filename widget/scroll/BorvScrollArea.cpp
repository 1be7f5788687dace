/*
 * Places and toggles two overlay masks from the state of the vertical scroll bar. The constructor
 * turns the native bars off before it makes the floating bar, then, with shadow, builds the masks
 * and connects the bar's range and value signals. Show and resize events set the masks' geometry;
 * the signals decide which mask shows.
 */
#include "widget/scroll/BorvScrollArea.h"

#include <QScrollBar>

#include "skin/Skin.h"
#include "widget/scroll/BorvFloatScrollBar.h"

namespace BorvScrollAreaFile {

// The application sheet draws the shadow by the mask's name.
QWidget *MakeMask(QWidget *parent, const QString &name)
{
    auto *mask = new QWidget(parent);
    mask->setObjectName(name);
    mask->setAttribute(Qt::WA_TransparentForMouseEvents);
    mask->setFocusPolicy(Qt::NoFocus);
    mask->hide();
    return mask;
}

}  // namespace BorvScrollAreaFile

BorvScrollArea::BorvScrollArea(QWidget *parent, bool withShadow)
    : QScrollArea(parent), m_withShadow(withShadow)
{
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setMinimumSize(0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The policy must be off by now: BorvFloatScrollBar reads it in its constructor and then
    // leaves the bar in the area's container until there is a range to scroll.
    new BorvFloatScrollBar(verticalScrollBar(), this, viewport(), QPoint(0, 0));
    if (m_withShadow) {
        InitShadow();
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &BorvScrollArea::SlotCheckShow);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &BorvScrollArea::SlotCheckShow);
    }
}

QSize BorvScrollArea::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(frame, frame);
}

void BorvScrollArea::InitShadow()
{
    // The masks are made together, so testing one covers both. On an area built without shadow
    // they would stay hidden, because the slots return early.
    if (m_topMask != nullptr) {
        return;
    }
    m_topMask = BorvScrollAreaFile::MakeMask(this, QStringLiteral("TopMask"));
    m_bottomMask = BorvScrollAreaFile::MakeMask(this, QStringLiteral("BottomMask"));
}

void BorvScrollArea::SlotCheckShow()
{
    if (!m_withShadow || m_topMask == nullptr) {
        return;
    }
    const QScrollBar *bar = verticalScrollBar();
    // With a range of 0 to 300, value 0 shows the bottom mask, 120 both and 300 the top one; an
    // empty range shows neither.
    m_topMask->setVisible(bar->value() > bar->minimum());
    // Also false while the area itself is hidden; showEvent runs this check again.
    if (m_topMask->isVisible()) {
        m_topMask->raise();
    }
    m_bottomMask->setVisible(bar->value() < bar->maximum());
    if (m_bottomMask->isVisible()) {
        m_bottomMask->raise();
    }
}

void BorvScrollArea::SlotAdjustSize()
{
    if (!m_withShadow || m_topMask == nullptr) {
        return;
    }
    const int maskHeight =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::BOTTOM_SHADOW_HEIGHT);
    m_topMask->setFixedSize(width(), maskHeight);
    m_bottomMask->setFixedSize(width(), maskHeight);
    m_topMask->move(0, 0);
    m_bottomMask->move(0, height() - maskHeight);
    if (widget() != nullptr) {
        widget()->setFixedWidth(viewport()->width());
    }
}

void BorvScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (m_withShadow) {
        SlotAdjustSize();
        SlotCheckShow();
    }
}

void BorvScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (m_withShadow) {
        // No visibility check is needed here: a resize that changes the range arrives through
        // rangeChanged.
        SlotAdjustSize();
    }
}
