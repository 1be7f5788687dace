#include "apps/timeline/TlHourDigits.h"

#include <QPaintEvent>
#include <QPainter>

namespace TlHourDigitsFile {

// The column the boxes lie in, in the panel's coordinates.
constexpr int kLeft = 14;
constexpr int kRight = 26;

}  // namespace TlHourDigitsFile

TlHourDigits::TlHourDigits(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TlHourDigits::Place(int panelHeight)
{
    setGeometry(TlHourDigitsFile::kLeft, 0, TlHourDigitsFile::kRight - TlHourDigitsFile::kLeft + 1,
                qMax(0, panelHeight));
}

void TlHourDigits::SetHours(const QVector<Hour> &hours)
{
    if (hours != m_hours) {
        m_hours = hours;
        update();
    }
}

const TlHourDigits::Hour *TlHourDigits::Find(int index) const
{
    for (const Hour &hour : m_hours) {
        if (hour.index == index) {
            return &hour;
        }
    }
    return nullptr;
}

bool TlHourDigits::IsShown(int index) const
{
    return Find(index) != nullptr;
}

QString TlHourDigits::GetText(int index) const
{
    const Hour *hour = Find(index);
    return hour ? QString::number(hour->hour / 10 % 10) + QString::number(hour->hour % 10) : QString();
}

QRect TlHourDigits::TensRect(int offset)
{
    return QRect(QPoint(14, offset + 24), QPoint(19, offset + 33));
}

QRect TlHourDigits::UnitsRect(int offset)
{
    return QRect(QPoint(21, offset + 24), QPoint(26, offset + 33));
}

void TlHourDigits::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Each digit centred in its box, as a label of that box shows it (the painter cuts a text
    // at the box's edges when it is wider).
    const int flags = Qt::AlignCenter | Qt::TextForceLeftToRight;
    const QPoint origin = pos();
    for (const Hour &hour : qAsConst(m_hours)) {
        painter.drawText(TensRect(hour.offset).translated(-origin), flags, QString::number(hour.hour / 10 % 10));
        painter.drawText(UnitsRect(hour.offset).translated(-origin), flags, QString::number(hour.hour % 10));
    }
}
