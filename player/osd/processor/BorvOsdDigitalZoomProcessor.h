#pragma once
// The processor that zooms the picture digitally: a wheel step over the video asks the player
// for one zoom level more (forward) or less (backward) and is accepted. Moving the zoomed window
// by dragging comes with the zoom input. Priority low. GUI thread.

#include <QPoint>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdDigitalZoomProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    explicit BorvOsdDigitalZoomProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;
    int GetZoomLevel() const { return m_zoomLevel; }

public slots:
    void SlotAfterDigitalZoom(int level);

signals:
    void SigZoomRequest(bool zoomIn);
    void SigMoveZoomRect(QPoint delta);

private:
    int m_zoomLevel = 4;
};
