#pragma once
// Stand-in: the camera status manager, active while a user is signed in. Replaced by the camera data model
// and status layer; until then it does nothing but note the calls it receives (StandInTrace). GUI thread
// only.

#include <QString>

#include "desktop/standin/StandInSingleton.h"
#include "desktop/standin/StandInTrace.h"

class CamStatusMgr : public StandInSingleton<CamStatusMgr>
{
    friend class StandInSingleton<CamStatusMgr>;

public:
    void SetActivate(bool on)
    {
        m_active = on;
        StandInTrace::Add(QStringLiteral("CamStatusMgr::SetActivate(%1)").arg(on ? "true" : "false"));
    }
    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};
