#pragma once
// Stand-in for the help helpers (HelpUtils, which build help indexes from the app registry and
// open the help app), replaced when they install themselves through HelpUtilsIf::Install(). No
// app has a help index yet and there is no help app: opening help is only logged.
// GUI thread.

#include "widget/interface/HelpUtilsIf.h"

class HelpUtilsStandIn : public HelpUtilsIf
{
public:
    QString GetHelpIndex(BORV_APP app) override;
    void OpenHelpAppWithIndex(const QString &index, ScreenBaseIf *screen) override;
};
