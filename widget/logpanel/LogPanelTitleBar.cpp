/*
 * Lays out a 28 px bar as left row, stretching title label and right row, and keeps the title cut
 * to the label's current width. The full title and tooltip are stored apart from the label, so
 * UpdateTitle can derive the shown text again after a resize, a new title, an added widget or a
 * visibility change.
 */
#include "widget/logpanel/LogPanelTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

LogPanelTitleBar::LogPanelTitleBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LogPanelTitleBar"));
    setFixedHeight(28);
    setStyleSheet(QStringLiteral("LogPanelTitleBar{background-color: #25282B;} QLabel{color: #FFFFFF;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_leftLayout = new QHBoxLayout();
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(0);
    m_rightLayout = new QHBoxLayout();
    m_rightLayout->setContentsMargins(0, 0, 6, 0);
    m_rightLayout->setSpacing(0);
    // With the direction reversed, each further widget is placed to the left of the one before it.
    m_rightLayout->setDirection(QBoxLayout::RightToLeft);
    m_label = new QLabel(this);
    // Plain text keeps markup characters in a title literal, so the text measured for eliding is
    // the text drawn.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    // Ignoring the size hint stops a long title from widening the bar or pushing the two rows out;
    // the label takes just what they leave.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addLayout(m_leftLayout);
    layout->addWidget(m_label, 1);
    layout->addLayout(m_rightLayout);
}

void LogPanelTitleBar::SetTitle(QString title, QString tooltip)
{
    m_title = title;
    m_tooltip = tooltip;
    UpdateTitle();
}

void LogPanelTitleBar::SetTitleVisible(bool visible)
{
    m_titleVisible = visible;
    UpdateTitle();
}

void LogPanelTitleBar::AddToInfoBar(QWidget *widget, int position)
{
    if (!widget) {
        return;
    }
    (position == 0 ? m_leftLayout : m_rightLayout)->addWidget(widget, 0, Qt::AlignVCenter);
    UpdateTitle();
}

void LogPanelTitleBar::SetRightLayoutMargins(int left, int top, int right, int bottom)
{
    m_rightLayout->setContentsMargins(left, top, right, bottom);
}

void LogPanelTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateTitle();
}

void LogPanelTitleBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LogPanelTitleBar::UpdateTitle()
{
    if (!m_titleVisible) {
        m_label->clear();
        m_label->setToolTip(QString());
        return;
    }
    // Elides from the stored title, not from the label's text, so a title cut while narrow grows
    // back when the bar widens. Without a tooltip of its own, the full title serves as one and
    // stays readable.
    const int room = qMax(0, m_label->width());
    m_label->setText(m_label->fontMetrics().elidedText(m_title, Qt::ElideRight, room));
    m_label->setToolTip(m_tooltip.isEmpty() ? m_title : m_tooltip);
}
