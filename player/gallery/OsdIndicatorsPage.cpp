/*
 * Shows the display's indicators on eight live cells, plus the manual recording window in a ninth
 * grid position. States that don't depend on the cell size (digital zoom, loading icon) are set
 * while the tiles are built. Whatever needs real coordinates, such as pictures, the drag rectangle
 * and the moved label, waits for a zero-delay timer that fires after the page has been built. The
 * repaint timer, image pool and store have to exist before the first tile is made.
 */
#include "player/gallery/OsdIndicatorsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/ActionHelper/ManualRecWin.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/osd/processor/BorvOsdDragZoomProcessor.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"

namespace OsdIndicatorsPageFile {
QImage StillPicture(const QSize &size)
{
    // Never smaller than 16 x 16: a player that still reports an empty size would otherwise give a
    // null image, on which QPainter can't paint.
    QImage image(size.expandedTo(QSize(16, 16)), QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(0x6F, 0x9F, 0xC8));
    sky.setColorAt(0.6, QColor(0xC9, 0xD8, 0xE4));
    sky.setColorAt(0.61, QColor(0x5A, 0x63, 0x55));
    sky.setColorAt(1, QColor(0x3B, 0x40, 0x38));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x8A, 0x7B, 0x6A));
    painter.setPen(Qt::NoPen);
    painter.drawRect(image.width() / 5, image.height() / 3, image.width() / 4, image.height() / 3);
    return image;
}

// One fixed description serves all the tiles, so differences between cells come from what is done
// to their players afterwards.
sMediaInfo Camera()
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.fisheyeRegion.id = -1;
    info.ptzCap = PTZ_CAP_PAN | PTZ_CAP_TILT | PTZ_CAP_ZOOM;
    info.ptzDirection = 8;
    info.cameraId = 2;
    info.name = QStringLiteral("Parking Lot");
    return info;
}

// The player pointer is kept beside the box because later steps work on the player, while the grid
// takes just the box.
struct Tile
{
    QGroupBox *box;
    BorvPlayer *player;
};

Tile MakeTile(const QString &caption, const QSize &size)
{
    auto *box = new QGroupBox(caption);
    auto *layout = new QVBoxLayout(box);
    BorvBaseView *view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, box);
    view->setFixedSize(size);
    BorvPlayer *player = view->GetPlayer();
    // Without this the cell would keep its mask although a picture is fed to it later.
    player->HideMask();
    player->SetMediaInfo(Camera());
    player->SetFocus(true);
    layout->addWidget(view);
    return {box, player};
}

void ShowPicture(BorvPlayer *player)
{
    // The frame is held by a shared pointer, so it stays valid for as long as the video-out widget
    // keeps a reference, even after this function has returned.
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_image = StillPicture(player->size());
    frame->m_valid = true;
    player->GetVoWidget()->SlotUpdateRawVideoFrame(frame);
}
}  // namespace OsdIndicatorsPageFile

