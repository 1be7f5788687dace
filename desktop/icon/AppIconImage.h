#pragma once
// The image part of every app icon. Without a custom image it paints its style-sheet background
// (the app's picture, set by the icon); with one it draws the image scaled to fit, centred,
// optionally on a framed background, rendered at the widget's device-pixel ratio so that it stays
// sharp. Every resize renders the drawn image again. GUI thread only.

#include <QImage>
#include <QWidget>

class AppIconImage : public QWidget
{
    Q_OBJECT
public:
    explicit AppIconImage(QWidget *parent = nullptr);

    // Stores the image (null returns to the style-sheet picture) and renders the drawn image.
    void SetCustomImage(QImage image, bool framed);
    // The image as painted: scaled and framed for the current size and pixel ratio.
    QImage GetCustomImage() const { return m_drawn; }
    bool HasCustomImage() const { return !m_source.isNull(); }
    bool IsFramed() const { return m_framed; }

    // The drawn image of source in a widget of size at ratio dpr; the geometry in logical pixels.
    static QImage Render(const QImage &source, bool framed, const QSize &size, qreal dpr, int border,
                         const QColor &background, const QColor &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_framed = false;
    QImage m_source;
    QImage m_drawn;
};
