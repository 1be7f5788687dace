#pragma once
// Texts and windows of home mode shared by the desktop widgets and the home-mode app: the reason
// of the last switch, whether a schedule is active, the next switch time ("Today 07:30",
// "Tomorrow 07:30" or the full date and time in the server's formats and zone), the bound mobile
// devices as a link (target "HomeModeOverview"), and the window of bound devices of a widget's
// server (an open one, else one made by the window manager). GUI thread only.

#include <QDateTime>
#include <QString>

class BorvAppWindow;
class QWidget;

class HomeModeUtils
{
public:
    HomeModeUtils() = delete;

    static QString GetReasonString(int reason);
    static bool IsScheduleOn(bool scheduleOn, bool onetimeDisableOn, bool onetimeEnableOn);
    // time is the server's value (microseconds since the epoch).
    static QString GetNextSwitchTime(qint64 time, bool keep24Hour);
    static QString GetDevNameHyperLinkText(int count, const QString &name);
    static BorvAppWindow *GetBindingDevWin(QWidget *widget);
};
