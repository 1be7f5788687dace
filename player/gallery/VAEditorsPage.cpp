/*
 * Puts the zone, fence, object size, detection zone and fisheye editors over painted pictures,
 * each frozen in a telling state. Cell makes the caption and picture and hands back the label that
 * the next overlay is attached to. The overlays are then loaded with sample tasks, zones or
 * regions. States that depend on the pointer are reached by calling the mouse handlers from
 * timers, because the pixel positions are settled only after the page has been shown. Presses are
 * not followed by releases, so held and dragged states remain on screen.
 */
#include "player/gallery/VAEditorsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "player/osd/BorvOsdDewarpPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementIntrusionDetection.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementObjSize.h"

namespace VAEditorsPage_cpp {

const QSize kCell(400, 225);
const QSize kFisheye(400, 300);

QPixmap Picture()
{
    QPixmap pixmap(kCell);
    QPainter p(&pixmap);
    QLinearGradient ground(0, 0, 0, kCell.height());
    ground.setColorAt(0, QColor(96, 104, 98));
    ground.setColorAt(1, QColor(44, 48, 46));
    p.fillRect(pixmap.rect(), ground);
    p.setPen(QPen(QColor(136, 140, 130), 2));
    p.drawLine(0, 190, 400, 160);
    p.drawLine(120, 0, 150, 225);
    p.drawLine(280, 0, 250, 225);
    return pixmap;
}

// The circular picture of a ceiling-mounted fisheye lens, as the simulator's stream shows it.
QPixmap FisheyePicture()
{
    QPixmap pixmap(kFisheye);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(kFisheye.width() / 2.0, kFisheye.height() / 2.0);
    // The radius is half the height, 150 px, so the circle touches top and bottom and leaves 50 px
    // of black at either side.
    QRadialGradient lens(centre, kFisheye.height() / 2.0);
    lens.setColorAt(0, QColor(0xB8, 0xC4, 0xA8));
    lens.setColorAt(1, QColor(0x3A, 0x48, 0x40));
    p.setBrush(lens);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, kFisheye.height() / 2.0, kFisheye.height() / 2.0);
    return pixmap;
}

// A caption over a picture; the returned label holds the picture and takes the overlay.
QWidget *Cell(const QString &caption, const QPixmap &picture, QLabel **holder)
{
    // The box has no parent until the caller adds it to the grid. The holder pointer is
    // overwritten by each call, so an overlay has to be attached before the next cell is made.
    auto *box = new QWidget();
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(caption);
    text->setWordWrap(true);
    text->setMaximumWidth(picture.width());
    layout->addWidget(text);
    *holder = new QLabel();
    (*holder)->setPixmap(picture);
    (*holder)->setFixedSize(picture.size());
    layout->addWidget(*holder);
    return box;
}

BorvOsdVideoAnalysisPanel *Overlay(QLabel *holder)
{
    auto *panel = new BorvOsdVideoAnalysisPanel(nullptr);
    // Attaching the panel makes the picture label its owner and the origin of its coordinates.
    panel->setParent(holder);
    panel->setGeometry(QRect(QPoint(0, 0), kCell));
    panel->UpdateVibilityByShow(true);
    return panel;
}

// A sample task with both zones and a fence, so one function serves every task type; displayInfo
// is a set of flags, as the caller's 16 | 1 shows.
Json::Value Task(int type, int displayInfo)
{
    Json::Value task(Json::objectValue);
    task["analyze_type"] = type;
    task["owner_crv_id"] = 0;
    task["camera_id"] = 3;
    task["id"] = 84;
    task["people_display_info"] = displayInfo;
    // Semicolons part the polygons, and each is a list of x, y fractions of the picture. The first
    // vertex, 0.08 and 0.9, is (32, 202.5) on a 400 x 225 cell.
    task["det_region"] = "0.0800,0.9000,0.0800,0.1500,0.4000,0.1000,0.4500,0.8500;"
                         "0.5200,0.8200,0.5500,0.2000,0.9000,0.2000,0.9500,0.5000,0.9000,0.8500;"
                         "0.3000,0.7000,0.3000,0.3000,0.7000,0.3000,0.7000,0.7000";
    task["region_type"] = 1;
    task["det_region_cnt"] = 2;
    // Four vertices in the same fractions; the third, 0.65 and 0.55, is the one held in the
    // editing cell.
    task["fence_line"] = "0.1000,0.7000,0.3500,0.5000,0.6500,0.5500,0.9000,0.3000";
    task["fence_dir_flag"] = 1;
    return task;
}

// Pointer input played once the page is shown (showing resizes the overlays).
template <class Element>
void Later(QWidget *owner, Element *element, void (*play)(Element *))
{
    // With owner as the context object, the call is dropped if the panel is destroyed first, so
    // the element pointer is not used after that. The 100 ms count from here and not from the
    // show, so the page has to be shown promptly.
    QTimer::singleShot(100, owner, [element, play]() { play(element); });
}

