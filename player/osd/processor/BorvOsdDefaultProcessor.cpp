/*
 * Decides for each mouse event whether to handle it, swallow it or hand it to the next holder of
 * the control right. The child panel's visibility, the guard deadline and the swallow flag make up
 * the state. SlotSetChildBtnPanelVisible sets the deadline when a panel closes, and EndGuard
 * clears it, called from the timer, from a swallowed release or from an event that comes after the
 * deadline.
 */
#include "player/osd/processor/BorvOsdDefaultProcessor.h"

#include <QElapsedTimer>
#include <QMouseEvent>

#include "player/osd/BorvOsdPanel.h"

namespace BorvOsdDefaultProcessorFile {
qint64 (*g_clock)() = nullptr;
}  // namespace BorvOsdDefaultProcessorFile

BorvOsdDefaultProcessor::BorvOsdDefaultProcessor(BorvOsdPanel *panel)
    : BorvOsdProcessorBase(panel, QStringLiteral("Default"))
{
    SetPriority(OSD_CTRL_PRIO_HIGH);
    m_guardTimer.setSingleShot(true);
    m_guardTimer.setInterval(kPressGuardMs);
    // If a press was swallowed and its release is still due, the guard is left for HandleEvent to
    // end, so the timer does not release the right between the two.
    connect(&m_guardTimer, &QTimer::timeout, this, [this] {
        if (!m_swallowRelease) {
            EndGuard();
        }
    });
}

void BorvOsdDefaultProcessor::SetClock(qint64 (*clock)())
{
    BorvOsdDefaultProcessorFile::g_clock = clock;
}

qint64 BorvOsdDefaultProcessor::Now()
{
    if (BorvOsdDefaultProcessorFile::g_clock) {
        return BorvOsdDefaultProcessorFile::g_clock();
    }
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return timer.elapsed() + 1;
}

void BorvOsdDefaultProcessor::HandleEvent(QEvent *event)
{
    // Zero means no guard. For a panel closed at 1000 the deadline is 1600: a press at 1599 is
    // swallowed, one at 1600 is passed on.
    if (m_guardUntilMs > 0) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (Now() < m_guardUntilMs) {
                // Meant for the panel that was just there: no command of the video.
                m_swallowRelease = true;
                return;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease) {
                m_swallowRelease = false;
                EndGuard();
                return;
            }
            break;
        default:
            break;
        }
        // An event can arrive before the timer's timeout is handled. The guard must end first,
        // because only then does the panel name the next holder. The test against this prevents
        // endless recursion.
        if (Now() >= m_guardUntilMs) {
            // Over: the event belongs to the processor holding the right next.
            EndGuard();
            BorvOsdPanel *panel = GetOsdPanel();
            BorvOsdProcessorBase *holder = panel ? panel->GetControlRightHolder() : nullptr;
            if (holder && holder != this && holder->IsEnabled()) {
                holder->HandleEvent(event);
            }
            return;
        }
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        emit SigShowOsdBtnPanel();
        break;
    case QEvent::MouseButtonPress:
        // The panel closes at the press already, so the release does not land on a bar that
        // has just moved.
        if (m_childPanelVisible && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // Set around the emit so that SlotSetChildBtnPanelVisible, when called directly from
            // the signal, sees it and starts no guard.
            m_closingByPress = true;
            emit SigHideChildBtnPanel();
            m_closingByPress = false;
        }
        emit SigShowOsdBtnPanel();
        break;
    case QEvent::MouseButtonRelease:
        emit SigHideChildBtnPanel();
        break;
    default:
        break;
    }
}

void BorvOsdDefaultProcessor::Activate()
{
    UpdateCursor(CURSOR_ARROW);
}

void BorvOsdDefaultProcessor::Deactivate() {}

void BorvOsdDefaultProcessor::EndGuard()
{
    // The guard state is cleared before the right is given up, so code reached from that call sees
    // no guard. An open child panel keeps the right.
    m_guardTimer.stop();
    m_guardUntilMs = 0;
    m_swallowRelease = false;
    if (!m_childPanelVisible) {
        LoseControlRight();
    }
}

void BorvOsdDefaultProcessor::SlotSetChildBtnPanelVisible(bool visible)
{
    // A repeated close notice must not start the guard again and extend it.
    if (visible == m_childPanelVisible) {
        return;
    }
    m_childPanelVisible = visible;
    if (visible) {
        // A panel opened during the guard cancels it without giving up the right.
        m_guardTimer.stop();
        m_guardUntilMs = 0;
        m_swallowRelease = false;
        TakeControlRight(true);
        return;
    }
    if (m_closingByPress || !HasControlRight()) {
        LoseControlRight();
        return;
    }
    m_guardUntilMs = Now() + kPressGuardMs;
    m_guardTimer.start();
}
