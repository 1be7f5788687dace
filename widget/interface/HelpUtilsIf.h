#pragma once
// What the widget kit needs of the help helpers: the help index of an app and opening the help
// app at an index. The helpers (which reach the help app above the kit) install themselves at
// start-up; until then GetInstance() answers with a marked stand-in (HelpUtilsStandIn) that
// knows no index and has no help app to open.
// GUI thread.

#include <QString>

enum BORV_APP : int;

class ScreenBaseIf;

class HelpUtilsIf
{
public:
    virtual ~HelpUtilsIf() = default;

    // The installed helpers, or the stand-in while none are installed.
    static HelpUtilsIf *GetInstance();
    // Installs the helpers; null returns to the stand-in. The caller keeps ownership.
    static void Install(HelpUtilsIf *helpers);

    // The help index (page key) of an app; empty for an app without one.
    virtual QString GetHelpIndex(BORV_APP app) = 0;
    // Opens (or brings up) the help app on that screen at that index; an empty index opens its
    // start page.
    virtual void OpenHelpAppWithIndex(const QString &index, ScreenBaseIf *screen) = 0;
};
