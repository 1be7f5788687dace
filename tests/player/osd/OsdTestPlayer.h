#pragma once
// A real player for the on-screen display's tests and benchmarks: the cell of a view type
// (CreateView), its player without a stream and without its mask (as while a stream plays:
// nothing disabled, the bar in its normal mode), shown at a size the player gets whole (the info
// bar stays hidden), then the camera's description set through the player.
// InitOsdTestEnv sets up what such a cell needs, once per program before the first cell;
// FreeOsdTestEnv ends it after the last. Header-only, GUI thread.

#include <QCoreApplication>
#include <QImage>
#include <QLayout>

#include <functional>
#include <memory>

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvSnapshotPreview.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

// The preview the display makes after a snapshot, without the snapshot app above this layer: it
// keeps what it is given.
class OsdTestSnapshotPreview : public BorvSnapshotPreview
{
public:
    explicit OsdTestSnapshotPreview(QWidget *parent) : BorvSnapshotPreview(parent) {}
    void SetCamName(const QString &name) override { camName = name; }
    QString GetCamName() const override { return camName; }
    void SetCrvId(int id) override { crvId = id; }
    void SetContent(const QImage &picture, int at) override
    {
        image = picture;
        time = at;
    }

    QString camName;
    int crvId = -1;
    QImage image;
    int time = 0;
};

// The widget kit's environment (InitKitTestEnv), the stores with an administrator signed in
// whom no operation is denied, and the repaint timer and image pool through which the players'
// video-out widgets paint. False when the kit's environment could not be set up.
inline bool InitOsdTestEnv()
{
    if (!InitKitTestEnv()) {
        return false;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(40, QLatin1Char('0')));
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance(2);
    BorvSnapshotPreview::InstallMaker([](QWidget *parent) { return new OsdTestSnapshotPreview(parent); });
    return true;
}

inline void FreeOsdTestEnv()
{
    BorvSnapshotPreview::InstallMaker(nullptr);
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
}

struct OsdTestPlayer
{
    // first, when given, runs on the display as soon as the view is made, before anything else.
    explicit OsdTestPlayer(VIEW_TYPE type, const sMediaInfo &info = sMediaInfo(),
                           QSize size = QSize(800, 450), const std::function<void(BorvOsdPanel *)> &first = {})
        : view(BorvBaseView::CreateView(type, nullptr)),
          player(view->GetPlayer()),
          panel(player->GetOsdPanel())
    {
        if (first) {
            first(panel);
        }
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
