/*
 * Makes the playback views with their badges and keeps later views in step with earlier ones.
 * MakeView builds one view, and MakeSpare calls it for the missing ones, copies the first view's
 * state onto them and hands them to the layout panel. The three setters both store their flag and
 * apply it to what exists, so MakeSpare can replay the flag on new views. Badges are matched to
 * views by position, so the two lists must grow in the same order. The layout panel must be set
 * before views are made.
 */
#include "apps/recording_player/RecPlayerViews.h"

#include "apps/recording_player/RecPlayerSkin.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutWidget.h"
#include "player/LayoutLocationInfo.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "skin/Skin.h"

RecPlayerViews::RecPlayerViews(QObject *parent, VIEW_TYPE type, QList<BorvBaseView *> &views)
    : QObject(parent), m_type(type), m_views(views)
{
}

// Adds the badge to m_badges but does not add the view to m_views, so the badge list is one longer
// until the layout panel takes the view in. Calls must come in index order, since GetBadge looks a
// badge up by position.
BorvBaseView *RecPlayerViews::MakeView(int index)
{
    BorvBaseView *view = BorvBaseView::CreateView(m_type, m_panel);
    view->ShowInfoBar(true);
    if (auto *label = qobject_cast<BorvPlayerTimeLabel *>(view->GetTimeLabel())) {
        label->ShowDefaultText();
    }
    QWidget *badge = view->CreateInfoBarLeftWidget();
    // A view that offers no info bar widget still gets a badge, a plain child of the view, so that
    // positions in m_badges keep matching the views.
    if (!badge) {
        badge = new QWidget(view);
    }
    badge->setObjectName(QStringLiteral("SectionBadge%1").arg(index));
    // The selector uses the object name so that the image applies to the badge and not to its
    // children. Both values go through one arg() call, so a percent sequence in the path is not
    // taken for a placeholder.
    badge->setStyleSheet(QStringLiteral("#%1{border-image: url(%2);}")
                             .arg(badge->objectName(),
                                  RecPlayerSkin::Path(SKIN_RECORDING_PLAYER::ICON_SECTION, QString::number(index))));
    badge->setFixedSize(RecPlayerSkin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::ICON_SECTION_SIZE));
    badge->hide();
    m_badges.append(badge);
    return view;
}

int RecPlayerViews::MakeSpare(bool reverse)
{
    // An empty list has no first view to copy from, and a full one has nothing left to make.
    if (m_views.isEmpty() || m_views.size() >= kViewCount) {
        return -1;
    }
    BorvBaseView *first = m_views.first();
    const BorvPlayer *model = first->GetPlayer();
    const BorvVideoOutWidget *modelVo = model->GetVoWidget();
    // Read before UpdateLayout and set again after it, so the mode found on entry holds whatever
    // the new layout does to it.
    const bool one = m_panel->IsOneScreenMode();
    QList<LayoutLocationInfo> cells{LayoutLocationInfo(0, 0, 1, 1, first)};
    for (int i = m_views.size(); i < kViewCount; ++i) {
        BorvBaseView *view = MakeView(i);
        // What the window gave every view so far, read back from the first one where it keeps it.
        view->RetranslateUi();
        view->ShowInfoBar(!first->GetInfoBar()->isHidden());
        if (QWidget *label = view->GetTimeLabel(); label && m_timeLabelsHidden) {
            label->hide();
        }
        if (BorvOsdPanel *osd = view->GetOsdPanel()) {
            osd->SetBookmarkBtnVisible(m_bookmarkBtnVisible);
        }
        BorvPlayer *player = view->GetPlayer();
        player->UpdateZOrder(model->GetZOrder());
        player->SetReverse(reverse);
        player->SetRate(model->GetRateIndex());
        player->SlotSetAudio(model->IsAudioMute(), model->GetAudioVolume());
        // The aspect ratio and the image levels below are set only where they differ from the
        // first view's, so a new view that already agrees gets no needless call.
        if (player->IsFixedAspectRatio() != model->IsFixedAspectRatio()) {
            player->SlotSetFixedAspectRatio(model->IsFixedAspectRatio());
        }
        if (BorvVideoOutWidget *vo = player->GetVoWidget(); vo && modelVo) {
            const BorvImgEnhParam &levels = modelVo->GetImgEnhConfig();
            const BorvImgEnhParam &own = vo->GetImgEnhConfig();
            if (own.GetBrightness() != levels.GetBrightness()) {
                vo->SetBrightness(levels.GetBrightness());
            }
            if (own.GetContrast() != levels.GetContrast()) {
                vo->SetContrast(levels.GetContrast());
            }
            if (own.GetSaturation() != levels.GetSaturation()) {
                vo->SetSaturation(levels.GetSaturation());
            }
            if (own.GetSharpness() != levels.GetSharpness()) {
                vo->SetSharpness(levels.GetSharpness());
            }
        }
        // The cell comes from the index in rows of two: view 1 gives 1, 0, view 2 gives 0, 1 and
        // view 3 gives 1, 1.
        cells.append(LayoutLocationInfo(i % 2, i / 2, 1, 1, view));
    }
    // Cells holds the first view and the new ones, so its size less one is the number made.
    // Starting from one view there are now 4 badges and 4 cells, and 4 - (4 - 1) = 1 is the first
    // new index.
    const int before = m_badges.size() - (cells.size() - 1);
    m_panel->UpdateLayout(cells);
    if (one) {
        m_panel->SetOneScreenMode(true, -1);
    }
    // The bound is read after UpdateLayout, when the layout panel has put the new views in the
    // list. MakeView hid their badges, so the stored flag is applied here.
    for (int i = before; i < m_views.size(); ++i) {
        m_badges[i]->setVisible(m_badgesVisible);
    }
    return before;
}

BorvBaseView *RecPlayerViews::FocusView() const
{
    BorvBaseView *view = m_panel->GetFocusView();
    // The panel's focus counts only if that view is in the window's list; value(0) gives null
    // instead of failing when the list is empty.
    return view && m_views.contains(view) ? view : m_views.value(0);
}

BorvPlayer *RecPlayerViews::FocusPlayer() const
{
    BorvBaseView *view = FocusView();
    return view ? view->GetPlayer() : nullptr;
}

// With several views the list follows view order. Otherwise it has one player, or none when there
// is no view, so callers can loop over it without a test for an empty window.
QList<BorvPlayer *> RecPlayerViews::PlayersInPlay(bool multi) const
{
    QList<BorvPlayer *> players;
    if (multi) {
        for (BorvBaseView *view : qAsConst(m_views)) {
            players.append(view->GetPlayer());
        }
    } else if (BorvPlayer *player = FocusPlayer()) {
        players.append(player);
    }
    return players;
}

void RecPlayerViews::SetBookmarkBtnVisible(bool visible)
{
    m_bookmarkBtnVisible = visible;
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (BorvOsdPanel *osd = view->GetOsdPanel()) {
            osd->SetBookmarkBtnVisible(visible);
        }
    }
}

void RecPlayerViews::SetTimeLabelsHidden(bool hidden)
{
    m_timeLabelsHidden = hidden;
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (QWidget *label = view->GetTimeLabel()) {
            label->setVisible(!hidden);
        }
    }
}

void RecPlayerViews::SetBadgesVisible(bool visible)
{
    m_badgesVisible = visible;
    for (QWidget *badge : qAsConst(m_badges)) {
        badge->setVisible(visible);
    }
}