QWidget *MakeOsdIndicatorsPage()
{
    using namespace OsdIndicatorsPageFile;
    // Each singleton is created only when it is missing, so the page runs on its own and also
    // inside a program that already has them, whose instances are left alone.
    if (!BorvVideoOutTimer::GetInstance()) {
        BorvVideoOutTimer::CreateInstance();
    }
    if (!BorvImgProcThreadPool::GetInstance()) {
        BorvImgProcThreadPool::CreateInstance(2);
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(40, QLatin1Char('0')));

    auto *page = new QWidget();
    auto *grid = new QGridLayout(page);
    const QSize large(460, 250);
    const QSize small(400, 200);
    QList<BorvPlayer *> players;
    int index = 0;
    // Besides filling the grid row by row, this collects the players, so the timer below can give
    // every placed cell its picture in one loop.
    auto place = [&](const Tile &tile) {
        grid->addWidget(tile.box, index / 3, index % 3);
        ++index;
        players << tile.player;
    };

    // One zoom-in step here and four in the next tile, starting from the unzoomed state; the
    // captions give the ratios these steps are meant to show.
    const Tile zoomB = MakeTile(QStringLiteral("Digital zoom x1.3, size B"), large);
    zoomB.player->SlotDigitalZoom(true);
    place(zoomB);
    const Tile zoomA = MakeTile(QStringLiteral("Digital zoom x2.0, size A"), small);
    for (int i = 0; i < 4; ++i) {
        zoomA.player->SlotDigitalZoom(true);
    }
    place(zoomA);
    const Tile drag = MakeTile(QStringLiteral("Drag zoom: a rectangle being drawn"), large);
    place(drag);
    const Tile loadingB = MakeTile(QStringLiteral("Loading, size B"), large);
    // Unlike the drag rectangle, the icon needs no coordinates, so it can be switched on before
    // the layout has run.
    loadingB.player->GetOsdPanel()->SetLoadingIconVisible(true);
    place(loadingB);
    const Tile loadingA = MakeTile(QStringLiteral("Loading, size A"), small);
    loadingA.player->GetOsdPanel()->SetLoadingIconVisible(true);
    place(loadingA);
    const Tile snapshot = MakeTile(QStringLiteral("Snapshot preview"), large);
    place(snapshot);
    const Tile label = MakeTile(QStringLiteral("Video label beside an analytics group rectangle"), large);
    place(label);
    const Tile labelHome = MakeTile(QStringLiteral("Video label at home"), large);
    place(labelHome);

    auto *windowBox = new QGroupBox(QStringLiteral("Manual recording window"));
    auto *windowColumn = new QVBoxLayout(windowBox);
    // Takes its media info from the snapshot tile, so that tile has to be built before the window.
    auto *window = new ManualRecWin(snapshot.player->GetOsdPanel()->GetMediaInfo());
    // Drawn in place: a base window is otherwise a child of the main dialog, hidden until shown.
    window->setParent(windowBox);
    // With this attribute off, closing the window only hides it, and it stays owned by its box
    // until the page is deleted.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Needed after setParent, which hides a widget even if it was visible before.
    window->show();
    window->setStyleSheet(QStringLiteral("ManualRecWin { border: 1px solid #D4D8DB; }"));
    windowColumn->addWidget(window);
    // The eight tiles have raised index to 8, so the window takes row 2, column 2, the last place
    // of a 3 x 3 grid.
    grid->addWidget(windowBox, index / 3, index % 3);

    // After the layout has given every cell its size.
    QTimer::singleShot(0, page, [=] {
        // Pictures come first, so the indicators below are set up over a cell that already shows
        // one.
        for (BorvPlayer *player : players) {
            ShowPicture(player);
        }
        BorvOsdPanel *dragPanel = drag.player->GetOsdPanel();
        BorvOsdDragZoomProcessor *processor = dragPanel->GetDragZoomProcessor();
        // Follows the order of a real drag: the mode's button is checked, the mouse goes down at
        // (140, 60), then it moves to (300, 120), which spans 160 x 60 pixels. No release follows,
        // so the rectangle stays in its half-drawn state.
        dragPanel->SetBtnChecked(OSD_BTN_DRAG_ZOOM, true, false);
        processor->UpdateMouseStatus(true, QPoint(140, 60));
        processor->DrawZoomInRect(QPoint(300, 120));
        snapshot.player->GetOsdPanel()->SetSnapshotImage(StillPicture(QSize(320, 180)), 0);
        for (const Tile &tile : {label, labelHome}) {
            PlayerOsdVideoLabel *videoLabel = tile.player->GetOsdPanel()->GetVideoLabel();
            // The source captures nothing and returns constants, so the label can call it at any
            // time after this function has ended. It is set before the label is made visible, so
            // there is data from the first display on.
            videoLabel->SetDataSource([] {
                PlayerOsdVideoLabel::VideoData data;
                data.videoType = VIDEO_TYPE_H264;
                data.frameCount = 25;
                data.bitRate = 2048;
                data.width = 1920;
                data.height = 1080;
                data.playerStatus = 1;
                return data;
            });
            videoLabel->SlotSetVisible(true);
        }
        // The analytics overlay's group panel over the top-left corner, drawn as a frame.
        BorvOsdPanel *labelPanel = label.player->GetOsdPanel();
        // The same rectangle, in the panel's coordinates, places the drawn frame and is passed to
        // the label, so what is seen and what the label avoids agree. Changing one without the
        // other would make the sample misleading.
        const QRect group(4, 4, 150, 90);
        auto *frame = new QLabel(QStringLiteral("analytics group"), labelPanel);
        frame->setAlignment(Qt::AlignCenter);
        frame->setStyleSheet(QStringLiteral("QLabel { border: 2px solid #FFB400; color: #FFB400; }"));
        frame->setGeometry(group);
        frame->show();
        // Only this tile's label is told about the group. The other label has the same data but no
        // such call, so it stays at its home position for comparison.
        labelPanel->GetVideoLabel()->SlotUpdatePosAccordingQVA(true, QRectF(group));
    });
    return page;
}
