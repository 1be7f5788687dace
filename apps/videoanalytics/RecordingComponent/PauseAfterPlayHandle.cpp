/*
 * Waits for the first displayed frame, then polls the player's last output time with a re-armed
 * single shot until it passes the wanted time. The pause is handed to a timer that outlives this
 * object.
 */
#include "apps/videoanalytics/RecordingComponent/PauseAfterPlayHandle.h"

#include <QTimer>

#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"

PauseAfterPlayHandle::PauseAfterPlayHandle(QObject *parent, BorvBaseView *view, PlayBackCtrler *ctrler,
                                           int timeMs)
    : QObject(parent), m_view(view), m_ctrler(ctrler), m_timeMs(timeMs)
{
    if (view && view->GetPlayer()) {
        connect(view->GetPlayer(), &BorvPlayer::SigFirstFrameDisplayed, this,
                &PauseAfterPlayHandle::SlotFrameDisplayed);
    }
}

void PauseAfterPlayHandle::SlotFrameDisplayed()
{
    if (m_view && m_view->GetPlayer()) {
        // A later first-frame signal would otherwise start a second chain of checks beside the
        // running one.
        disconnect(m_view->GetPlayer(), &BorvPlayer::SigFirstFrameDisplayed, this,
                   &PauseAfterPlayHandle::SlotFrameDisplayed);
    }
    Check();
}

void PauseAfterPlayHandle::Check()
{
    if (!m_view || !m_view->GetPlayer() || !m_ctrler) {
        deleteLater();
        return;
    }
    // The time must be passed, not just reached: with 5000, a picture at 5000 waits again and one
    // at 5001 goes on.
    if (m_view->GetPlayer()->GetLastVideoOutPts() <= m_timeMs) {
        QTimer::singleShot(kCheckMs, this, &PauseAfterPlayHandle::Check);
        return;
    }
    m_ctrler->UpdateProgress();
    // The lambda holds its own weak pointer because this object is gone by the time the delay
    // ends.
    QPointer<PlayBackCtrler> ctrler = m_ctrler;
    QTimer::singleShot(kPauseDelayMs, ctrler.data(), [ctrler] {
        if (ctrler) {
            ctrler->SlotPause();
        }
    });
    deleteLater();
}
