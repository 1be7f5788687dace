#pragma once
// The widget that paints an e-map's image, already scaled to device pixels, centred in itself at
// its logical size. GUI thread only.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

class EmapCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit EmapCanvas(QWidget *parent);

    void DrawImage(const QImage &image);
    const QImage &GetImage() const { return m_image; }
    // The image's logical size (each side rounded, halves away from zero).
    QSize GetImageSize() const;
    // Where the image begins, centred in the canvas.
    QPoint GetImagePos() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
