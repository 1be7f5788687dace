#pragma once
// Texts and windows of home mode shared by the desktop widgets and the home-mode app: the reason
// of the last switch, whether a schedule is active, the next switch time ("Today 07:30",
// "Tomorrow 07:30" or the full date and time in the server's formats and zone), the bound mobile
// devices as a link (target "HomeModeOverview"), the operating system of a bound device, the map
// service's language and region of the client's UI language, and the window of bound devices of
// a widget's server (an open one, else one made by the window manager). GUI thread only.

#include <QDateTime>
#include <QString>

class BorvAppWindow;
class QWidget;

class HomeModeUtils
{
public:
    HomeModeUtils() = delete;

    static QString GetReasonString(int reason);
    // 1 "iOS", 2 "Android", any other value "Others".
    static QString GetMobileOsString(int osType);
    static bool IsScheduleOn(bool scheduleOn, bool onetimeDisableOn, bool onetimeEnableOn);
    // time is the server's value (microseconds since the epoch).
    static QString GetNextSwitchTime(qint64 time, bool keep24Hour);
    static QString GetDevNameHyperLinkText(int count, const QString &name);
    // Null for a null widget, or when the window cannot be made.
    static BorvAppWindow *GetBindingDevWin(QWidget *widget);
    // The question before a manual switch of a server (a Yes/No box over parent's window with
    // "do not show reminders"), answered to the home-mode store. Whoever started the switch asks:
    // one box for each switch.
    static void AskSwitch(QWidget *parent, int crvId, bool on);
    // The map service's language and region of the client's UI language ("en" and "us" for
    // an empty code or one without a row); the one-argument forms take the code.
    static QString GetGoogleMapsLang();
    static QString GetGoogleMapsRegion();
    static QString GetGoogleMapsLang(const QString &clientLang);
    static QString GetGoogleMapsRegion(const QString &clientLang);
};
