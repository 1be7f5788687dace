/*
 * Draws one e-map item as a dot with an optional name and works out where it belongs on the map
 * image. The constructor reads type, identifier and name from the JSON record; later setters
 * change the look. The widget's size follows from the dot size and the name, and UpdateSize,
 * GetAnchor and paintEvent share the same geometry, so a change to one must be made in all three.
 */
#include "player/standin/EmapItemWidget.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/VTRYJson.h"
#include "player/emap/EmapItemRules.h"
#include "store/BorvEmapInfo.h"

namespace EmapItemWidgetLocal {

constexpr int kDot = 16;
constexpr int kSmallDot = 10;
constexpr int kMaxNameWidth = 120;

}  // namespace EmapItemWidgetLocal

using namespace EmapItemWidgetLocal;

EmapItemWidget::EmapItemWidget(const Json::Value &item, QWidget *parent)
    : QAbstractButton(parent),
      m_item(item),
      m_type(static_cast<EMAP_ITEM_TYPE>(JsonIn(item, "type", -1))),
      m_key(BorvEmapInfo::EmapItem2Identifier(item)),
      m_name(QString::fromStdString(JsonIn(item, "name", ""))),

      m_color(QColor(0x9a, 0x9f, 0xa4))
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    // The viewer's owner routes the mouse: presses reach the item through the viewer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_type == EMAP_ITEM_EMAP) {
        m_color = QColor(0x3d, 0x8b, 0xd9);
    }
    UpdateSize();
}

int EmapItemWidget::GetSubEmapId() const
{
    // For other kinds the record's id does not name an e-map, so 0 is returned.
    return m_type == EMAP_ITEM_EMAP ? JsonIn(m_item, "id", 0) : 0;
}

QPoint EmapItemWidget::GetImagePos(const QSize &imageSize) const
{
    const QPoint anchor = GetAnchor();
    // PlacedTopLeft yields the widget's corner for this anchor; adding the anchor back gives the
    // icon's centre. The origin and the equal sizes keep the result in image pixels.
    return EmapItemRules::PlacedTopLeft(m_item, QPoint(0, 0), imageSize, imageSize, anchor) + anchor;
}

void EmapItemWidget::SetStatus(const QColor &color, const QString &text)
{
    m_color = color;
    m_statusText = text;
    update();
}

void EmapItemWidget::SetAlerting(bool alerting)
{
    if (alerting != m_alerting) {
        m_alerting = alerting;
        update();
    }
}

void EmapItemWidget::SetNameHidden(bool hidden)
{
    m_nameHidden = hidden;
    // Resizing keeps the top left corner but moves the anchor, so the owner has to place the item
    // again. With a normal dot and a text 74 wide the anchor is (40, 10); with the name hidden it
    // is (10, 10).
    UpdateSize();
}

void EmapItemWidget::SetSmallSize(bool small)
{
    m_small = small;
    UpdateSize();
}

QPoint EmapItemWidget::GetAnchor() const
{
    const int dot = m_small ? kSmallDot : kDot;
    return QPoint(width() / 2, dot / 2 + 2);
}

void EmapItemWidget::UpdateSize()
{
    const int dot = m_small ? kSmallDot : kDot;
    // The 4 extra pixels leave 2 on each side of the dot for its outline.
    int w = dot + 4;
    int h = dot + 4;
    if (!m_nameHidden && !m_name.isEmpty()) {
        const QFontMetrics metrics(font());
        // A text 150 wide is capped at 120, while one 5 wide keeps the dot's minimum of 20.
        w = qMax(w, qMin(kMaxNameWidth, metrics.horizontalAdvance(m_name) + 6));
        h += metrics.height();
    }
    setFixedSize(w, h);
    update();
}

void EmapItemWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int dot = m_small ? kSmallDot : kDot;
    const QRect circle(width() / 2 - dot / 2, 2, dot, dot);
    if (isChecked()) {
        painter.setPen(QPen(QColor(0xff, 0xc1, 0x07), 3));
    } else {
        painter.setPen(QPen(Qt::white, 1.5));
    }
    // Alerting covers the status colour without overwriting it, so the colour returns when the
    // alert ends.
    painter.setBrush(m_alerting ? QColor(0xe5, 0x39, 0x35) : m_color);
    if (m_type == EMAP_ITEM_EMAP) {
        painter.drawRect(circle);
    } else {
        painter.drawEllipse(circle);
    }
    if (!m_nameHidden && !m_name.isEmpty()) {
        // Starts below the dot's area and takes the height that UpdateSize added for the name.
        const QRect text(0, dot + 4, width(), height() - dot - 4);
        // Needed because the width is capped, so a long name may not fit.
        const QString shown = fontMetrics().elidedText(m_name, Qt::ElideRight, width());
        // A dark copy shifted by one pixel goes first, to keep the white name readable on a light
        // map.
        painter.setPen(QColor(0, 0, 0, 160));
        painter.drawText(text.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, shown);
        painter.setPen(Qt::white);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, shown);
    }
}
