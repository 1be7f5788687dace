#pragma once
// Stand-in: the snapshot settings (create and free only). Replaced by the snapshots layer; until then it is
// created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class SnapshotSetting : public StandInSingleton<SnapshotSetting>
{
    friend class StandInSingleton<SnapshotSetting>;
};
