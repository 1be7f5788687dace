// Gallery section "Motion detection areas": the grid mask over a picture in both styles with a
// region that touches the image border; the grid editor with a snapshot and without one; the
// rectangle window with one include area selected (editable), an include and an exclude area
// selected together (read-only), and without a snapshot (the disconnected-camera placeholder).

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/detection/mdarea/MDAreaEditWindow.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/detection/mdarea/MDRegionText.h"
#include "apps/camera/detection/mdarea/RectangleMDAreaWindow.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"

namespace MDAreaSectionFile {

// The shapes scale with the picture, so one function serves both sizes in use. At 1280 by 720 the
// first block is 320 by 240 at (213, 360) and the second 256 by 360 at (768, 240).
QImage MDAreaScene(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(120, 150, 175));
    sky.setColorAt(1, QColor(55, 65, 50));
    // A new QImage has undefined pixels, so this fill has to cover the whole picture before the
    // blocks are drawn.
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(width / 6, height / 2, width / 4, height / 3), QColor(150, 110, 80));
    painter.fillRect(QRect(width * 3 / 5, height / 3, width / 5, height / 2), QColor(90, 90, 110));
    return image;
}

// A region touching the top and right borders, with a hole, and a separate block at the bottom.
QString MDAreaRegion()
{
    // One character per cell, row after row, 40 to a row; 30 rows make 1200 cells, and kCells must
    // be no smaller or the writes below would leave the text.
    QString text(MDRegionText::kCells, QLatin1Char('0'));
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) {
            // The corner covers rows 0 to 11 and columns 22 to 39, 216 cells, less a hole of 3 by
            // 4, which leaves 204. The block covers rows 22 to 28 and columns 4 to 13, 70 cells,
            // and stops one row short of the bottom border. Its first cell has index 22 * 40 + 4 =
            // 884.
            const bool corner = row < 12 && column >= 22 && !(row >= 4 && row < 7 && column >= 28 && column < 32);
            const bool block = row >= 22 && row < 29 && column >= 4 && column < 14;
            if (corner || block)
                text[row * 40 + column] = QLatin1Char('1');
        }
    }
    return text;
}

QWidget *MDAreaCell(QWidget *page, const QString &caption, QWidget *content)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(caption, cell));
    // The content gets its parent before it is made visible, because changing the parent hides a
    // widget; the order cannot be reversed.
    content->setParent(cell);
    content->setVisible(true);
    layout->addWidget(content);
    layout->addStretch();
    return cell;
}

// The mask is a child of the picture, so returning the picture hands over both.
QWidget *MaskOverPicture(MDAreaSelectMask::STYLE style)
{
    auto *picture = new QLabel();
    picture->setPixmap(QPixmap::fromImage(MDAreaScene(400, 300)));
    picture->setFixedSize(400, 300);
    auto *mask = new MDAreaSelectMask(picture, style);
    // The image size given to the mask equals the pixmap's, so the region lies over the whole
    // picture: 400 by 300 pixels over 40 by 30 cells is 10 by 10 pixels a cell.
    mask->SetImgSize(QSize(400, 300));
    mask->setFixedSize(400, 300);
    std::array<bool, MDRegionText::kCells> cells{};
    MDRegionText::Read(MDAreaRegion(), cells.data());
    mask->SetSelectSegment(cells.data());
    return picture;
}

// Without a snapshot the flag is false and the image is null, so the two arguments always agree.
QWidget *GridEditor(bool snapshot)
{
    auto *win = new MDAreaEditWindow(0, 1, MDAreaRegion());
    win->SlotSetSnapshotImg(snapshot, snapshot ? MDAreaScene(1280, 720) : QImage());
    return win;
}

