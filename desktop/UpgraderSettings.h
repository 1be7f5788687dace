#pragma once
// The settings-migration state: the integer "Upgrader" in the client settings store, the
// number of migration steps already run (0 on a new machine). Stateless; any thread.

class UpgraderSettings
{
public:
    static int GetState();
    static void SetState(int state);
};
