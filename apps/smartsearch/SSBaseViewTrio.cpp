/*
 * Forwards the search window's playback calls to whichever object behind the view does the work:
 * the view, its player, the video-out widget or the on-screen display. Only the view pointer is
 * kept; the others are looked up on each call, so a player that appears or goes away later is
 * noticed. When a link of that chain is absent, a command does nothing and a query returns a
 * neutral value. Signals differ: they are connected once, in the constructor.
 */
#include "apps/smartsearch/SSBaseViewTrio.h"

#include <QCursor>
#include <QImage>

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"

SSBaseViewTrio::SSBaseViewTrio(BorvBaseView *view, QObject *parent) : SSViewTrio(parent), m_view(view)
{
    // A null view is allowed: the trio then emits none of these signals and each operation takes
    // its fallback.
    if (!m_view) {
        return;
    }
    connect(m_view, &BorvBaseView::SigStmTypeChanged, this, &SSViewTrio::SigStmTypeChanged);
    // The widget has to exist by now for these two signals to arrive, because no later call
    // connects them.
    if (BorvVideoOutWidget *vo = VoWidget()) {
        connect(vo, &BorvVideoOutWidget::SigFrameUpdated, this, &SSViewTrio::SigFrameUpdated);
        connect(vo, &BorvVideoOutWidget::SigAnalysisResultUpdated, this, &SSViewTrio::SigAnalysisResultUpdated);
    }
}

BorvPlayer *SSBaseViewTrio::GetPlayer() const
{
    return m_view ? m_view->GetPlayer() : nullptr;
}

// Walks from view to player to widget and gives null at the first gap, so callers need a single
// test.
BorvVideoOutWidget *SSBaseViewTrio::VoWidget() const
{
    BorvPlayer *player = GetPlayer();
    return player ? player->GetVoWidget() : nullptr;
}

// Goes to the view, not to the player as Pause and Resume do.
void SSBaseViewTrio::StopVideo()
{
    if (m_view) {
        m_view->StopVideo();
    }
}

void SSBaseViewTrio::RetranslateView()
{
    if (m_view) {
        m_view->RetranslateUi();
    }
}

void SSBaseViewTrio::SetViewCursor(const QCursor &cursor)
{
    if (m_view) {
        m_view->setCursor(cursor);
    }
}

// False covers both a missing player and a start the player refused; the caller cannot tell them
// apart.
bool SSBaseViewTrio::Play(const sMediaInfo &info, bool force)
{
    BorvPlayer *player = GetPlayer();
    return player && player->Play(info, force);
}

// Without a player the request is dropped, not remembered for one that comes later.
void SSBaseViewTrio::Pause()
{
    if (BorvPlayer *player = GetPlayer()) {
        player->Pause();
    }
}

void SSBaseViewTrio::Resume()
{
    if (BorvPlayer *player = GetPlayer()) {
        player->Resume();
    }
}

bool SSBaseViewTrio::IsMediaPlayerStop() const
{
    BorvPlayer *player = GetPlayer();
    // No player counts as stopped, so code waiting for playback to end is not held up.
    return !player || player->IsMediaPlayerStop();
}

bool SSBaseViewTrio::HasMediaPlayer() const
{
    BorvPlayer *player = GetPlayer();
    // A player can exist without a media player in it; both are needed for true.
    return player && player->GetMediaPlayer();
}

void SSBaseViewTrio::SetMediaInfo(const sMediaInfo &info)
{
    if (BorvPlayer *player = GetPlayer()) {
        player->SetMediaInfo(info);
    }
}

sMediaInfo SSBaseViewTrio::GetMediaInfo() const
{
    BorvPlayer *player = GetPlayer();
    return player ? player->GetMediaInfo() : sMediaInfo();
}

void SSBaseViewTrio::SetMaxPlayRate(bool maxRate)
{
    if (BorvPlayer *player = GetPlayer()) {
        player->SetMaxPlayRate(maxRate);
    }
}

qint64 SSBaseViewTrio::GetPlayerCurrentTime(qint64 nowMs) const
{
    BorvPlayer *player = GetPlayer();
    // The 0 for a missing player looks the same as a real time of 0; HasMediaPlayer helps to tell
    // them apart.
    return player ? player->GetPlayerCurrentTime(nowMs) : 0;
}

bool SSBaseViewTrio::GetSnapshotImage(QImage &image, bool flag)
{
    BorvPlayer *player = GetPlayer();
    // Without a player the image is left as the caller passed it, so the result must be checked
    // before using it.
    return player && player->GetSnapshotImage(image, flag);
}

void SSBaseViewTrio::ShowMask(MASK_HINT_TYPE hint)
{
    if (BorvPlayer *player = GetPlayer()) {
        player->ShowMask(hint);
    }
}

void SSBaseViewTrio::SetAnalysisInfo(const ImageAnalysisInfo &info, bool analyseDewarped)
{
    // The settings are not kept here: with no widget they are lost and have to be set again once
    // there is one.
    if (BorvVideoOutWidget *vo = VoWidget()) {
        vo->SetAnalysisInfo(info, analyseDewarped);
    }
}

ImageAnalysisInfo SSBaseViewTrio::GetAnalysisConfig() const
{
    BorvVideoOutWidget *vo = VoWidget();
    // Hands back only the info member of the widget's configuration.
    return vo ? vo->GetAnalysisConfig().info : ImageAnalysisInfo();
}

void SSBaseViewTrio::ResetAnlysParam()
{
    if (BorvVideoOutWidget *vo = VoWidget()) {
        vo->ResetAnlysParam();
    }
}

void SSBaseViewTrio::RepaintVideoOut()
{
    if (BorvVideoOutWidget *vo = VoWidget()) {
        vo->RepaintVideoOut();
    }
}

void SSBaseViewTrio::ShowAnlysOsd()
{
    // The display is reached through the view directly, so this works even while there is no
    // player.
    if (BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr) {
        osd->ShowAnlysOsd();
    }
}

void SSBaseViewTrio::HideAnlysOsd()
{
    if (BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr) {
        osd->HideAnlysOsd();
    }
}

// Null when the view or its on-screen display is absent, so the result needs a test before use.
BorvOsdAnlysPanel *SSBaseViewTrio::GetAnlysPanel() const
{
    BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr;
    return osd ? osd->GetAnlysPanel() : nullptr;
}
