#pragma once
// Stand-in: the transparent overlay that draws client-analytics results over the video (detection
// frames, object paths, the detection quadrangle). Replaced by the player grid's small player
// widgets, which own the real overlay; until then it only keeps what it is given and outlines the
// detection frames, scaled from the analysed picture to its own size.

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <list>

#include "player/analysis/BlobResult.h"
#include "player/analysis/DetectionQuad.h"

class BorvAnlysResultWidget : public QWidget
{
public:
    explicit BorvAnlysResultWidget(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void SetAnalyzedImgSize(const QSize &size) { m_imgSize = size; }
    void SetDetectionFrame(const std::list<QRect> &rects)
    {
        m_rects = rects;
        update();
    }
    void SetPathTracking(const std::list<BlobResult> &blobs) { m_blobs = blobs; }
    void SetVirtualZone(const DetectionQuad &quad, bool zoneSet)
    {
        m_quad = quad;
        m_zoneSet = zoneSet;
    }
    void SetRenderConfig(bool detectionFrame, bool line, bool virtualFence)
    {
        m_showFrame = detectionFrame;
        m_showLine = line;
        m_showFence = virtualFence;
    }

    QSize GetAnalyzedImgSize() const { return m_imgSize; }
    const std::list<QRect> &GetDetectionFrame() const { return m_rects; }
    const std::list<BlobResult> &GetPathTracking() const { return m_blobs; }
    bool IsZoneSet() const { return m_zoneSet; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_showFrame || m_rects.empty() || m_imgSize.width() <= 0 || m_imgSize.height() <= 0) {
            return;
        }
        QPainter painter(this);
        painter.setPen(QPen(QColor("#FF0000"), 2));
        const double sx = double(width()) / m_imgSize.width();
        const double sy = double(height()) / m_imgSize.height();
        for (const QRect &r : m_rects) {
            painter.drawRect(QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
        }
    }

private:
    QSize m_imgSize;
    std::list<QRect> m_rects;
    std::list<BlobResult> m_blobs;
    DetectionQuad m_quad;
    bool m_zoneSet = false;
    bool m_showFrame = false;
    bool m_showLine = false;
    bool m_showFence = false;
};
