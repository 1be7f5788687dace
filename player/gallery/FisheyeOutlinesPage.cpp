/*
 * Builds one row of three captioned samples, each showing subregion outlines over a drawn fisheye
 * picture. Region assembles the region description and lets the dewarp helper fill the subregion
 * rectangles for kSource; Sample then maps those rectangles from kSource to kView and paints the
 * outlines into the picture. Both steps must use the same source size, or the outlines would no
 * longer match the rectangles.
 */
#include "player/gallery/FisheyeOutlinesPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/FisheyeRegionPolygon.h"
#include "store/FisheyeRegionInfo.h"

namespace FisheyeOutlinesPageFile {

// Both sizes are 4:3, so going from source to view is a uniform scale of 0.75 and the lens circle
// stays a circle.
const QSize kSource(640, 480);
const QSize kView(480, 360);

// The circular picture of a ceiling-mounted fisheye lens.
QImage FisheyePicture()
{
    QImage image(kView, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The gradient shares the centre and radius of the ellipse below, so its outer colour falls
    // exactly on the rim. In the 480 x 360 view that is a radius of 180 around (240, 180), leaving
    // at least 60 black pixels on the left and right.
    QRadialGradient gradient(QPointF(kView.width() / 2.0, kView.height() / 2.0), kView.height() / 2.0);
    gradient.setColorAt(0, QColor(0x9E, 0xB3, 0xA5));
    gradient.setColorAt(1, QColor(0x3A, 0x48, 0x40));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(kView.width() / 2.0, kView.height() / 2.0), kView.height() / 2.0, kView.height() / 2.0);
    return image;
}

// A region of the layout with the subregions the dewarp stage gives it on a 640 x 480 output.
FisheyeRegionInfo Region(int id, FISHEYE_REGION_TYPE layout, const QList<QPoint> &positions)
{
    FisheyeRegionInfo region;
    region.id = id;
    region.param.valid = true;
    region.param.radiusFactor = 1.0;
    region.param.regionLimit = 0.9;
    region.mountType = 0;
    region.type = layout;
    // The place of a position in the list is also the subregion index given to the dewarp helper,
    // so reordering the list pairs positions with other rectangles.
    for (int i = 0; i < positions.size(); ++i) {
        FisheyeSubregionInfo sub;
        FISHEYE_REGION_TYPE subType = 0;
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, subType, layout, i, kSource);
        sub.type = subType;
        sub.posX = positions[i].x();
        sub.posY = positions[i].y();
        region.subregions << sub;
    }
    return region;
}

QWidget *Sample(FisheyeRegionInfo region, bool singleView, int selected, int visible, const QString &caption)
{
    FisheyeRegionPolygon outlines(singleView);
    outlines.CalRegionPolygon(region, kSource, kView);
    outlines.SetVisibleIdx(visible);
    // A negative index means that nothing is selected, as in the panorama sample.
    if (selected >= 0) {
        outlines.SetSelected(selected);
    }
    QImage image = FisheyePicture();
    outlines.Draw(&image, QColor(0x19, 0xA1, 0xFF));
    auto *box = new QWidget();
    auto *column = new QVBoxLayout(box);
    auto *picture = new QLabel();
    picture->setPixmap(QPixmap::fromImage(image));
    column->addWidget(picture);
    column->addWidget(new QLabel(caption));
    return box;
}

}  // namespace FisheyeOutlinesPageFile

using namespace FisheyeOutlinesPageFile;

QWidget *MakeFisheyeOutlinesPage()
{
    auto *page = new QWidget();
    auto *row = new QHBoxLayout(page);
    auto *box = new QGroupBox(QStringLiteral("Fisheye subregion outlines on the source picture"));
    auto *samples = new QHBoxLayout(box);
    // The four points lie 250 units above, right of, below and left of (500, 500), in subregion
    // order 0 to 3.
    const QList<QPoint> quad{QPoint(500, 250), QPoint(750, 500), QPoint(500, 750), QPoint(250, 500)};
    samples->addWidget(Sample(Region(1, 4, quad), false, 2, 0, QStringLiteral("quad view, subregion 2 selected")));
    samples->addWidget(Sample(Region(2, 1, {QPoint(500, 200)}), false, -1, 0, QStringLiteral("panorama")));
    samples->addWidget(
        Sample(Region(3, 4, quad), true, 1, 1, QStringLiteral("single view: only subregion 1, selected")));
    row->addWidget(box);
    return page;
}
