/*
 * Keeps a browser-like history of QVariant entries behind a back and a forward button.
 * EnterNewPage records what is shown; the two slots move the current entry between the back and
 * forward lists, both nearest first, and emit the entry to show. The receiver does the showing,
 * and m_navigating keeps its own EnterNewPage calls out of the history meanwhile.
 */
#include "apps/appcenter/BorvNavigationButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace BorvNavigationButtonFile {
constexpr int kButtonWidth = 36;
constexpr int kButtonHeight = 32;
// The arrow's half height and its width, in device-independent pixels.
constexpr qreal kArrowHalfHeight = 3.5;
constexpr qreal kArrowWidth = 3.5;
constexpr qreal kPanelRadius = 2;
constexpr int kBorderDarker = 140;
constexpr int kPressedDarker = 110;
constexpr int kHoverLighter = 104;

// A tool button that draws its own panel and arrow: the style's are pictures kept in the
// process's pixmap cache under a key that holds the palette's, and each opening's buttons have
// palettes of their own, so each opening would leave its pictures behind.
class ArrowButton : public QToolButton
{
public:
    ArrowButton(bool pointsLeft, QWidget *parent) : QToolButton(parent), m_pointsLeft(pointsLeft) {}

protected:
    // The panel is lighter under the pointer.
    void enterEvent(QEvent *event) override
    {
        QToolButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QToolButton::leaveEvent(event);
        update();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor button = palette().color(QPalette::Button);
        // Pressed wins over hover, and a disabled button does not lighten under the pointer.
        const QColor face = isDown() ? button.darker(kPressedDarker)
                                     : (underMouse() && isEnabled() ? button.lighter(kHoverLighter) : button);
        // Half a pixel inwards puts the one-pixel outline on pixel centres, so the straight edges
        // stay sharp under antialiasing and are not cut off at the widget's border.
        const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(button.darker(kBorderDarker));
        painter.setBrush(face);
        painter.drawRoundedRect(panel, kPanelRadius, kPanelRadius);
        const QPointF centre = QRectF(rect()).center() + (isDown() ? QPointF(1, 1) : QPointF());
        // The sign of tip turns the triangle round. For a 36 by 32 button pointing left, the
        // centre is (18, 16) and tip is -1.75: the point lies at x 16.25, the base at x 19.75 from
        // y 12.5 to 19.5.
        const qreal tip = m_pointsLeft ? -kArrowWidth / 2 : kArrowWidth / 2;
        QPainterPath arrow;
        arrow.moveTo(centre.x() + tip, centre.y());
        arrow.lineTo(centre.x() - tip, centre.y() - kArrowHalfHeight);
        arrow.lineTo(centre.x() - tip, centre.y() + kArrowHalfHeight);
        arrow.closeSubpath();
        // Disabled, the arrow is half way to the panel (the style sheet gives every state one text colour).
        QColor ink = palette().color(QPalette::ButtonText);
        if (!isEnabled()) {
            ink = QColor((ink.red() + button.red()) / 2, (ink.green() + button.green()) / 2,
                         (ink.blue() + button.blue()) / 2);
        }
        painter.fillPath(arrow, ink);
    }

private:
    const bool m_pointsLeft;
};
}  // namespace BorvNavigationButtonFile

BorvNavigationButton::BorvNavigationButton(QWidget *parent)
    : QWidget(parent)
{
    using namespace BorvNavigationButtonFile;
    m_backBtn = new ArrowButton(true, this);
    m_backBtn->setObjectName(QStringLiteral("backButton"));
    m_forwardBtn = new ArrowButton(false, this);
    m_forwardBtn->setObjectName(QStringLiteral("forwardButton"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QToolButton *button : {m_backBtn, m_forwardBtn}) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        // With no history there is nowhere to go; UpdateBtnStatus enables each button once its
        // list has an entry.
        button->setEnabled(false);
        row->addWidget(button);
    }
    connect(m_backBtn, &QToolButton::clicked, this, &BorvNavigationButton::SlotHistoryBackward);
    connect(m_forwardBtn, &QToolButton::clicked, this, &BorvNavigationButton::SlotHistoryForward);
}

void BorvNavigationButton::EnterNewPage(const QVariant &entry)
{
    // An entry equal to the current one is dropped, so showing the same page again adds no step
    // and keeps the forward list.
    if (m_navigating || entry == m_current) {
        return;
    }
    // A new page ends the forward branch: after A, B, C and one step back to B, entering D leaves
    // B, A behind it and nothing ahead. The first entry has no valid predecessor, so nothing is
    // pushed for it.
    m_forward.clear();
    if (m_current.isValid()) {
        m_back.prepend(m_current);
    }
    m_current = entry;
    UpdateBtnStatus();
}

void BorvNavigationButton::SlotHistoryBackward()
{
    if (m_back.isEmpty()) {
        return;
    }
    if (m_current.isValid()) {
        m_forward.prepend(m_current);
    }
    m_current = m_back.takeFirst();
    // The flag covers just the emit, so it works for receivers connected directly; a page recorded
    // during the emit would otherwise clear the forward list filled above.
    m_navigating = true;
    emit SigBackwardClicked(m_current);
    m_navigating = false;
    UpdateBtnStatus();
}

void BorvNavigationButton::SlotHistoryForward()
{
    if (m_forward.isEmpty()) {
        return;
    }
    // Mirror of the backward step: the current entry goes to the front of the back list, so the
    // next step back returns to it.
    if (m_current.isValid()) {
        m_back.prepend(m_current);
    }
    m_current = m_forward.takeFirst();
    m_navigating = true;
    emit SigForwardClicked(m_current);
    m_navigating = false;
    UpdateBtnStatus();
}

void BorvNavigationButton::UpdateBtnStatus()
{
    m_backBtn->setEnabled(!m_back.isEmpty());
    m_forwardBtn->setEnabled(!m_forward.isEmpty());
}

void BorvNavigationButton::ClearHistory()
{
    m_back.clear();
    m_forward.clear();
    // An invalid current entry makes the next page a fresh start; the old one would otherwise be
    // pushed behind it, or swallow it if equal.
    m_current = QVariant();
}
