/*
 * Lays out captioned cells in a three-column grid and puts each one into a particular state of its
 * button bar. Work is split in two: the tiles are built and described at once, while pictures, bar
 * display and simulated clicks are queued in afterShow. A zero-delay timer runs that queue in
 * order, when the players have their real sizes. The store is set up before the first cell is
 * created, since the cells are built on its state.
 */
#include "player/gallery/OsdGalleryPage.h"

#include <QApplication>
#include <functional>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/slider/BorvSlider.h"

namespace OsdGalleryPageFile {
QImage StillPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x6F, 0x9F, 0xC8));
    // The stops at 0.6 and 0.61 almost touch, which gives a sharp horizon instead of a blend: in a
    // 250 pixel high picture the change happens between 150 and 152.5.
    sky.setColorAt(0.6, QColor(0xC9, 0xD8, 0xE4));
    sky.setColorAt(0.61, QColor(0x5A, 0x63, 0x55));
    sky.setColorAt(1, QColor(0x3B, 0x40, 0x38));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x8A, 0x7B, 0x6A));
    painter.setPen(Qt::NoPen);
    painter.drawRect(size.width() / 5, size.height() / 3, size.width() / 4, size.height() / 3);
    return image;
}

// Switches on a wide set of capabilities, so a caller that wants a sparse bar has to clear the
// ones it doesn't need, as the child panel rows do.
sMediaInfo Camera(int ptzCap)
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.fisheyeRegion.id = -1;
    info.ptzCap = ptzCap;
    info.autoPan = 1;
    info.objTrack = true;
    info.hasAudio = true;
    info.audioOut = true;
    info.lvInfo.wiperCap = true;
    info.lvInfo.ledCap = true;
    return info;
}

// Plain pointers without ownership: the box belongs to the page once it is placed in the grid, and
// the player is the one its view handed out.
struct Tile
{
    QWidget *box;
    BorvPlayer *player;
};

// A captioned cell (live by default) of the given size without a stream: its player unmasked (as while it
// plays), focused, with the camera's description.
Tile MakeTile(const QString &caption, const QSize &size, const sMediaInfo &info,
              VIEW_TYPE type = VIEW_TYPE_LIVEVIEW)
{
    auto *box = new QGroupBox(caption);
    auto *layout = new QVBoxLayout(box);
    BorvBaseView *view = BorvBaseView::CreateView(type, box);
    view->setFixedSize(size);
    BorvPlayer *player = view->GetPlayer();
    // The mask is taken off here, so a caller that wants a masked cell must call ShowMask after
    // MakeTile.
    player->HideMask();
    player->SetMediaInfo(info);
    player->SetFocus(true);
    layout->addWidget(view);
    return {box, player};
}

// A still picture through the player's video-out widget, as a decoded frame.
void ShowPicture(BorvPlayer *player)
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    // The picture takes the player's size at this moment, which is why this is queued until the
    // layout is done and not called while the tile is built.
    frame->m_image = StillPicture(player->size());
    frame->m_valid = true;
    player->GetVoWidget()->SlotUpdateRawVideoFrame(frame);
}

// The hide timer is stopped after the panel is shown, in that order, so that a timer started by
// showing it can't hide the bar again while the page is being looked at.
void ShowBar(BorvPlayer *player)
{
    BorvOsdButtonPanel *bar = player->GetOsdPanel()->GetBtnPanel();
    bar->SlotShowPanel();
    bar->GetHideTimer().stop();
}
} // namespace OsdGalleryPageFile

