#include "apps/smartsearch/SSHourScale.h"

#include <QPaintEvent>
#include <QPainter>

#include "apps/smartsearch/SSWindowRules.h"

SSHourScale::SSHourScale(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SSHourScale::SetTicks(const QList<QPair<int, bool>> &ticks)
{
    if (ticks != m_ticks) {
        m_ticks = ticks;
        update();
    }
}

void SSHourScale::SetHours(const QList<QPair<int, int>> &rowsAndHours)
{
    if (rowsAndHours != m_hours) {
        m_hours = rowsAndHours;
        update();
    }
}

QStringList SSHourScale::GetHourTexts() const
{
    QStringList texts;
    for (const auto &hour : m_hours) {
        texts << QString::number(hour.second / 10 % 10) + QString::number(hour.second % 10);
    }
    return texts;
}

QRect SSHourScale::DigitRect(int x, int y)
{
    return QRect(QPoint(x, y - 8), QPoint(x + 6, y + 7));
}

void SSHourScale::SetTickColor(const QColor &color)
{
    m_tickColor = color;
    update();
}

void SSHourScale::SetTickEdgeColor(const QColor &color)
{
    m_tickEdgeColor = color;
    update();
}

void SSHourScale::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    for (const auto &tick : m_ticks) {
        const int x = tick.second ? SSWindowRules::kMajorTickX : SSWindowRules::kMinorTickX;
        const int width = tick.second ? 3 : 2;
        painter.fillRect(QRect(x, tick.first, width, 1), m_tickColor);
        painter.fillRect(QRect(x, tick.first, 1, 1), m_tickEdgeColor);
    }
    // Each digit centred in its box, as a label of that box would show it.
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int flags = Qt::AlignCenter | Qt::TextForceLeftToRight;
    for (const auto &hour : m_hours) {
        painter.drawText(DigitRect(SSWindowRules::kTensX, hour.first), flags,
                         QString::number(hour.second / 10 % 10));
        painter.drawText(DigitRect(SSWindowRules::kUnitsX, hour.first), flags,
                         QString::number(hour.second % 10));
    }
}
