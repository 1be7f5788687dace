#pragma once
// Helpers around the client settings that the program entry needs before the application
// object exists.

class JournalConfigurer;

class ClientSettingsUtils
{
public:
    // Runs the pending migrations of the stored settings.
    static void RunUpgrader();
    // The first accessor of the journal configuration shared under "displayd"; owned by the
    // caller, never null.
    static JournalConfigurer *CreateFirstJournalConfig();
    static float GetDisplayZoom();
};
