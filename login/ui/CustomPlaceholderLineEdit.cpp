#include "login/ui/CustomPlaceholderLineEdit.h"

#include <QFontMetrics>
#include <QPainter>

CustomPlaceholderLineEdit::CustomPlaceholderLineEdit(QWidget *parent) : QLineEdit(parent)
{
}

void CustomPlaceholderLineEdit::SetPlaceholderText(const QString &text)
{
    m_placeholder = text;
    update();
}

void CustomPlaceholderLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || m_placeholder.isEmpty()) {
        return;
    }
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#828A91")));
    const QRect area = rect().adjusted(4, 0, 0, 0);
    const QString shown = QFontMetrics(font).elidedText(m_placeholder, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
