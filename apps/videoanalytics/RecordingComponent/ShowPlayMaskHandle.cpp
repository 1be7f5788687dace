/*
 * Ties the end of a playback to a fresh replay mask, with the controller both starting the
 * sequence and taking the mask's replay request. View and controller are held weakly, so either
 * may be destroyed before this object.
 */
#include "apps/videoanalytics/RecordingComponent/ShowPlayMaskHandle.h"

#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "player/view/BorvBaseView.h"

ShowPlayMaskHandle::ShowPlayMaskHandle(QObject *parent, BorvBaseView *view, PlayBackCtrler *ctrler)
    : QObject(parent), m_view(view), m_ctrler(ctrler)
{
    if (ctrler) {
        connect(ctrler, &PlayBackCtrler::SigPlayDone, this, &ShowPlayMaskHandle::SlotPlayDone);
    }
}

void ShowPlayMaskHandle::SlotPlayDone()
{
    ShowPlayAgainMask();
    if (m_ctrler) {
        m_ctrler->StopRec();
    }
}

void ShowPlayMaskHandle::ShowPlayAgainMask()
{
    if (!m_view || !m_ctrler) {
        return;
    }
    auto *mask = new PlayAgainFadeOutMask(m_view->parentWidget());
    mask->Show(m_view);
    // Deferred deletion matters because the mask's own SigPlay can lead to this signal, and the
    // mask must survive its own emission.
    connect(m_ctrler.data(), &PlayBackCtrler::SigRemoveMask, mask, &QObject::deleteLater);
    connect(mask, &PlayAgainFadeOutMask::SigPlay, m_ctrler.data(), &PlayBackCtrler::SlotPlay);
    m_mask = mask;
}
