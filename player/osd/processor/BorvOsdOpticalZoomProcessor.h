#pragma once
// The processor that zooms a camera optically with the wheel. This is its frame: the
// control-right behaviour and the request it sends; the wheel handling comes with the zoom
// input. Priority low. GUI thread.

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdOpticalZoomProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    explicit BorvOsdOpticalZoomProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

public slots:
    void SlotResetPanel();

signals:
    void SigZoom(bool zoomIn, bool start);
};
