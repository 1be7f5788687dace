/*
 * Shows the undewarped picture in a fixed-size window and lets a caller wait for its first
 * completed play. The view is created in the constructor and its player taken from it; playing,
 * z-order and focus calls are passed on to the view, and do nothing when there is none.
 * CallOnShowVideo hangs its connections on a small receiver object, whose deletion ends them.
 */
#include "apps/fisheye/FisheyeOriginPlayerWin.h"

#include <QVBoxLayout>

#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "strings/StrTable.h"

FisheyeOriginPlayerWin::FisheyeOriginPlayerWin() : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr), BorvViewContainer(this)
{
    RetranslateUi();
    QBoxLayout *layout = GetContentLayout(QBoxLayout::TopToBottom);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 0, 2, 2);
    m_view = BorvBaseView::CreateView(VIEW_TYPE_FISHEYE_SETTING, GetContent());
    layout->addWidget(m_view);
    m_player = m_view ? m_view->GetPlayer() : nullptr;
    setFixedSize(kWidth, kHeight);
}

FisheyeOriginPlayerWin::~FisheyeOriginPlayerWin() = default;

void FisheyeOriginPlayerWin::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::fisheye_open_original_view));
}

void FisheyeOriginPlayerWin::StartPlayer(const sMediaInfo &info)
{
    if (m_view) {
        m_view->PlayVideo(info);
    }
}

void FisheyeOriginPlayerWin::CallOnShowVideo(std::function<void()> function)
{
    // Without a player nothing is connected, and the function is dropped without being run.
    if (!m_player) {
        return;
    }
    // The receiver goes at the first completed play, and both connections with it; a second play
    // reported before it is gone finds it spent.
    auto *receiver = new QObject(this);
    connect(m_player, &BorvPlayer::SigPlayVideoDone, receiver, [receiver, function](bool) {
        if (receiver->property("spent").toBool()) {
            return;
        }
        // Marked before the function runs, so a play that completes inside it does not run it a
        // second time.
        receiver->setProperty("spent", true);
        if (function) {
            function();
        }
    });
    connect(m_player, &BorvPlayer::SigPlayVideoDone, receiver, &QObject::deleteLater);
}

void FisheyeOriginPlayerWin::UpdateViewZOrder(int zorder)
{
    if (m_view) {
        m_view->UpdateZOrder(zorder);
    }
}

void FisheyeOriginPlayerWin::UpdateViewFocus(bool focus)
{
    if (m_view) {
        m_view->SetFocus(focus, true);
    }
}
