/*
 * Made-up thumbnails go to the wallpaper image grid in two ways: as single cells, which the
 * delegate paints into a pixmap held by a label, or as items in the models of the chooser's pages.
 * Both ways share the picture and item helpers, so a cell drawn alone carries the same roles as
 * one in a live grid. The chooser is filled by a zero-delay timer after it is shown, so the caller
 * must run an event loop before the made-up content appears.
 */
#include "WallpaperSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

#include "desktop/wallpaper/CustWallpaperWin.h"
#include "desktop/wallpaper/DefaultWallpaperPage.h"
#include "desktop/wallpaper/DirImgPage.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/ImageGridViewDelegate.h"
#include "desktop/wallpaper/MyImgPage.h"
#include "widget/button/BorvFlatButton.h"

namespace DesktopGalleryWallpaperFile {

// The seed fixes the hues, so a given number yields the same picture on each run: seed 3 runs from
// hue 141 to 261, and seed 8 wraps from 376 to 16. Seeds must not be negative, since the remainder
// would be negative too.
QPixmap Picture(int seed, const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 140, 200));
    gradient.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 160, 120));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 160));
    painter.drawEllipse(QPoint(size.width() / 3, size.height() / 3), size.height() / 5, size.height() / 5);
    return pixmap;
}

QStandardItem *Item(const QString &caption, const QPixmap &pixmap, const QString &path, int index)
{
    auto *item = new QStandardItem(caption);
    item->setToolTip(caption);
    item->setData(path, ImageGridView::ROLE_PATH);
    item->setData(index, ImageGridView::ROLE_INDEX);
    // Without a picture the decoration role stays unset, which is how a caption-only cell is made.
    if (!pixmap.isNull()) {
        item->setData(pixmap, Qt::DecorationRole);
    }
    return item;
}

QLabel *Cell(QWidget *parent, const QString &caption, const QPixmap &pixmap, QStyle::State state)
{
    // The model owns the item and lives just long enough for one paint call; the label keeps the
    // finished pixmap.
    QStandardItemModel model;
    model.setItem(0, 0, Item(caption, pixmap, QString(), 0));
    QPixmap cell(ImageGridView::ColumnWidth(), ImageGridView::RowHeight());
    cell.fill(Qt::white);
    QPainter painter(&cell);
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    option.state = state;
    ImageGridViewDelegate().paint(&painter, option, model.index(0, 0));
    painter.setPen(QColor(QStringLiteral("#C8CDD2")));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to keep the right and bottom edges inside.
    painter.drawRect(cell.rect().adjusted(0, 0, -1, -1));
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(cell);
    return label;
}

// Replaces a page's content row by row, so items 0 to kColumns - 1 form the first row.
// withoutPicture is the index of the item left without a thumbnail; the default -1 matches none.
void Fill(CustBasePage *page, const QStringList &captions, const QSize &size, int withoutPicture = -1)
{
    QStandardItemModel *model = page->GetGrid()->GetModel();
    model->removeRows(0, model->rowCount());
    for (int i = 0; i < captions.size(); ++i) {
        const QPixmap pixmap = i == withoutPicture ? QPixmap() : Picture(i + 1, size);
        model->setItem(i / ImageGridView::kColumns, i % ImageGridView::kColumns,
                       Item(captions.at(i), pixmap, QStringLiteral("/gallery/%1").arg(captions.at(i)), i));
    }
}

}  // namespace DesktopGalleryWallpaperFile

namespace DesktopGalleryWallpaper {

QWidget *GridCells(QWidget *parent)
{
    using namespace DesktopGalleryWallpaperFile;
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(12);
    const QPixmap wide = Picture(3, QSize(320, 180));
    const QPixmap tall = Picture(5, QSize(90, 160));
    layout->addWidget(Cell(row, QStringLiteral("Wallpaper1"), wide, QStyle::State_None));
    layout->addWidget(Cell(row, QStringLiteral("background2"), QPixmap(), QStyle::State_None));
    layout->addWidget(Cell(row, QStringLiteral("Wallpaper3"), tall, QStyle::State_MouseOver));
    layout->addWidget(Cell(row, QStringLiteral("floor.jpg"), wide, QStyle::State_Selected));
    layout->addWidget(Cell(row, QStringLiteral("a very long picture name of the lobby camera.jpg"), wide,
                           QStyle::State_None));
    layout->addWidget(Cell(row, QString(), wide, QStyle::State_MouseOver));
    layout->addStretch();
    return row;
}

QWidget *Chooser(const QString &page)
{
    using namespace DesktopGalleryWallpaperFile;
    // "my" and unknown names match none of the tests and leave the window on the page it opens
    // with.
    const bool video = page == QLatin1String("video");
    auto *window = new CustWallpaperWin(video ? DIR_LIST_MP4 : DIR_LIST_IMAGE, 0);
    // Closing must not delete the window, because the caller deletes it later through its own
    // pointer.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (page == QLatin1String("default")) {
        window->GetDefaultButton()->setChecked(true);
    } else if (page == QLatin1String("folder")) {
        window->GetFolderButton()->setChecked(true);
    }
    window->resize(window->minimumSize());
    window->show();
    // Once shown (a page lists on its first show): nothing was asked of a server; fill the grids.
    QTimer::singleShot(0, window, [window, page]() {
        // page is captured by value because Chooser has returned by now.
        window->SlotSetUnMask();
        Fill(window->GetMyImgPage(), {QStringLiteral("background1"), QStringLiteral("background2"),
                                      QStringLiteral("background3")},
             QSize(160, 100));
        window->GetMyImgPage()->GetStack()->setCurrentIndex(0);
        QStringList wallpapers;
        for (int i = 1; i <= 10; ++i) {
            wallpapers << QStringLiteral("Wallpaper%1").arg(i);
        }
        Fill(window->GetDefaultPage(), wallpapers, QSize(192, 108));
        if (page == QLatin1String("video")) {
            Fill(window->GetDirPage(), {QStringLiteral("front.mp4"), QStringLiteral("back.mp4"),
                                        QStringLiteral("lobby-2026-12-18.mp4")},
                 QSize(160, 90), 2);
        } else {
            Fill(window->GetDirPage(), {QStringLiteral("map.png"), QStringLiteral("floor.jpg"),
                                        QStringLiteral("entrance.jpg"), QStringLiteral("garden.bmp"),
                                        QStringLiteral("parking.png")},
                 QSize(200, 150), 3);
        }
        window->GetDirPage()->GetStack()->setCurrentIndex(0);
        CustBasePage *current = window->GetCurrentPage();
        // Comes after the fills, since removing rows would drop the current index.
        current->GetGrid()->setCurrentIndex(current->GetGrid()->GetModel()->index(0, 1));
    });
    return window;
}

}  // namespace DesktopGalleryWallpaper
