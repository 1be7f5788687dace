#include "widget/scroll/BorvFloatScrollBar.h"

#include <QShowEvent>
#include <QResizeEvent>
#include <QHideEvent>
#include <QAbstractScrollArea>
#include <QScrollBar>

#include "skin/Skin.h"
#include "widget/mixin/BorvListener.h"

BorvFloatScrollBar::BorvFloatScrollBar(QScrollBar *bar, QWidget *host, QWidget *anchor, QPoint offset)
    : QObject(bar), m_bar(bar), m_host(host), m_anchor(anchor), m_offset(offset)
{
    bar->hide();
    // The style sheet draws a floating bar, picked by its name, as a slim handle over the
    // content; the property tells it from another bar for code.
    bar->setProperty("BorvFloating", true);
    bar->setObjectName(QStringLiteral("BorvFloatingBar"));
    // Most bars never have anything to scroll: one that its area never shows stays in the area's
    // hidden bar container until there is (moving it re-resolves its style and costs more than
    // the rest of the set-up).
    auto *area = qobject_cast<QAbstractScrollArea *>(host);
    if (!area || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        bar->setParent(host);
    }
    bar->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SCROLL_BAR, SKIN_BORV_SCROLL_BAR::SCROLLBAR_WIDTH));
    bar->setContextMenuPolicy(Qt::NoContextMenu);

    auto *anchorListener = new BorvListener(anchor);
    connect(anchorListener, &BorvListener::SigShowListened, this, &BorvFloatScrollBar::SlotCheckShow);
    connect(anchorListener, &BorvListener::SigHideListened, this, &BorvFloatScrollBar::SlotHide);
    connect(anchorListener, &BorvListener::SigResizeListened, this, &BorvFloatScrollBar::SlotResize);
    auto *hostListener = new BorvListener(host);
    connect(hostListener, &BorvListener::SigResizeListened, this, &BorvFloatScrollBar::SlotResize);
    connect(bar, &QScrollBar::rangeChanged, this, &BorvFloatScrollBar::SlotCheckShow);
    SlotResize();
}

void BorvFloatScrollBar::SlotResize()
{
    if (m_bar.isNull() || m_anchor.isNull() || m_host.isNull() || m_bar->parentWidget() != m_host) {
        return;
    }
    m_bar->setFixedHeight(m_anchor->height());
    m_bar->move(m_bar->parentWidget()->width() - m_bar->width() + m_offset.x(), m_offset.y());
}

void BorvFloatScrollBar::SlotHide()
{
    if (!m_bar.isNull()) {
        m_bar->hide();
    }
}

void BorvFloatScrollBar::SlotCheckShow()
{
    if (m_bar.isNull()) {
        return;
    }
    if (m_bar->minimum() >= m_bar->maximum()) {
        m_bar->hide();
        return;
    }
    if (!m_host.isNull() && m_bar->parentWidget() != m_host) {
        m_bar->setParent(m_host);
        SlotResize();
    }
    const QSize hint = m_bar->sizeHint();
    m_bar->setVisible(m_bar->parentWidget() == m_host && hint.width() > 0 && hint.height() > 0);
}
