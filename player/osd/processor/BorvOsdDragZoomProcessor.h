#pragma once
// The processor that zooms into a rectangle dragged over the video. Checking the drag-zoom button
// takes the control right blocked (white cross cursor); a press starts the rectangle, moving
// draws it with the panel's aspect ratio (reaching at least to the cursor, shortened at the
// panel's edge along its diagonal), and the release asks the player to zoom into it (when it was
// shown) and unchecks the button, which gives the right up. Priority low. GUI thread.

#include <QPoint>
#include <QRect>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdDragZoomProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    explicit BorvOsdDragZoomProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

    bool IsDragZoomMode() const { return m_dragMode; }
    QWidget *GetRectWidget() const { return m_rectWidget; }
    QPoint GetStartPoint() const { return m_start; }
    void UpdateMouseStatus(bool pressed, QPoint point);
    void DrawZoomInRect(QPoint point);

    // The zoom rectangle from start to point within a panel of size (w, h): the panel's aspect
    // ratio, at least as far as the point in both directions, shortened at the panel's edges;
    // the one-pixel rectangle at start when point is start.
    static QRect ZoomRect(QPoint start, QPoint point, int width, int height);

public slots:
    void SlotSetDragZoom(bool on);

signals:
    void SigDragZoom(QRect rect);
    void SigUncheckDragZoom();

private:
    bool m_dragMode = false;
    QWidget *m_rectWidget = nullptr;
    QPoint m_start{-1, -1};
};
