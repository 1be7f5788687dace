#pragma once
// A real player for the on-screen display's tests: the cell of a view type (CreateView), its
// player without a stream and without its mask (as while a stream plays: nothing disabled, the
// bar in its normal mode), shown at a size the player gets whole (the info bar stays hidden),
// then the camera's description set through the player.

#include <QCoreApplication>
#include <QLayout>

#include <memory>

#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"

struct OsdTestPlayer
{
    explicit OsdTestPlayer(VIEW_TYPE type, const sMediaInfo &info = sMediaInfo(),
                           QSize size = QSize(800, 450))
        : view(BorvBaseView::CreateView(type, nullptr)),
          player(view->GetPlayer()),
          panel(player->GetOsdPanel())
    {
        // On screen first, as a cell is before it plays: the bar lays its pages out at its width.
        if (size.isValid()) {
            Show(size);
        }
        player->HideMask();
        player->SetMediaInfo(info);
    }

    // Shows the cell so that the player is size.
    void Show(QSize size)
    {
        view->resize(size);
        view->show();
        if (QLayout *layout = view->layout()) {
            layout->activate();
        }
        view->resize(size + (size - player->size()));
        if (QLayout *layout = view->layout()) {
            layout->activate();
        }
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<BorvBaseView> view;
    BorvPlayer *player;
    BorvOsdPanel *panel;
};
