// The apps gallery's fisheye dewarping parts: the dewarped preview's focus border for each dewarp
// type (a single-view region shows none), and the region list's rows of every dewarp type in
// their normal, hovered and selected looks (no server, no stream).

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "GallerySection.h"
#include "apps/fisheye/FisheyeApp.h"
#include "apps/fisheye/FisheyeDewarpPlayerWidget.h"
#include "apps/fisheye/FisheyeRegionListDelegate.h"
#include "apps/fisheye/FisheyeRegionReader.h"

namespace FisheyeAppSectionFile {

QWidget *FisheyeParts(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // The focus on the last sub-view of each type.
    for (int type = 0; type < FisheyeRegionReader::kDewarpTypes; ++type) {
        auto *cell = new QWidget(page);
        auto *column = new QVBoxLayout(cell);
        column->addWidget(new QLabel(FisheyeApp::DewarpTypeText(type), cell));
        auto *preview = new FisheyeDewarpPlayerWidget(cell);
        preview->setFixedSize(322, 202);
        FisheyeRegionInfo region;
        region.mountType = 0;
        region.type = type;
        region.subregions = FisheyeRegionReader::DefaultSubviews(type);
        preview->UpdateRegionInfo(region);
        column->addWidget(preview);
        grid->addWidget(cell, type / 3, type % 3);
        preview->show();
        preview->ChangeFocusView(region.subregions.size() - 1);
    }
    // The region rows: every type, the second row selected and the fourth hovered.
    auto *rows = new QListView(page);
    rows->setFixedSize(240, 5 * 40 + 4);
    rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *model = new QStandardItemModel(rows);
    const QStringList names{"Entrance", "Yard panorama", "Corridor", "Loading bay", "A region with a name too long to show"};
    for (int type = 0; type < FisheyeRegionReader::kDewarpTypes; ++type) {
        auto *item = new QStandardItem(names.at(type));
        item->setSizeHint(QSize(0, 40));
        item->setForeground(QColor(0x33, 0x33, 0x33));
        item->setData(type, FisheyeApp::kRoleDewarpType);
        model->appendRow(item);
    }
    rows->setModel(model);
    auto *delegate = new FisheyeRegionListDelegate(rows);
    delegate->SetListView(rows);
    rows->setItemDelegate(delegate);
    rows->selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select);
    delegate->OnMouseMoveEvent(rows->visualRect(model->index(3, 0)).center());
    grid->addWidget(rows, 1, 2);
    return page;
}

}  // namespace FisheyeAppSectionFile

static const GallerySection kFisheyeParts(QStringLiteral("Fisheye dewarping"), &FisheyeAppSectionFile::FisheyeParts);
