#pragma once
// Texts and windows of home mode shared by the desktop widgets and the home-mode app: the reason
// of the last switch, whether a schedule is active, the next switch time ("Today 07:30",
// "Tomorrow 07:30" or the full date and time in the server's formats and zone), the bound mobile
// devices as a link (target "HomeModeOverview"), the operating system of a bound device, the map
// service's language and region of the client's UI language, and the window of bound devices of
// a widget's server (an open one, else one made by the window manager), and the requests to the
// map service. The map service's settings are kept in the client's store: "MapServiceAddress"
// (scheme, host and port; the service's own address when unset) and "MapServiceKey", the key
// only in its protected form (ClientSettingsUtils::EncryptString), plain in no store, journal
// line or error text. GUI thread only.

#include <QDateTime>
#include <QNetworkRequest>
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
    static constexpr const char *kMapServiceAddressKey = "MapServiceAddress";
    static constexpr const char *kMapServiceKeyKey = "MapServiceKey";
    // The map service's key, unprotected; empty when unset or when it cannot be unprotected.
    static QString GetGoogleMapsQueryKey();
    // Stores the key protected (an empty key removes it).
    static void SetGoogleMapsQueryKey(const QString &key);
    static QString GetGoogleMapsEndpoint();
    // Whether an address may be the map service's: http or https with a host, without a path,
    // query or user. Storing an empty address gives back the service's own.
    static bool IsUsableMapEndpoint(const QString &address);
    static void SetGoogleMapsEndpoint(const QString &address);
    // The map script's address (path "/maps/api/js") with the key, language and region, each
    // URL-encoded; with a callback name, that too. It carries the key: never log it.
    static QString GetGoogleMapsScriptUrl(const QString &callback = QString());
    // The forward geocoding address with the key filled in and "%2" left for the address,
    // which the caller puts in URL-encoded.
    static QString GetGoogleMapsAddressQuery();
    // The reverse geocoding request of a position (latitude and longitude as texts, each
    // URL-encoded); no header, no server session data.
    static QNetworkRequest CreateLocationRequest(const QString &lat, const QString &lng);
    static QString GetGoogleMapsLang();
    static QString GetGoogleMapsRegion();
    static QString GetGoogleMapsLang(const QString &clientLang);
    static QString GetGoogleMapsRegion(const QString &clientLang);
};
