#pragma once
// What the shell asks of the apps layer and of the media and player layers below it, in one
// table: the apps' window factories and the process-wide services these layers hold (the audio
// device and mixer, the recording servers' transaction pushes, the cameras' status, the video
// output's timer, the image processing threads, the GPU device; alert sounds, sound patterns, the
// joystick's thread and controller, snapshot settings, the remote management of this client),
// with the calls the main dialog makes on them.
//
// The client maps these three layers as one module once the sign-in window has shown its first
// frame, so that its start-up relocates and initialises none of them: the shell never names a
// symbol of them but this table's entry point, which it finds in the process (a program that
// links the layers) or in the module. Every member is set. GUI thread only.

class QObject;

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
    // Once the services are made: the player's signal types, the previews that background pushes
    // open, the GPU device's answer to the desktop's windows, and the object told (by `slot`,
    // queued) when a media socket finds the server's certificate changed. Undone by
    // servicesGoing, before the services are freed.
    void (*servicesMade)(QObject *certReceiver, const char *slot);
    void (*servicesGoing)();
    // Once the sign-in window has shown its first frame: FFmpeg and the audio device's module
    // load in the background, so that the first stream finds them loaded.
    void (*startUpShown)();
    // The audio mixer's thread, started after that frame and stopped before the services go.
    void (*startMixer)();
    void (*stopMixer)();
    // The cameras' status follows the server while a user is signed in.
    void (*activateCameras)(bool active);
    // Asks whether to go on recording the cameras that record by hand (a sign-in's question).
    void (*confirmManualRecording)();
};

// The layer's table; the same one for every call.
extern "C" const AppsEntry *VantoryAppsEntry();
