/*
 * Places a click-through bar next to a rectangle of another widget and paints it in one skin
 * colour. Both show calls end in ShowBesideRect, which converts the coordinates, then moves, sizes
 * and raises the bar; hiding follows the target through a listener.
 */
#include "widget/itemview/BorvCategoryHighlighter.h"

#include <QHideEvent>
#include <QEvent>
#include <QPainter>

#include "skin/Skin.h"
#include "widget/mixin/BorvListener.h"

BorvCategoryHighlighter::BorvCategoryHighlighter(QWidget *parent, QWidget *target, bool selected)
    : QWidget(parent), m_target(target)
{
    const Skin *skin = GetSkinInstance();
    m_barWidth = skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(m_barWidth);
    // Painted in its colour, in place of a sheet of its own that Qt would parse and match for
    // every bar.
    m_colour =
        skin->GetColor(SKIN_MODULE::BORV_CATEGORY, selected ? SKIN_BORV_CATEGORY::CATEGORY_SELECT_COLOR
                                                            : SKIN_BORV_CATEGORY::CATEGORY_MOUSE_OVER_COLOR);
    hide();
    if (target) {
        // The listener is a child of the target and dies with it; the bar may have another parent,
        // so it needs the destroyed signal to go too.
        auto *listener = new BorvListener(target);
        connect(listener, &BorvListener::SigHideListened, this, &QWidget::hide);
        connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

void BorvCategoryHighlighter::ShowBeside(const QWidget *entry)
{
    if (!entry || !m_target) {
        return;
    }
    ShowBesideRect(m_target, entry->geometry());
}

void BorvCategoryHighlighter::ShowBesideRect(const QWidget *from, const QRect &rect)
{
    if (!from || !m_target) {
        return;
    }
    // Goes through global coordinates, since from need not be a descendant of the bar's parent. An
    // entry at x 100 there and a bar 4 wide put the bar at 96.
    QPoint pos = from->mapToGlobal(rect.topLeft());
    if (parentWidget()) {
        pos = parentWidget()->mapFromGlobal(pos);
    }
    pos.rx() -= m_barWidth;
    // Already in place, so repeated calls cause no further moves or raises.
    if (isVisible() && this->pos() == pos && height() == rect.height()) {
        return;
    }
    move(pos);
    setFixedHeight(rect.height());
    show();
    raise();
}

void BorvCategoryHighlighter::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter(this).fillRect(rect(), m_colour);
}
