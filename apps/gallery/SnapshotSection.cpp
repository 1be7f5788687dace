// The apps gallery's snapshots: the preview at both icon sizes (145 x 109 with the small icons,
// 320 x 180 with the large ones), with its buttons shown while its save is on its way; the list's card rows
// and thumbnail tiles (plain, locked, edited, locked and edited with a long camera name, a picture that did
// not decode); the filter panel with rows applied; and the advanced page while the server migrates the
// snapshots to another folder.

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/snapshot/SnapshotAdvancedWidget.h"
#include "apps/snapshot/SnapshotFilter.h"
#include "apps/snapshot/SnapshotListDelegate.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotPreviewWidget.h"
#include "apps/snapshot/SnapshotThumbnailDelegate.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/window/BorvAppWindow.h"

namespace SnapshotSectionFile {

QImage Picture(int seed, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 53 + 40) % 360, 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(size.width() / 5, size.height() / 2, size.width() / 4, size.height() / 2),
                     QColor(60, 60, 70));
    painter.end();
    return image;
}

std::string Base64Jpeg(int seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture(seed, QSize(320, 180)).save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

QStandardItemModel *Rows(QObject *parent)
{
    struct Row
    {
        const char *camName;
        bool locked;
        int modified;
        bool picture;
    };
    const Row rows[] = {{"Lobby", false, 0, true},
                        {"Parking Lot", true, 0, true},
                        {"Loading Dock", false, 2, true},
                        {"Warehouse north entrance and loading ramp camera", true, 1, true},
                        {"Gate", false, 0, false}};
    auto *model = new QStandardItemModel(parent);
    int id = 101;
    for (const Row &row : rows) {
        Json::Value record(Json::objectValue);
        record["id"] = id;
        record["recordId"] = "0_" + std::to_string(id);
        record["camName"] = row.camName;
        record["locked"] = row.locked;
        record["modifiedCnt"] = row.modified;
        record["width"] = 1920;
        record["height"] = 1080;
        record["byteSize"] = 200000 + id * 977;
        record["createdTm"] = 1704160000 + id * 600;
        record["videoTm"] = 1704160000 + id * 600 - 90;
        record["displayTm"] = 1704160000 + id * 600;
        record["fileName"] = "Snapshot_" + std::to_string(id) + ".jpg";
        record["imageData"] = row.picture ? Base64Jpeg(id) : std::string("bm90IGEgcGljdHVyZQ==");
        auto *item = new QStandardItem;
        SnapshotListWidget::SetItemData(item, record, false);
        model->appendRow(item);
        ++id;
    }
    return model;
}

// A preview of the given size while its save is on its way (no server here: download only), its
// buttons shown as while the pointer is over it.
SnapshotPreviewWidget *Preview(QWidget *parent, QSize size, int seed)
{
    auto *holder = new QWidget(parent);
    holder->setFixedSize(size + QSize(20, 20));
    holder->setStyleSheet(QStringLiteral("background: #203040;"));
    auto *preview = new SnapshotPreviewWidget(holder);
    preview->SetCamName(QStringLiteral("Lobby"));
    preview->setGeometry(10, 10, size.width(), size.height());
    preview->SetContent(Picture(seed, QSize(640, 360)), 0);
    preview->show();
    // Stays until the gallery closes, with the buttons of a pointer over it.
    preview->GetTimer()->stop();
    QTimer::singleShot(0, preview, [preview] {
        preview->GetTimer()->stop();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(preview, &enter);
    });
    return preview;
}

QWidget *PreviewsAndRows(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // An administrator's preview: download, edit and delete.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(
        QStringLiteral("Preview while saving: 145 x 109 (small icons), 320 x 180 (large icons)"), page));
    auto *previews = new QHBoxLayout;
    previews->addWidget(Preview(page, QSize(145, 109), 1)->parentWidget());
    previews->addWidget(Preview(page, QSize(320, 180), 2)->parentWidget());
    previews->addStretch(1);
    column->addLayout(previews);

    QStandardItemModel *model = Rows(page);
    column->addWidget(
        new QLabel(QStringLiteral("Rows: plain, locked, edited, locked and edited with a long camera "
                                  "name, a picture that did not decode"),
                   page));
    auto *list = new BorvListView(page);
    list->setModel(model);
    list->SetItemDelegate(new SnapshotListDelegate(list));
    list->setFixedSize(900, 5 * 68 + 4);
    column->addWidget(list);
    column->addWidget(new QLabel(QStringLiteral("Tiles: the lock and the edit mark"), page));
    auto *tiles = new BorvThumbnailView(page);
    tiles->SetModel(model);
    auto *tileDelegate = new SnapshotThumbnailDelegate(tiles);
    tiles->SetItemDelegate(tileDelegate);
    tileDelegate->SetThumbnailView(tiles);
    tiles->setFixedSize(1200, 330);
    column->addWidget(tiles);
    column->addStretch(1);
    return page;
}

QWidget *FilterAndAdvanced(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("SnapshotFilterHolder"));
    page->setMinimumSize(1200, 1000);
    page->setStyleSheet(QStringLiteral("QWidget#SnapshotFilterHolder {background: #FFFFFF;}"));
    auto *button = new BorvFilterButton(page);
    button->setGeometry(300, 8, 200, 28);
    auto *filter = new SnapshotFilter(button);
    filter->SetFollowAnchorWindow(false);
    filter->setParent(page);
    auto *title = new QLabel(QStringLiteral("Advanced page, migrating to /volume2/archive"), page);
    title->setGeometry(8, 470, 600, 20);
    auto *advanced = new SnapshotAdvancedWidget(page);
    advanced->setGeometry(8, 500, 1000, 480);
    advanced->show();
    QTimer::singleShot(0, page, [filter, advanced] {
        filter->SlotShowHide();
        filter->SetCompCheckBoxCheck(filter->GetLockedField(), true);
        filter->GetLockedField()->setCurrentIndex(1);
        filter->SetCompCheckBoxCheck(filter->GetKeywordField(), true);
        filter->GetKeywordField()->setText(QStringLiteral("dock"));
        filter->move(8, 40);
        // (The page builds itself when first shown: only the section shown first gets this far.)
        if (!advanced->IsBuilt()) {
            return;
        }
        // The folders as the host lists them, the page on the first; a save to the second that the
        // server took starts the migration.
        BorvComboBox *folders = advanced->GetFolderField();
        folders->clear();
        folders->addItem(QStringLiteral("wardex (Volume 1)"), QStringLiteral("/volume1/wardex"));
        folders->addItem(QStringLiteral("archive (Volume 2)"), QStringLiteral("/volume2/archive"));
        folders->setCurrentIndex(0);
        advanced->CommitChange();
        folders->setCurrentIndex(1);
        advanced->SetPollInterval(24 * 3600 * 1000);
        Json::Value sent(Json::objectValue);
        sent["storagePath"] = "/volume2/archive";
        advanced->SaveCallback(true, Json::Value(Json::objectValue), sent, QSharedPointer<Destructible>());
    });
    return page;
}

}  // namespace SnapshotSectionFile

static const GallerySection kSnapshotPreviewRows(QStringLiteral("Snapshot previews and rows"),
                                                 &SnapshotSectionFile::PreviewsAndRows);
static const GallerySection kSnapshotFilterAdvanced(QStringLiteral("Snapshot filter and advanced page"),
                                                    &SnapshotSectionFile::FilterAndAdvanced);
