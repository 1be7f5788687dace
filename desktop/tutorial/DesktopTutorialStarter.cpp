#include "desktop/tutorial/DesktopTutorialStarter.h"

#include <QPointer>

#include "desktop/UserSettingMgr.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"

DesktopTutorialMgr *DesktopTutorialStarter::Start(UserSettingMgr *settings, TutorialTaskbarIf *taskbar,
                                                  TutorialDesktopIf *desktop)
{
    const QString name = QString::fromLatin1(kTutorialName);
    if (!settings || !settings->IsShowTutorial(name)) {
        return nullptr;
    }
    auto *tutorial = new DesktopTutorialMgr(taskbar, desktop);
    QPointer<UserSettingMgr> keeper(settings);
    QObject::connect(tutorial, &DesktopTutorialMgr::SigTutorialDone, settings, [keeper, name] {
        if (keeper) {
            keeper->SetTutorialShowed(name);
        }
    });
    return tutorial;
}