QWidget *CreateOsdGalleryPage()
{
    using namespace OsdGalleryPageFile;
    // Must come first, because the global info and session used in the next lines are fetched from
    // the store.
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(40, QLatin1Char('0')));

    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("OsdGalleryPage"));
    page->setStyleSheet(QStringLiteral("QWidget#OsdGalleryPage { background: #FFFFFF; }"));
    auto *grid = new QGridLayout(page);
    const QSize large(460, 250);
    const QSize small(400, 200);
    QList<std::function<void()>> afterShow;
    int index = 0;
    // Fills the grid row by row: the fifth tile has index 4 and lands in row 1, column 1. It also
    // queues the tile's picture, so actions appended after place() find the picture already shown.
    // The outer lambda may capture by reference because it is only called in this function; the
    // queued one copies the tile because it runs after the function has returned.
    auto place = [&](const Tile &tile) {
        grid->addWidget(tile.box, index / 3, index % 3);
        ++index;
        afterShow << [=] { ShowPicture(tile.player); };
    };

    // The bar in both item sizes.
    const Tile normalB = MakeTile(QStringLiteral("Normal mode, size B"), large, Camera(0x14));
    place(normalB);
    afterShow << [=] { ShowBar(normalB.player); };
    const Tile normalA = MakeTile(QStringLiteral("Normal mode, size A"), small, Camera(0x14));
    place(normalA);
    afterShow << [=] { ShowBar(normalA.player); };

    // A point-of-sale cell: its bar has the transaction button, the one a mask leaves.
    const Tile masked =
        MakeTile(QStringLiteral("Masked (transaction only)"), large, Camera(0), VIEW_TYPE_POS);
    // Set before the bar is shown, so the bar comes up with the mask already in force.
    masked.player->ShowMask(MASK_CAM_DISCONNECTED);
    place(masked);
    afterShow << [=] { ShowBar(masked.player); };

    sMediaInfo speaker;
    speaker.itemType = LAYOUT_ITEM_IPSPEAKER;
    speaker.lvInfo.speakerOnly = true;
    speaker.hasAudio = true;
    speaker.audioOut = true;
    speaker.fisheyeRegion.id = -1;
    const Tile speakerTile = MakeTile(QStringLiteral("IP speaker, talking"), large, speaker);
    speakerTile.player->ShowMask(MASK_SPEAKER_NORMAL);
    place(speakerTile);
    // The bar is shown first, then the microphone button is clicked as a user would do it, and
    // only then is its slider set to 60.
    afterShow << [=] {
        ShowBar(speakerTile.player);
        speakerTile.player->GetOsdPanel()->GetOsdButton(OSD_BTN_MICROPHONE)->click();
        speakerTile.player->GetOsdPanel()->GetSlider(OSD_BTN_MICROPHONE)->setValue(60);
    };

    // Starts as a copy of the speaker, so the audio flags and the region id carry over; just the
    // item type and the speaker-only flag differ.
    sMediaInfo group = speaker;
    group.itemType = LAYOUT_ITEM_IPSPEAKER_GRP;
    group.lvInfo.speakerOnly = false;
    const Tile groupTile = MakeTile(QStringLiteral("IP speaker group"), large, group);
    groupTile.player->ShowMask(MASK_SPEAKER_GROUP);
    place(groupTile);
    afterShow << [=] { ShowBar(groupTile.player); };

    // Child panels of the group buttons.
    struct Child
    {
        const char *caption;
        OSD_BUTTON_TYPE parent;
        int ptzCap;
        bool thirdStream;
    };
    const Child children[] = {
        {"Zoom", OSD_BTN_ZOOM, 0x04, false},
        {"Focus: auto focus alone", OSD_BTN_FOCUS, 0x40, false},
        {"Focus: all three", OSD_BTN_FOCUS, 0x60, false},
        {"Iris", OSD_BTN_IRIS, 0x80, false},
        {"Stream profile", OSD_BTN_STREAM_PROFILE, 0, false},
        {"Stream profile, third stream", OSD_BTN_STREAM_PROFILE, 0, true},
        {"Wiper", OSD_BTN_WIPER, 0, false},
        {"LED", OSD_BTN_LED, 0, false},
    };
    // Each row gets its own tile, and its queued action opens the child panel by clicking the
    // group button named in the row.
    for (const Child &child : children) {
        // Only the capability the row shows, so that its group button is on the first page.
        sMediaInfo info = Camera(child.ptzCap);
        info.streamInfo.thirdStream = child.thirdStream;
        info.autoPan = 0;
        info.objTrack = false;
        info.hasAudio = false;
        info.audioOut = false;
        // Camera() turned both flags on; here each stays on just for the row that shows it. The
        // "Wiper" row has wiperCap true and ledCap false, the "Zoom" row has both false.
        info.lvInfo.wiperCap = child.parent == OSD_BTN_WIPER;
        info.lvInfo.ledCap = child.parent == OSD_BTN_LED;
        const Tile tile = MakeTile(QLatin1String(child.caption), large, info);
        place(tile);
        // Copied out of the table so that the queued action holds the value itself; the children
        // array no longer exists when the action runs.
        const OSD_BUTTON_TYPE parent = child.parent;
        afterShow << [=] {
            ShowBar(tile.player);
            tile.player->GetOsdPanel()->GetOsdButton(parent)->click();
        };
    }

    // The volume slider, opened by hovering the volume button.
    const Tile volume = MakeTile(QStringLiteral("Volume slider"), large, Camera(0));
    place(volume);
    afterShow << [=] {
        ShowBar(volume.player);
        BorvOsdButton *button = volume.player->GetOsdPanel()->GetOsdButton(OSD_BTN_VOLUME);
        // The volume is set before the hover, so the slider opens with 65 already configured.
        volume.player->GetOsdPanel()->ConfigAudio(false, 65);
        // A synthetic enter event opens the slider without moving the real pointer. The event can
        // live on the stack because sendEvent delivers it before returning; postEvent would need
        // one on the heap.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
    };

    // Paging: a narrow bar on its first page (next) and on its last (previous).
    sMediaInfo many = Camera(0xFF);
    many.lvInfo.speedDryCap = true;
    const Tile first = MakeTile(QStringLiteral("Paging: first page"), small, many);
    place(first);
    afterShow << [=] { ShowBar(first.player); };
    const Tile last = MakeTile(QStringLiteral("Paging: last page"), small, many);
    place(last);
    afterShow << [=] {
        ShowBar(last.player);
        BorvOsdPanel *osd = last.player->GetOsdPanel();
        // Clicks on until the next button is hidden, which marks the last page, with three clicks
        // as the upper limit. isHidden looks at the button's own state and doesn't depend on
        // whether its parents are on screen.
        for (int i = 0; i < 3 && !osd->GetOsdButton(OSD_BTN_NEXT_PAGE)->isHidden(); ++i) {
            osd->GetOsdButton(OSD_BTN_NEXT_PAGE)->click();
        }
    };

    // Run once the page is on screen, where the bars can lay themselves out.
    QTimer::singleShot(0, page, [afterShow] {
        // Works on a copy of the list, since the original goes away when the function returns. The
        // page is the timer's context object, so if it is destroyed first, nothing runs on its
        // dead players.
        for (const auto &action : afterShow) {
            action();
        }
    });
    return page;
}
