/*
 * Lays out two rows of widgets with a stretch between them and lets one chosen widget give up
 * width when the bar gets tight. SetYielding records that widget's full width and floor, and
 * FitYielding works out its width from them there and on each resize. Adding a widget does not
 * refit by itself.
 */
#include "widget/button/BorvButtonBar.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

#include "skin/Skin.h"

BorvButtonBar::BorvButtonBar(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_BUTTON_BAR, SKIN_BORV_BUTTON_BAR::BTN_SPACING);
    const int bottom = skin->GetInt(SKIN_MODULE::BORV_BUTTON_BAR, SKIN_BORV_BUTTON_BAR::BAR_BOTTOM_MARGIN);
    m_left = new QBoxLayout(QBoxLayout::LeftToRight);
    m_left->setContentsMargins(0, 0, 0, 0);
    m_left->setSpacing(spacing);
    // Right to left, so each further widget lands to the left of those added before.
    m_right = new QBoxLayout(QBoxLayout::RightToLeft);
    m_right->setContentsMargins(0, 0, 0, 0);
    m_right->setSpacing(spacing);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, bottom);
    layout->addLayout(m_left);
    layout->addStretch(1);
    layout->addLayout(m_right);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // The bottom margin is added to the button height, so it takes nothing from the buttons.
    setFixedHeight(skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT) + bottom);
}

void BorvButtonBar::AddButton(QWidget *widget)
{
    if (widget) {
        m_left->addWidget(widget);
    }
}

void BorvButtonBar::AddRightButton(QWidget *widget)
{
    if (widget) {
        m_right->addWidget(widget);
    }
}

void BorvButtonBar::SetRowDisabled(QBoxLayout *row, bool disabled)
{
    for (int i = 0; i < row->count(); ++i) {
        // Layout items that hold no widget, such as spacers, return null here. Widgets added later
        // are not affected by an earlier call.
        if (QWidget *widget = row->itemAt(i)->widget()) {
            widget->setDisabled(disabled);
        }
    }
}

void BorvButtonBar::SetLeftButtonsDisabled(bool disabled)
{
    SetRowDisabled(m_left, disabled);
}

void BorvButtonBar::SetRightButtonsDisabled(bool disabled)
{
    SetRowDisabled(m_right, disabled);
}

void BorvButtonBar::SetMargins(int left, int top, int right, int bottom)
{
    // Replaces the skin's bottom margin as well, while the bar's fixed height stays as the
    // constructor set it.
    layout()->setContentsMargins(left, top, right, bottom);
}

void BorvButtonBar::SetMargins(const QMargins &margins)
{
    layout()->setContentsMargins(margins);
}

void BorvButtonBar::SetLeftMargin(int left)
{
    QMargins margins = layout()->contentsMargins();
    margins.setLeft(left);
    layout()->setContentsMargins(margins);
}

void BorvButtonBar::SetYielding(QWidget *widget, int minimumWidth)
{
    m_yielding = widget;
    // The present width is taken as the full one, so call this once the widget has its full fixed
    // width. A null widget ends the yielding.
    m_yieldingFull = widget ? widget->width() : 0;
    // Keeps the floor from exceeding the full width, which the clamping in FitYielding relies on.
    m_yieldingMinimum = std::min(minimumWidth, m_yieldingFull);
    FitYielding();
}

void BorvButtonBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitYielding();
}

void BorvButtonBar::FitYielding()
{
    // The QPointer turns null when the widget is destroyed, so a deleted one is skipped.
    if (!m_yielding || m_yieldingFull <= 0) {
        return;
    }
    // What the bar needs for every widget at its preferred width (the buttons' whole texts; the
    // layout's minimum would let it squeeze them to the kit's minimum button width) with the
    // yielding widget at its floor; whatever is left of the bar's width widens it again, up to
    // its full width.
    const int current = m_yielding->width();
    const int need = layout()->sizeHint().width() - current + m_yieldingMinimum;
    // With a bar of 600, a size hint of 700, and a widget now 200 wide with floor 80: need is 700
    // - 200 + 80 = 580, 20 are left over, and the widget gets 100.
    const int width = std::max(m_yieldingMinimum, std::min(m_yieldingFull, m_yieldingMinimum + this->width() - need));
    // Setting a fixed width starts a new layout pass, so an unchanged width is left alone.
    if (width != current) {
        m_yielding->setFixedWidth(width);
    }
}

void BorvButtonBar::paintEvent(QPaintEvent *)
{
    // Qt doesn't draw style-sheet backgrounds for plain QWidget subclasses; this primitive does
    // it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
