/*
 * Greys out a widget by laying a translucent sibling over it. A listener on the masked widget
 * reports moves, resizes and enable changes, and each slot first checks through IsMasked that the
 * report concerns the right widget. Geometry is followed even while the mask is hidden, so it
 * already fits when a disable shows it.
 */
#include "widget/mask/BorvDisableMask.h"

#include <QShowEvent>
#include <QResizeEvent>
#include <QHideEvent>
#include <QPainter>
#include <QStyleOption>

#include "core/JournalSender.h"
#include "widget/mixin/BorvListener.h"

BorvDisableMask::BorvDisableMask(QWidget *masked)
    : QWidget(masked && masked->parentWidget() ? masked->parentWidget() : masked), m_masked(masked)
{
    setStyleSheet(QStringLiteral("BorvDisableMask{background-color: rgba(238, 238, 238, 0.4);}"));
    hide();
    if (!masked) {
        return;
    }
    // The mask is the context object of the connections below, so they end with it even if the
    // listener lives on.
    auto *listener = new BorvListener(masked);
    connect(listener, &BorvListener::SigMoveListened, this, [this](QWidget *w) { SlotWidgetMoved(w); });
    connect(listener, &BorvListener::SigResizeListened, this, [this](QWidget *w) { SlotWidgetResized(w); });
    connect(listener, &BorvListener::SigEnableChangedListened, this, &BorvDisableMask::SlotEnableChanged);
    connect(masked, &QObject::destroyed, this, &QObject::deleteLater);
    // A mask that lives inside the masked widget covers it from its own origin.
    setGeometry(parentWidget() == masked ? masked->rect() : masked->geometry());
}

// Tells whether a report is for the masked widget; function is the calling slot's name and serves
// the log alone. A null or foreign widget is logged and the slot then does nothing.
bool BorvDisableMask::IsMasked(QWidget *pWidget, const char *function) const
{
    if (!pWidget) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "%s: widget is null", function);
        return false;
    }
    if (pWidget != m_masked) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "%s: MaskedWidget not match.", function);
        return false;
    }
    return true;
}

void BorvDisableMask::SlotWidgetMoved(QWidget *pWidget)
{
    // A mask inside the masked widget moves along with it and stays at its origin; a sibling has
    // to copy the position, which is in the shared parent's coordinates.
    if (IsMasked(pWidget, "SlotWidgetMoved") && parentWidget() != pWidget) {
        move(pWidget->pos());
    }
}

void BorvDisableMask::SlotWidgetResized(QWidget *pWidget)
{
    if (IsMasked(pWidget, "SlotWidgetResized")) {
        resize(pWidget->size());
    }
}

void BorvDisableMask::SlotEnableChanged(QWidget *pWidget, QEvent *)
{
    if (!IsMasked(pWidget, "SlotEnableChanged")) {
        return;
    }
    // isEnabled() gives the effective state, so a widget disabled through its parent counts as
    // disabled too. Raising puts the mask above siblings that were stacked over it in the
    // meantime.
    if (pWidget->isEnabled()) {
        hide();
    } else {
        show();
        raise();
    }
}

void BorvDisableMask::paintEvent(QPaintEvent *)
{
    // The style-sheet background of a plain QWidget subclass is drawn only through the primitive.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
