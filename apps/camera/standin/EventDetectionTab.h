#pragma once
// STAND-IN: the "Event Detection" left-tab page of the Edit Camera window in its least form
// until the event detection work lands, which replaces this file; see CamLeastPageStandIn.h. It
// keeps the camera it is given and the calls the window makes. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class FullCameraEdit;

class EventDetectionTab : public CamLeastPageStandIn
{
public:
    EventDetectionTab(QWidget *parent, FullCameraEdit *editor);

    void SetCamData(int camId, int crvId)
    {
        m_camId = camId;
        m_crvId = crvId;
    }
    int GetCamId() const { return m_camId; }
    int GetCrvId() const { return m_crvId; }
    void UpdateViewZOrder(int) {}
    void UpdateViewFocus(bool) {}

private:
    int m_camId = 0;
    int m_crvId = 0;
};