// Rows are picked by position, not by idx: rows 0, 1 and 2 are idx 1, 3 and 4. Row 1 is the
// exclude area, the only one with windowType 1, and row 2 has an empty name.
const char kRois[] = R"({"sortInfo": "idx,asc", "roiList": [
    {"idx": 1, "name": "Door", "windowType": 0, "sensitivity": 50, "threshold": 10, "history": 40, "objectSize": 15,
     "percentage": 25, "left": 600, "top": 4200, "right": 3800, "bottom": 9400},
    {"idx": 3, "name": "Window", "windowType": 1, "sensitivity": 60, "threshold": 12, "history": 40, "objectSize": 20,
     "percentage": 30, "left": 5600, "top": 2600, "right": 8400, "bottom": 8600},
    {"idx": 4, "name": "", "windowType": 0, "sensitivity": 20, "threshold": 5, "history": 40, "objectSize": 10,
     "percentage": 10, "left": 2000, "top": 500, "right": 4500, "bottom": 2500}]})";

// History has camCap false and no range, although the areas still carry a history value. The limit
// of four regions leaves room for one more than the three listed.
const char kParams[] = R"({"sensitivity": {"camCap": true, "minValue": 1, "maxValue": 99},
    "threshold": {"camCap": true, "minValue": 1, "maxValue": 99}, "history": {"camCap": false},
    "objectSize": {"camCap": true, "minValue": 1, "maxValue": 100},
    "percentage": {"camCap": true, "minValue": 1, "maxValue": 100}, "camRoi": {"regionNumMax": 4}})";

// The order matters: the capabilities go to the constructor, the list is loaded so that rows
// exist, and only then can rows be selected by number.
QWidget *RoiWindow(const QList<int> &rows, bool snapshot)
{
    Json::Value params;
    VTRYJson::Parse(kParams, params);
    auto *win = new RectangleMDAreaWindow(1, params);
    win->setVisible(true);
    Json::Value list;
    VTRYJson::Parse(kRois, list);
    win->LoadDone(true, list, Json::Value(), {});
    win->SlotSetSnapshotImg(snapshot, snapshot ? MDAreaScene(1280, 720) : QImage());
    BorvAddDelListView *view = win->GetPanel()->GetListView();
    // Select without Clear adds to the selection, so {0, 1} ends with both rows chosen; with
    // clearing, only the last would remain.
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
    // Called once after the whole selection is made, so the controls reflect the final set of rows
    // and not a step on the way.
    win->UpdateControlWidget();
    return win;
}

QWidget *MDAreaPage(QWidget *parent)
{
    // The store is set up before any of the windows below is built.
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(MDAreaCell(page, QStringLiteral("Grid mask, edit style"), MaskOverPicture(MDAreaSelectMask::STYLE_EDIT)), 0, 0);
    grid->addWidget(MDAreaCell(page, QStringLiteral("Grid mask, preview style"), MaskOverPicture(MDAreaSelectMask::STYLE_PREVIEW)), 0, 1);
    grid->addWidget(MDAreaCell(page, QStringLiteral("Grid editor"), GridEditor(true)), 1, 0);
    grid->addWidget(MDAreaCell(page, QStringLiteral("Grid editor, no snapshot"), GridEditor(false)), 1, 1);
    grid->addWidget(MDAreaCell(page, QStringLiteral("Rectangle window, include area (editable)"), RoiWindow({0}, true)), 2, 0);
    grid->addWidget(MDAreaCell(page, QStringLiteral("Rectangle window, include and exclude (read-only)"),
                               RoiWindow({0, 1}, true)), 2, 1);
    // Uses the nameless area, so this cell shows an empty name together with the placeholder.
    grid->addWidget(MDAreaCell(page, QStringLiteral("Rectangle window, no snapshot"), RoiWindow({2}, false)), 3, 0);
    return page;
}

}  // namespace MDAreaSectionFile

// Only the address of the page function is stored, since widgets cannot be made during static
// initialisation.
static const GallerySection kMDAreaSection(QStringLiteral("Motion detection areas"), &MDAreaSectionFile::MDAreaPage);
