/*
 * Paints a frame of four filled bars along the inside of the widget's edges while SetHighlight has
 * switched it on, and nothing at all while it is off.
 */
#include "desktop/desk/DesktopHighlighter.h"

#include <QPainter>

#include "skin/Skin.h"

DesktopHighlighter::DesktopHighlighter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesktopHighlighter"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesktopHighlighter::SetHighlight(bool on)
{
    if (on != m_highlighted) {
        m_highlighted = on;
        update();
    }
}

void DesktopHighlighter::paintEvent(QPaintEvent *)
{
    if (!m_highlighted) {
        return;
    }
    // Size and colour are read from the skin at each paint, so there is no cached copy to renew
    // when a skin value changes.
    const int t = GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_HIGHLIGHTER_SIZE);
    const QColor color =
        GetSkinInstance()->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_HIGHLIGHTER_COLOR);
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, w, t), color);
    painter.fillRect(QRect(0, 0, t, h), color);
    painter.fillRect(QRect(w - t, 0, t, h), color);
    painter.fillRect(QRect(0, h - t, w, t), color);
}
