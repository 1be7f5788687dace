#pragma once
// The processor that steers a PTZ camera by pressing and dragging on the video. This is its
// frame: the control-right behaviour, the camera's capability record and the requests it sends;
// the move and cursor handling come with the PTZ input. Priority normal. GUI thread.

#include "player/osd/BorvOsdProcessorBase.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"

struct LensPtzCap;

class BorvOsdPtzProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    // cap points into the panel's media description; live is the view's live flag.
    BorvOsdPtzProcessor(BorvOsdPanel *panel, const LensPtzCap *cap, bool live);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

public slots:
    void SlotResetPanel();

signals:
    void SigPtzRequest(LMX_PTZ_TYPE type, bool start);
    void SigAutoPanRequest(bool start);

private:
    const LensPtzCap *m_cap;
    bool m_live;
};