// Builds the region description for a layout, with one sub-region for each given position;
// position i belongs to sub-region i.
FisheyeRegionInfo Region(FISHEYE_REGION_TYPE layout, const QList<QPoint> &positions)
{
    FisheyeRegionInfo region;
    region.id = 40 + layout;
    region.param.valid = true;
    region.param.radiusFactor = 1.0;
    region.param.regionLimit = 0.9;
    region.mountType = 0;
    region.type = layout;
    // The source size here has to match the one Dewarp passes to SetImageSize, or the sub-region
    // rectangles would be worked out for another picture.
    const QSize output = BorvImgDewarpUtils::GetDstImgSize(QSize(640, 480), 0, layout);
    for (int i = 0; i < positions.size(); ++i) {
        FisheyeSubregionInfo sub;
        FISHEYE_REGION_TYPE subType = 0;
        // Fills both sub.rect and subType through references; the type is copied into the
        // sub-region afterwards.
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, subType, layout, i, output);
        sub.type = subType;
        sub.posX = positions[i].x();
        sub.posY = positions[i].y();
        region.subregions << sub;
    }
    return region;
}

BorvOsdDewarpPanel *Dewarp(QLabel *holder, const FisheyeRegionInfo &region)
{
    auto *panel = new BorvOsdDewarpPanel(holder, 0);
    panel->setGeometry(QRect(QPoint(0, 0), kFisheye));
    panel->SetSupported(true);
    panel->SetFocus(true);
    panel->SetImageSize(QSize(640, 480));
    panel->SlotUpdateRegionInfo(region);
    return panel;
}

}  // namespace VAEditorsPage_cpp

using namespace VAEditorsPage_cpp;

