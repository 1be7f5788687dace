#pragma once
// What the shell asks of the apps layer, in one table: the apps' window factories and the six
// process-wide services this layer holds (alert sounds, sound patterns, the joystick's thread and
// controller, snapshot settings, the remote management of this client), with the calls the main
// dialog makes on them.
//
// The client maps this layer as a module of its own once the sign-in window has shown its first
// frame, so that its start-up relocates and initialises none of it: the shell never names a
// symbol of this layer but this table's entry point, which it finds in the process (a program
// that links the layer) or in the module. Every member is set. GUI thread only.

struct AppsEntry
{
    struct Service
    {
        const char *name;
        void (*create)();
        void (*free)();
        bool (*exists)();
    };

    // The real window factories in place of the placeholders (AppRegistrar::RegisterAll).
    void (*registerApps)();
    // In the order they are made; each create does nothing when the instance exists.
    const Service *services;
    int serviceCount;
    // The main dialog's calls; each does nothing while its service is not made.
    void (*startJoystick)();
    void (*stopJoystick)();
    void (*startAlerts)();
    void (*destroyAlerts)();
    // Whether a decoder firmware installation runs (false while the service is not made).
    bool (*firmwareInstalling)();
};

// The layer's table; the same one for every call.
extern "C" const AppsEntry *VantoryAppsEntry();
