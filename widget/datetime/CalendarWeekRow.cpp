#include "widget/datetime/CalendarWeekRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>

CalendarWeekRow::CalendarWeekRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalendarWeekRow"));
    setEnabled(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QSpacerItem *&cell : m_cells) {
        // Each gets the even share whatever its name's width, as an expanding label does while
        // its name is narrower than its share (one letter in a seventh of the row).
        cell = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
        row->addItem(cell);
    }
}

void CalendarWeekRow::SetTexts(const QStringList &texts)
{
    if (texts == m_texts) {
        return;
    }
    m_texts = texts;
    update();
}

QRect CalendarWeekRow::CellRect(int day) const
{
    if (day < 0 || day >= kDays) {
        return QRect();
    }
    // The layout places its cells when the row is resized or shown.
    if (layout()->geometry() != rect()) {
        layout()->setGeometry(rect());
    }
    return m_cells[day]->geometry();
}

void CalendarWeekRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    for (int day = 0; day < kDays && day < m_texts.size(); ++day) {
        const QString &text = m_texts.at(day);
        // A label's text runs in its own direction.
        const int flags =
            Qt::AlignCenter | (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        style()->drawItemText(&painter, CellRect(day), flags, option.palette, isEnabled(), text,
                              foregroundRole());
    }
}