QWidget *MakeVAEditorsPage()
{
    auto *page = new QWidget();
    auto *grid = new QGridLayout(page);
    QLabel *holder = nullptr;

    grid->addWidget(Cell(QStringLiteral("Zones, editing: deep motion detection, central and border, an edge hovered"),
                         Picture(), &holder), 0, 0);
    BorvOsdVideoAnalysisPanel *panel = Overlay(holder);
    Json::Value motion = Task(1, 12);
    // Overrides the sample's region type 1, which the viewing cell beside it keeps.
    motion["region_type"] = 0;
    // The second argument is true in the cells captioned as editing and false in those for
    // viewing.
    panel->Import(motion, true, -1);
    // The element type is written out because a lambda cannot be deduced as a function pointer. It
    // also has to capture nothing, or the conversion fails.
    Later<VAElementMuitiRegion>(panel, panel->GetMultiRegionElement(), [](VAElementMuitiRegion *regions) {
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        const QVector<QPointF> &zone = regions->GetPixelZone(0);
        // Aims 3 px beside the middle of the first edge. That edge runs from (32, 202.5) to (32,
        // 33.75), so the pointer is at about (35, 118), near enough to hover the edge without
        // being on it.
        regions->MouseMove(handled, cursor, (zone[0] + zone[1]) / 2.0 + QPointF(3, 0));
    });

    grid->addWidget(Cell(QStringLiteral("Zones, viewing: two exclusive zones, area and border"), Picture(), &holder), 0, 1);
    Overlay(holder)->Import(Task(0, 12), false, -1);

    grid->addWidget(Cell(QStringLiteral("Fence, editing: one way, a vertex held"), Picture(), &holder), 1, 0);
    panel = Overlay(holder);
    panel->Import(Task(8, 16), true, -1);
    Later<VAElementIntrusionDetection>(panel, panel->GetIntrusionElement(), [](VAElementIntrusionDetection *fence) {
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // Pressed and not released, so the vertex stays held.
        fence->MousePress(handled, cursor, fence->GetPixelVertices()[2], false);
    });

    grid->addWidget(Cell(QStringLiteral("Fence, viewing: lit by a detected object"), Picture(), &holder), 1, 1);
    panel = Overlay(holder);
    // Adds flag 1 to the 16 used in the editing cell.
    panel->Import(Task(8, 16 | 1), false, -1);
    Json::Value items(Json::arrayValue);
    Json::Value box(Json::objectValue);
    box["type"] = 0;
    // The box spans 0.42 to 0.54 across and 0.3 to 0.65 down. The fence's middle segment passes
    // there at a height of about 0.51 to 0.53, so the object lies across it.
    box["x"] = 0.42;
    box["y"] = 0.3;
    box["width"] = 0.12;
    box["height"] = 0.35;
    box["colorId"] = 1;
    items.append(box);
    panel->UpdateOsdInfo(VAResult(5000, items));

    grid->addWidget(Cell(QStringLiteral("Object size, editing: a corner dragged"), Picture(), &holder), 2, 0);
    panel = Overlay(holder);
    panel->ShowObjectSizeEdit();
    panel->SlotSetObjectSize(6.4);
    Later<VAElementObjSize>(panel, panel->GetObjSizeElement(), [](VAElementObjSize *size) {
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // Copied before the press, so the drag target is reckoned from the starting corner even if
        // the element changes its corners.
        const QPointF corner = size->GetPixelCorners()[1];
        size->MousePress(handled, cursor, corner, false);
        size->MouseMove(handled, cursor, corner + QPointF(30, -10));
    });

    grid->addWidget(Cell(QStringLiteral("Detection zone: motion cells and a drag in progress"), Picture(), &holder), 2, 1);
    auto *zones = new BorvOsdAnlysPanel(holder);
    zones->setGeometry(QRect(QPoint(0, 0), kCell));
    zones->UpdateElementVisibility(DETECT_TYPE_MOTION);
    DetectionZone cells;
    // Marks columns 4 to 17 and rows 6 to 21, a block of 14 x 16 cells.
    for (int c = 4; c < 18; ++c) {
        for (int r = 6; r < 22; ++r) {
            cells.At(c, r) = 1;
        }
    }
    zones->SetDetectionZone(cells);
    zones->SetSupported(true);
    zones->SetFocus(true);
    zones->SlotShowPanel();
    // The lambda captures the pointer by value, which matters because zones is reused for the next
    // two panels before the timer fires.
    QTimer::singleShot(100, zones, [zones]() {
        AnlysElementZone &zone = zones->GetZoneElement();
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        zone.MousePress(handled, cursor, QPoint(230, 50));
        // Leaves a rectangle of 130 x 120 px being dragged out.
        zone.MouseMove(handled, cursor, true, QPoint(360, 170));
    });

    grid->addWidget(Cell(QStringLiteral("Detection zone: foreign object, cells and the object square"), Picture(), &holder),
                    3, 0);
    zones = new BorvOsdAnlysPanel(holder);
    zones->setGeometry(QRect(QPoint(0, 0), kCell));
    zones->UpdateElementVisibility(DETECT_TYPE_FOREIGN_OBJECT);
    zones->FillAllDetectionZone(0);
    DetectionZone band;
    // A band of ten full rows, 20 to 29, across 40 columns.
    for (int c = 0; c < 40; ++c) {
        for (int r = 20; r < 30; ++r) {
            band.At(c, r) = 1;
        }
    }
    zones->SetDetectionZone(band);
    zones->SetObjectSize(9);
    zones->SetSupported(true);
    zones->SetFocus(true);
    zones->SlotShowPanel();

    grid->addWidget(Cell(QStringLiteral("Detection zone: no-idle quadrangle, corner 1 hovered"), Picture(), &holder), 3, 1);
    zones = new BorvOsdAnlysPanel(holder);
    zones->setGeometry(QRect(QPoint(0, 0), kCell));
    zones->UpdateElementVisibility(DETECT_TYPE_LOITERING);
    DetectionQuad quad;
    // Corners as x, y pairs in ten-thousandths of the picture's width and height.
    quad.values = {{1800, 2200, 7400, 1500, 8200, 8000, 2600, 7600}};
    zones->SetDetectionQuad(quad);
    zones->SetSupported(true);
    zones->SetFocus(true);
    zones->SlotShowPanel();
    QTimer::singleShot(100, zones, [zones]() {
        bool handled = false;
        CURSOR_TYPE cursor = CURSOR_ARROW;
        // Corner 1 is 7400, 1500: 0.74 * 400 = 296 and 0.15 * 225 = 33.75, so this point lies on
        // it.
        zones->GetQuadElement().MouseMove(handled, cursor, false, QPoint(296, 34));
    });

    grid->addWidget(Cell(QStringLiteral("Fisheye: quad view outlines, sub-region 1 dragged in the view"),
                         FisheyePicture(), &holder), 4, 0);
    BorvOsdDewarpPanel *dewarp =
        Dewarp(holder, Region(4, {QPoint(650, 500), QPoint(500, 350), QPoint(350, 500), QPoint(500, 650)}));
    // Starts a drag on the second sub-region, the one at (500, 350), and does not end it, so the
    // outlines stay in that state.
    dewarp->SlotDewarpViewDragBegin(1);

    grid->addWidget(Cell(QStringLiteral("Fisheye: 360-degree panorama outline"), FisheyePicture(), &holder), 4, 1);
    dewarp = Dewarp(holder, Region(1, {QPoint(750, 500)}));
    // No drag is begun here; the panel is shown by a direct call instead.
    dewarp->SlotShowPanel();
    return page;
}
