#pragma once
// Starts the desktop tutorial on a screen after sign-in unless the signed-in user has seen it
// (the per-user document's "TutorialShowed" member "Desktop"), and records it as seen as it
// starts, so that a sign-out in the middle does not show it again. What else the screen does at the end (opening the help app, restoring the taskbar's mini
// widget) it hangs on the returned manager's SigTutorialDone. GUI thread only.

class DesktopTutorialMgr;
class TutorialDesktopIf;
class TutorialTaskbarIf;
class UserSettingMgr;

class DesktopTutorialStarter
{
public:
    static constexpr const char *kTutorialName = "Desktop";

    // The running tutorial, or null when there is no per-user state or the user has seen it.
    static DesktopTutorialMgr *Start(UserSettingMgr *settings, TutorialTaskbarIf *taskbar,
                                     TutorialDesktopIf *desktop);
};
