#pragma once
// Stand-in: the poller of the server's resource use, stopped at sign-out. Replaced by the taskbar, main menu,
// shortcuts and desktop widgets layer; until then it does nothing but note the calls it receives
// (StandInTrace). GUI thread only.

#include <QString>

#include "desktop/standin/StandInSingleton.h"
#include "desktop/standin/StandInTrace.h"

class ResourceMeasureWorker : public StandInSingleton<ResourceMeasureWorker>
{
    friend class StandInSingleton<ResourceMeasureWorker>;

public:
    void Stop() { StandInTrace::Add(QStringLiteral("ResourceMeasureWorker::Stop")); }
};
