// The apps gallery's camera grid: thumbnail cells with a snapshot, loading, unstable with the
// trouble icon, disconnected, disabled and with its storage unavailable, and two cells expanded
// (two streams, then three), each in its own grid.

#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QWidget>

#include "GallerySection.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamThumbnailDelegate.h"
#include "apps/camera/list/CameraController.h"
#include "webapi/Destructible.h"
#include "widget/itemview/BorvThumbnailView.h"

namespace CameraThumbnailSectionFile {

// The varying part of one camera cell. Camera() stores the numbers unchanged under the item's
// roles, and Grid() also reads status and flags to decide whether the cell gets a snapshot.
struct Cell
{
    int id;
    const char *name;
    int status;
    int flags;
    int recording;
    int storage;
    bool third;
};

QStandardItem *Camera(const Cell &c)
{
    auto *item = new QStandardItem();
    item->setData(c.id, CAM_ROLE_ID);
    item->setData(c.name, CAM_ROLE_NAME);
    item->setData(QStringLiteral("192.168.1.%1").arg(20 + c.id), CAM_ROLE_HOST);
    item->setData(12.5 * c.id, CAM_ROLE_VOLUME_SPACE);
    item->setData(0, CAM_ROLE_OWNER_CRV_ID);
    item->setData(c.recording, CAM_ROLE_REC_STATUS);
    item->setData(c.status, CAM_ROLE_STATUS);
    item->setData(c.flags, CAM_ROLE_STATUS_FLAGS);
    item->setData(QStringLiteral("Axis"), CAM_ROLE_VENDOR);
    item->setData(QStringLiteral("P1435-LE"), CAM_ROLE_MODEL);
    item->setData(QStringLiteral("H.264"), CAM_ROLE_VIDEO_CODEC);
    item->setData(QStringLiteral("AAC"), CAM_ROLE_AUDIO_CODEC);
    item->setData(QStringLiteral("7 days"), CAM_ROLE_ROTATION);
    item->setData(QStringLiteral("surveillance"), CAM_ROLE_REC_SHARE);
    item->setData(QStringLiteral("/volume2"), CAM_ROLE_REC_VOLUME);
    item->setData(QStringLiteral("1920x1080"), CAM_ROLE_RESOLUTION);
    // The second and third streams use the roles directly after the first one's, so those two role
    // numbers must stay free for them; the same holds for the frame rates. All three are set on
    // each item, and CAM_ROLE_THIRD_STREAM alone tells whether the third is in use.
    item->setData(QStringLiteral("1280x720"), CAM_ROLE_RESOLUTION + 1);
    item->setData(QStringLiteral("640x360"), CAM_ROLE_RESOLUTION + 2);
    item->setData(25, CAM_ROLE_FPS);
    item->setData(15, CAM_ROLE_FPS + 1);
    item->setData(10, CAM_ROLE_FPS + 2);
    item->setData(c.storage, CAM_ROLE_STORAGE_STATUS);
    item->setData(c.third, CAM_ROLE_THIRD_STREAM);
    return item;
}

// Draws a small PNG whose sky colour depends on the seed, so that cells can be told apart. The
// remainder keeps the hue within 0 to 359: seed 8 gives 376, thus 16, at the top and 416, thus 56,
// at the bottom. The gradient covers the whole image, which QImage leaves uninitialized.
QByteArray Picture(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 47 + 40) % 360, 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(40, 90, 90, 90), QColor(60, 60, 70));
    painter.fillRect(QRect(180, 60, 110, 120), QColor(90, 80, 70));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds one independent view with its own model and controller. The controller holds the
// snapshots by camera id, and the delegate gets it to draw them. An expandRow of -1 expands
// nothing; any other value must be a valid row of cells.
BorvThumbnailView *Grid(QWidget *parent, const QList<Cell> &cells, int expandRow, int width, int height)
{
    auto *model = new QStandardItemModel(parent);
    auto *controller = new CameraController(parent);
    for (const Cell &c : cells) {
        model->appendRow(Camera(c));
        // Only status 1 with the low seven flag bits clear gets a picture. Flags 0x80 (Parking)
        // pass the mask and have one, while flags 2 (Lobby) do not, which leaves that cell
        // loading. The IdHolder tells the controller whose snapshot this is.
        if (c.status == 1 && !(c.flags & 0x7f))
            controller->SlotLoadSnapshot(Picture(c.id), QNetworkReply::NoError, {},
                                         QSharedPointer<Destructible>(new IdHolder(c.id)));
    }
    if (expandRow >= 0)
        model->item(expandRow)->setData(true, BorvThumbnailView::kExpandedRole);
    auto *view = new BorvThumbnailView(parent);
    view->SetModel(model);
    auto *delegate = new CamThumbnailDelegate(view, controller);
    view->SetItemDelegate(delegate);
    delegate->SetThumbnailView(view);
    // 12 + 224 + 36 + 96 + 12 = 380 pixels for an expanded row; a third stream raises it to 412.
    // The view heights passed by CameraThumbnailPage leave room for this.
    view->SetExpListBaseHeight(12 + 8 * 28 + 36 + 3 * 32 + 12);
    // A third stream adds one table row.
    view->SetExpListExtraHeight(CAM_ROLE_THIRD_STREAM, 32);
    view->setFixedSize(width, height);
    return view;
}

QWidget *CameraThumbnailPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Camera cells: snapshot, loading, unstable, disconnected, disabled, "
                                              "storage unavailable"),
                               page),
                    0, 0);
    // The cells follow the order of the states in the title above, with ids 1 to 6.
    grid->addWidget(Grid(page,
                         {{1, "Front door", 1, 0, 1, 0, false},
                          {2, "Lobby", 1, 2, 0, 0, false},
                          {3, "Parking", 1, 0x80, 1, 0, false},
                          {4, "Loading dock", 3, 0, 0, 0, false},
                          {5, "Roof", 7, 0, 0, 0, false},
                          {6, "Server room", 13, 0, 0, 1, false}},
                         -1, 1100, 200),
                    1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Expanded: two streams"), page), 2, 0);
    grid->addWidget(Grid(page, {{7, "Gate", 1, 0, 1, 0, false}, {8, "Yard", 1, 0, 0, 0, false}}, 0, 1100, 190 + 420),
                    3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Expanded: three streams"), page), 4, 0);
    grid->addWidget(Grid(page, {{9, "Warehouse", 1, 0, 1, 0, true}, {10, "Office", 1, 0, 0, 0, true}}, 0, 1100,
                         190 + 460),
                    5, 0);
    grid->setRowStretch(6, 1);
    return page;
}

const GallerySection kCameraThumbnails(QStringLiteral("Camera thumbnails"), &CameraThumbnailPage);

}  // namespace CameraThumbnailSectionFile
