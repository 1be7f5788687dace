#pragma once
// The image part of every app icon. Without a custom image it paints the app's picture (set by
// the icon, stretched over the whole widget, smoothly) or else its style-sheet background; with
// one it draws the image scaled to fit, centred, optionally on a framed background, rendered at
// the widget's device-pixel ratio so that it stays sharp. Every resize renders the drawn image
// again. The pictures are read once per path through the kit's skin-image loader and shared by
// every icon showing them. GUI thread only.

#include <QImage>
#include <QPixmap>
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
    // The app's picture by resource or file path (empty: none); an unreadable path shows none.
    void SetPicture(const QString &path);
    QString GetPicturePath() const { return m_picturePath; }
    QPixmap GetPicture() const { return m_picture; }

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
    QString m_picturePath;
    QPixmap m_picture;
};
