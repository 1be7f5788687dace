#pragma once
// The processor that zooms into a rectangle dragged over the video. Checking the drag-zoom
// button takes the control right blocked; unchecking gives it up. The rectangle itself comes
// with the zoom input. Priority low. GUI thread.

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

public slots:
    void SlotSetDragZoom(bool on);

signals:
    void SigDragZoom(QRect rect);
    void SigUncheckDragZoom();

private:
    bool m_dragMode = false;
};
