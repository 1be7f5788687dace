#include "apps/camera/detection/FixedRatioResizer.h"

#include <QWidget>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "widget/mixin/BorvListener.h"

FixedRatioResizer::FixedRatioResizer(QWidget *container, QWidget *target, float ratio, QMargins margins)
    : QObject(container), m_container(container), m_target(target), m_ratio(ratio), m_margins(margins)
{
    BorvListener *resizes = new BorvListener(container);
    BorvListener *shows = new BorvListener(container);
    connect(resizes, &BorvListener::SigResizeListened, this, &FixedRatioResizer::SlotResizeTraget);
    connect(shows, &BorvListener::SigShowListened, this, &FixedRatioResizer::SlotResizeTraget);
    // The target is lent from container to container: shown in its new place, it takes this
    // container's size (the container's own show came before it arrived).
    if (target) {
        BorvListener *arrivals = new BorvListener(target);
        connect(arrivals, &BorvListener::SigShowListened, this, &FixedRatioResizer::SlotResizeTraget);
    }
}

QSize FixedRatioResizer::TargetSize(const QSize &container, float ratio, const QMargins &margins)
{
    const int availWidth = container.width() - margins.left() - margins.right();
    const int availHeight = container.height() - margins.top() - margins.bottom();
    const int byWidth = static_cast<int>(availWidth * ratio);
    if (availHeight < byWidth)
        return QSize(ratio > 0 ? static_cast<int>(availHeight / ratio) : 0, availHeight);
    return QSize(availWidth, byWidth);
}

void FixedRatioResizer::SlotResizeTraget()
{
    // Only the container that holds the target and shows sizes it: the container of a page not
    // shown (laid out small or not at all) would shrink a target it lent to another page.
    if (!m_container || !m_target || !m_container->isVisible() || m_target->isHidden() ||
        !m_container->isAncestorOf(m_target))
        return;
    const QSize size = TargetSize(m_container->size(), m_ratio, m_margins);
    const int availWidth = m_container->width() - m_margins.left() - m_margins.right();
    const int availHeight = m_container->height() - m_margins.top() - m_margins.bottom();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "AlignHeight:%d Avail[%d %d] Target[%d %d] Margin[%d %d %d %d]",
             int(availHeight < static_cast<int>(availWidth * m_ratio)), availWidth, availHeight, size.width(),
             size.height(), m_margins.left(), m_margins.top(), m_margins.right(), m_margins.bottom());
    if (size.width() < 0 || size.height() < 0 || m_target->size() == size)
        return;
    m_target->setFixedSize(size);
}
