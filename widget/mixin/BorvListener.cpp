/*
 * An event filter that re-emits selected events of the watched object as typed signals and then
 * tells Qt whether to stop the event. The verdict lives in m_intercept, which a receiver can set
 * only while its signal is being emitted, so control runs from eventFilter to the receiver, back
 * through SetInterceptEvent and out as the return value.
 */
#include "widget/mixin/BorvListener.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWidget>

#include "core/JournalSender.h"

// With a null object no filter is installed and the listener has no parent, so it stays silent and
// its creator has to delete it.
BorvListener::BorvListener(QObject *watched) : QObject(watched)
{
    m_intercept = false;
    if (watched) {
        watched->installEventFilter(this);
    }
}

// Holds for the event now being reported: eventFilter clears the flag on entry, so a call made
// between events has no effect.
void BorvListener::SetInterceptEvent(bool intercept)
{
    m_intercept = intercept;
}

namespace BorvListenerImpl {

// Checks the event's real class. On a mismatch the signal still goes out, with a null event, so
// receivers that read the event must test it.
template <typename T>
T *Concrete(QEvent *event)
{
    T *typed = dynamic_cast<T *>(event);
    if (!typed) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Convert to type pointer failed");
    }
    return typed;
}

}  // namespace BorvListenerImpl

bool BorvListener::eventFilter(QObject *obj, QEvent *event)
{
    using BorvListenerImpl::Concrete;
    // Also cleared by an event nested inside a receiver, such as a resize it causes on the same
    // widget. A receiver that wants to intercept should make such changes first and set the flag
    // last.
    m_intercept = false;
    QWidget *widget = obj && obj->isWidgetType() ? static_cast<QWidget *>(obj) : nullptr;
    if (!widget) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Convert to type pointer failed");
    }
    if (!event) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // Qt delivers a double click as press, release, double click, release, so receivers of
            // the press signal see one press and those of the release signal two releases.
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                emit SigMouseLeftPressed(widget, mouse);
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                emit SigMouseLeftReleased(widget, mouse);
            }
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                emit SigMouseLeftDoubleClicked(widget, mouse);
            }
            break;
        }
        case QEvent::FocusIn:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Focus in event listened");
            emit SigFocusInListened(widget, static_cast<QFocusEvent *>(event));
            break;
        case QEvent::FocusOut:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Focus out event listened");
            emit SigFocusOutListened(widget, static_cast<QFocusEvent *>(event));
            break;
        case QEvent::Leave:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Leave listened");
            emit SigLeaveListened(widget, event);
            break;
        case QEvent::Move:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Move event listened");
            emit SigMoveListened(widget, Concrete<QMoveEvent>(event));
            break;
        case QEvent::Resize:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Resize event listened");
            emit SigResizeListened(widget, Concrete<QResizeEvent>(event));
            break;
        case QEvent::Show:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Show event listened");
            emit SigShowListened(widget, Concrete<QShowEvent>(event));
            break;
        case QEvent::Hide:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Hide event listened");
            emit SigHideListened(widget, Concrete<QHideEvent>(event));
            break;
        case QEvent::ParentChange:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Parent change event listened");
            emit SigParentChangedListened(widget, event);
            break;
        case QEvent::HideToParent:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Hide to parent event listened");
            emit SigHideToParentListened(widget, event);
            break;
        case QEvent::LayoutRequest:
            emit SigLayoutRequest(widget, event);
            break;
        case QEvent::EnabledChange:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Enable change listened");
            emit SigEnableChangedListened(widget, event);
            break;
        case QEvent::ZOrderChange:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Z order change listened");
            emit SigZOrderChangedListened(widget, event);
            break;
        default:
            break;
    }
    // Read after the emit, so a queued receiver answers too late, and by then the event pointer it
    // was given is no longer valid.
    return m_intercept;
}
