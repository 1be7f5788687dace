// The last step of a frame on the CPU road: a finished picture painted into the window's image
// with its rows copied straight lands pixel for pixel where QPainter::drawImage puts it (at an
// offset in its parent, at pixel ratio 2, within a partial repaint's region only, clipped by the
// target's edge), and a painter the copy cannot serve draws as before.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

#include "player/imgproc/BorvImgPaintUtils.h"

namespace {

// Every pixel its own value, so that a pixel out of place shows.
QImage ImgPaintPicture(QSize size, qreal ratio, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x * 7 + y * 13) & 0xff));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// A cell painting its picture as the video-out widget does, or with the painter's own drawImage.
class ImgPaintCell : public QWidget
{
public:
    using QWidget::QWidget;
    QImage picture;
    bool straightCopy = true;
    int straightPaints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!straightCopy) {
            painter.drawImage(0, 0, picture);
        } else if (BorvImgPaintUtils::PaintOpaque(painter, picture)) {
            ++straightPaints;
        }
    }
};

}  // namespace

class tst_ImgPaint : public QObject
{
    Q_OBJECT
private slots:
    void landsWhereDrawImageDoes_data();
    void landsWhereDrawImageDoes();
};

void tst_ImgPaint::landsWhereDrawImageDoes_data()
{
    QTest::addColumn<QPoint>("cellAt");
    QTest::addColumn<qreal>("ratio");  // the target's and the picture's
    QTest::addColumn<int>("pictureFormat");
    QTest::addColumn<int>("targetFormat");
    QTest::addColumn<QSize>("targetSize");  // in the host's units; empty: the host's size
    QTest::addColumn<QRect>("repaint");     // the region rendered; empty: the whole host
    QTest::addColumn<qreal>("painterScale"); // the host rendered through a painter of this scale; 0: none
    QTest::addColumn<bool>("straight");
    const int rgb32 = QImage::Format_RGB32;
    const int argb = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("at the origin") << QPoint(0, 0) << 1.0 << rgb32 << rgb32 << QSize() << QRect() << 0.0 << true;
    // Odd offsets start rows off the 16-byte boundary the fast stores need.
    QTest::newRow("at an odd offset") << QPoint(13, 7) << 1.0 << rgb32 << rgb32 << QSize() << QRect() << 0.0 << true;
    QTest::newRow("partial repaint") << QPoint(13, 7) << 1.0 << rgb32 << rgb32 << QSize() << QRect(20, 10, 31, 17)
                                     << 0.0 << true;
    QTest::newRow("target smaller than the cell")
        << QPoint(13, 7) << 1.0 << rgb32 << rgb32 << QSize(50, 40) << QRect() << 0.0 << true;
    QTest::newRow("pixel ratio 2") << QPoint(5, 3) << 2.0 << rgb32 << rgb32 << QSize() << QRect(9, 4, 40, 30)
                                   << 0.0 << true;
    QTest::newRow("picture with alpha") << QPoint(13, 7) << 1.0 << argb << rgb32 << QSize() << QRect() << 0.0
                                        << false;
    // An opaque window's backing store.
    QTest::newRow("premultiplied target") << QPoint(13, 7) << 1.0 << rgb32 << argb << QSize() << QRect(20, 10, 31, 17)
                                          << 0.0 << true;
    QTest::newRow("target of another format")
        << QPoint(13, 7) << 1.0 << rgb32 << int(QImage::Format_RGB888) << QSize() << QRect() << 0.0 << false;
    QTest::newRow("scaled painter") << QPoint(13, 7) << 1.0 << rgb32 << rgb32 << QSize() << QRect() << 1.5
                                    << false;
}

void tst_ImgPaint::landsWhereDrawImageDoes()
{
    QFETCH(QPoint, cellAt);
    QFETCH(qreal, ratio);
    QFETCH(int, pictureFormat);
    QFETCH(int, targetFormat);
    QFETCH(QSize, targetSize);
    QFETCH(QRect, repaint);
    QFETCH(qreal, painterScale);
    QFETCH(bool, straight);
    QWidget host;
    host.resize(120, 90);
    host.setAttribute(Qt::WA_OpaquePaintEvent);
    auto *cell = new ImgPaintCell(&host);
    cell->setGeometry(QRect(cellAt, QSize(80, 60)));
    cell->picture = ImgPaintPicture(QSize(80, 60) * ratio, ratio, static_cast<QImage::Format>(pictureFormat));
    const QSize size = targetSize.isEmpty() ? host.size() : targetSize;
    const QRegion region = repaint.isEmpty() ? QRegion() : QRegion(repaint);
    // The region rendered keeps its place in the target.
    const QPoint offset = repaint.isEmpty() ? QPoint() : repaint.topLeft();
    QImage shots[2];
    for (int i = 0; i < 2; ++i) {
        cell->straightCopy = i == 0;
        QImage &shot = shots[i];
        shot = QImage(size * ratio, static_cast<QImage::Format>(targetFormat));
        shot.setDevicePixelRatio(ratio);
        // What lies outside the region repainted must stay as it was.
        shot.fill(QColor(Qt::magenta));
        if (painterScale > 0) {
            QPainter painter(&shot);
            painter.scale(painterScale, painterScale);
            host.render(&painter, offset, region, QWidget::DrawChildren);
        } else {
            host.render(&shot, offset, region, QWidget::DrawChildren);
        }
    }
    QCOMPARE(cell->straightPaints > 0, straight);
    QCOMPARE(shots[0], shots[1]);
    // The oracle itself put the picture there: a pixel of the cell's inside the region shows the
    // picture's own pixel, one outside it the fill.
    const QPoint probe = (repaint.isEmpty() ? QRect(cellAt, QSize(30, 30)) : repaint).center();
    if (painterScale == 0 && QRect(QPoint(), size).contains(probe)) {
        const QPoint inPicture = (probe - cellAt) * ratio;
        QCOMPARE(shots[0].pixel(probe * ratio), cell->picture.pixel(inPicture));
    }
    if (!repaint.isEmpty()) {
        QCOMPARE(shots[0].pixelColor(0, 0), QColor(Qt::magenta));
    }
}

QTEST_MAIN(tst_ImgPaint)
#include "tst_ImgPaint.moc"
