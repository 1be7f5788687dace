#pragma once
// Stand-in: the preview of a snapshot just taken, over the player's video. Replaced by the
// snapshot app's preview (it stores the snapshot on the host, offers download, edit and delete
// and hides itself after the user's preferred time), which the apps layer will hand to the
// player layer; it keeps these operations and the signal. Until then it shows the picture under
// the camera's name and closes on a click. GUI thread.

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

class SnapshotPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnapshotPreviewWidget(QWidget *parent) : QWidget(parent) {}

    void SetCamName(const QString &name) { m_camName = name; }
    void SetCrvId(int crvId) { m_crvId = crvId; }
    void SetContent(const QImage &image, int time)
    {
        m_image = image;
        m_scaled = QImage();
        m_time = time;
        update();
    }
    QString GetCamName() const { return m_camName; }

signals:
    void SigCloseClicked();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 160));
        const QRect text(4, 2, width() - 8, 18);
        painter.setPen(Qt::white);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_camName);
        const QRect picture = rect().adjusted(4, 22, -4, -4);
        if (!m_image.isNull() && picture.isValid()) {
            // Smooth scaling is slow: done once per picture and size, not on every repaint.
            if (m_scaled.isNull() || m_scaledFor != picture.size()) {
                m_scaled = m_image.scaled(picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                m_scaledFor = picture.size();
            }
            painter.drawImage(picture.center() - QPoint(m_scaled.width() / 2, m_scaled.height() / 2), m_scaled);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            emit SigCloseClicked();
        }
    }

private:
    QString m_camName;
    QImage m_image;
    QImage m_scaled;    // m_image scaled into a picture area of m_scaledFor
    QSize m_scaledFor;
    int m_crvId = 0;
    int m_time = 0;
};
