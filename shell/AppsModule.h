#pragma once
// The apps layer's table (AppsEntry) for the shell. A program that links the layer finds it in
// the process; the client, which holds every layer but the media, player and apps layers itself,
// maps their module at the first Load, with the module's symbols seen by the modules loaded after
// it (the audio device's, the camera rule engine's and the Gmail sign-in window's take theirs
// from it). Without the module no app window could open: a module that cannot be loaded ends the
// client with the loader's message. GUI thread only.

struct AppsEntry;

class AppsModule
{
public:
    static constexpr const char *kModuleName = "libvantory_apps_module.so";
    static constexpr const char *kEntryName = "VantoryAppsEntry";

    AppsModule() = delete;

    // The table, found or loaded at the first call.
    static const AppsEntry *Load();
    // The table once Load has run, else null.
    static const AppsEntry *Loaded();
};
