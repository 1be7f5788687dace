/*
 * Builds a grid of four still pictures, each under a detection-region overlay. All four overlays
 * get the same position map, so what differs between them is the trigger map and the application
 * index. The widgets hang on the root in parent-child chains, so deleting the root deletes them
 * all.
 */
#include "player/gallery/AcapRegionPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "player/AcapDetectionRegion.h"

namespace AcapRegionPageFile {

// The overlay is a child of the picture label and repeats its 320 by 180 size, so a new size has
// to be changed in the image, the gradient, the label and the overlay alike.
QWidget *AcapSample(QWidget *parent, const QString &caption, const AcapPositionMap &positions,
                    const AcapTriggerMap &triggers, int appIdx)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    auto *picture = new QLabel(cell);
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 0, 180);
    ground.setColorAt(0, QColor(70, 90, 110));
    ground.setColorAt(1, QColor(35, 40, 35));
    painter.fillRect(image.rect(), ground);
    // Painting has to end before the image is turned into a pixmap; otherwise the painter would
    // stay active on it until the function returns.
    painter.end();
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setFixedSize(320, 180);
    auto *overlay = new AcapDetectionRegion(picture);
    overlay->setGeometry(0, 0, 320, 180);
    overlay->SetAppIdx(appIdx);
    overlay->SlotSetPositionMap(positions);
    overlay->SlotSetTriggerMap(triggers);
    layout->addWidget(picture);
    layout->addWidget(new QLabel(caption, cell));
    return cell;
}

AcapPositionInfo AcapArea(int flag, const QList<QPointF> &points)
{
    AcapPositionInfo info;
    info.showAreaFlag = flag;
    info.points = points;
    return info;
}

}  // namespace AcapRegionPageFile

QWidget *MakeAcapRegionPage(QWidget *parent)
{
    using namespace AcapRegionPageFile;
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    // The first point is repeated as the last, which closes the outline; the line below ends at a
    // point of its own and stays open.
    const QList<QPointF> area{QPointF(-0.6, 0.6), QPointF(0.5, 0.7), QPointF(0.6, -0.5), QPointF(-0.5, -0.6),
                              QPointF(-0.6, 0.6)};
    const QList<QPointF> line{QPointF(-0.9, -0.2), QPointF(0.1, 0.1), QPointF(0.9, -0.3)};
    // The keys 2 and 5 are the application indexes that the trigger maps and the last argument of
    // AcapSample refer to.
    const AcapPositionMap both{{2, AcapArea(3, area)}, {5, AcapArea(2, line)}};
    grid->addWidget(AcapSample(root, QStringLiteral("area, idle (normal colour)"), both, {}, 2), 0, 0);
    grid->addWidget(AcapSample(root, QStringLiteral("area, triggered (trigger colour)"), both, {{2, true}}, 2), 0, 1);
    grid->addWidget(AcapSample(root, QStringLiteral("line shown only while triggered"), both, {{5, true}}, 5), 1, 0);
    // The index -1 matches neither key; the caption tells that it stands for all applications.
    grid->addWidget(AcapSample(root, QStringLiteral("all applications, line triggered"), both, {{5, true}}, -1), 1, 1);
    return root;
}
