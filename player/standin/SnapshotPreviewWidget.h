#pragma once
// Stand-in: the preview of a snapshot just taken, over the player's video. Replaced by the
// snapshot app's preview (it stores the snapshot on the host, offers download, edit and delete
// and hides itself after the user's preferred time), which the apps layer will hand to the
// player layer; it keeps these operations and the signal. Until then it shows the picture under
// the camera's name and closes on a click, or by itself after the user's preview duration (the
// personal option's choice 1 to 4: 5, 10, 15 or 20 s; any other choice keeps it until clicked).
// GUI thread.

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "desktop/UserSettingMgr.h"

class SnapshotPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnapshotPreviewWidget(QWidget *parent) : QWidget(parent)
    {
        m_hideTimer.setSingleShot(true);
        connect(&m_hideTimer, &QTimer::timeout, this, &SnapshotPreviewWidget::SigCloseClicked);
    }

    // The hiding delay of a preview duration choice; 0 for none (kept until clicked).
    static int HideDelayMs(int choice)
    {
        static const int kSeconds[] = {5, 10, 15, 20};
        return choice >= 1 && choice <= 4 ? kSeconds[choice - 1] * 1000 : 0;
    }
    QTimer *GetHideTimer() { return &m_hideTimer; }

    void SetCamName(const QString &name) { m_camName = name; }
    void SetCrvId(int crvId) { m_crvId = crvId; }
    void SetContent(const QImage &image, int time)
    {
        m_image = image;
        m_scaled = QImage();
        m_time = time;
        update();
        const UserSettingMgr *settings = UserSettingMgr::GetInstance();
        const int delay = HideDelayMs(settings ? settings->GetSnapshotPreviewDuration() : 3);
        if (delay > 0) {
            m_hideTimer.start(delay);
        } else {
            m_hideTimer.stop();
        }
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
    QTimer m_hideTimer;
};
