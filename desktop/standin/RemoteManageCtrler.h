#pragma once
// Stand-in: the remote-management controller; no firmware installation ever runs here. Replaced by the
// decoder devices and connected clients layer; until then it is created and freed and does nothing. GUI
// thread only.

#include "desktop/standin/StandInSingleton.h"

class RemoteManageCtrler : public StandInSingleton<RemoteManageCtrler>
{
    friend class StandInSingleton<RemoteManageCtrler>;

public:
    bool IsFirmwareinstalling() const { return m_firmwareInstalling; }
    // Lets a caller act as a running installation would.
    void SetFirmwareInstalling(bool on) { m_firmwareInstalling = on; }

private:
    bool m_firmwareInstalling = false;
};
