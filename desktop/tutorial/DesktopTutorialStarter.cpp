#include "desktop/tutorial/DesktopTutorialStarter.h"

#include "desktop/UserSettingMgr.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"

DesktopTutorialMgr *DesktopTutorialStarter::Start(UserSettingMgr *settings, TutorialTaskbarIf *taskbar,
                                                  TutorialDesktopIf *desktop)
{
    const QString name = QString::fromLatin1(kTutorialName);
    if (!settings || !settings->IsShowTutorial(name)) {
        return nullptr;
    }
    // Seen once it shows: a sign-out before its end does not bring it back.
    settings->SetTutorialShowed(name);
    return new DesktopTutorialMgr(taskbar, desktop);
}
